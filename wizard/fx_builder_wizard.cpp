/*
 * Leads the user from a welcome page to building a boot diskette, or to a restart when the CD is
 * chosen to start from. The constructor adds the welcome page alone; lookAtDrives later counts the
 * floppy drives, notes whether the program was started from a CD and adds the pages those answers
 * call for. getNextPage picks each following page, and does the final work itself when the insert
 * or reboot page is left. The chosen drive goes from m_chosenFloppy through selectFloppyDrive into
 * targetDrivePath, which is handed to the build.
 */
#include "wizard/fx_builder_wizard.h"

#include "foundation/message_catalogue.h"
#include "widgets/FXButton.h"
#include "widgets/FXLabel.h"
#include "widgets/frame_borders.h"
#include "windowing/FXApp.h"
#include "windowing/FXIcon.h"
#include "windowing/decorations.h"
#include "windowing/image_options.h"
#include "windowing/layout_hints.h"
#include "wizard/FXMessageBox.h"
#include "wizard/boot_sector_access.h"
#include "wizard/build_windows.h"
#include "wizard/builder_pictures.h"
#include "wizard/diskette_build.h"
#include "wizard/wizard_container_items.h"
#include "wizard/wizard_leaf_items.h"

FX_IMPLEMENT_UNREGISTERED(fx_builder_wizard)

namespace {

// Numbers of texts in the message catalogue; 0 is a text like the others, not a mark for none.
constexpr uint32_t text_no_floppy = 0;
constexpr uint32_t text_finish = 50;
constexpr uint32_t text_reboot = 55;
constexpr uint32_t text_boot_device_choice = 82;
constexpr uint32_t text_diskette_entry = 101;
constexpr uint32_t text_diskette_description = 102;
constexpr uint32_t text_congratulations = 138;
constexpr uint32_t text_boot_device_subtitle = 214;
constexpr uint32_t text_boot_device_title = 215;
constexpr uint32_t text_insert_diskette = 467;
constexpr uint32_t text_press_proceed = 468;
constexpr uint32_t text_cd_entry = 727;
constexpr uint32_t text_cd_description = 728;
constexpr uint32_t text_reboot_page = 729;
constexpr uint32_t text_drive_subtitle = 745;
constexpr uint32_t text_drive_choice = 746;
constexpr uint32_t text_drive_title = 747;
constexpr uint32_t text_welcome = 838;
constexpr uint32_t text_press_next = 839;
constexpr uint32_t text_proceed = 856;
constexpr uint32_t text_product = 857;

// Back, Next and Cancel, no Help; a title with the system menu, the close
// and minimise boxes, and a border.
constexpr uint32_t wizard_options = FXQWizardDialog::WIZARD_CANCEL | FXQWizardDialog::WIZARD_NEXT
    | FXQWizardDialog::WIZARD_BACK | TOPWIN_SYSMENU | TOPWIN_BORDER | TOPWIN_CLOSE | TOPWIN_MINIMIZE | TOPWIN_TITLE;
// Stops the compile if a change to an option bit would alter the value handed to the base dialog.
static_assert(wizard_options == 0xE0B60000);
constexpr uint32_t header_icon_options = IMG_ALPHA | IMG_OPAQUE;
// Bit 0x4 has no meaning to the images; the welcome icon carries it as given.
constexpr uint32_t welcome_icon_options = IMG_ALPHA | IMG_OPAQUE | 0x4;
constexpr uint32_t text_above_options = LABEL_JUSTIFY_LEFT | LABEL_JUSTIFY_TOP | HINT_FILL_X | HINT_FILL_Y;
constexpr uint32_t text_below_options = LABEL_JUSTIFY_LEFT | LABEL_JUSTIFY_BOTTOM | HINT_FILL_X | HINT_FILL_Y;
constexpr uint32_t description_options = BORDER_GROOVE | HINT_FILL_X | HINT_FILL_Y | HINT_SIDE_RIGHT;
constexpr FXColor white = 0xFFFFFFFF;

FXWString text(uint32_t number)
{
    return FXWString(message_text(number));
}

// A page that shows only its item tree, beside the picture column.
WizardPageDesc exteriorPage(int32_t id, FXQWizardContainer* root)
{
    WizardPageDesc desc;
    desc.id = id;
    desc.kind = WIZARD_PAGE_CHOOSE;
    // Copied when the page is described, so exteriorPageColor has to be set before the wizard is
    // made.
    desc.background = exteriorPageColor;
    desc.flags = WIZARD_PAGE_EXTERIOR;
    desc.rootItem = root;
    return desc;
}

// A page under a header of its own.
WizardPageDesc interiorPage(int32_t id, uint32_t title, uint32_t subtitle, FXQWizardContainer* root)
{
    WizardPageDesc desc;
    desc.id = id;
    desc.kind = WIZARD_PAGE_CHOOSE;
    desc.title = message_text(title);
    desc.subtitle = message_text(subtitle);
    desc.background = white;
    desc.rootItem = root;
    return desc;
}

}

