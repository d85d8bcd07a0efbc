# Installs the build tree into a fresh directory and checks that a desktop,
# a software centre and man find everything where they look for it:
#   cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -DDOCDIR=...
#         -DMANDIR=... -DAPP_ID=... -DVERSION=...
#         [-DDESKTOP_FILE_VALIDATE=...] [-DAPPSTREAMCLI=...] -P checkinstall.cmake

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
set(desktop ${DATADIR}/applications/${APP_ID}.desktop)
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

# The software centre's data: for this entry and this version, and valid.
set(metainfo ${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
require_file(${metainfo})
file(READ ${PREFIX}/${metainfo} metadata)
string(REGEX MATCH "<release version=\"([^\"]*)\"" newest_release_tag "${metadata}")
set(newest_release ${CMAKE_MATCH_1})
if(NOT metadata MATCHES "<id>${APP_ID}</id>"
   OR NOT metadata MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    message(FATAL_ERROR "${metainfo} is not the data of ${APP_ID}.desktop")
endif()
if(NOT newest_release STREQUAL VERSION)
    message(FATAL_ERROR "${metainfo}: the newest release is '${newest_release}', not ${VERSION}")
endif()
if(APPSTREAMCLI)
    # The whole tree, so that the data is checked against the desktop entry
    # it names. Pedantic notes (P:) are shown only with --pedantic; errors,
    # warnings and infos fail.
    execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${PREFIX}
                    RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
    # The developer's tag came with AppStream 1.0, which deprecates the older
    # developer_name; validators before it (0.16 on Debian 12) only note it as
    # unknown.
    execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE appstream_version)
    string(REGEX MATCH "[0-9]+\\.[0-9]+" appstream_version "${appstream_version}")
    if(appstream_version VERSION_LESS 1.0)
        string(REGEX REPLACE "(^|\n) *I: [^\n]*unknown-tag developer(\n|$)" "\\1" report
                             "${report}")
    endif()
    if(NOT result EQUAL 0 OR report MATCHES "(^|\n) *[EWI]: ")
        message(FATAL_ERROR "appstreamcli validate-tree: ${report}")
    endif()
endif()

# Manual pages and changelog, compressed without name or time (gzip -n),
# so that the package is the same whenever it is built.
function(require_gzip_n path)
    require_file(${path})
    # Signature, deflate, no flags (so no file name), modification time 0.
    file(READ ${PREFIX}/${path} header LIMIT 8 HEX)
    if(NOT header STREQUAL "1f8b080000000000")
        message(FATAL_ERROR "${path} is not gzipped with -n: ${header}")
    endif()
endfunction()
require_gzip_n(${MANDIR}/man1/applefall.1.gz)
require_gzip_n(${MANDIR}/ru/man1/applefall.1.gz)
require_gzip_n(${DOCDIR}/changelog.gz)
execute_process(COMMAND gzip -dc ${PREFIX}/${DOCDIR}/changelog.gz
                RESULT_VARIABLE result OUTPUT_VARIABLE changelog)
string(REGEX MATCH "^[^\n]*" newest_entry "${changelog}")
if(NOT result EQUAL 0 OR NOT newest_entry MATCHES "^applefall \\(${VERSION}\\) ")
    message(FATAL_ERROR "changelog.gz does not begin with version ${VERSION}: ${newest_entry}")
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
