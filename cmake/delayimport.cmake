# Writes a delay-import library: the same functions as an import library,
# whose DLL is loaded at the first call of one of them instead of as the
# program starts (cmake -P, from cmake/WindowsProgram.cmake):
#
#   cmake -DNM=... -DDLLTOOL=... -DIMPORTS=libname.a -DOUTPUT=libname.a -P delayimport.cmake
execute_process(COMMAND ${DLLTOOL} --identify ${IMPORTS}
                OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} ${IMPORTS} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "I __imp_[^\r\n]+" imports "${symbols}")
list(TRANSFORM imports REPLACE "^I __imp_" "")
list(REMOVE_DUPLICATES imports)
list(SORT imports)
list(JOIN imports "\n" exports)
get_filename_component(work ${OUTPUT} DIRECTORY)
get_filename_component(name ${OUTPUT} NAME_WE)
file(WRITE ${work}/${name}.def "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
execute_process(COMMAND ${DLLTOOL} --input-def ${work}/${name}.def --output-delaylib ${OUTPUT}.new
                COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${OUTPUT}.new ${OUTPUT})
