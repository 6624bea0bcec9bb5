# The themed widgets' test moves the one pointer of the harness's screen: no
# other test may run beside it.
zn_add_wine_test(themed_widgets_test themed_widgets_test)
set_tests_properties(themed_widgets_test PROPERTIES RUN_SERIAL TRUE)
