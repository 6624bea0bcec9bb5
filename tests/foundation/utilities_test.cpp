/*
 * Checks the foundation helpers for memory blocks, reports, key symbols and labels, keyboard
 * state, pausing, hashing and byte sets, largely through tables of inputs and expected results.
 * Reports are tested in two ways. The fixture swaps in a sink that records into a list shared by
 * its tests and puts the earlier sink back afterwards. The default sink ends the process, so its
 * test starts this same program as a child that runs one disabled test, then examines the child's
 * message box, exit status and error stream.
 */
#include "foundation/FXByteSet.h"
#include "foundation/FXWString.h"
#include "foundation/fxhash.h"
#include "foundation/fxkeys.h"
#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "foundation/fxsystem.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string utf8(const icu::UnicodeString& text)
{
    std::string result;
    // toUTF8String appends to result and returns a reference to it; returning by value copies the
    // bytes out before the local goes away.
    return text.toUTF8String(result);
}

struct captured_report {
    report_kind kind;
    FXWString text;
};

// A sink is a plain function with no context argument, so what it records has to live outside the
// fixture.
std::vector<captured_report> captured;

void capture(report_kind kind, const char16_t* text)
{
    captured.push_back({ kind, FXWString(text) });
}

// Replaces the report sink for one test.
class ReportSink : public ::testing::Test {
protected:
    void SetUp() override
    {
        captured.clear();
        m_previous = fxsetreportsink(capture);
    }
    // The test framework also runs this after a failed ASSERT, so a failing test does not leave
    // its sink installed for the next one.
    void TearDown() override { fxsetreportsink(m_previous); }

private:
    report_sink m_previous { nullptr };
};

}

TEST(Memory, AllocateAndRelease)
{
    uint8_t* block = nullptr;
    ASSERT_TRUE(fxallocatezeroed(&block, 64));
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(block[i], 0);
    // Marks the last byte of the old size, so the check after growing covers the far end of the
    // copied range.
    block[63] = 7;
    ASSERT_TRUE(fxreallocate(&block, 128));
    EXPECT_EQ(block[63], 7);
    fxrelease(&block);
    EXPECT_EQ(block, nullptr);
    // Releasing again must be harmless, since the first release set the pointer to null.
    fxrelease(&block);

    // A zero-byte allocation still gives a pointer, so null keeps meaning failed or released.
    ASSERT_TRUE(fxallocate(&block, 0));
    EXPECT_NE(block, nullptr);
    fxrelease(&block);
}

TEST(Memory, ReallocateToZeroReleasesAndAFailureKeepsTheBlock)
{
    char* block = nullptr;
    ASSERT_TRUE(fxallocate(&block, 16));
    block[0] = 'k';
    // Far more than can be allocated. The call must fail and leave both the pointer and the
    // contents alone, so the caller still owns the block.
    EXPECT_FALSE(fxreallocate(&block, SIZE_MAX / 2));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 'k');
    EXPECT_TRUE(fxreallocate(&block, 0));
    EXPECT_EQ(block, nullptr);
}

TEST(Memory, DuplicatesCopyOrGiveNull)
{
    // A non-null start value that is never dereferenced; it shows that the failing call itself
    // writes the null.
    char* copy = reinterpret_cast<char*>(1);
    EXPECT_FALSE(fxduplicatememory(&copy, 4, nullptr));
    EXPECT_EQ(copy, nullptr);
    // Four bytes are copied without the literal's terminator, hence the explicit length when the
    // copy is read.
    ASSERT_TRUE(fxduplicatememory(&copy, 4, "abcd"));
    EXPECT_EQ(std::string(copy, 4), "abcd");
    fxrelease(&copy);

    char16_t* wide = fxduplicatewide(u"w\u00efde");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(FXWString(wide), FXWString(u"w\u00efde"));
    fxrelease(&wide);
    EXPECT_EQ(fxduplicatewide(nullptr), nullptr);
}

