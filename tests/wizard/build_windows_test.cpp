#include "foundation/data_file.h"
#include "foundation/program_path.h"
#include "foundation/win32_dirspace.h"
#include "foundation/win32_file.h"
#include "tests/support/boxes_on_screen.h"
#include "tests/support/captured_reports.h"
#include "tests/support/diskette_archive.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXTopWindow.h"
#include "widgets/FXButton.h"
#include "widgets/FXLabel.h"
#include "widgets/FXProgressBar.h"
#include "wizard/FXMessageBox.h"
#include "wizard/build_feedback.h"
#include "wizard/build_windows.h"
#include "wizard/diskette_build.h"
#include "wizard/fx_dialog.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The message boxes and the build's windows on the screen. A one-shot
// application timer, armed again until a box shows, records what the box
// shows and answers it: with a button's command, Escape, the close box or
// Return. Builds go to the diskette drive A: (and the empty drive E:) that
// tests.cmake sets up.

namespace {

FXApp& application()
{
    static FXApp* app = [] {
        auto* made = new FXApp(u"build_windows_test", u"tests");
        made->initDisplay();
        made->create();
        // The boxes' owner, as the wizard is while it builds; never shown.
        auto* main = new FXTopWindow(made, u"Main", nullptr, nullptr, 0xE0B60000, 0, 0, 300, 200, 0, 0, 0, 0, 0, 0);
        main->create();
        made->setMainWindow(main);
        return made;
    }();
    return *app;
}

HWND native(const FXWindow* window)
{
    return static_cast<HWND>(window->handle());
}

// How a box is answered.
struct answer {
    enum kind { press, escape, close_box, return_key } how;
    uint32_t command { 0 };
};

// What a box showed.
struct shown_box {
    std::string caption;
    std::string text;
    std::vector<uint32_t> buttons;
    int32_t width { 0 };
    int32_t textHeight { 0 };
    int32_t lineHeight { 0 };
    uint32_t waitLevels { 0 };
};

// Answers the boxes that come up, in order, and records each.
class box_answerer : public FXObject {
public:
    std::deque<answer> answers;
    std::vector<shown_box> boxes;

    void arm() { application().addTimeout(20, this, 1); }

    int handleMessage(FXObject*, FXSelector selector, void*) override
    {
        if (fxselectortype(selector) != MSG_TIMEOUT)
            return 0;
        FXMessageBox* box = fxrunningbox(application());
        if (!box || answers.empty()) {
            if (!answers.empty())
                arm();
            return 1;
        }
        record(box);
        act(box, answers.front());
        answers.pop_front();
        if (!answers.empty())
            arm();
        return 1;
    }

private:
    void record(FXMessageBox* box)
    {
        FXWindow* message = box->firstChild()->firstChild();
        auto* text = static_cast<FXLabel*>(message->firstChild()->nextSibling());
        shown_box seen { fxnarrow(box->title()), fxnarrow(text->text()), {}, box->width(), text->height(),
            text->font()->getFontHeight(), application().waitCount() };
        for (FXWindow* button = message->nextSibling()->firstChild(); button; button = button->nextSibling())
            seen.buttons.push_back(button->messageId());
        boxes.push_back(seen);
    }

    static void act(FXMessageBox* box, const answer& a)
    {
        switch (a.how) {
        case answer::press:
            for (FXWindow* button = box->firstChild()->firstChild()->nextSibling()->firstChild(); button;
                 button = button->nextSibling()) {
                auto* pressed = static_cast<FXButton*>(button);
                if (pressed->messageId() == a.command)
                    pressed->target()->handleMessage(pressed, fxmakeselector(MSG_COMMAND, a.command), nullptr);
            }
            break;
        case answer::escape:
        case answer::return_key: {
            WPARAM key = a.how == answer::escape ? VK_ESCAPE : VK_RETURN;
            PostMessageA(native(box), WM_KEYDOWN, key, 1);
            PostMessageA(native(box), WM_KEYUP, key, 0xC0000001);
            break;
        }
        case answer::close_box:
            PostMessageA(native(box), WM_CLOSE, 0, 0);
            break;
        }
    }
};

BOOL CALLBACK count_visible(HWND window, LPARAM counter)
{
    if (IsWindowVisible(window))
        ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// The visible top-level windows of this thread.
int visible_windows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), count_visible, reinterpret_cast<LPARAM>(&count));
    return count;
}

