; Windows deletes no program file while it runs. The installer, replacing the program, and the
; uninstaller, removing it, take the old file away first and ask while that is refused: Retry once
; Zettori is closed, or Cancel, which stops with nothing changed. A silent run cancels.
!macro REMOVE_PROGRAM_FILE RUNNING_TEXT
    ${Do}
        Delete "$INSTDIR\${PROGRAM_FILE}"
        ${IfNot} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
            ${ExitDo}
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING_TEXT}" /SD IDCANCEL IDCANCEL`
            Abort
        ${EndIf}
    ${Loop}
!macroend