fx_builder_wizard::fx_builder_wizard(FXApp* application)
    : FXQWizardDialog(application, text(text_product),
          makePictureIcon(application, bannerImageData, header_icon_options),
          makePictureIcon(application, smallIconImageData, header_icon_options),
          makePictureIcon(application, brandImageData, header_icon_options), wizard_options, 10, 10, 520, 0, 4, 4)
    , m_welcomeIcon(makePictureIcon(application, welcomeImageData, welcome_icon_options))
{
    auto* welcome = new FXQWizardVerticalItem(nullptr, nullptr, FXWString());
    welcome->addChild(new FXQWizardStatic(FXWString(), m_welcomeIcon, HINT_X_CENTER));
    welcome->addChild(new FXQWizardStatic(text(text_welcome), nullptr, text_above_options));
    welcome->addChild(new FXQWizardStatic(text(text_press_next), nullptr, text_below_options));
    addPage(exteriorPage(PAGE_WELCOME, welcome));
    // The welcome page needs neither answer, and asking every drive letter
    // for its type takes a good part of a start.
    m_lookStep = application->afterFirstPaint([this] { lookAtDrives(); });
}

fx_builder_wizard::~fx_builder_wizard()
{
    // The queued step holds this pointer and must not outlive the wizard. m_lookStep is 0 once
    // lookAtDrives has run, and nothing is cancelled then.
    if (m_lookStep)
        app()->cancelAfterFirstPaint(m_lookStep);
    delete m_welcomeIcon;
}

void fx_builder_wizard::lookAtDrives()
{
    if (m_drivesLooked)
        return;
    // Set before the work, so that a nested call returns at once and no page is added twice.
    m_drivesLooked = true;
    // Looked at before the queued step ran (the wizard asked for a next page
    // first): the step is cancelled, or it would run on a wizard deleted
    // meanwhile.
    if (m_lookStep)
        app()->cancelAfterFirstPaint(m_lookStep);
    m_lookStep = 0;
    // Both answers must be in place before describeOtherPages, which decides by them which pages
    // exist.
    m_floppyCount = countFloppyDrives();
    m_fromCdrom = startedFromCdrom();
    describeOtherPages();
}

// Adds just the pages that getNextPage can lead to, so the conditions here must agree with
// driveRule and getNextPage. Two floppy drives and no CD give the no-floppy, drive and insert
// pages; one drive and a CD give the no-floppy, boot device, reboot and insert pages.
void fx_builder_wizard::describeOtherPages()
{
    addPage(exteriorPage(PAGE_NO_FLOPPY, new FXQWizardVerticalItem(nullptr, nullptr, text(text_no_floppy))));

    if (m_floppyCount > 1) {
        auto* drives = new FXQWizardChooseItem(nullptr, &m_chosenFloppy, text(text_drive_choice));
        drives->setSpacing(0, 0);
        for (int32_t i = 0; i < m_floppyCount; ++i) {
            // The radio's value is the drive's index, not its letter. If drive 1 has the letter B,
            // the entry reads "B:" and stands for 1, which selectFloppyDrive turns back into the
            // letter.
            const char16_t name[] = { char16_t(floppyDriveLetter(i)), u':', 0 };
            drives->addChild(new FXQWizardRadio(i, FXWString(name), FXWString()));
        }
        addPage(interiorPage(PAGE_DRIVE, text_drive_title, text_drive_subtitle, drives));
    }

    if (m_fromCdrom) {
        // Set before the item is given its address, so that the CD is the choice when the user
        // changes nothing.
        m_bootChoice = BOOT_FROM_CD;
        auto* devices = new FXQWizardChooseItem(nullptr, &m_bootChoice, text(text_boot_device_choice));
        devices->setSpacing(0, 0);
        devices->addChild(new FXQWizardRadio(BOOT_FROM_CD, text(text_cd_entry), text(text_cd_description)));
        devices->addChild(
            new FXQWizardRadio(BOOT_FROM_DISKETTE, text(text_diskette_entry), text(text_diskette_description)));
        auto* described = new FXQWizardVerticalItem(devices, nullptr, FXWString());
        described->addChild(new FXQWizardDescription(devices, description_options, &m_bootChoice));
        addPage(interiorPage(PAGE_BOOT_DEVICE, text_boot_device_title, text_boot_device_subtitle, devices));

        addPage(exteriorPage(PAGE_REBOOT, new FXQWizardVerticalItem(nullptr, nullptr, text(text_reboot_page))));
    }

    auto* insert = new FXQWizardVerticalItem(nullptr, nullptr, text(text_insert_diskette));
    insert->addChild(new FXQWizardStatic(text(text_press_proceed), nullptr, text_below_options));
    addPage(exteriorPage(PAGE_INSERT_DISKETTE, insert));
}

