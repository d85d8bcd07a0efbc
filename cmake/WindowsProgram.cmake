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
                       DEPENDS makeico ${PROJECT_SOURCE_DIR}/tools/appicon.cpp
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

# Qt links DLLs for what the program may do later but never does as it
# starts: file dialogs (comdlg32, which brings the printer spooler along),
# network shares, user profiles, sessions, sounds and multimedia timers,
# sockets, access checks and OLE automation. Each is loaded at the first call
# of one of its functions instead: under Wine, loading them at start-up took
# a fifth of the program's memory at its first pixels. Their delay-import
# libraries, named as the toolchain's import libraries, are found first by
# every program that links TARGET.
set(applefall_delay_loaded comdlg32 netapi32 userenv wtsapi32 winmm ws2_32 authz oleaut32)
function(applefall_delay_load target)
    set(dir ${CMAKE_BINARY_DIR}/delayload)
    set(libraries)
    foreach(name IN LISTS applefall_delay_loaded)
        find_library(applefall_imports_${name} ${name} REQUIRED)
        set(library ${dir}/lib${name}.a)
        add_custom_command(OUTPUT ${library}
                           COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL}
                                   -DIMPORTS=${applefall_imports_${name}} -DOUTPUT=${library}
                                   -P ${PROJECT_SOURCE_DIR}/cmake/delayimport.cmake
                           DEPENDS ${applefall_imports_${name}} ${PROJECT_SOURCE_DIR}/cmake/delayimport.cmake
                           COMMENT "Writing the delay-import library of ${name}" VERBATIM)
        list(APPEND libraries ${library})
    endforeach()
    add_custom_target(${target}_delayload DEPENDS ${libraries})
    add_dependencies(${target} ${target}_delayload)
    target_link_directories(${target} BEFORE INTERFACE ${dir})
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${libraries})
endfunction()