class MessageBoxes : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        application();
    }
    void TearDown() override
    {
        EXPECT_EQ(visible_windows(), 0);
        EXPECT_TRUE(reports.empty());
        CapturedReports::TearDown();
    }

    // Shows an information box with the answers given, and its code.
    int32_t show(uint32_t options, std::deque<answer> answers, const char16_t* text = u"Proceed?")
    {
        answerer.answers = std::move(answers);
        answerer.arm();
        return FXMessageBox::information(application().mainWindow(), options, u"Question", text, "");
    }

    box_answerer answerer;
};

}

TEST_F(MessageBoxes, EachSetAnswersTheCodeOfItsButtonAndCancelForEscapeAndTheCloseBox)
{
    using M = FXMessageBox;
    struct code_case {
        uint32_t set;
        answer how;
        int32_t code;
        std::vector<uint32_t> buttons;
    };
    const std::vector<uint32_t> ok = { 58 }, ok_cancel = { 58, 59 }, yes_no = { 56, 57 },
                                yes_no_cancel = { 56, 57, 59 }, quit_cancel = { 60, 59 }, quit_save = { 60, 61, 59 };
    const code_case cases[] = {
        { M::MBOX_OK, { answer::press, 58 }, M::MBOX_CLICKED_OK, ok },
        { M::MBOX_OK, { answer::return_key }, M::MBOX_CLICKED_OK, ok },
        { M::MBOX_OK, { answer::close_box }, M::MBOX_CLICKED_CANCEL, ok },
        { M::MBOX_OK_CANCEL, { answer::press, 59 }, M::MBOX_CLICKED_CANCEL, ok_cancel },
        { M::MBOX_OK_CANCEL, { answer::escape }, M::MBOX_CLICKED_CANCEL, ok_cancel },
        { M::MBOX_YES_NO, { answer::press, 56 }, M::MBOX_CLICKED_YES, yes_no },
        { M::MBOX_YES_NO, { answer::press, 57 }, M::MBOX_CLICKED_NO, yes_no },
        { M::MBOX_YES_NO, { answer::return_key }, M::MBOX_CLICKED_NO, yes_no },
        { M::MBOX_YES_NO, { answer::close_box }, M::MBOX_CLICKED_CANCEL, yes_no },
        { M::MBOX_YES_NO_CANCEL, { answer::return_key }, M::MBOX_CLICKED_YES, yes_no_cancel },
        { M::MBOX_QUIT_CANCEL, { answer::press, 60 }, M::MBOX_CLICKED_QUIT, quit_cancel },
        { M::MBOX_QUIT_SAVE_CANCEL, { answer::press, 61 }, M::MBOX_CLICKED_SAVE, quit_save },
        { M::MBOX_NO_BUTTONS, { answer::close_box }, M::MBOX_CLICKED_CANCEL, {} },
    };
    for (const code_case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.set << " answer " << c.how.how << " " << c.how.command);
        EXPECT_EQ(show(c.set, { c.how }), c.code);
        ASSERT_EQ(answerer.boxes.size(), 1u);
        EXPECT_EQ(answerer.boxes[0].buttons, c.buttons);
        EXPECT_EQ(answerer.boxes[0].caption, "Question");
        answerer.boxes.clear();
    }
}

TEST_F(MessageBoxes, ALongTextWrapsInABoxAbout500PixelsWide)
{
    std::u16string words;
    for (int i = 0; i < 40; ++i)
        words += u"diskette ";
    show(FXMessageBox::MBOX_OK, { { answer::press, 58 } }, words.c_str());
    show(FXMessageBox::MBOX_OK, { { answer::press, 58 } }, u"Short.");
    ASSERT_EQ(answerer.boxes.size(), 2u);
    const shown_box& wide = answerer.boxes[0];
    EXPECT_LE(wide.width, FXMessageBox::widest);
    EXPECT_GT(wide.width, FXMessageBox::widest - 100);
    EXPECT_GE(wide.textHeight, 3 * wide.lineHeight);
    EXPECT_LT(answerer.boxes[1].width, 300);
}

