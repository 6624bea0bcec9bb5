# The application's test runs once on the harness's screen, and its 8-bit
# case once more on a screen of 8 bits per pixel.
zn_add_wine_test(application_test application_test)
zn_add_wine_test(application_test_8bit application_test HARNESS --prefix screen8 --screen8
    ARGS --gtest_filter=ApplicationTest.EightBitScreen*)
# The window tests move the one pointer of the harness's screen and type on
# its keyboard: no other test may run beside them.
zn_add_wine_test(windows_test windows_test)
set_tests_properties(windows_test PROPERTIES RUN_SERIAL TRUE)
# The dialogs are driven by keys typed on the harness's keyboard.
zn_add_wine_test(dialogs_test dialogs_test)
set_tests_properties(dialogs_test PROPERTIES RUN_SERIAL TRUE)
# The input tests press, move and type on the harness's screen.
zn_add_wine_test(input_test input_test)
set_tests_properties(input_test PROPERTIES RUN_SERIAL TRUE)
# The clipboard is the screen's, one for every program on it: the tests that
# take it over take turns.
zn_add_wine_test(transfer_test transfer_test)
zn_add_wine_test(shells_test shells_test)
set_tests_properties(transfer_test shells_test PROPERTIES RESOURCE_LOCK clipboard)
# The drag tests find windows by their place on the screen, where no other
# test's window may stand meanwhile.
zn_add_wine_test(drag_drop_test drag_drop_test)
set_tests_properties(drag_drop_test PROPERTIES RUN_SERIAL TRUE)