void fx_builder_wizard::create()
{
    // A call when the window already exists leaves it as it is.
    if (!handle())
        FXQWizardDialog::create();
}

// Answers the page that follows once a diskette is wanted. With one drive there is no page to
// choose on: selectFloppyDrive takes m_chosenFloppy as it stands and fills in targetDrivePath on
// the way.
int32_t fx_builder_wizard::driveRule()
{
    if (m_floppyCount == 0)
        return PAGE_NO_FLOPPY;
    if (m_floppyCount == 1)
        return selectFloppyDrive();
    return PAGE_DRIVE;
}

// More than a query: leaving the insert page runs the whole build inside this call, and leaving
// the reboot page calls rebootSystem, so it must be called only for a real step forward. With two
// drives, a CD start and the diskette chosen, the path is welcome, boot device, drive, insert,
// then -1 for no further page.
int32_t fx_builder_wizard::getNextPage(int32_t current)
{
    // The wizard's first step, which its showing takes, leads to the welcome
    // page, which needs no drive: the drives wait until it is painted.
    if (current == -1)
        return PAGE_WELCOME;
    // Comes before the switch because the cases read the drive count and the CD answer, and lead
    // to pages that this call adds.
    lookAtDrives();
    switch (current) {
    case PAGE_WELCOME:
        return m_fromCdrom ? PAGE_BOOT_DEVICE : driveRule();
    case PAGE_BOOT_DEVICE:
        return m_bootChoice == BOOT_FROM_CD ? PAGE_REBOOT : driveRule();
    case PAGE_DRIVE:
        return selectFloppyDrive();
    case PAGE_NO_FLOPPY:
        return -1;
    case PAGE_INSERT_DISKETTE:
        buildOntoChosenDrive();
        // Answered after a failed build as well as a good one.
        return -1;
    case PAGE_REBOOT:
        rebootSystem();
        return -1;
    default:
        return PAGE_WELCOME;
    }
}

void fx_builder_wizard::buildOntoChosenDrive()
{
    hide();
    // The wizard owns the build's windows only during the build. buildDiskettes has closed each
    // window it opened when it returns, so the owner can be cleared right after.
    setProgressOwner(this);
    bool built = buildDiskettes(targetDrivePath);
    setProgressOwner(nullptr);
    // Only success is told here; a step that fails has already shown its own box during the build.
    if (built)
        FXMessageBox::information(this, FXMessageBox::MBOX_OK, text(text_product), message_text(text_congratulations), "");
}

// The build and the restart run from getNextPage, which leaves nothing for this step.
void fx_builder_wizard::finish()
{
}

void fx_builder_wizard::pageEntering(int32_t page)
{
    FXButton* next = nextButton();
    if (!next)
        return;
    // The three pages after which getNextPage answers -1 name the button for what pressing it
    // does.
    if (page == PAGE_NO_FLOPPY)
        next->setText(message_text(text_finish));
    else if (page == PAGE_INSERT_DISKETTE)
        next->setText(message_text(text_proceed));
    else if (page == PAGE_REBOOT)
        next->setText(message_text(text_reboot));
}

int32_t fx_builder_wizard::selectFloppyDrive()
{
    // A choice past the drives has no letter: the build must not go to ""
    // (the current directory), so the wizard tells there is no drive.
    char letter = floppyDriveLetter(m_chosenFloppy);
    if (!letter)
        return PAGE_NO_FLOPPY;
    // Only the first character changes: with the letter B, "?:\" becomes "B:\", the root path the
    // build expects.
    targetDrivePath[0] = letter;
    return PAGE_INSERT_DISKETTE;
}
