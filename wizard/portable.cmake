# The wizard's code that needs no Win32: the boot sector's check and patch.
# The native configuration builds it beside the portable foundation.
set(ZN_PORTABLE_WIZARD_SOURCES boot_sector_patch.cpp)
list(TRANSFORM ZN_PORTABLE_WIZARD_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

# The unit tests that cover only that code.
set(ZN_PORTABLE_WIZARD_TESTS boot_sector_patch_test)
