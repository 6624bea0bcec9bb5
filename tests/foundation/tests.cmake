# The file objects also write to a real full disk: a 64 KB file system mounted
# in the test's working directory.
zn_add_wine_test(file_objects_test file_objects_test HARNESS --tmpfs @WORK@/full=64k)

# The operating-system layer is chosen by the Windows version word: once as
# the NT family, once with the prefix answering as Windows 98.
zn_add_wine_test(os_layer_test os_layer_test ARGS --windows-family=nt)
zn_add_wine_test(os_layer_test_win98 os_layer_test HARNESS --prefix win98 --win98 ARGS --windows-family=9x)
