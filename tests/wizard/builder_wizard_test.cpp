#include "foundation/FXEventRecord.h"
#include "foundation/data_file.h"
#include "foundation/message_catalogue.h"
#include "foundation/startup.h"
#include "tests/support/boxes_on_screen.h"
#include "tests/support/captured_reports.h"
#include "tests/support/diskette_archive.h"
#include "tests/support/picture_fixtures.h"
#include "widgets/FXButton.h"
#include "widgets/FXLabel.h"
#include "widgets/FXPacker.h"
#include "widgets/FXRadioButton.h"
#include "widgets/FXText.h"
#include "windowing/FXApp.h"
#include "windowing/FXIcon.h"
#include "windowing/FXInvocation.h"
#include "windowing/FXThemeXP.h"
#include "windowing/image_options.h"
#include "windowing/placement.h"
#include "wizard/FXMessageBox.h"
#include "wizard/FXQWizardContainer.h"
#include "wizard/FXQWizardItem.h"
#include "wizard/boot_sector_access.h"
#include "wizard/builder_pictures.h"
#include "wizard/diskette_build.h"
#include "wizard/diskette_files.h"
#include "wizard/fx_builder_wizard.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The builder wizard in this process, on the harness's screen, driven by a
// timer through its roads: one run of this program per drive set-up
// (tests.cmake), each running the tests named after its set-up. Builds go
// onto the set-up's diskette images; the restart goes to a recording call.

namespace {

FXApp& application()
{
    static FXApp* app = [] {
        exteriorPageColor = exterior_page_colour;
        auto* made = new FXApp(u"builder_wizard_test", u"tests");
        made->initDisplay();
        made->create();
        return made;
    }();
    return *app;
}

std::string text(uint32_t number)
{
    return fxnarrow(FXWString(message_text(number)));
}

constexpr uint32_t return_key = 0x80FF0D;

HWND native(const FXWindow* window)
{
    return static_cast<HWND>(window->handle());
}

// The restart requests made, by their flags; the real one would end every
// program of the Wine prefix.
std::vector<UINT> restarts;

void recordRestarts()
{
    boot_system_calls calls = set_boot_system_calls({});
    calls.exit_windows = [](UINT flags) -> BOOL {
        restarts.push_back(flags);
        return TRUE;
    };
    set_boot_system_calls(calls);
}

// The wizard, telling each page it enters with the Next button's text then,
// and how often it was asked for the page after the insert-diskette page
// (each time starts a build).
class watched_wizard : public fx_builder_wizard {
public:
    using fx_builder_wizard::fx_builder_wizard;

    struct entered {
        int32_t page;
        std::string next;
        bool operator==(const entered&) const = default;
    };

    void pageEntered(int32_t page) override
    {
        fx_builder_wizard::pageEntered(page);
        entries.push_back({ page, fxnarrow(nextButton()->text()) });
    }
    int32_t getNextPage(int32_t current) override
    {
        if (current == PAGE_INSERT_DISKETTE)
            ++builds;
        return fx_builder_wizard::getNextPage(current);
    }

    // The container item of the page whose widgets are shown.
    FXQWizardContainer* rootOf(int32_t id) const
    {
        for (const WizardPageNode& node : FXQWizardDialog::pages())
            if (node.desc.id == id)
                return node.desc.rootItem;
        return nullptr;
    }

    std::vector<entered> entries;
    int builds { 0 };
};

std::ostream& operator<<(std::ostream& out, const watched_wizard::entered& e)
{
    return out << "{" << e.page << ", \"" << e.next << "\"}";
}

// What the driver does with the wizard, one step a turn.
struct action {
    enum kind {
        next,
        back,
        cancel,
        // Presses the radio button of this index on the current page.
        choose,
        // Stores this index as the current choice of drive, past the radios.
        set_drive_index,
        // Presses Next; while the step runs (the build), Return, Back, Cancel
        // and the close box reach the wizard once.
        next_then_interrupt,
        // Waits, at most a few seconds, until the function answers true.
        wait_until,
    } how;
    int32_t index { 0 };
    std::function<bool()> until {};
};

// Drives the wizard through its actions from an application timer, answers
// every message box with its first button, and records the boxes' texts.
// A step waits until the wizard is idle on a page; during a build (which runs
// inside a step) the timer still fires and answers the boxes.
class driver : public FXObject {
public:
    driver(watched_wizard& wizard, std::vector<action> actions)
        : m_wizard(wizard)
        , m_actions(std::move(actions))
        , m_deadline(FXApp::tickCount() + 30000)
    {
    }

