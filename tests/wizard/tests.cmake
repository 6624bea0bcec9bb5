# The boot-sector, drive and restart tests: one program, run once for each
# set-up its tests need.
zn_add_wine_test(boot_sector_test boot_sector_test
    HARNESS --prefix boot-drives --floppy A=@WORK@/a.img --floppy B=@WORK@/b.img
            --cdrom D=${ZN_PROGRAM_DIR} --start-from D
    ARGS --gtest_filter=Drives.*:StartDrive.ACdromDriveIsACdromStart:BootSectorTemplate.*:Restart.Nt*)
zn_add_wine_test(boot_sector_image_test boot_sector_test
    HARNESS --prefix boot-image --floppy A=@WORK@/a.img --floppy S=@WORK@/short.img --empty-floppy E
    ARGS --gtest_filter=BootSector.*:StartDrive.AFixedDriveOrANetworkPathIsNoCdromStart)
zn_add_wine_test(boot_sector_win98_test boot_sector_test
    HARNESS --prefix boot-win98 --win98
    ARGS --gtest_filter=Win9xBootSector.*:Restart.Windows9x*)
# The boot code, booted in an emulated PC from images made of the data
# archive's files and the template (no Wine).
foreach(case diskette no_loader wrong_mark empty_loader unreadable hard_disk)
    add_test(NAME boot_${case}_test
        COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/boot_test.py ${case} ${ZN_BOOT_SECTOR_TEMPLATE}
                ${ZN_DATA_ARCHIVE} ${CMAKE_BINARY_DIR}/tests/work/boot_${case}_test)
    set_tests_properties(boot_${case}_test PROPERTIES TIMEOUT 60)
endforeach()
# The wizard dialog's test clicks and types on the harness's screen: no
# other test may run beside it.
zn_add_wine_test(wizard_dialog_test wizard_dialog_test)
set_tests_properties(wizard_dialog_test PROPERTIES RUN_SERIAL TRUE)
# The diskette build without windows: onto fresh 1.44 MB and 720 KB diskettes
# and an empty drive, onto a diskette whose files fill up, onto a
# write-protected one, and as Windows 98 with the 9x device stood in for.
zn_add_wine_test(diskette_build_test diskette_build_test
    HARNESS --prefix build-drives --formatted @WORK@/a.img=1440 --floppy A=@WORK@/a.img
            --formatted @WORK@/b.img=720 --floppy B=@WORK@/b.img --empty-floppy E
    ARGS --gtest_filter=-*Full*:*WriteProtected*:Win9x*)
# The diskette the build made, booted in an emulated PC.
set_tests_properties(diskette_build_test PROPERTIES FIXTURES_SETUP built_diskette)
add_test(NAME boot_built_test
    COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/boot_test.py built ${ZN_BOOT_SECTOR_TEMPLATE}
            ${ZN_DATA_ARCHIVE} ${CMAKE_BINARY_DIR}/tests/work/diskette_build_test)
set_tests_properties(boot_built_test PROPERTIES TIMEOUT 60 FIXTURES_REQUIRED built_diskette)
zn_add_wine_test(diskette_build_full_test diskette_build_test
    HARNESS --prefix build-full --tmpfs @WORK@/a.img.files=32k --floppy A=@WORK@/a.img
    ARGS --gtest_filter=*Full*)
zn_add_wine_test(diskette_build_protected_test diskette_build_test
    HARNESS --prefix build-protected --floppy A=@WORK@/ro/a.img --read-only @WORK@/ro
    ARGS --gtest_filter=*WriteProtected*)
zn_add_wine_test(diskette_build_win98_test diskette_build_test
    HARNESS --prefix build-win98 --win98 --formatted @WORK@/a.img=1440 --floppy A=@WORK@/a.img
    ARGS --gtest_filter=Win9x*)
# The message boxes and the build's windows, with builds onto a fresh
# diskette in A: and the empty drive E:.
zn_add_wine_test(build_windows_test build_windows_test
    HARNESS --prefix build-windows --formatted @WORK@/a.img=1440 --floppy A=@WORK@/a.img --empty-floppy E)
# The wizard with one start-up step more, which prints a restart request
# instead of sending it: the program the end-to-end restart case runs.
add_executable(zntbld_recording_restart ${CMAKE_SOURCE_DIR}/wizard/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recording_restart.cpp)
target_link_libraries(zntbld_recording_restart PRIVATE ${ZN_ALL_MODULES})
zn_install_program(zntbld_recording_restart)
# A program of plain system calls that sends the wizard's windows what any
# program on the desktop may: the end-to-end hostile case runs it beside the
# wizard.
add_executable(hostile_windows ${CMAKE_CURRENT_LIST_DIR}/hostile_windows/hostile_windows.cpp)
target_link_libraries(hostile_windows PRIVATE user32)
zn_install_program(hostile_windows)
# The real program under Wine, driven on the harness's screen with keys and
# clicks, one case a run: it moves the pointer and types, so nothing else
# may run beside it.
foreach(case no_drive b_only a_and_b cd_reboot cd_diskette read_only refused_sectors
        catalogue_873 maxcolors_missing maxcolors_two no_display loose_welcome truncated_banner no_pictures
        huge_welcome foreign_folder random_archive hostile own_screen readme_pictures readme_pictures_comparison)
    add_test(NAME program_${case}_test
        COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/program_test.py ${case} ${ZN_HARNESS_SCRIPTS} ${ZN_HARNESS_DIR}
                ${ZN_PROGRAM_DIR} ${ZN_BOOT_SECTOR_TEMPLATE} ${ZN_DATA_ARCHIVE}
                ${CMAKE_BINARY_DIR}/tests/work/program_${case}_test)
    set_tests_properties(program_${case}_test PROPERTIES FIXTURES_REQUIRED wine RUN_SERIAL TRUE TIMEOUT 300)
