# The file objects also write to a real full disk: a 64 KB file system mounted
# in the test's working directory.
zn_add_wine_test(file_objects_test file_objects_test HARNESS --tmpfs @WORK@/full=64k)

# The data-file test compares the archive of the built programs with the
# members data/ packed.
string(JOIN "," packed_members ${ZN_DATA_MEMBER_NAMES})
target_compile_definitions(data_file_test PRIVATE
    ZN_PACKED_MEMBERS="${packed_members}" ZN_BUILT_WIZARD="Z:${ZN_PROGRAM_DIR}/zntbld.exe")
add_dependencies(data_file_test zntbld)

# The operating-system layer is chosen by the Windows version word: once as
# the NT family, once with the prefix answering as Windows 98.
zn_add_wine_test(os_layer_test os_layer_test ARGS --windows-family=nt)
zn_add_wine_test(os_layer_test_win98 os_layer_test HARNESS --prefix win98 --win98 ARGS --windows-family=9x)
# The settings store runs through the layer too: once through each form.
zn_add_wine_test(registry_test registry_test ARGS --windows-family=nt)
zn_add_wine_test(registry_test_win98 registry_test HARNESS --prefix registry98 --win98 ARGS --windows-family=9x)
