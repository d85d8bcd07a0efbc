# The Windows program is one .exe that needs nothing beside it: Qt is static,
# and so are the C and C++ runtimes (without -static MinGW links
# libgcc_s_seh-1.dll and libstdc++-6.dll). Its icon, drawn by our own icon
# code, and its version information are Windows resources.
if(MINGW)
    add_link_options(-static)
endif()

# Draws the icon at build time. A cross-build cannot run its own makeico, so
# it is given a host build of tools/makeico.
function(applefall_add_windows_resources target)
    if(CMAKE_CROSSCOMPILING)
        set(APPLEFALL_HOST_MAKEICO "" CACHE FILEPATH "A host build of tools/makeico")
        if(NOT APPLEFALL_HOST_MAKEICO)
            message(FATAL_ERROR "A cross-build for Windows needs APPLEFALL_HOST_MAKEICO")
        endif()
        set(makeico ${APPLEFALL_HOST_MAKEICO})
    else()
        set(makeico makeico)
    endif()

    set(applefall_ico ${CMAKE_CURRENT_BINARY_DIR}/applefall.ico)
    add_custom_command(OUTPUT ${applefall_ico}
                       COMMAND ${makeico} ${applefall_ico}
                       DEPENDS ${makeico} ${PROJECT_SOURCE_DIR}/ui/appicon.cpp
                       COMMENT "Drawing the Windows icon" VERBATIM)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/applefall.rc)
    configure_file(${PROJECT_SOURCE_DIR}/app/applefall.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${applefall_ico})
    target_sources(${target} PRIVATE ${rc})
    # The program ships stripped.
    target_link_options(${target} PRIVATE -s)
endfunction()
