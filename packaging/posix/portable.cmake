# The portable archive's own part, installed only into it: Qt's libraries with every other library
# the program needs beyond those of desktop-packages, the xcb platform plugin and the input-method
# plugins, and Qt's Japanese translation, each with its Debian package's copyright file. The
# program finds them through its own folder: its RPATH names ../lib, and a qt.conf beside it names
# the plugin and translation folders.
set(qt_plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
set(plugin_files)
foreach(plugin
        platforms/libqxcb.so
        platforminputcontexts/libcomposeplatforminputcontextplugin.so
        platforminputcontexts/libibusplatforminputcontextplugin.so)
    get_filename_component(kind ${plugin} DIRECTORY)
    install(FILES ${qt_plugins}/${plugin} DESTINATION plugins/${kind}
        COMPONENT portable EXCLUDE_FROM_ALL)
    list(APPEND plugin_files ${qt_plugins}/${plugin})
endforeach()

set(translation_files ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ja.qm)
install(FILES ${translation_files} DESTINATION translations COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES qt.conf DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT portable EXCLUDE_FROM_ALL)

install(CODE "
    set(program \"$<TARGET_FILE:zettori>\")
    set(plugin_files \"${plugin_files}\")
    set(translation_files \"${translation_files}\")
    set(desktop_packages \"${CMAKE_CURRENT_SOURCE_DIR}/desktop-packages\")
    set(bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(docdir \"${docdir}\")
    include(\"${CMAKE_CURRENT_SOURCE_DIR}/bundle_libraries.cmake\")
    " COMPONENT portable EXCLUDE_FROM_ALL)
