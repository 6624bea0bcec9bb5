# The file objects also write to a real full disk: a 64 KB file system mounted
# in the test's working directory.
zn_add_wine_test(file_objects_test file_objects_test HARNESS --tmpfs @WORK@/full=64k)