    ~driver() override { application().removeTimeout(m_timer); }

    void start() { arm(); }

    int handleMessage(FXObject*, FXSelector selector, void*) override
    {
        if (fxselectortype(selector) != MSG_TIMEOUT)
            return 0;
        // Armed again first, also past the deadline: a loop that opens after
        // the stop (the build goes on to its closing box) is ended in its
        // turn, where it would otherwise wait for an answer that never comes.
        m_timer = nullptr;
        arm();
        if (static_cast<int32_t>(FXApp::tickCount() - m_deadline) >= 0) {
            timedOut = true;
            application().stop(0);
            return 1;
        }
        if (FXMessageBox* box = fxrunningbox(application())) {
            answer(box);
            return 1;
        }
        if (m_interrupt && m_wizard.busy()) {
            m_interrupt = false;
            interrupt();
            return 1;
        }
        if (m_acting || m_next == m_actions.size() || m_wizard.currentPage() < 0 || !m_wizard.isShown())
            return 1;
        const action& step = m_actions[m_next];
        if (step.how == action::wait_until) {
            if (!m_waitStart)
                m_waitStart = FXApp::tickCount();
            if (!step.until() && FXApp::tickCount() - m_waitStart < 5000)
                return 1;
            m_waitStart = 0;
            ++m_next;
            return 1;
        }
        m_acting = true;
        act(m_actions[m_next++]);
        m_acting = false;
        return 1;
    }

    std::vector<std::string> boxes;
    bool timedOut { false };
    bool interrupted { false };

private:
    void arm() { m_timer = application().addTimeout(20, this, 1); }

    void answer(FXMessageBox* box)
    {
        FXWindow* message = box->firstChild()->firstChild();
        boxes.push_back(fxnarrow(static_cast<FXLabel*>(message->firstChild()->nextSibling())->text()));
        press(static_cast<FXButton*>(message->nextSibling()->firstChild()));
    }

    static void press(FXButton* button)
    {
        button->target()->handleMessage(button, fxmakeselector(MSG_COMMAND, button->messageId()), nullptr);
    }

    // The radio buttons of the current page's first group, in order.
    std::vector<FXRadioButton*> radios() const
    {
        std::vector<FXRadioButton*> found;
        FXQWizardContainer* root = m_wizard.rootOf(m_wizard.currentPage());
        for (FXQWizardItem* item = root ? root->firstChild() : nullptr; item; item = item->next())
            if (item->widget() && item->widget()->isInstanceOf<FXRadioButton>())
                found.push_back(static_cast<FXRadioButton*>(item->widget()));
        return found;
    }

    // What the wizard's shell would get from the window procedure: Return
    // (which its default button, Next, takes), then the Back and Cancel
    // commands and the close box.
    void interrupt()
    {
        interrupted = true;
        FXEventRecord event;
        event.code = return_key;
        for (uint32_t type : { MSG_KEYPRESS, MSG_KEYRELEASE }) {
            event.type = type;
            m_wizard.handleMessage(&application(), fxmakeselector(type, 0), &event);
        }
        press(m_wizard.backButton());
        press(m_wizard.cancelButton());
        m_wizard.handleMessage(&application(), fxmakeselector(MSG_CLOSE, 0), nullptr);
    }

