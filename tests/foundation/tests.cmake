# The file objects also write to a real full disk: a 64 KB file system mounted
# in the test's working directory.
zn_add_wine_test(file_objects_test file_objects_test HARNESS --tmpfs @WORK@/full=64k)
# And its program path once more, from a copy in a directory more than 300
# characters deep.
set(deep_directory @WORK@)
foreach(level RANGE 14)
    string(APPEND deep_directory /deep-directory-level-${level})
endforeach()
zn_add_wine_test(file_objects_test_deep file_objects_test HARNESS --copy-to ${deep_directory}
    ARGS --gtest_filter=ProgramPath.* --deep-directory)
# And from a copy in a folder whose name the ANSI code page cannot spell.
zn_add_wine_test(file_objects_test_foreign_folder file_objects_test HARNESS --copy-to "@WORK@/Загрузки 下载"
    ARGS --gtest_filter=ProgramPath.* --foreign-folder)

# The data-file test compares the archive of the built programs with the
# members data/ packed.
string(JOIN "," packed_members ${ZN_DATA_MEMBER_NAMES})
target_compile_definitions(data_file_test PRIVATE
    ZN_PACKED_MEMBERS="${packed_members}" ZN_BUILT_WIZARD="Z:${ZN_PROGRAM_DIR}/zntbld.exe")
add_dependencies(data_file_test zntbld)

# The Unicode data test expects the data member under the name data/ gave it,
# and measures the installed wizard. It runs once as the program is shipped,
# and once beside a loose data file that the library must refuse, keeping its
# own copy.
target_compile_definitions(unicode_data_test PRIVATE
    ZN_UNICODE_DATA_NAME="${ZN_UNICODE_DATA_NAME}" ZN_BUILT_WIZARD="Z:${ZN_PROGRAM_DIR}/zntbld.exe")
add_dependencies(unicode_data_test zntbld)
zn_add_wine_test(unicode_data_test unicode_data_test ARGS --gtest_filter=-UnicodeData.LooseFile*)
zn_add_wine_test(unicode_data_test_loose unicode_data_test ARGS --gtest_filter=UnicodeData.LooseFile*)
file(WRITE ${CMAKE_BINARY_DIR}/tests/work/unicode_data_test_loose/${ZN_UNICODE_DATA_NAME} "not a data package")

# And once where the library has no data of its own, as where it is built
# without its built-in copy: an empty package stands in for that copy, in a
# stand-in for the shared library that carries it, found before the
# installed one. An item the member lacks then fails its service.
set(no_data_dir ${CMAKE_BINARY_DIR}/tests/no_unicode_data)
set(empty_package ${no_data_dir}/${ZN_UNICODE_DATA_NAME})
set(no_data_library ${no_data_dir}/libicudata.so.${ZN_ICU_MAJOR})
find_program(ZN_HOST_CC NAMES cc gcc REQUIRED)
set(symbol icudt${ZN_ICU_MAJOR}_dat)
string(JOIN "\n" library_source
    ".section .rodata" ".globl ${symbol}" ".type ${symbol}, @object" ".balign 16"
    "${symbol}:" ".incbin \"${empty_package}\"" ".size ${symbol}, . - ${symbol}"
    ".section .note.GNU-stack,\"\",@progbits" "")
file(CONFIGURE OUTPUT ${no_data_dir}/library.S CONTENT "${library_source}")
add_custom_command(OUTPUT ${no_data_library}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${empty_package}
    COMMAND ${ZN_ICUPKG} --writepkg new ${empty_package}
    COMMAND ${ZN_HOST_CC} -shared -Wl,-soname,libicudata.so.${ZN_ICU_MAJOR} -o ${no_data_library} ${no_data_dir}/library.S
    DEPENDS ${no_data_dir}/library.S
    COMMENT "Making a Unicode library with no data of its own"
    VERBATIM)
add_custom_target(zn_no_unicode_data DEPENDS ${no_data_library})
add_dependencies(unicode_data_test zn_no_unicode_data)
zn_add_wine_test(unicode_data_test_without_library_data unicode_data_test ARGS --gtest_filter=-UnicodeData.LooseFile*)
set_property(TEST unicode_data_test_without_library_data APPEND PROPERTY ENVIRONMENT LD_LIBRARY_PATH=${no_data_dir})

# Not a test: prints the archive reader's throughput beside zlib's own.
add_executable(archive_benchmark ${CMAKE_CURRENT_LIST_DIR}/archive_benchmark.cpp)
target_link_libraries(archive_benchmark PRIVATE ${ZN_ALL_MODULES})
zn_install_program(archive_benchmark)

# The operating-system layer is chosen by the Windows version word: once as
# the NT family, once with the prefix answering as Windows 98.
zn_add_wine_test(os_layer_test os_layer_test ARGS --windows-family=nt)
zn_add_wine_test(os_layer_test_win98 os_layer_test HARNESS --prefix win98 --win98 ARGS --windows-family=9x)
# And once on a Japanese Windows 98, whose ANSI code page takes two bytes for
# a character.
zn_add_wine_test(os_layer_test_japanese os_layer_test HARNESS --prefix japanese --win98 --locale ja_JP.UTF-8
    ARGS --windows-family=9x --ansi-code-page=932)

# The settings store runs through the layer too: once through each form.
zn_add_wine_test(registry_test registry_test ARGS --windows-family=nt)
zn_add_wine_test(registry_test_win98 registry_test HARNESS --prefix registry98 --win98 ARGS --windows-family=9x)

# The message catalogue's test compares the loaded texts with the catalogue's source
# and the colour-name table, and runs the wizard, installed beside it, over
# bad catalogues.
target_compile_definitions(message_catalogue_test PRIVATE ZN_CATALOGUE_SOURCE="${CMAKE_SOURCE_DIR}/data/catalogue.txt")
target_link_libraries(message_catalogue_test PRIVATE zn_colour_names)
add_dependencies(message_catalogue_test zntbld)

# The file-system helpers: "linked/link" is a link out of the tree that the
# removal of the tree must not follow.
set(file_system_work ${CMAKE_BINARY_DIR}/tests/work/file_system_test)
file(MAKE_DIRECTORY ${file_system_work}/linked ${file_system_work}/outside)
file(CREATE_LINK ../outside ${file_system_work}/linked/link SYMBOLIC)

# The ANSI conversions against the system's, in the plain, the Thai and the
# double-byte code pages. Wine started in a locale rewrites its prefix's font
# substitutes and code pages for that locale: each locale has a prefix of its
# own, so that the faces the base prefix's tests measure stay as they are.
zn_add_wine_test(code_page_parity_test code_page_parity_test ARGS --ansi-code-page=1252)
foreach(run IN ITEMS korean:ko_KR:949 traditional-chinese:zh_TW:950 simplified-chinese:zh_CN:936 thai:th_TH:874
        japanese:ja_JP:932)
    string(REPLACE ":" ";" run ${run})
    list(GET run 0 name)
    list(GET run 1 locale)
    list(GET run 2 codepage)
    zn_add_wine_test(code_page_parity_test_${name} code_page_parity_test
        HARNESS --prefix locale-${locale} --locale ${locale}.UTF-8 ARGS --ansi-code-page=${codepage})
endforeach()
