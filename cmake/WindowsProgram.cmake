# The Windows program is one .exe that needs nothing beside it: Qt is static,
# and so are the C and C++ runtimes (without -static MinGW links
# libgcc_s_seh-1.dll and libstdc++-6.dll). Its icon, drawn by our own icon
# code, its manifest and its version information are Windows resources.
if(MINGW)
    add_link_options(-static)
    # Sections at whole pages in the file, as in the memory image: Wine then
    # maps the .exe as it is, and pages in only what runs, instead of reading
    # every section into memory before the program starts.
    add_link_options(LINKER:--file-alignment=0x1000)
endif()

# Draws the icon at build time (tools/makeico).
function(applefall_add_windows_resources target)
    set(applefall_ico ${CMAKE_CURRENT_BINARY_DIR}/applefall.ico)
    add_custom_command(OUTPUT ${applefall_ico}
                       COMMAND makeico ${applefall_ico}
                       DEPENDS makeico ${PROJECT_SOURCE_DIR}/ui/appicon.cpp
                       COMMENT "Drawing the Windows icon" VERBATIM)
    set(applefall_manifest ${CMAKE_CURRENT_BINARY_DIR}/applefall.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/app/applefall.manifest.in ${applefall_manifest} @ONLY)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/applefall.rc)
    configure_file(${PROJECT_SOURCE_DIR}/app/applefall.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES
                                OBJECT_DEPENDS "${applefall_ico};${applefall_manifest}")
    target_sources(${target} PRIVATE ${rc})
    # The program ships stripped.
    target_link_options(${target} PRIVATE -s)
endfunction()