    void act(const action& a)
    {
        switch (a.how) {
        case action::next:
            press(m_wizard.nextButton());
            break;
        case action::back:
            press(m_wizard.backButton());
            break;
        case action::cancel:
            press(m_wizard.cancelButton());
            break;
        case action::choose: {
            // As the radio's hot key does it: a press and a release.
            std::vector<FXRadioButton*> buttons = radios();
            ASSERT_LT(size_t(a.index), buttons.size());
            FXEventRecord event;
            buttons[size_t(a.index)]->handleMessage(nullptr, fxmakeselector(MSG_KEYPRESS, CMD_HOTKEY), &event);
            buttons[size_t(a.index)]->handleMessage(nullptr, fxmakeselector(MSG_KEYRELEASE, CMD_HOTKEY), &event);
            break;
        }
        case action::set_drive_index:
            *m_wizard.rootOf(m_wizard.currentPage())->target() = a.index;
            break;
        case action::next_then_interrupt:
            m_interrupt = true;
            press(m_wizard.nextButton());
            break;
        case action::wait_until:
            break;
        }
    }

    watched_wizard& m_wizard;
    std::vector<action> m_actions;
    size_t m_next { 0 };
    bool m_acting { false };
    bool m_interrupt { false };
    uint32_t m_waitStart { 0 };
    uint32_t m_deadline;
    FXTimeoutRecord* m_timer { nullptr };
};

// The drive letters of a set-up's removable drives, and whether it starts
// the program from the CD-ROM drive.
struct setup {
    bool cd;
    const char* drives;
};

// One road through the wizard: the input, the pages entered with the Next
// button's text on each, the drive built onto and the restarts asked for.
struct road {
    const char* what;
    setup where;
    std::vector<action> input;
    std::vector<watched_wizard::entered> pages;
    char built { 0 };
    std::vector<UINT> restarts {};
};

const action next { action::next };
const action back { action::back };
const action cancel { action::cancel };
action choose(int32_t index)
{
    return { action::choose, index };
}

// A button's text as its label shows it, without the hot key's ampersand.
std::string shown(uint32_t number)
{
    std::string out = text(number);
    out.erase(std::remove(out.begin(), out.end(), '&'), out.end());
    return out;
}

const std::string next_text = shown(855);
const std::string proceed_text = shown(856);
const std::string finish_text = shown(50);
const std::string reboot_text = shown(55);

using W = fx_builder_wizard;
// EWX_REBOOT | EWX_FORCE.
constexpr UINT forced_reboot = 0x6;

const std::vector<road>& roads()
{
    static const std::vector<road> all = {
        { "no drive: the no-floppy page, and Finish ends the wizard", { false, "" }, { next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_NO_FLOPPY, finish_text } } },
        { "one drive B: the build goes there without the drive page", { false, "B" }, { next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_INSERT_DISKETTE, proceed_text } }, 'B' },
        { "two drives: the second radio builds onto B:", { false, "AB" }, { next, choose(1), next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_DRIVE, next_text },
                { W::PAGE_INSERT_DISKETTE, proceed_text } },
            'B' },
        { "two drives: the first radio is preselected", { false, "AB" }, { next, next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_DRIVE, next_text },
                { W::PAGE_INSERT_DISKETTE, proceed_text } },
            'A' },
        { "from the CD, no drive: the CD entry restarts", { true, "" }, { next, next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_BOOT_DEVICE, next_text }, { W::PAGE_REBOOT, reboot_text } },
            0, { forced_reboot } },
        { "from the CD, no drive: the diskette entry finds none", { true, "" }, { next, choose(1), next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_BOOT_DEVICE, next_text },
                { W::PAGE_NO_FLOPPY, finish_text } } },
        { "from the CD, one drive: the diskette entry builds onto A:", { true, "A" },
            { next, choose(1), next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_BOOT_DEVICE, next_text },
                { W::PAGE_INSERT_DISKETTE, proceed_text } },
            'A' },
        { "from the CD, one drive: the CD entry restarts", { true, "A" }, { next, next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_BOOT_DEVICE, next_text }, { W::PAGE_REBOOT, reboot_text } },
            0, { forced_reboot } },
        { "from the CD, two drives: the diskette entry, then B:", { true, "AB" },
            { next, choose(1), next, choose(1), next, next },
            { { W::PAGE_WELCOME, next_text }, { W::PAGE_BOOT_DEVICE, next_text }, { W::PAGE_DRIVE, next_text },
                { W::PAGE_INSERT_DISKETTE, proceed_text } },
            'B' },
    };
    return all;
}

