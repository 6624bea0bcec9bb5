# The scrolling test moves the harness's one pointer: no other test may run
# beside it. Its classic paint runs once more on a screen of 8 bits per
# pixel, where the application takes the plain theme.
zn_add_wine_test(scrolling_test scrolling_test)
set_tests_properties(scrolling_test PROPERTIES RUN_SERIAL TRUE)
zn_add_wine_test(scrolling_test_8bit scrolling_test HARNESS --prefix scroll8 --screen8
    ARGS --gtest_filter=ScrollbarPaint.*:ScrollArea.PlacesTheBars*:ScrollArea.AScrollWindow*)
# The text view test turns the wheel of the harness's one pointer.
zn_add_wine_test(text_view_test text_view_test)
set_tests_properties(text_view_test PROPERTIES RUN_SERIAL TRUE)
# The labels and buttons test moves the pointer of the harness's screen and
# types on its keyboard: no other test may run beside it. Its drawing cases
# run once more on a screen of 8 bits per pixel, where the plain theme leaves
# the classic look to the widgets.
zn_add_wine_test(labels_and_buttons_test labels_and_buttons_test)
set_tests_properties(labels_and_buttons_test PROPERTIES RUN_SERIAL TRUE)
zn_add_wine_test(labels_and_buttons_test_8bit labels_and_buttons_test HARNESS --prefix widgets8 --screen8
    ARGS --gtest_filter=Labels.*Drawing*:Labels.*Settles*:Buttons.ClassicPaint*)
# The indicators' test moves the screen's one pointer: nothing may run beside
# it. Its pixel cases run once more on a screen of 8 bits per pixel, where
# the plain theme draws.
zn_add_wine_test(indicators_test indicators_test)
set_tests_properties(indicators_test PROPERTIES RUN_SERIAL TRUE)
zn_add_wine_test(indicators_test_8bit indicators_test HARNESS --prefix indicators8 --screen8
    ARGS --gtest_filter=*Pixels*)
# The themed widgets' test moves the one pointer of the harness's screen: no
# other test may run beside it.
zn_add_wine_test(themed_widgets_test themed_widgets_test)
set_tests_properties(themed_widgets_test PROPERTIES RUN_SERIAL TRUE)
# The menus' test moves the harness's one pointer and types on its keyboard
# in its on-screen cases: nothing may run beside them. Its tables on widgets
# without windows run apart, beside other tests.
zn_add_wine_test(menus_test menus_test ARGS --gtest_filter=*OnScreen*)
set_tests_properties(menus_test PROPERTIES RUN_SERIAL TRUE)
zn_add_wine_test(menus_test_tables menus_test ARGS --gtest_filter=-*OnScreen*)
# The multiple-document windows' test moves the harness's one pointer in its
# on-screen cases, which show the classic looks on a screen of 8 bits per
# pixel, where the plain theme leaves them to the widgets, as do the tables
# of the classic layout; its other tables run apart.
zn_add_wine_test(mdi_test mdi_test HARNESS --prefix mdi8 --screen8 ARGS --gtest_filter=*OnScreen*:*Classic*)
set_tests_properties(mdi_test PROPERTIES RUN_SERIAL TRUE)
zn_add_wine_test(mdi_test_tables mdi_test ARGS --gtest_filter=-*OnScreen*:*Classic*)
# The text field test's message tables take the screen's clipboard, which
# other programs share; its real input and pixels need the screen alone.
zn_add_wine_test(text_field_test text_field_test ARGS --gtest_filter=Records.*:*Messages.*)
set_tests_properties(text_field_test PROPERTIES RESOURCE_LOCK clipboard)
zn_add_wine_test(text_field_test_input text_field_test ARGS --gtest_filter=*Input.*:*Pixels.*:*Loop.*)
set_tests_properties(text_field_test_input PROPERTIES RUN_SERIAL TRUE)
# The input dialog's test shows titled windows: without a window manager of
# its own Wine would wait for one at each show and hide.
zn_add_wine_test(search_dialogs_test search_dialogs_test HARNESS --prefix dialogs --unmanaged)
set_tests_properties(search_dialogs_test PROPERTIES RUN_SERIAL TRUE)
# The icon list test's tables use lists that are never shown and run beside
# others; its shown window moves the one pointer and types on the keyboard,
# alone. The classic header is drawn on a screen of 8 bits per pixel.
zn_add_wine_test(icon_list_test icon_list_test
    ARGS --gtest_filter=IconItems.*:IconListTables.*:HeaderTables.*)
zn_add_wine_test(icon_list_test_shown icon_list_test ARGS --gtest_filter=IconListShown.*:HeaderShown.*)
set_tests_properties(icon_list_test_shown PROPERTIES RUN_SERIAL TRUE)
zn_add_wine_test(icon_list_test_8bit icon_list_test HARNESS --prefix iconlist8 --screen8
    ARGS --gtest_filter=HeaderShown.TheClassicLook*:IconListShown.Paints*)
