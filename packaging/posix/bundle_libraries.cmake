# Runs at install time for the portable archive: copies into lib/ every shared library that the
# program and its plugins need, except those of the packages in desktop-packages, with the
# copyright file of each library's package and of the translations' package, and points the
# installed program at lib/.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# The libraries the desktop's packages hold, by file name, as the loader looks them up.
file(STRINGS "${desktop_packages}" lines REGEX "^[^#]")
string(REPLACE " " ";" packages "${lines}")
execute_process(COMMAND dpkg-query --listfiles ${packages}
    OUTPUT_VARIABLE listed ERROR_QUIET)
string(REPLACE "\n" ";" listed "${listed}")
set(excluded)
foreach(file ${listed})
    if(file MATCHES "/([^/]+\\.so(\\.[0-9]+)*)$")
        string(REPLACE "." "\\." name "${CMAKE_MATCH_1}")
        string(REPLACE "+" "\\+" name "${name}")
        list(APPEND excluded "/${name}$")
    endif()
endforeach()

file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${program}"
    MODULES ${plugin_files}
    RESOLVED_DEPENDENCIES_VAR bundled
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    POST_EXCLUDE_REGEXES ${excluded})
if(unresolved)
    message(FATAL_ERROR "libraries not found: ${unresolved}")
endif()

# The copyright file of the Debian package that holds the file dpkg-query finds by pattern.
function(install_copyright_of pattern)
    execute_process(COMMAND dpkg-query --search "${pattern}"
        OUTPUT_VARIABLE owner COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "[:,].*" "" package "${owner}")
    file(INSTALL "/usr/share/doc/${package}/copyright"
        DESTINATION "${root}/${docdir}/libraries/${package}")
endfunction()

foreach(library ${bundled})
    file(INSTALL "${library}" DESTINATION "${root}/lib" FOLLOW_SYMLINK_CHAIN)
    # Found by name: the loader's path need not be the one the package lists.
    file(REAL_PATH "${library}" file)
    get_filename_component(name "${file}" NAME)
    install_copyright_of("*/${name}")
endforeach()
foreach(translation ${translation_files})
    install_copyright_of("${translation}")
endforeach()

# DT_RPATH rather than DT_RUNPATH: the loader then searches lib/ for the libraries' own
# dependencies and for those of the plugins too.
execute_process(COMMAND patchelf --force-rpath --set-rpath "$ORIGIN/../lib"
    "${root}/${bindir}/zettori" COMMAND_ERROR_IS_FATAL ANY)