TEST_F(MessageBoxes, TheWaitCursorIsOffWhileABoxShows)
{
    application().beginWaitCursor();
    application().beginWaitCursor();
    answerer.answers = { { answer::press, 58 } };
    answerer.arm();
    FXMessageBox::error(application().mainWindow(), FXMessageBox::MBOX_OK, u"Error", u"Failed.", "");
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].waitLevels, 0u);
}

// Formats come from the catalogue, outside input: one whose conversions are
// not the ones its call supplies is shown as it stands.
TEST_F(MessageBoxes, AFormatWithOtherConversionsIsShownAsItStands)
{
    const char16_t* formats[] = { u"File %s not found.%n", u"File %s and %s not found." };
    for (const char16_t* format : formats) {
        answerer.answers = { { answer::press, 58 } };
        answerer.arm();
        FXMessageBox::error(application().mainWindow(), FXMessageBox::MBOX_OK, u"Error", format, "s", u"A:\\x");
    }
    answerer.answers = { { answer::press, 58 } };
    answerer.arm();
    FXMessageBox::error(application().mainWindow(), FXMessageBox::MBOX_OK, u"Error", u"File %s not found.", "s",
        u"A:\\x");
    ASSERT_EQ(answerer.boxes.size(), 3u);
    EXPECT_EQ(answerer.boxes[0].text, "File %s not found.%n");
    EXPECT_EQ(answerer.boxes[1].text, "File %s and %s not found.");
    EXPECT_EQ(answerer.boxes[2].text, "File A:\\x not found.");
}

namespace {

// The real windows, watched: after each change the bar is painted and its
// middle row read back, and the label's text is kept when it changes.
class watching_feedback final : public build_feedback {
public:
    explicit watching_feedback(build_feedback& windows)
        : m_windows(windows)
    {
    }

    std::vector<std::string> labels;
    // How far the bar's middle row differs from its empty look, at each
    // change of its value, and the bar's inner width.
    std::vector<int> filled;
    int innerWidth { 0 };
    int windowsAtOnce { 0 };
    // Each wait window as it stood when the work it waits for began: its
    // text, whether its label was on the screen and whether text was drawn.
    struct wait_window {
        std::string text;
        bool shown;
        bool inked;
    };
    std::vector<wait_window> waits;

    void openProgressWindow(const char16_t* caption, uint32_t total) override
    {
        m_windows.openProgressWindow(caption, total);
        m_empty.clear();
        count_windows();
    }
    void openWaitWindow(const char16_t* caption, const char16_t* text) override
    {
        m_windows.openWaitWindow(caption, text);
        count_windows();
        waits.push_back({ fxnarrow(text), IsWindowVisible(native(progressLabel)) != FALSE, inked(progressLabel) });
    }
    void showCopyingFile(const char* source) override
    {
        m_windows.showCopyingFile(source);
        labels.push_back(fxnarrow(progressLabel->text()));
        // The empty bar as painted once the window is up, before the first block.
        if (m_empty.empty()) {
            m_empty = row();
            innerWidth = int(m_empty.size());
        }
    }
    void advanceProgress(uint32_t bytes) override
    {
        m_windows.advanceProgress(bytes);
        sample();
    }
    void setProgressValue(uint32_t value) override
    {
        m_windows.setProgressValue(value);
        sample();
    }
    void focusProgressWindow() override { m_windows.focusProgressWindow(); }
    void closeProgressWindow() override { m_windows.closeProgressWindow(); }
    void reportFileNotFound(const char* source) override { m_windows.reportFileNotFound(source); }
    bool askContinueAfterCreateFailure(const char* targetPath) override
    {
        return m_windows.askContinueAfterCreateFailure(targetPath);
    }
    void reportDiskFull() override { m_windows.reportDiskFull(); }
    void reportWriteError(const char* targetPath) override { m_windows.reportWriteError(targetPath); }
    void reportReadError(const char* source) override { m_windows.reportReadError(source); }
    void reportBootSectorReadError() override { m_windows.reportBootSectorReadError(); }
    void reportBootSectorWriteError() override { m_windows.reportBootSectorWriteError(); }
    void promptNextDiskette() override { m_windows.promptNextDiskette(); }

private:
    void count_windows() { windowsAtOnce = std::max(windowsAtOnce, visible_windows()); }

