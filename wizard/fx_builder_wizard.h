#pragma once

#include "wizard/FXQWizardDialog.h"

class FXApp;
class FXIcon;

// The application's wizard: a welcome page, the choice between restarting
// from the product CD and writing a diskette (only when the program was
// started from a CD-ROM drive), the choice of drive when there are several
// removable drives, the page that asks for a diskette, and the two pages that
// end the wizard without a build (no drive, restart). The build and the
// restart run inside the Next command of their pages; the wizard ends after
// either, and with it the program.
class fx_builder_wizard : public FXQWizardDialog {
    FX_DECLARE_CLASS(fx_builder_wizard, FXQWizardDialog);

public:
    // The page ids.
    enum : int32_t {
        PAGE_WELCOME = 0,
        PAGE_NO_FLOPPY = 1,
        PAGE_DRIVE = 2,
        PAGE_INSERT_DISKETTE = 3,
        PAGE_BOOT_DEVICE = 4,
        PAGE_REBOOT = 5,
    };

    // The boot choices.
    enum : int32_t {
        BOOT_FROM_CD = 0,
        BOOT_FROM_DISKETTE = 1,
    };

    // Describes the welcome page. The removable drives are counted and the
    // start drive tested once the application has painted its first page
    // (or when the wizard first asks for a next page, if sooner), and the
    // other pages described as those answers call for.
    explicit fx_builder_wizard(FXApp* application);
    ~fx_builder_wizard() override;

    // Creates the windows only when they do not exist yet.
    void create() override;
    int32_t getNextPage(int32_t current) override;
    void finish() override;
    // The Next button of the last page of each road says what it will do.
    void pageEntering(int32_t page) override;

    // Puts the chosen drive's letter into targetDrivePath and answers the
    // insert-diskette page; without such a drive, the no-floppy page.
    int32_t selectFloppyDrive();

    int32_t chosenFloppy() const { return m_chosenFloppy; }
    int32_t bootChoice() const { return m_bootChoice; }
    FXIcon* welcomeIcon() const { return m_welcomeIcon; }

protected:
    fx_builder_wizard() = default;

private:
    void lookAtDrives();
    void describeOtherPages();
    // Builds onto the chosen drive with the wizard hidden.
    void buildOntoChosenDrive();
    // Where the drive rule leads from the welcome or boot-device page.
    int32_t driveRule();

    // Index among the removable drives; the drive page's choice.
    int32_t m_chosenFloppy { 0 };
    // The boot-device page's choice.
    int32_t m_bootChoice { BOOT_FROM_DISKETTE };
    FXIcon* m_welcomeIcon { nullptr };
    // Taken once, by lookAtDrives.
    int m_floppyCount { 0 };
    bool m_fromCdrom { false };
    bool m_drivesLooked { false };
    // The application's step that will look, while it has not run.
    uint32_t m_lookStep { 0 };
};