TEST_F(ReportSink, ReportsReachTheSinkWithTheirText)
{
    fxreporterror(u"%s::create: unable to create window. Code=%d\n", u"FXWindow", 1400);
    fxreportwarning(u"%s::load: unknown key %s\n", u"FXSettings", u"x");
    fxdebugmessage(u"trace %u\n", 3u);
    ASSERT_EQ(captured.size(), 3u);
    EXPECT_EQ(captured[0].kind, report_kind::error);
    EXPECT_EQ(captured[0].text, FXWString(u"FXWindow::create: unable to create window. Code=1400\n"));
    EXPECT_EQ(captured[1].kind, report_kind::warning);
    EXPECT_EQ(captured[1].text, FXWString(u"FXSettings::load: unknown key x\n"));
    EXPECT_EQ(captured[2].kind, report_kind::debug);
    EXPECT_EQ(captured[2].text, FXWString(u"trace 3\n"));
}

TEST_F(ReportSink, ReportsAreCutAt1023Units)
{
    // Of the 5000 units the sink gets the first 1023, in a single report; the rest is dropped
    // without another report.
    FXWString long_text(u'r', 5000);
    fxreporterror(u"%s", long_text.getTerminatedBuffer());
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].text, FXWString(u'r', 1023));
}

// Run only as the child of DefaultSinkWritesTheTextAndEndsWithStatusMinus1.
TEST(ReportChild, DISABLED_ReportsAnError)
{
    fxreporterror(u"%s::create: unable to create window. Code=%d\n", u"FXWindow", 1400);
    // Reached only if the default sink returns. The child then ends as an ordinary failed run, not
    // with the status the parent expects.
    ADD_FAILURE() << "the report returned";
}