    // Whether the label holds a pixel other than its face's.
    static bool inked(FXWindow* label)
    {
        HWND window = native(label);
        HDC dc = GetDC(window);
        // A colour of the toolkit is a COLORREF with its opacity on top.
        const COLORREF face = label->backColor() & 0xFFFFFF;
        bool found = false;
        for (int y = 0; y < label->height() && !found; ++y)
            for (int x = 0; x < label->width() && !found; ++x)
                found = GetPixel(dc, x, y) != face;
        ReleaseDC(window, dc);
        return found;
    }

    // The bar's middle row inside its border, as painted now.
    static std::vector<COLORREF> row()
    {
        FXProgressBar* bar = progressBar;
        HWND window = native(bar);
        UpdateWindow(window);
        HDC dc = GetDC(window);
        std::vector<COLORREF> pixels;
        for (int x = 2; x < bar->width() - 2; ++x)
            pixels.push_back(GetPixel(dc, x, bar->height() / 2));
        ReleaseDC(window, dc);
        return pixels;
    }

    void sample()
    {
        // The filled part ends after the rightmost column that differs from
        // the empty bar (a theme may draw it in chunks with gaps).
        std::vector<COLORREF> now = row();
        int extent = 0;
        for (size_t x = 0; x < now.size() && x < m_empty.size(); ++x) {
            if (now[x] != m_empty[x])
                extent = int(x) + 1;
        }
        filled.push_back(extent);
    }

    build_feedback& m_windows;
    std::vector<COLORREF> m_empty;
};

void clear_drive()
{
    for (const char* name : diskette_names) {
        std::string path = std::string("A:\\") + name;
        root_dirspace()->remove(path.c_str());
        root_dirspace()->remove_dir(path.c_str());
    }
}

class BuildWindows : public MessageBoxes {
protected:
    void SetUp() override
    {
        MessageBoxes::SetUp();
        clear_drive();
        m_windows = setBuildFeedback(&watcher);
        setProgressOwner(application().mainWindow());
    }
    void TearDown() override
    {
        setProgressOwner(nullptr);
        setBuildFeedback(m_windows);
        EXPECT_EQ(progressWindow, nullptr);
        EXPECT_LE(watcher.windowsAtOnce, 1);
        drop_test_archive();
        clear_drive();
        MessageBoxes::TearDown();
    }

    watching_feedback watcher { buildFeedback() };
    build_feedback* m_windows { nullptr };
};

}

TEST_F(BuildWindows, TheLabelNamesEachFileAndTheBarFillsBlockByBlock)
{
    std::string large(2 * copy_block_size + 5000, 'z');
    use_test_archive([&](std::vector<zip_member>& members) { members[4].data = large; });

    EXPECT_TRUE(buildDiskettes("A:\\"));
    std::vector<std::string> expected;
    for (const char* name : diskette_names)
        expected.push_back(std::string("Copying file: ") + name);
    EXPECT_EQ(watcher.labels, expected);
    ASSERT_GE(watcher.filled.size(), 7u);
    for (size_t i = 1; i < watcher.filled.size(); ++i)
        EXPECT_GE(watcher.filled[i], watcher.filled[i - 1]) << "block " << i;
    // The last file's first block ends where the four small files and one
    // block stand to the total.
    size_t smaller = 0;
    for (int i = 0; i < 4; ++i)
        smaller += member(diskette_names[i]).size();
    double share = double(smaller + copy_block_size) / double(smaller + large.size());
    size_t first_large_block = watcher.filled.size() - 3;
    EXPECT_NEAR(watcher.filled[first_large_block], watcher.innerWidth * share, watcher.innerWidth * 0.06);
    EXPECT_GE(watcher.filled.back(), watcher.innerWidth * 0.94);
    EXPECT_TRUE(answerer.boxes.empty());
    // The sector's read and write hold the program, on a real diskette for
    // a second or more: their windows show their text before they begin.
    ASSERT_FALSE(watcher.waits.empty());
    for (const auto& wait : watcher.waits) {
        SCOPED_TRACE(wait.text);
        EXPECT_TRUE(wait.shown);
        EXPECT_TRUE(wait.inked);
    }
}

