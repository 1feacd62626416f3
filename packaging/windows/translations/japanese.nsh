; Every text of the installer that NSIS's own language files do not give, in Japanese.
LangString InstallerDescription ${LANG_JAPANESE} "Zettori セットアップ"
LangString ProgramDescription ${LANG_JAPANESE} "配布するソフトウェアに添える説明テキストのヘッダーを作ります"
LangString KeptDocuments ${LANG_JAPANESE} "Zettori をコンピュータから削除します。ユーザーのデータ フォルダーにあるヘッダーとフッターのファイル (hed.dat、fot.dat) は残ります。"
