; Every text of the installer that NSIS's own language files do not give, in English.
; The file description of the installer itself, read by Explorer and the Task Manager.
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Zettori setup"
LangString NeedsWindows10 ${LANG_ENGLISH} "Zettori needs Windows 10 or later. This Windows is older: nothing was installed."
LangString ProgramDescription ${LANG_ENGLISH} "Composes the header block of a read-me file"
LangString KeptDocuments ${LANG_ENGLISH} "Zettori will be removed from your computer. Your header and footer files (hed.dat, fot.dat) in your own data folder are kept."
LangString LanguageChooserTitle ${LANG_ENGLISH} "Installer Language"
LangString LanguageChooserInfo ${LANG_ENGLISH} "Please select a language."
LangString ProgramRunningInstall ${LANG_ENGLISH} "Zettori is running, so it cannot be replaced. Close Zettori and choose Retry, or choose Cancel to stop the installation."
LangString ProgramRunningUninstall ${LANG_ENGLISH} "Zettori is running, so it cannot be removed. Close Zettori and choose Retry, or choose Cancel to stop the uninstallation."
