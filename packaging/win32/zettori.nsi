; The installer and uninstaller of Zettori: Program Files, a Start-menu entry and an entry in
; Add/Remove Programs, in English and Japanese.
!include "config.nsh"

Unicode true
ManifestDPIAware true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"

Name "${PRODUCT_NAME} ${PRODUCT_VERSION}"
OutFile "${INSTALLER_FILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT_NAME}"
; A new version goes where the last one went.
InstallDirRegKey HKLM "${REGISTRY_KEY}" "InstallLocation"
RequestExecutionLevel admin
; The pages name the program where NSIS would name itself.
BrandingText "${PRODUCT_NAME} ${PRODUCT_VERSION}"

!define MUI_ICON "${PROGRAM_ICON}"
!define MUI_UNICON "${PROGRAM_ICON}"
!define MUI_ABORTWARNING
; The uninstaller speaks the language the installer was run in.
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${REGISTRY_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Installer Language"
; The language chooser speaks the system's language before the user has chosen one.
!define MUI_LANGDLL_WINDOWTITLE "$(LanguageChooserTitle)"
!define MUI_LANGDLL_INFO "$(LanguageChooserInfo)"

; Each page gives the window its title without the space that MUI's pages add to it.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(KeptDocuments)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_INSTFILES
; The page after the work, where the title is the page's again: the finished work page has the
; space back.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_FINISH

; The first language is the one used where the system's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_RESERVEFILE_LANGDLL
!include "translations/english.nsh"
!include "translations/japanese.nsh"

; The version block in both languages; each language file adds its own file description.
!macro VERSION_KEYS LANGUAGE
    VIAddVersionKey /LANG=${LANGUAGE} "ProductName" "${PRODUCT_NAME}"
    VIAddVersionKey /LANG=${LANGUAGE} "ProductVersion" "${PRODUCT_VERSION}"
    VIAddVersionKey /LANG=${LANGUAGE} "FileVersion" "${PRODUCT_VERSION}"
    VIAddVersionKey /LANG=${LANGUAGE} "CompanyName" "${PRODUCT_PUBLISHER}"
    VIAddVersionKey /LANG=${LANGUAGE} "LegalCopyright" "${PRODUCT_COPYRIGHT}"
!macroend
VIProductVersion "${PRODUCT_VERSION_4_PART}"
VIFileVersion "${PRODUCT_VERSION_4_PART}"
!insertmacro VERSION_KEYS ${LANG_ENGLISH}
!insertmacro VERSION_KEYS ${LANG_JAPANESE}

!include "program_file.nsh"
!include "installer.nsh"
!include "uninstaller.nsh"
