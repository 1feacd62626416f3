; Every text of the installer that NSIS's own language files do not give, in Japanese.
; The file description of the installer itself, read by Explorer and the Task Manager.
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "Zettori セットアップ"
LangString NeedsWindows10 ${LANG_JAPANESE} "Zettori には Windows 10 以降が必要です。この Windows はそれより古いため、何もインストールしませんでした。"
LangString ProgramDescription ${LANG_JAPANESE} "配布するソフトウェアに添える説明テキストのヘッダーを作ります"
LangString KeptDocuments ${LANG_JAPANESE} "Zettori をコンピュータから削除します。ユーザーのデータ フォルダーにあるヘッダーとフッターのファイル (hed.dat、fot.dat) は残ります。"
