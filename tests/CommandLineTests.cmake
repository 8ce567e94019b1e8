# The command lines of both programs, run as a terminal or a script runs
# them, with no display; and the companion's strings in bulk.
foreach(table cli window)
    if(table STREQUAL cli)
        set(program ${RSG_CLI_NAME})
    else()
        set(program random-string-generator)
    endif()
    add_test(NAME ${table}-command-line-test
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/command-line-test.sh ${table} ${PROJECT_VERSION}
                     -- $<TARGET_FILE:${program}>)
    set_tests_properties(${table}-command-line-test PROPERTIES
                         ENVIRONMENT "${RSG_SANITIZER_ENVIRONMENT}")
endforeach()

add_executable(cli-statistics-tests CliStatisticsTest.cpp support/ChiSquare.h)
target_include_directories(cli-statistics-tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(cli-statistics-tests
                           PRIVATE RSG_CLI_PROGRAM="$<TARGET_FILE:${RSG_CLI_NAME}>")
target_link_libraries(cli-statistics-tests PRIVATE generator GTest::gtest_main)
set_target_properties(cli-statistics-tests PROPERTIES AUTOMOC OFF AUTOUIC OFF)
add_dependencies(cli-statistics-tests ${RSG_CLI_NAME})
gtest_discover_tests(cli-statistics-tests DISCOVERY_MODE PRE_TEST
                     PROPERTIES ENVIRONMENT "${RSG_SANITIZER_ENVIRONMENT}")

# What Debian's policy checker says of the package.
if(NOT RSG_SANITIZE)
    add_test(NAME package-policy-test
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package-policy-test.sh ${CMAKE_BINARY_DIR})
endif()
