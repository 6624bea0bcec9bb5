# The widgets' code that needs no Win32: the layout managers' arithmetic,
# the label's placement, the text view's buffer and row arithmetic. The native
# configuration builds it beside the portable foundation.
set(ZN_PORTABLE_WIDGETS_SOURCES box_layout.cpp grid_layout.cpp label_placement.cpp)
list(APPEND ZN_PORTABLE_WIDGETS_SOURCES FXTextBuffer.cpp FXTextRows.cpp text_indent.cpp text_search.cpp)
# The scroll bar's thumb and glyph arithmetic and the scroll area's bar
# decisions.
list(APPEND ZN_PORTABLE_WIDGETS_SOURCES scrollbar_geometry.cpp scroll_layout.cpp)
# The entry widgets' number grammars and readers.
list(APPEND ZN_PORTABLE_WIDGETS_SOURCES number_text.cpp)
# The icon list's grid, its items' sizes, shortening and hit boxes, and the
# header's hit zones.
list(APPEND ZN_PORTABLE_WIDGETS_SOURCES icon_grid.cpp icon_item_layout.cpp header_layout.cpp)
list(TRANSFORM ZN_PORTABLE_WIDGETS_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

# The unit tests that cover only that code.
set(ZN_PORTABLE_WIDGETS_TESTS layout_arithmetic_test)
list(APPEND ZN_PORTABLE_WIDGETS_TESTS text_model_test text_search_test)
list(APPEND ZN_PORTABLE_WIDGETS_TESTS scroll_arithmetic_test)
list(APPEND ZN_PORTABLE_WIDGETS_TESTS number_text_test)
list(APPEND ZN_PORTABLE_WIDGETS_TESTS icon_list_arithmetic_test)
