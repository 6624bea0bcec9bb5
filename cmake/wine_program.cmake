# Win32 libraries every program of the toolkit links against.
set(ZN_WIN32_LIBRARIES user32 gdi32 advapi32 comctl32 comdlg32 shell32 winspool mpr ole32)

# Installs a linked winelib program as ${ZN_PROGRAM_DIR}/<target>.exe: the ELF
# image (wineg++ writes <target>.exe.so beside a launcher script, <target>.exe,
# which is the target's file: named so, a build with nothing changed finds the
# program up to date and links nothing) followed by
# the data archive, so that `wine <target>.exe` starts it, its module path names
# that very file, and the program finds its data appended to itself. The
# installed image carries no debugging information, which is most of its size:
# that goes to <target>.exe.debug beside it, where debuggers find it by the
# image's debug link. The image is padded to a multiple of 16 bytes, so that the
# archive, whose stored members start on such multiples, starts on one too.
find_program(ZN_OBJCOPY objcopy REQUIRED)
function(zn_install_program target)
    set(installed ${ZN_PROGRAM_DIR}/${target}.exe)
    set(image $<TARGET_FILE_DIR:${target}>/${target}.exe.so)
    set(stripped $<TARGET_FILE_DIR:${target}>/${target}.exe.stripped)
    set_target_properties(${target} PROPERTIES SUFFIX .exe)
    add_dependencies(${target} zn_data_archive)
    # Relinking is what installs the program again: a changed archive relinks.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZN_DATA_ARCHIVE})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ZN_PROGRAM_DIR}
        COMMAND ${ZN_OBJCOPY} --only-keep-debug ${image} ${installed}.debug
        COMMAND ${ZN_OBJCOPY} --strip-debug --add-gnu-debuglink=${installed}.debug ${image} ${stripped}
        COMMAND truncate --size=%16 ${stripped}
        COMMAND sh -c "cat \"$1\" \"$2\" > \"$3\"" sh ${stripped} ${ZN_DATA_ARCHIVE} ${installed}
        VERBATIM)
    set_target_properties(${target} PROPERTIES ZN_INSTALLED_PROGRAM ${installed})
endfunction()

# Libraries that the first page needs none of load on their first call
# instead of at process start: the common controls, and what only the
# operating-system layer calls (shell, file dialog, printers, network).
foreach(library comctl32 comdlg32 shell32 winspool.drv mpr)
    add_link_options(-Wb,-d${library})
endforeach()
