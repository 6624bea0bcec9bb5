# The wizard's code that needs no Win32: the item and page message ids, the
# page list with its history rules, and the boot sector's check and patch.
# The native configuration builds it beside the portable foundation.
set(ZN_PORTABLE_WIZARD_SOURCES wizard_ids.cpp wizard_page_list.cpp boot_sector_patch.cpp)
list(TRANSFORM ZN_PORTABLE_WIZARD_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

# The unit tests that cover only that code.
set(ZN_PORTABLE_WIZARD_TESTS wizard_rules_test boot_sector_patch_test)
