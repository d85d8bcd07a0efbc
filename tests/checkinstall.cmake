# Installs the build tree into a fresh directory and checks that a desktop
# finds everything where it looks for it:
#   cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -DDOCDIR=...
#         [-DDESKTOP_FILE_VALIDATE=...] -P checkinstall.cmake

set(icon_sizes 16 22 24 32 48 64 128 256)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

function(require_file path)
    if(NOT EXISTS ${PREFIX}/${path} OR IS_DIRECTORY ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endfunction()

# The menu entry, and the program and icon it names.
set(desktop ${DATADIR}/applications/applefall.desktop)
require_file(${desktop})
file(STRINGS ${PREFIX}/${desktop} exec_line REGEX "^Exec=")
file(STRINGS ${PREFIX}/${desktop} icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${exec_line}")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")
if(program STREQUAL "" OR icon STREQUAL "")
    message(FATAL_ERROR "the desktop entry names no program or no icon")
endif()
require_file(${BINDIR}/${program})
execute_process(COMMAND test -x ${PREFIX}/${BINDIR}/${program} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "not executable: ${BINDIR}/${program}")
endif()
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/${desktop}
                    RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(NOT result EQUAL 0 OR NOT report STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate: ${report}")
    endif()
endif()

# One RGBA PNG of the right size for each size of the hicolor theme, and no others.
file(GLOB installed_icons RELATIVE ${PREFIX}/${DATADIR}/icons/hicolor
     ${PREFIX}/${DATADIR}/icons/hicolor/*)
list(LENGTH installed_icons installed_count)
list(LENGTH icon_sizes expected_count)
if(NOT installed_count EQUAL expected_count)
    message(FATAL_ERROR "icon sizes installed: ${installed_icons}")
endif()
foreach(size IN LISTS icon_sizes)
    set(png ${DATADIR}/icons/hicolor/${size}x${size}/apps/${icon}.png)
    require_file(${png})
    # Signature, IHDR length and type, width, height, bit depth, colour type.
    file(READ ${PREFIX}/${png} header LIMIT 26 HEX)
    string(SUBSTRING "${header}" 0 32 signature)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    string(SUBSTRING "${header}" 48 4 depth_and_type)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a0000000d49484452"
       OR NOT width EQUAL size OR NOT height EQUAL size OR NOT depth_and_type STREQUAL "0806")
        message(FATAL_ERROR "${png} is not a ${size} x ${size} RGBA PNG: ${header}")
    endif()
endforeach()

# The licence, where Debian keeps it.
require_file(${DOCDIR}/copyright)
file(STRINGS ${PREFIX}/${DOCDIR}/copyright notice REGEX "Copyright .* The Applefall developers")
if(notice STREQUAL "")
    message(FATAL_ERROR "${DOCDIR}/copyright holds no copyright notice")
endif()
