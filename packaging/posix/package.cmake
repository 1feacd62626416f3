# script/package: the Debian package of the program, and the portable archive, which adds the
# portable component.
set(CPACK_PACKAGE_NAME zettori)
set(CPACK_PACKAGE_VENDOR "${ZETTORI_TEXT_COMPANY}")
set(CPACK_PACKAGE_CONTACT "${ZETTORI_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose the header block of a Shift-JIS read-me file")
# Lines of the long description are as the package shows them, within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Zettori composes the header block of a plain-text read-me file, the text"
    "that travels with distributed software. You fill in nine labelled one-line"
    "fields and a comment, pick a separator pattern and a bracket style, and"
    "press the preview button: the header, followed by your own footer, appears"
    "in a large box, where you can edit it and save it to a file."
    ""
    "Every file it writes or reads is code page 932 (Windows Shift-JIS) with"
    "CR LF line ends, and the header's columns are counted in code page 932"
    "bytes. Its windows speak Japanese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB;TGZ")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the Japanese fonts whose widths line the
# header up, and Qt's Japanese translation.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/package_per_generator.cmake.in
    ${CMAKE_BINARY_DIR}/package_per_generator.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_per_generator.cmake)
include(CPack)
