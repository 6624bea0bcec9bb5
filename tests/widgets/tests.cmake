# The indicators' test moves the screen's one pointer: nothing may run beside
# it. Its pixel cases run once more on a screen of 8 bits per pixel, where
# the plain theme draws.
zn_add_wine_test(indicators_test indicators_test)
set_tests_properties(indicators_test PROPERTIES RUN_SERIAL TRUE)
zn_add_wine_test(indicators_test_8bit indicators_test HARNESS --prefix screen8 --screen8
    ARGS --gtest_filter=*Pixels*)
