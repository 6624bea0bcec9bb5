# The foundation's code that needs no Win32: the archive reader, the catalogue
# format, strings and the formatter, code pages, utilities, the settings-file
# syntax, the object model and the memory and file streams. The native configuration
# builds it with the sanitizers and fuzzers; the platform calls it does need come, there, from
# tests/native/posix_platform.cpp in place of toolkit_win32.cpp.
set(ZN_PORTABLE_SOURCES
    startup.cpp
    zip_file.cpp dir_in_zip.cpp file_in_zip.cpp
    catalogue_format.cpp
    FXWString.cpp wide_format.cpp code_pages.cpp text_services.cpp
    FXByteSet.cpp fxhash.cpp fxkeys.cpp fxmemory.cpp fxreport.cpp
    settings_syntax.cpp colour_names.cpp
    FXObject.cpp FXClassRecord.cpp FXClassTable.cpp FXId.cpp FXStream.cpp FXMemoryStream.cpp FXFileStream.cpp
    FXDict.cpp FXStringDict.cpp FXSectionDict.cpp FXAccelTable.cpp)
list(TRANSFORM ZN_PORTABLE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

# The unit tests that cover only that code.
set(ZN_PORTABLE_TESTS archive_reader_test catalogue_test strings_test settings_syntax_test dictionaries_test accel_table_test
    object_model_test streams_test)
