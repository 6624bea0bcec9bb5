# The test harness: CTest runs every test program under Wine through
# run-test.sh. A set-up fixture makes the base prefix, keeps its server alive
# and starts a virtual screen; a clean-up fixture ends them after the run.
set(ZN_HARNESS_DIR ${CMAKE_BINARY_DIR}/harness)
set(ZN_HARNESS_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

add_test(NAME harness_start COMMAND ${ZN_HARNESS_SCRIPTS}/start.sh ${ZN_HARNESS_DIR})
add_test(NAME harness_stop COMMAND ${ZN_HARNESS_SCRIPTS}/stop.sh ${ZN_HARNESS_DIR})
set_tests_properties(harness_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(harness_stop PROPERTIES FIXTURES_CLEANUP wine)

# A GoogleTest program linked with the whole toolkit.
function(zn_add_test_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ${ZN_ALL_MODULES} gtest gtest_main pthread)
    zn_install_program(${name})
endfunction()

# Runs a test program under Wine as test NAME, in a working directory of its
# own (loose files there take precedence over the program's data archive).
#   zn_add_wine_test(NAME PROGRAM [HARNESS option...] [ARGS program argument...])
# HARNESS options are run-test.sh's drive options; @WORK@ in them stands for
# the test's working directory. A run whose output holds Wine's report of an
# unhandled exception fails whatever its status: under the prefix's debugger a
# program that faults can still end with status 0. Each is a GoogleTest
# program, which prints its first line at once: run-test.sh --prints-first runs
# it once more when Wine ended it before that line.
function(zn_add_wine_test name program)
    cmake_parse_arguments(PARSE_ARGV 2 test "" "" "HARNESS;ARGS")
    set(work ${CMAKE_BINARY_DIR}/tests/work/${name})
    file(MAKE_DIRECTORY ${work})
    list(TRANSFORM test_HARNESS REPLACE "@WORK@" ${work})
    add_test(NAME ${name}
        COMMAND ${ZN_HARNESS_SCRIPTS}/run-test.sh ${ZN_HARNESS_DIR} --prints-first ${test_HARNESS}
                ${ZN_PROGRAM_DIR}/${program}.exe ${test_ARGS}
        WORKING_DIRECTORY ${work})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600
        FAIL_REGULAR_EXPRESSION "wine: Unhandled ")
endfunction()

# How run-test.sh runs a program: a second run after Wine's start failure,
# its output passed on as it comes (a run killed at its time limit too), and
# a prefix whose service manager never starts, with stand-ins for wine and
# wineserver: no real prefix, no screen.
add_test(NAME run_test_retry_test
    COMMAND ${ZN_HARNESS_SCRIPTS}/run_test_retry_test.sh ${ZN_HARNESS_SCRIPTS}/run-test.sh
            ${CMAKE_BINARY_DIR}/tests/work/run_test_retry_test)

# How ./run ends, however its wizard ends and at whichever step a signal
# comes, how it makes a prefix whose making was stopped, which A:
# ./run --machine-drives takes away, and how it takes its own options, with
# stand-ins for wine and the virtual screen: no prefix, no screen. The shell
# tests share tests/harness/shell_test_helpers.sh, found beside each script.
add_test(NAME run_script_test
    COMMAND ${ZN_HARNESS_SCRIPTS}/run_script_test.sh ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/tests/work/run_script_test)

# tools/diskette_image.sh on real images made by mkfs.fat and mtools: how
# put-in puts files in whole or not at all, and which images put-in and
# take-out refuse as no whole diskette.
add_test(NAME diskette_image_test
    COMMAND ${ZN_HARNESS_SCRIPTS}/diskette_image_test.sh ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/tests/work/diskette_image_test)

# The harness's screen outlives its last client, on a screen of its own.
add_test(NAME harness_screen_test
    COMMAND ${ZN_HARNESS_SCRIPTS}/screen_test.sh ${ZN_HARNESS_SCRIPTS} ${CMAKE_BINARY_DIR}/tests/work/harness_screen_test)
