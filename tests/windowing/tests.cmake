# The window tests move the one pointer of the harness's screen and type on
# its keyboard: no other test may run beside them.
zn_add_wine_test(windows_test windows_test)
set_tests_properties(windows_test PROPERTIES RUN_SERIAL TRUE)
