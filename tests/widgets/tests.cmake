# The scrolling test moves the harness's one pointer: no other test may run
# beside it. Its classic paint runs once more on a screen of 8 bits per
# pixel, where the application takes the plain theme.
zn_add_wine_test(scrolling_test scrolling_test)
set_tests_properties(scrolling_test PROPERTIES RUN_SERIAL TRUE)
zn_add_wine_test(scrolling_test_8bit scrolling_test HARNESS --prefix scroll8 --screen8
    ARGS --gtest_filter=ScrollbarPaint.*)
# The text view test turns the wheel of the harness's one pointer.
zn_add_wine_test(text_view_test text_view_test)
set_tests_properties(text_view_test PROPERTIES RUN_SERIAL TRUE)
