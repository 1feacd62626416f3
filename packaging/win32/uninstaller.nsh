; The uninstaller takes away what the installer wrote and nothing else: the header and footer
; files the program keeps in %LOCALAPPDATA%\Zettori, or beside itself, stay the user's.
Function un.onInit
    SetShellVarContext all
    !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Function un.ShowTitle
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
FunctionEnd

; The program goes first, so that an uninstall cancelled while it runs leaves it installed whole.
Section "Uninstall"
    !insertmacro REMOVE_PROGRAM_FILE "$(ProgramRunningUninstall)"
    Delete "${START_MENU_ENTRY}"
    Delete "$INSTDIR\uninstall.exe"
    ; Removed only when empty, so documents kept beside the program stay with the folder; so are
    ; the folders above it that the installer made.
    ReadRegStr $1 HKLM "${REGISTRY_KEY}" "FirstFolderMade"
    RMDir "$INSTDIR"
    StrCpy $0 "$INSTDIR"
    ${If} $1 != ""
        ${Do}
            ${IfThen} $0 == $1 ${|} ${ExitDo} ${|}
            ${GetParent} "$0" $0
            ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
            RMDir "$0"
        ${Loop}
    ${EndIf}
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${REGISTRY_KEY}"
SectionEnd
