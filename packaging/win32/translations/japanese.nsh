; Every text of the installer that NSIS's own language files do not give, in Japanese.
; The file description of the installer itself, read by Explorer and the Task Manager.
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "Zettori セットアップ"
LangString NeedsWindows10 ${LANG_JAPANESE} "Zettori には Windows 10 以降が必要です。この Windows はそれより古いため、何もインストールしませんでした。"
LangString ProgramDescription ${LANG_JAPANESE} "配布するソフトウェアに添える説明テキストのヘッダーを作ります"
LangString KeptDocuments ${LANG_JAPANESE} "Zettori をコンピュータから削除します。ユーザーのデータ フォルダーにあるヘッダーとフッターのファイル (hed.dat、fot.dat) は残ります。"
LangString LanguageChooserTitle ${LANG_JAPANESE} "セットアップの言語"
LangString LanguageChooserInfo ${LANG_JAPANESE} "言語を選んでください。"
LangString ProgramRunningInstall ${LANG_JAPANESE} "Zettori が実行中のため、置き換えられません。Zettori を終了してから [再試行] を選ぶか、[キャンセル] を選んでインストールを中止してください。"
LangString ProgramRunningUninstall ${LANG_JAPANESE} "Zettori が実行中のため、削除できません。Zettori を終了してから [再試行] を選ぶか、[キャンセル] を選んでアンインストールを中止してください。"
