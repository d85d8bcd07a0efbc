# Makes a download with scripts/download-zip.sh, as scripts/package.sh does,
# and checks what the zip holds:
#   cmake -DSOURCE_DIR=... -DEDITION=windows|web -DZIP_NAME=... -DENTRIES=...
#         [-DFROM=...] -DREADME_SAYS=... -DWORK_DIR=... -DVERSION=... -P checkzip.cmake
# ENTRIES are the program's own entries, in their order. FROM is what the zip
# is made from: a folder holding the entries, or the one entry's file; without
# it, a stand-in program made here. README_SAYS: texts the readme must hold.

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(NOT DEFINED FROM)
    set(FROM ${WORK_DIR}/${ENTRIES})
    file(WRITE ${FROM} "MZ stand-in for the Windows program\n")
    set(stand_in ${FROM})
endif()

function(make_zip output_dir)
    execute_process(COMMAND ${SOURCE_DIR}/scripts/download-zip.sh ${EDITION} ${FROM} ${VERSION}
                            ${output_dir}
                    RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE printed
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(zip ${output_dir}/${ZIP_NAME})
    if(NOT result EQUAL 0 OR NOT printed STREQUAL zip OR NOT EXISTS ${zip})
        message(FATAL_ERROR "download-zip.sh did not make ${zip}: ${printed}")
    endif()
    set(zip ${zip} PARENT_SCOPE)
endfunction()

# Exactly the program's entries, the licence and the readme, unchanged.
make_zip(${WORK_DIR}/first)
set(first ${zip})
execute_process(COMMAND unzip -Z1 ${first} OUTPUT_VARIABLE entries)
string(REPLACE ";" "\n" expected "${ENTRIES};LICENSE.txt;README.txt;")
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
check_entry(README.txt ${SOURCE_DIR}/data/${EDITION}/README.txt)
foreach(entry IN LISTS ENTRIES)
    if(IS_DIRECTORY ${FROM})
        check_entry(${entry} ${FROM}/${entry})
    else()
        check_entry(${entry} ${FROM})
    endif()
endforeach()

# The readme says in both languages how to start the program; Notepad reads
# it as UTF-8 by its byte-order mark.
file(READ ${WORK_DIR}/unpacked/README.txt bom LIMIT 3 HEX)
file(READ ${WORK_DIR}/unpacked/README.txt readme)
if(NOT bom STREQUAL "efbbbf")
    message(FATAL_ERROR "README.txt has no UTF-8 byte-order mark")
endif()
foreach(text IN LISTS README_SAYS)
    string(FIND "${readme}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "README.txt does not say \"${text}\"")
    endif()
endforeach()

# Made again later from the same files, the zip is the same to the byte.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
if(DEFINED stand_in)
    file(TOUCH ${stand_in})
endif()
make_zip(${WORK_DIR}/second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${zip} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "two zips of the same files differ")
endif()