namespace {

struct box_search {
    DWORD process;
    HWND box;
};

// The box's message is the text of its static control that has one.
BOOL CALLBACK read_static_text(HWND window, LPARAM data)
{
    // A class name longer than 15 units arrives cut short and simply does not match.
    WCHAR class_name[16] = {};
    WCHAR text[256] = {};
    GetClassNameW(window, class_name, 16);
    // Returning TRUE moves on to the next child window. This passes over a static control without
    // text, such as one that shows an icon.
    if (lstrcmpiW(class_name, L"Static") != 0 || GetWindowTextW(window, text, 256) == 0)
        return TRUE;
    *reinterpret_cast<FXWString*>(data) = FXWString(reinterpret_cast<const char16_t*>(text));
    return FALSE;
}

BOOL CALLBACK find_box(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<box_search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Hidden top-level windows of the child are skipped; FALSE ends the enumeration at the first
    // visible one.
    if (process == search->process && IsWindowVisible(window)) {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

}

TEST(ReportDefaultSink, DefaultSinkWritesTheTextAndEndsWithStatusMinus1)
{
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string command = std::string("\"") + program
        + "\" --gtest_also_run_disabled_tests --gtest_filter=ReportChild.DISABLED_ReportsAnError";

    // The TRUE makes the file handle inheritable. CreateProcessA must also be told to inherit
    // handles, or the child could not write to it.
    SECURITY_ATTRIBUTES inherit { sizeof inherit, nullptr, TRUE };
    HANDLE errors = CreateFileA("report_child_stderr.txt", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, &inherit,
        CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(errors, INVALID_HANDLE_VALUE);
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = errors;
    PROCESS_INFORMATION child {};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child));

    // With a screen the box waits for its OK; without one it fails at once.
    FXWString box_text;
    // The 50 ms wait doubles as the polling delay, so 300 turns give the child about 15 seconds.
    for (int turn = 0; turn < 300 && WaitForSingleObject(child.hProcess, 50) == WAIT_TIMEOUT; ++turn) {
        box_search search { child.dwProcessId, nullptr };
        EnumWindows(find_box, reinterpret_cast<LPARAM>(&search));
        if (!search.box)
            continue;
        EnumChildWindows(search.box, read_static_text, reinterpret_cast<LPARAM>(&box_text));
        // Posted rather than sent, so this process does not block on the child. The text is read
        // first because the box closes on OK.
        PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    }
    ASSERT_EQ(WaitForSingleObject(child.hProcess, 5000), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_EQ(status, 0xFFFFFFFFu);

    char written[512] = {};
    DWORD got = 0;
    // The inherited handle shares its file position with this one, so the child's writes left it
    // past the text.
    SetFilePointer(errors, 0, nullptr, FILE_BEGIN);
    ReadFile(errors, written, sizeof written - 1, &got, nullptr);
    CloseHandle(errors);
    EXPECT_NE(std::string(written, got).find("FXWindow::create: unable to create window. Code=1400\n"), std::string::npos)
        << std::string(written, got);
    if (!box_text.isEmpty()) {
        EXPECT_EQ(box_text, FXWString(u"FXWindow::create: unable to create window. Code=1400\n")) << utf8(box_text);
    }
}

TEST(Keys, KeySymbolsToCharacters)
{
    // An expected 0 means no character. The special keys that have one match their low seven bits:
    // 0x80FFB7 gives 0x37, '7'. Home would give 'P' that way but must give 0.
    struct {
        uint32_t keysym;
        uint32_t state;
        uint32_t expected;
    } cases[] = {
        { 'a', STATE_CONTROL, 1 },
        { 'z', STATE_CONTROL, 26 },
        { 'A', STATE_CONTROL, 'A' },
        { 'a', STATE_SHIFT, 'a' },
        { 0x80FF08, 0, 8 }, // Backspace
        { 0x80FF09, 0, 9 }, // Tab
        { 0x80FF0D, 0, 13 }, // Return
        { 0x80FFB7, 0, '7' }, // keypad 7
        { 0x80FF8D, 0, 13 }, // keypad Enter
        { 0x80FF1B, 0, 27 }, // Escape
        { 0x80FFAF, 0, '/' },
        { 0x80FFBD, 0, '=' },
        { 0x80FF50, 0, 0 }, // Home
        { 0xE9, 0, 0xE9 },
        { 31, 0, 0 },
        { 300, 0, 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ(fxkeysymtochar(c.keysym, c.state), c.expected) << std::hex << c.keysym;
}

TEST(Keys, HotKeysFromLabels)
{
    // The key is the upper-case unit combined with 0x80000, so 'N' gives 0x8004E. The position is
    // the index of the marking ampersand, with a doubled one before it counting as two units: 7 in
    // "&&Fish &and chips". A blank after the ampersand has a position but no key, and text after a
    // tab is ignored.
    struct {
        const char16_t* label;
        uint32_t hot_key;
        int32_t position;
    } cases[] = {
        { u"&Next >", 0x80000 | 'N', 0 },
        { u"Cr&eate a bootable diskette", 0x80000 | 'E', 2 },
        { u"Fish && Chips", 0, -1 },
        { u"&&Fish &and chips", 0x80000 | 'A', 7 },
        { u"Tip\t&Hidden", 0, -1 },
        { u"&7 items", 0x80000 | '7', 0 },
        { u"& blank", 0, 0 },
        { u"e&dit", 0x80000 | 'D', 1 },
        { u"end&", 0, -1 },
        { u"&\u0142\u00f3d\u017a", 0x80000 | 0x141, 0 },
        { u"no ampersand", 0, -1 },
        { u"", 0, -1 },
    };
    for (auto& c : cases) {
        EXPECT_EQ(fxhotkeyfromlabel(c.label), c.hot_key) << utf8(FXWString(c.label));
        EXPECT_EQ(fxhotkeyposition(c.label), c.position) << utf8(FXWString(c.label));
    }
    EXPECT_EQ(fxhotkeyfromlabel(nullptr), 0u);
    EXPECT_EQ(fxhotkeyposition(nullptr), -1);
}

TEST(Keys, ModifierStateFromTheKeyboardState)
{
    // The cases overwrite this thread's keyboard state, so it is kept here and put back at the
    // end.
    BYTE saved[256];
    ASSERT_TRUE(GetKeyboardState(saved));
    // In a key's byte 0x80 means held and 0x01 means toggled on. The lock keys are tested by their
    // toggle, and caps lock adds nothing to the state.
    struct {
        const char* what;
        std::vector<std::pair<int, BYTE>> keys;
        uint32_t expected;
    } cases[] = {
        { "nothing", {}, 0 },
        { "scroll lock on", { { VK_SCROLL, 0x01 } }, STATE_SCROLLLOCK },
        { "caps lock on and held", { { VK_CAPITAL, 0x81 } }, 0 },
        { "num lock on", { { VK_NUMLOCK, 0x01 } }, STATE_NUMLOCK },
        { "shift, control, alt", { { VK_SHIFT, 0x80 }, { VK_CONTROL, 0x80 }, { VK_MENU, 0x80 } },
            STATE_SHIFT | STATE_CONTROL | STATE_ALT },
        { "buttons", { { VK_LBUTTON, 0x80 }, { VK_MBUTTON, 0x80 }, { VK_RBUTTON, 0x80 } },
            STATE_LEFTBUTTON | STATE_MIDDLEBUTTON | STATE_RIGHTBUTTON },
    };
    for (auto& c : cases) {
        BYTE state[256] = {};
        for (auto& [key, value] : c.keys)
            state[key] = value;
        ASSERT_TRUE(SetKeyboardState(state));
        EXPECT_EQ(fxmodifierstate(), c.expected) << c.what;
    }
    SetKeyboardState(saved);
}

TEST(System, PauseAndProcessId)
{
    // The result is a thousandth of the argument, but at least 1: 10000 gives 10, while 500 and 0
    // give 1.
    EXPECT_EQ(fxpausemilliseconds(0), 1u);
    EXPECT_EQ(fxpausemilliseconds(500), 1u);
    EXPECT_EQ(fxpausemilliseconds(10000), 10u);
    EXPECT_EQ(fxprocessid(), GetCurrentProcessId());
}

TEST(Hash, ElfHashOverUnits)
{
    // Each step multiplies the hash by 16 and adds a whole 16-bit unit: "AB" gives 0x410 + 0x42 =
    // 0x452, and two 0xFFFF units give 0xFFFF0 + 0xFFFF = 0x10FFEF.
    struct {
        const char16_t* text;
        uint32_t expected;
    } cases[] = {
        { u"", 0 },
        { nullptr, 0 },
        { u"A", 0x41 },
        { u"AB", 0x452 },
        // Long enough for the top bits to fold back in.
        { u"FXTopWindow", 0x05959207 },
        { u"\uFFFF\uFFFF", 0x10FFEF },
    };
    for (auto& c : cases)
        EXPECT_EQ(fxhashwide(c.text), c.expected) << (c.text ? utf8(FXWString(c.text)) : "null");
}

TEST(ByteSet, LowBytesOfTheUnits)
{
    // Only the low byte of a unit counts, so U+0141 enters the set as 0x41.
    FXByteSet set = FXByteSet::fromText(u" \t\u0141.");
    EXPECT_TRUE(set.has(' '));
    EXPECT_TRUE(set.has('\t'));
    EXPECT_TRUE(set.has(0x41));
    EXPECT_TRUE(set.has('.'));
    EXPECT_FALSE(set.has('a'));
    // Word n holds the bytes from 32n to 32n + 31. Space is 32, bit 0 of word 1, and '.' is 46,
    // bit 14; 0x41 is 65, bit 1 of word 2.
    EXPECT_EQ(set.word(1), (1u << 0) | (1u << 14));
    EXPECT_EQ(set.word(2), 1u << 1);
    EXPECT_EQ(set.word(0), 1u << 9);
    set.remove(' ');
    EXPECT_FALSE(set.has(' '));
    FXByteSet high;
    high.add(255);
    EXPECT_EQ(high.word(7), 0x80000000u);
    EXPECT_EQ(FXByteSet::fromText(nullptr), FXByteSet());
}