endforeach()
# The drivers' second start after Wine's start failure, with a stand-in for
# wine that ends the wizard's starts as that failure does.
add_test(NAME program_retry_test
    COMMAND ${ZN_HARNESS_SCRIPTS}/program_retry_test.sh ${CMAKE_CURRENT_LIST_DIR}/program_test.py
            ${ZN_HARNESS_SCRIPTS} ${ZN_HARNESS_DIR} ${ZN_PROGRAM_DIR} ${ZN_BOOT_SECTOR_TEMPLATE} ${ZN_DATA_ARCHIVE}
            ${CMAKE_BINARY_DIR}/tests/work/program_retry_test)
set_tests_properties(program_retry_test PROPERTIES FIXTURES_REQUIRED wine RUN_SERIAL TRUE TIMEOUT 600)
# Three runs through the wizard for the README's pictures. Fifty starts of
# the program, each of a few seconds: about 280 s on eight cores, near 600 s
# on a loaded machine; the limit is there only to end a hang.
set_tests_properties(program_readme_pictures_test PROPERTIES TIMEOUT 600)
set_tests_properties(program_random_archive_test PROPERTIES TIMEOUT 1200)
# The builder wizard driven through its roads, once for each drive set-up:
# with no, one and two diskette drives, started from a fixed drive and from
# a CD-ROM drive. Builds go onto fresh diskette images. A road with a build
# shows seven windows: without a window manager of its own Wine would wait
# two seconds for one at each, and a loaded machine would take the road past
# its driver's thirty seconds.
foreach(setup
        "NoCdNoDrive|"
        "NoCdOneDrive|--formatted;@WORK@/b.img=1440;--floppy;B=@WORK@/b.img"
        "NoCdTwoDrives|--formatted;@WORK@/a.img=1440;--floppy;A=@WORK@/a.img;--formatted;@WORK@/b.img=1440;--floppy;B=@WORK@/b.img"
        "CdNoDrive|--cdrom;D=${ZN_PROGRAM_DIR};--start-from;D"
        "CdOneDrive|--formatted;@WORK@/a.img=1440;--floppy;A=@WORK@/a.img;--cdrom;D=${ZN_PROGRAM_DIR};--start-from;D"
        "CdTwoDrives|--formatted;@WORK@/a.img=1440;--floppy;A=@WORK@/a.img;--formatted;@WORK@/b.img=1440;--floppy;B=@WORK@/b.img;--cdrom;D=${ZN_PROGRAM_DIR};--start-from;D")
    string(REPLACE "|" ";" parts "${setup}")
    list(POP_FRONT parts name)
    string(TOLOWER ${name} prefix)
    set(test builder_wizard_${prefix}_test)
    # The first set-up's run takes the program's own name.
    if(name STREQUAL "NoCdNoDrive")
        set(test builder_wizard_test)
    endif()
    zn_add_wine_test(${test} builder_wizard_test
        HARNESS --prefix builder-${prefix} --unmanaged ${parts}
        ARGS --gtest_filter=${name}.*)
endforeach()
# The wizard's widgets' test moves the pointer on the harness's screen: no
# other test may run beside it.
zn_add_wine_test(wizard_widgets_test wizard_widgets_test)
set_tests_properties(wizard_widgets_test PROPERTIES RUN_SERIAL TRUE)
# How the end-to-end drivers in tools/ end what they start, each case a run.
# The screenshot tool's cases drive the wizard on a screen of their own; the
# cases of shots drive it on the harness's screen, where nothing else may run
# beside them: the driver finds the wizard by its title, which the builder
# wizard's tests show too.
foreach(case screenshots_ends run_stopped_while_starting run_stopped_while_emptying run_keeps_the_diskette
             shot_of_the_screen shots_hold_up_nothing output_held_open)
    add_test(NAME drivers_${case}_test
        COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/drivers_test.py ${case} ${ZN_HARNESS_SCRIPTS} ${ZN_HARNESS_DIR}
                ${ZN_PROGRAM_DIR} ${CMAKE_BINARY_DIR}/tests/work/drivers_${case}_test)
    set_tests_properties(drivers_${case}_test PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600)
endforeach()
set_tests_properties(drivers_shot_of_the_screen_test drivers_shots_hold_up_nothing_test PROPERTIES RUN_SERIAL TRUE)
# One run of the screenshot tool through its three routes, beside shorter ones.
set_tests_properties(drivers_screenshots_ends_test PROPERTIES RUN_SERIAL TRUE TIMEOUT 1800)
