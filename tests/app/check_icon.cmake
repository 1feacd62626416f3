# One 48 x 48 image of 16 colours at 4 bits a pixel: directory, bitmap header, palette, colours
# and mask.
execute_process(COMMAND ${TOOL} ${PICTURE} ${ICON} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "xpm_to_ico failed: ${result}")
endif()
file(SIZE ${ICON} size)
math(EXPR expected "6 + 16 + 40 + 16 * 4 + 48 * 24 + 48 * 8")
if(NOT size EQUAL expected)
    message(FATAL_ERROR "icon is ${size} bytes, not ${expected}")
endif()
file(READ ${ICON} header LIMIT 26 HEX)
if(NOT header STREQUAL "0000010001003030100001000400680600001600000028000000")
    message(FATAL_ERROR "unexpected icon header ${header}")
endif()

