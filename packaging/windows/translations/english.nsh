; Every text of the installer that NSIS's own language files do not give, in English.
LangString InstallerDescription ${LANG_ENGLISH} "Zettori setup"
LangString ProgramDescription ${LANG_ENGLISH} "Composes the header block of a read-me file"
LangString KeptDocuments ${LANG_ENGLISH} "Zettori will be removed from your computer. Your header and footer files (hed.dat, fot.dat) in your own data folder are kept."
