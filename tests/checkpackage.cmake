# Makes the Debian package of the build tree with the project's own CPack
# rules, as scripts/package.sh does for the release build, and checks it with
# Debian's package checker:
#   cmake -DCPACK=... -DBUILD_DIR=... -DPACKAGE_DIR=... -DLINTIAN=... -P checkpackage.cmake

file(REMOVE_RECURSE ${PACKAGE_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB packages ${PACKAGE_DIR}/*.deb)
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages (${result}):\n${log}")
endif()

# Infos and pedantic notes are shown but pass; every error and warning fails.
execute_process(COMMAND ${LINTIAN} --fail-on error,warning --display-info --pedantic ${packages}
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
message(STATUS "lintian:\n${report}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings in ${packages}")
endif()
