; What the installer writes: the program, the uninstaller, the Start-menu entry and the
; registry values that Windows and the next installer read.
Function .onInit
    SetShellVarContext all
    !insertmacro MUI_LANGDLL_DISPLAY
    ; The program is built for Windows 10 and names it as the oldest it runs on.
    ${IfNot} ${AtLeastWin10}
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsWindows10)" /SD IDOK
        Abort
    ${EndIf}
FunctionEnd

; The outermost folder of $INSTDIR that is not there yet, which installing makes, is kept for the
; uninstaller, which takes the folders it made away again when they are empty. A folder that was
; there before is never the installer's.
Function RememberFoldersMade
    StrCpy $0 "$INSTDIR"
    StrCpy $1 ""
    ${Do}
        ${IfThen} $0 == "" ${|} ${ExitDo} ${|}
        ${IfThen} ${FileExists} "$0\*.*" ${|} ${ExitDo} ${|}
        StrCpy $1 "$0"
        ${GetParent} "$0" $0
    ${Loop}
    ${If} $1 != ""
        WriteRegStr HKLM "${REGISTRY_KEY}" "FirstFolderMade" "$1"
    ${EndIf}
FunctionEnd

Function ShowTitle
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
FunctionEnd

; Started from the finish page through Explorer, the program runs as the user who is logged on,
; not with the rights the installer was given.
Function StartProgram
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${PROGRAM_FILE}"'
FunctionEnd

Section "-${PRODUCT_NAME}"
    Call RememberFoldersMade
    SetOutPath "$INSTDIR"
    !insertmacro REMOVE_PROGRAM_FILE "$(ProgramRunningInstall)"
    File "/oname=${PROGRAM_FILE}" "${PROGRAM_SOURCE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${START_MENU_ENTRY}" "$INSTDIR\${PROGRAM_FILE}" "" \
        "$INSTDIR\${PROGRAM_FILE}" 0 SW_SHOWNORMAL "" "$(ProgramDescription)"

    WriteRegStr HKLM "${REGISTRY_KEY}" "InstallLocation" "$INSTDIR"
    ; The language pages save only when they are shown; a silent install saves it here.
    WriteRegStr HKLM "${REGISTRY_KEY}" "Installer Language" "$LANGUAGE"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT_PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd
