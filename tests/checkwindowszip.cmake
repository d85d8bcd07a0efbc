# Makes the Windows download from a stand-in program, as scripts/package.sh
# does from the real one, and checks what the zip holds:
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DVERSION=... -P checkwindowszip.cmake

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(program ${WORK_DIR}/applefall.exe)
file(WRITE ${program} "MZ stand-in for the Windows program\n")

function(make_zip output_dir)
    execute_process(COMMAND ${SOURCE_DIR}/scripts/windows-zip.sh ${program} ${VERSION} ${output_dir}
                    RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE printed
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(zip ${output_dir}/applefall-${VERSION}-windows-x86_64.zip)
    if(NOT result EQUAL 0 OR NOT printed STREQUAL zip OR NOT EXISTS ${zip})
        message(FATAL_ERROR "windows-zip.sh did not make ${zip}: ${printed}")
    endif()
    set(zip ${zip} PARENT_SCOPE)
endfunction()

# Exactly the program, the licence and the readme, unchanged.
make_zip(${WORK_DIR}/first)
set(first ${zip})
execute_process(COMMAND unzip -Z1 ${first} OUTPUT_VARIABLE entries)
if(NOT entries STREQUAL "applefall.exe\nLICENSE.txt\nREADME.txt\n")
    message(FATAL_ERROR "the zip holds:\n${entries}")
endif()
execute_process(COMMAND unzip -q ${first} -d ${WORK_DIR}/unpacked RESULT_VARIABLE result)
foreach(pair "applefall.exe;${program}" "LICENSE.txt;${SOURCE_DIR}/LICENSE"
        "README.txt;${SOURCE_DIR}/data/windows/README.txt")
    list(GET pair 0 entry)
    list(GET pair 1 original)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/unpacked/${entry} ${original}
                    RESULT_VARIABLE differs)
    if(NOT result EQUAL 0 OR NOT differs EQUAL 0)
        message(FATAL_ERROR "${entry} in the zip is not ${original}")
    endif()
endforeach()

# The readme says in both languages how to start the program; Notepad reads
# it as UTF-8 by its byte-order mark.
file(READ ${WORK_DIR}/unpacked/README.txt bom LIMIT 3 HEX)
file(READ ${WORK_DIR}/unpacked/README.txt readme)
if(NOT bom STREQUAL "efbbbf" OR NOT readme MATCHES "Запуск: applefall.exe"
   OR NOT readme MATCHES "run applefall.exe")
    message(FATAL_ERROR "README.txt is not the Russian and English readme")
endif()

# Made again later from the same files, the zip is the same to the byte.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
file(TOUCH ${program})
make_zip(${WORK_DIR}/second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${zip} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "two zips of the same files differ")
endif()
