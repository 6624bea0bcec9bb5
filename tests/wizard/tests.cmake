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