std::string drive_path(char letter)
{
    return std::string(1, letter) + ":\\";
}

bool holds_file(char letter, const char* name)
{
    return GetFileAttributesA((drive_path(letter) + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The boot sector of a drive, or empty.
std::vector<uint8_t> sector_of(char letter)
{
    std::vector<uint8_t> sector(512);
    if (!readBootSector(drive_path(letter).c_str(), sector.data()))
        sector.clear();
    return sector;
}

// The sector as the build leaves it: the template's jump and boot code over
// the diskette's own parameter block and signature.
std::vector<uint8_t> patched(std::vector<uint8_t> sector)
{
    std::memcpy(sector.data(), bootSectorTemplate, 3);
    std::memcpy(sector.data() + 0x3E, bootSectorTemplate + 0x3E, 0x1FE - 0x3E);
    return sector;
}

// Runs the wizard as main does, through the input, until it ends the
// application; each set-up's fixture first checks that the harness made it.
class BuilderWizard : public CapturedReports {
protected:
    explicit BuilderWizard(setup where)
        : m_where(where)
    {
    }

    void SetUp() override
    {
        CapturedReports::SetUp();
        application();
        recordRestarts();
        restarts.clear();
        std::string letters;
        for (int i = 0; i < countFloppyDrives(); ++i)
            letters += floppyDriveLetter(i);
        ASSERT_EQ(letters, m_where.drives);
        ASSERT_EQ(startedFromCdrom(), m_where.cd);
        for (const char* letter = m_where.drives; *letter; ++letter)
            m_fresh.push_back(sector_of(*letter));
    }
    void TearDown() override
    {
        EXPECT_TRUE(reports.empty()) << (reports.empty() ? "" : fxnarrow(FXWString(reports.front().c_str())));
        CapturedReports::TearDown();
    }

    struct run_result {
        std::vector<watched_wizard::entered> pages;
        std::vector<std::string> boxes;
        int builds;
        bool interrupted;
    };

    run_result run(const std::vector<action>& input)
    {
        restarts.clear();
        auto* wizard = new watched_wizard(&application());
        if (observe)
            observe(*wizard);
        wizard->create();
        wizard->show(PLACE_ON_SCREEN);
        driver drive(*wizard, input);
        drive.start();
        application().runModalLoop(wizard);
        EXPECT_FALSE(drive.timedOut);
        run_result result { wizard->entries, drive.boxes, wizard->builds, drive.interrupted };
        delete wizard;
        return result;
    }

    // Each drive holds the five files and the patched sector when it is
    // `built`, else what the set-up made; then the drives are made so again.
    void expectBuilt(char built, const char* what)
    {
        for (const char* letter = m_where.drives; *letter; ++letter) {
            const std::vector<uint8_t>& before = m_fresh[size_t(letter - m_where.drives)];
            bool here = *letter == built;
            for (const char* name : diskette_names)
                EXPECT_EQ(holds_file(*letter, name), here) << what << ": " << *letter << ":\\" << name;
            EXPECT_EQ(sector_of(*letter), here ? patched(before) : before) << what << ": " << *letter << ":";
            for (const char* name : diskette_names)
                DeleteFileA((drive_path(*letter) + name).c_str());
            writeBootSector(drive_path(*letter).c_str(), before.data());
        }
    }

    // Runs the table's roads of this set-up.
    void runRoads()
    {
        int ran = 0;
        for (const road& r : roads()) {
            if (r.where.cd != m_where.cd || std::strcmp(r.where.drives, m_where.drives) != 0)
                continue;
            ++ran;
            run_result result = run(r.input);
            EXPECT_EQ(result.pages, r.pages) << r.what;
            EXPECT_EQ(restarts, r.restarts) << r.what;
            EXPECT_EQ(result.boxes, r.built ? std::vector<std::string> { text(138) } : std::vector<std::string> {})
                << r.what;
            expectBuilt(r.built, r.what);
        }
        EXPECT_GT(ran, 0);
    }

    // Told of the wizard that run makes.
    std::function<void(watched_wizard&)> observe;

private:
    setup m_where;
    std::vector<std::vector<uint8_t>> m_fresh;
};

#define ZN_SETUP_FIXTURE(name, cd, drives) \
    class name : public BuilderWizard {    \
    protected:                             \
        name()                             \
            : BuilderWizard({ cd, drives }) \
        {                                  \
        }                                  \
    }

ZN_SETUP_FIXTURE(NoCdNoDrive, false, "");
ZN_SETUP_FIXTURE(NoCdOneDrive, false, "B");
ZN_SETUP_FIXTURE(NoCdTwoDrives, false, "AB");
ZN_SETUP_FIXTURE(CdNoDrive, true, "");
ZN_SETUP_FIXTURE(CdOneDrive, true, "A");
ZN_SETUP_FIXTURE(CdTwoDrives, true, "AB");

}

TEST_F(NoCdNoDrive, Roads)
{
    runRoads();
}

TEST_F(NoCdOneDrive, Roads)
{
    runRoads();
}

TEST_F(NoCdTwoDrives, Roads)
{
    runRoads();
}

TEST_F(CdNoDrive, Roads)
{
    runRoads();
}

TEST_F(CdOneDrive, Roads)
{
    runRoads();
}

TEST_F(CdTwoDrives, Roads)
{
    runRoads();
}

// At first the wizard describes only the welcome page, and showing it (which
// steps to the welcome page) does not change that: the drives are looked at
// once the loop first finds nothing to do, which describes the other five; a
// wizard deleted before then leaves no step behind.
TEST_F(CdTwoDrives, TheDrivesAreLookedAtOnceTheLoopIsFirstIdle)
{
    delete new fx_builder_wizard(&application());
    auto* wizard = new fx_builder_wizard(&application());
    EXPECT_EQ(wizard->pageCount(), 1);
    wizard->handleMessage(wizard, fxmakeselector(MSG_MAP, 0), nullptr);
    EXPECT_EQ(wizard->currentPage(), fx_builder_wizard::PAGE_WELCOME);
    EXPECT_EQ(wizard->pageCount(), 1);
    MSG record;
    for (int turn = 0; turn < 10000 && wizard->pageCount() == 1; ++turn) {
        if (application().waitNextEvent(record, false))
            application().dispatch(record);
    }
    EXPECT_EQ(wizard->pageCount(), 6);
    delete wizard;
}

// A wizard asked for a next page before the loop was first idle looks at the
// drives then, and its queued look goes with it: none is left to run on the
// wizard once it is deleted.
TEST_F(CdTwoDrives, AWizardThatLookedEarlyLeavesNoStepBehind)
{
    const size_t waiting = application().waitingAfterFirstPaint();
    auto* wizard = new fx_builder_wizard(&application());
    EXPECT_EQ(application().waitingAfterFirstPaint(), waiting + 1);
    EXPECT_EQ(wizard->getNextPage(fx_builder_wizard::PAGE_WELCOME), fx_builder_wizard::PAGE_BOOT_DEVICE);
    EXPECT_EQ(wizard->pageCount(), 6);
    delete wizard;
    EXPECT_EQ(application().waitingAfterFirstPaint(), waiting);
}

TEST_F(NoCdTwoDrives, BackFromTheInsertPageReadsNextAgainAndForwardProceed)
{
    run_result result = run({ next, next, back, next, cancel });
    EXPECT_EQ(result.pages,
        (std::vector<watched_wizard::entered> { { W::PAGE_WELCOME, next_text }, { W::PAGE_DRIVE, next_text },
            { W::PAGE_INSERT_DISKETTE, proceed_text }, { W::PAGE_DRIVE, next_text },
            { W::PAGE_INSERT_DISKETTE, proceed_text } }));
    EXPECT_EQ(result.builds, 0);
    expectBuilt(0, "cancelled");
}

TEST_F(NoCdTwoDrives, AChoicePastTheDrivesLeadsToTheNoFloppyPage)
{
    run_result result = run({ next, { action::set_drive_index, 2 }, next, next });
    EXPECT_EQ(result.pages,
        (std::vector<watched_wizard::entered> { { W::PAGE_WELCOME, next_text }, { W::PAGE_DRIVE, next_text },
            { W::PAGE_NO_FLOPPY, finish_text } }));
    EXPECT_EQ(result.builds, 0);
    expectBuilt(0, "no drive of that index");
}

TEST_F(NoCdOneDrive, ReturnBackCancelAndCloseWhileTheBuildRunsAreIgnored)
{
    run_result result = run({ next, { action::next_then_interrupt } });
    EXPECT_TRUE(result.interrupted);
    EXPECT_EQ(result.builds, 1);
    EXPECT_EQ(result.boxes, std::vector<std::string> { text(138) });
    expectBuilt('B', "one build");
}

namespace {

// A picture's marker: an 8 x 8 square of its own colour at (4, 4).
struct marked_picture {
    const char* name;
    const picture_bytes* read;
    int32_t width;
    int32_t height;
    COLORREF marker;
};

const marked_picture wizard_pictures[] = {
    { "banner.png", &bannerImageData, 164, 314, RGB(0xE0, 0x20, 0x80) },
    { "smallico.png", &smallIconImageData, 48, 48, RGB(0x20, 0xC0, 0xE0) },
    { "welcome.png", &welcomeImageData, 280, 140, RGB(0xF0, 0xA0, 0x10) },
    { "vantrel.png", &brandImageData, 150, 50, RGB(0x30, 0xD0, 0x40) },
    { "vantrel_logo.png", &logoImageData, 120, 40, RGB(0x90, 0x40, 0xF0) },
};

const marked_picture& picture(const char* name)
{
    for (const marked_picture& p : wizard_pictures)
        if (std::strcmp(p.name, name) == 0)
            return p;
    return wizard_pictures[0];
}

COLORREF pixelOf(const FXWindow* window, int32_t x, int32_t y)
{
    HDC dc = GetDC(native(window));
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(native(window), dc);
    return colour & 0xFFFFFF;
}

// Where a label shows its icon, centred: the marker's corners there hold the
// marker's colour, and the pixel before the marker does not.
bool showsMarker(const FXLabel* label, const marked_picture& p)
{
    const int32_t x = (label->width() - p.width) / 2 + 4;
    const int32_t y = (label->height() - p.height) / 2 + 4;
    return pixelOf(label, x, y) == p.marker && pixelOf(label, x + 7, y + 7) == p.marker
        && pixelOf(label, x - 1, y - 1) != p.marker;
}

}

TEST_F(NoCdNoDrive, ThePicturesAreReadWholeAndTheirIconsHaveTheirSizes)
{
    for (const marked_picture& p : wizard_pictures) {
        data_block member = read_data_file(p.name);
        ASSERT_TRUE(member) << p.name;
        ASSERT_EQ(p.read->size, member.size) << p.name;
        EXPECT_EQ(std::memcmp(p.read->bytes, member.bytes.get(), member.size), 0) << p.name;
        FXIcon* icon = makePictureIcon(&application(), *p.read, IMG_ALPHA | IMG_OPAQUE);
        EXPECT_EQ(icon->width(), p.width) << p.name;
        EXPECT_EQ(icon->height(), p.height) << p.name;
        delete icon;
    }
    // The theme took the logo when the display opened.
    FXImage* logo = FXThemeXP::image(FXThemeXP::logo);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->width(), 120);
    EXPECT_EQ(logo->height(), 40);
}

TEST_F(NoCdNoDrive, APictureCutShortOrCraftedGivesAnEmptyIcon)
{
    const picture_bytes& welcome = welcomeImageData;
    png_fixture huge { 30000, 30000 };
    huge.rows.assign(30000 * 4, 0x40);
    const picture_file crafted = huge.bytes();
    const struct {
        const char* what;
        picture_bytes bytes;
        bool read;
    } cases[] = {
        { "the whole picture", welcome, true },
        { "its last byte left out", { welcome.bytes, welcome.size - 1 }, false },
        { "half of it", { welcome.bytes, welcome.size / 2 }, false },
        { "no bytes", {}, false },
        { "a picture of 30000 x 30000 in 100 KB", { crafted.data(), uint32_t(crafted.size()) }, false },
    };
    for (const auto& c : cases) {
        FXIcon* icon = makePictureIcon(&application(), c.bytes, IMG_ALPHA | IMG_OPAQUE);
        EXPECT_EQ(icon->pixels() != nullptr, c.read) << c.what;
        EXPECT_EQ(icon->width(), c.read ? 280 : 1) << c.what;
        EXPECT_EQ(icon->height(), c.read ? 140 : 1) << c.what;
        delete icon;
    }
    // Only the picture too large to hold is told of, and without a box.
    EXPECT_EQ(reports, std::vector<std::u16string> { u"fxloadPNG: image of 30000x30000 pixels too large\n" });
    reports.clear();
}

TEST_F(NoCdNoDrive, TheWelcomePageShowsItsPicturesOnTheExteriorColour)
{
    const COLORREF exterior = RGB(0x99, 0x00, 0x00);
    watched_wizard* shown = nullptr;
    COLORREF column = 0;
    bool welcome = false, banner = false, brand = false;
    auto look = [&] {
        column = pixelOf(shown->pictureColumn(), 3, 3);
        auto* picture_label = static_cast<FXLabel*>(shown->rootOf(W::PAGE_WELCOME)->firstChild()->widget());
        welcome = showsMarker(picture_label, picture("welcome.png"));
        banner = showsMarker(shown->bannerLabel(), picture("banner.png"));
        brand = showsMarker(shown->brandLabel(), picture("vantrel.png"));
        return column == exterior && welcome && banner && brand;
    };
    observe = [&](watched_wizard& wizard) { shown = &wizard; };
    run({ { action::wait_until, 0, look }, cancel });
    EXPECT_EQ(column, exterior);
    EXPECT_TRUE(welcome);
    EXPECT_TRUE(banner);
    EXPECT_TRUE(brand);
}

TEST_F(CdNoDrive, TheBootDevicePageChecksTheCdAndDescribesTheCheckedEntry)
{
    watched_wizard* shown = nullptr;
    observe = [&](watched_wizard& wizard) { shown = &wizard; };
    std::vector<std::string> described;
    std::vector<bool> cdChecked;
    // Waits until the description reads the text, and notes what it read.
    auto reads = [&](uint32_t number) {
        return action { action::wait_until, 0, [&, number] {
            FXQWizardContainer* choice = shown->rootOf(W::PAGE_BOOT_DEVICE);
            auto* view = static_cast<FXText*>(choice->next()->firstChild()->widget());
            std::string now = fxnarrow(view->getText());
            if (now != text(number))
                return false;
            described.push_back(now);
            cdChecked.push_back(static_cast<FXRadioButton*>(choice->firstChild()->widget())->check() != 0);
            return true;
        } };
    };
    run({ next, reads(728), choose(1), reads(102), cancel });
    EXPECT_EQ(described, (std::vector<std::string> { text(728), text(102) }));
    EXPECT_EQ(cdChecked, (std::vector<bool> { true, false }));
    EXPECT_TRUE(restarts.empty());
}

TEST_F(NoCdNoDrive, TheWizardModuleStartsLastAndRegistersTheWizardByName)
{
    ASSERT_FALSE(startup_steps_run().empty());
    EXPECT_EQ(startup_steps_run().back(), "initBuilderModule");
    const FXClassRecord* record = FXClassRecord::findByName(u"fx_builder_wizard");
    ASSERT_EQ(record, &fx_builder_wizard::staticClassRecord);
    EXPECT_EQ(record->base, &FXQWizardDialog::staticClassRecord);
    EXPECT_EQ(record->rowCount, 0u);
    // Made by name, before any load, it deletes cleanly.
    FXObject* made = FXClassRecord::instantiate(record);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isInstanceOf<fx_builder_wizard>());
    delete made;
}
