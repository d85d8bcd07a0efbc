# Installation for a desktop (program, menu entry, software-centre data,
# icons, manual pages, licence, changelog) and the Debian package made from
# it by CPack.
include(GNUInstallDirs)

# The icon sizes for the hicolor theme: those of tools::applicationIconSizes
# (makeicons fails on any other list).
set(applefall_icon_sizes 16 22 24 32 48 64 128 256)
set(applefall_icon_dir ${CMAKE_BINARY_DIR}/icons/hicolor)

set(applefall_icon_files)
foreach(size IN LISTS applefall_icon_sizes)
    list(APPEND applefall_icon_files ${applefall_icon_dir}/${size}x${size}/apps/applefall.png)
endforeach()

add_custom_command(
    OUTPUT ${applefall_icon_files}
    COMMAND makeicons ${applefall_icon_dir} ${applefall_icon_sizes}
    DEPENDS makeicons
    COMMENT "Drawing the application icons"
    VERBATIM)
add_custom_target(applefall_icons ALL DEPENDS ${applefall_icon_files})

install(FILES ${PROJECT_SOURCE_DIR}/data/${applefall_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${applefall_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${applefall_icon_dir}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# Manual pages and the changelog are installed compressed, as Debian keeps
# them; -n leaves the name and time out of the header, so that the same
# sources give the same bytes.
find_program(APPLEFALL_GZIP gzip REQUIRED)
set(applefall_gzipped)
function(applefall_install_gzipped source destination)
    get_filename_component(name ${source} NAME)
    set(uncompressed ${CMAKE_BINARY_DIR}/gzipped/${destination}/${name})
    add_custom_command(
        OUTPUT ${uncompressed}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${uncompressed}
        COMMAND ${APPLEFALL_GZIP} -9nf ${uncompressed}
        DEPENDS ${source}
        VERBATIM)
    install(FILES ${uncompressed}.gz DESTINATION ${destination})
    set(applefall_gzipped ${applefall_gzipped} ${uncompressed}.gz PARENT_SCOPE)
endfunction()

applefall_install_gzipped(${PROJECT_SOURCE_DIR}/data/man/applefall.1 ${CMAKE_INSTALL_MANDIR}/man1)
applefall_install_gzipped(${PROJECT_SOURCE_DIR}/data/man/ru/applefall.1
                          ${CMAKE_INSTALL_MANDIR}/ru/man1)
applefall_install_gzipped(${PROJECT_SOURCE_DIR}/data/changelog ${CMAKE_INSTALL_DOCDIR})
add_custom_target(applefall_gzipped ALL DEPENDS ${applefall_gzipped})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME applefall)
set(CPACK_PACKAGE_VENDOR "The Applefall developers")
set(CPACK_PACKAGE_CONTACT "Applefall developers <applefall@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "step-by-step demonstration of a short Pascal program")
set(CPACK_PACKAGE_DESCRIPTION
    "A teaching aid for a first programming course. It runs a 13-line Pascal\n"
    "program line by line: the program asks the height of a branch and prints\n"
    "how long an apple takes to fall from it. The window shows the listing with\n"
    "the current line highlighted, the variables as memory cells, and the\n"
    "program's screen. The interface is in Russian.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/applefall/applefall)
# DejaVu Sans Condensed and Liberation Mono stand in for Tahoma and Courier New;
# the Qt platform plugins are loaded at run time, so no linker sees them.
# dpkg-shlibdeps, where present, adds the libraries with their versions.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-extra, fonts-liberation2")
find_program(APPLEFALL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(APPLEFALL_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS
           "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libstdc++6, libc6, ")
endif()

include(CPack)
