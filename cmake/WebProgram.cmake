# The browser edition (scripts/web.sh): the program compiled to WebAssembly
# against a static Qt, opened from data/web/applefall.html.

# The checked arithmetic reports errors as C++ exceptions, which emscripten
# leaves out unless asked for at compile and at link time.
add_compile_options(-fexceptions)

# The window was designed in Tahoma and Courier New. The browser has no fonts
# for Qt to use, so the stand-ins come with the program, cut down to the
# scripts the window shows (Latin, Cyrillic and punctuation).
set(applefall_web_font_dir ${CMAKE_BINARY_DIR}/fonts)
set(applefall_web_fonts
    /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf
    /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
    /usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf)
set(applefall_web_unicodes "U+0020-024F,U+0400-04FF,U+2000-206F,U+20A0-20CF,U+2100-218F,U+2190-21FF,U+2200-22FF,U+25A0-25FF")
# Debian's Python, with python3-fonttools.
set(APPLEFALL_FONT_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python with fontTools")
set(applefall_web_font_files)
foreach(font IN LISTS applefall_web_fonts)
    get_filename_component(name ${font} NAME)
    set(output ${applefall_web_font_dir}/${name})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${applefall_web_font_dir}
        COMMAND ${APPLEFALL_FONT_PYTHON} -m fontTools.subset ${font} --unicodes=${applefall_web_unicodes}
                --layout-features=* --output-file=${output}
        DEPENDS ${font}
        COMMENT "Cutting down ${name}"
        VERBATIM)
    list(APPEND applefall_web_font_files ${output})
endforeach()

# The page around the program, in place of Qt's own, with the program's
# .js, .wasm and Qt's loader beside it.
function(applefall_add_web_page target)
    qt_add_resources(applefall_lib applefall_web_fonts PREFIX /fonts
                     BASE ${applefall_web_font_dir} FILES ${applefall_web_font_files})
    # Qt's link options turn exception catching off; these come later on
    # the link line and turn it on.
    target_link_libraries(${target} PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
    # The page gives Qt its scale factor through the environment.
    set_property(TARGET ${target} PROPERTY QT_WASM_EXTRA_EXPORTED_METHODS ENV)
    set(name_script ${PROJECT_SOURCE_DIR}/data/web/programname.js)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${name_script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${name_script})
    # Qt writes a page of its own there as the build is configured; ours
    # replaces it after every build.
    add_custom_target(${target}_page ALL
                      COMMAND ${CMAKE_COMMAND} -E copy_if_different
                              ${PROJECT_SOURCE_DIR}/data/web/${target}.html
                              $<TARGET_FILE_DIR:${target}>/${target}.html
                      VERBATIM)
    add_dependencies(${target}_page ${target})
endfunction()
