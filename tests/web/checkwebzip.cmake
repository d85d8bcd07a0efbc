# Makes the browser download from the built folder, as scripts/package.sh
# does, and checks what the zip holds:
#   cmake -DSOURCE_DIR=... -DFOLDER=... -DWORK_DIR=... -DVERSION=... -P checkwebzip.cmake

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(files applefall.html qtloader.js applefall.js applefall.wasm)

function(make_zip output_dir)
    execute_process(COMMAND ${SOURCE_DIR}/scripts/web-zip.sh ${FOLDER} ${VERSION} ${output_dir}
                    RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE printed
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(zip ${output_dir}/applefall-${VERSION}-web.zip)
    if(NOT result EQUAL 0 OR NOT printed STREQUAL zip OR NOT EXISTS ${zip})
        message(FATAL_ERROR "web-zip.sh did not make ${zip}: ${printed}")
    endif()
    set(zip ${zip} PARENT_SCOPE)
endfunction()

# Exactly the page and what it loads, the licence and the readme, unchanged.
make_zip(${WORK_DIR}/first)
set(first ${zip})
execute_process(COMMAND unzip -Z1 ${first} OUTPUT_VARIABLE entries)
string(REPLACE ";" "\n" expected "${files};LICENSE.txt;README.txt;")
if(NOT entries STREQUAL expected)
    message(FATAL_ERROR "the zip holds:\n${entries}")
endif()
execute_process(COMMAND unzip -q ${first} -d ${WORK_DIR}/unpacked RESULT_VARIABLE result)
function(check_entry entry original)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/unpacked/${entry} ${original}
                    RESULT_VARIABLE differs)
    if(NOT result EQUAL 0 OR NOT differs EQUAL 0)
        message(FATAL_ERROR "${entry} in the zip is not ${original}")
    endif()
endfunction()
check_entry(LICENSE.txt ${SOURCE_DIR}/LICENSE)
check_entry(README.txt ${SOURCE_DIR}/data/web/README.txt)
foreach(file IN LISTS files)
    check_entry(${file} ${FOLDER}/${file})
endforeach()

# Made again later from the same files, the zip is the same to the byte.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
make_zip(${WORK_DIR}/second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${zip} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "two zips of the same files differ")
endif()