// Every failure of the build, told in its box; the build then answers false
// and leaves no window.
TEST_F(BuildWindows, EachFailureIsToldInItsBox)
{
    struct failure {
        const char* what;
        std::function<void()> arrange;
        const char* drive;
        std::deque<answer> answers;
        std::vector<std::string> texts;
        bool restarted;
    };
    const std::string create_failed = "Failed to create file %s.\nMake sure that you have inserted a clean formatted "
        "diskette into your floppy drive, and the diskette is not write-protected. A possible reason for failure may "
        "be poor diskette quality.\nDo you want to continue?";
    auto failed_for = [&](const std::string& path) {
        return create_failed.substr(0, 22) + path + create_failed.substr(24);
    };
    const failure failures[] = {
        // A large first file, so that the bar shows progress before the question.
        { "a directory in the place of splash.run",
            [] {
                use_test_archive([](std::vector<zip_member>& members) { members[0].data.resize(60000, 'L'); });
                root_dirspace()->make_dir("A:\\splash.run");
            },
            "A:\\",
            { { answer::press, FXMessageBox::CMD_CLICKED_YES }, { answer::press, FXMessageBox::CMD_CLICKED_NO } },
            { failed_for("A:\\splash.run"), failed_for("A:\\splash.run") }, true },
        { "no splash.run in the archive",
            [] { use_test_archive([](std::vector<zip_member>& members) { members.erase(members.begin() + 2); }); },
            "A:\\", { { answer::press, FXMessageBox::CMD_CLICKED_OK } }, { "File splash.run not found." }, false },
        { "a damaged zntwipe.exe",
            [] { use_test_archive([](std::vector<zip_member>& members) { members[4].wrong_crc = true; }); }, "A:\\",
            { { answer::escape } }, { "Error reading zntwipe.exe file." }, false },
        { "no diskette", [] {}, "E:\\", { { answer::return_key } }, { "Error reading bootsector." }, false },
        { "every write refused",
            [] {
                win32_file::set_write_function([](void*, const void*, uint32_t, uint32_t* written) {
                    *written = 0;
                    SetLastError(ERROR_WRITE_FAULT);
                    return 0;
                });
            },
            "A:\\", { { answer::press, FXMessageBox::CMD_CLICKED_OK } }, { "Error writing to A:\\loadkit.sys file." },
            false },
        // Last: the image keeps its zeroed sector.
        { "a zeroed boot sector",
            [] {
                HANDLE image = CreateFileA("a.img", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
                std::string zeroes(512, '\0');
                DWORD moved = 0;
                WriteFile(image, zeroes.data(), 512, &moved, nullptr);
                CloseHandle(image);
            },
            "A:\\", { { answer::close_box } }, { "Error writing bootsector." }, false },
    };
    for (const failure& f : failures) {
        SCOPED_TRACE(f.what);
        clear_drive();
        f.arrange();
        answerer.boxes.clear();
        answerer.answers = f.answers;
        answerer.arm();
        watcher.filled.clear();

        EXPECT_FALSE(buildDiskettes(f.drive));
        win32_file::set_write_function(nullptr);
        std::vector<std::string> texts;
        for (const shown_box& box : answerer.boxes) {
            texts.push_back(box.text);
            EXPECT_EQ(box.caption, "Error");
        }
        EXPECT_EQ(texts, f.texts);
        // Yes puts the bar back to empty before the list starts again.
        auto started = std::find_if(watcher.filled.begin(), watcher.filled.end(), [](int extent) { return extent > 0; });
        auto emptied = std::find(started, watcher.filled.end(), 0);
        EXPECT_EQ(emptied != watcher.filled.end(), f.restarted);
        EXPECT_EQ(progressWindow, nullptr);
        EXPECT_EQ(visible_windows(), 0);
        drop_test_archive();
    }
    root_dirspace()->remove_dir("A:\\splash.run");
}
