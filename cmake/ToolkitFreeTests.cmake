# The tests of code that every front end shares: a GoogleTest binary's tests,
# registered with CTest, and a test named NAME that fails if the code under
# test (LIBRARY_SOURCES), the tests' own sources or their binary reach for Qt.
function(tassula_add_toolkit_free_tests target name library_sources)
    include(GoogleTest)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30)
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND}
            "-DSOURCES=${library_sources};${CMAKE_CURRENT_SOURCE_DIR}"
            -DBINARY=$<TARGET_FILE:${target}>
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckFreeOfQt.cmake)
endfunction()
