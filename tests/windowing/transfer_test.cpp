/*
 * Moves typed data between windows by selection, clipboard and drag, and checks both what arrives
 * and who was asked for it. Inside the program a request reaches the owner's target, which answers
 * through setDNDDataString. Across programs a drag request names the requesting window, and the
 * reply is a posted message carrying a section that the receiver reads and closes. A second thread
 * with its own windows plays the other program, so the main thread has to keep its message loop
 * running while that thread waits on it. Drag state lives in the shared application and is cleared
 * after each test.
 */
#include "foundation/FXEventRecord.h"
#include "foundation/FXSelector.h"
#include "foundation/FXWString.h"
#include "foundation/fxmemory.h"
#include "tests/support/captured_reports.h"
#include "tests/support/loop_until.h"
#include "tests/support/peer_thread.h"
#include "tests/support/plain_window.h"
#include "tests/support/window_application.h"
#include "windowing/FXApp.h"
#include "windowing/FXTopWindow.h"
#include "windowing/data_transfer.h"
#include "windowing/drag_protocol.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

FXApp* application = nullptr;

// Registered while statics are initialised, before the tests run; the pointer above is still null
// then, so it may be used from inside tests but not from other initialisers. The test framework
// takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new WindowApplication(application, u"transfer_test"));

HWND nativeWindow(const FXWindow& window)
{
    return static_cast<HWND>(window.handle());
}

std::vector<uint8_t> bytesOf(const std::u16string& text, bool terminated)
{
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(uint8_t(unit));
        bytes.push_back(uint8_t(unit >> 8));
    }
    if (terminated)
        bytes.insert(bytes.end(), { 0, 0 });
    return bytes;
}

// Goes by the string's length and not by a terminator, so a stray zero unit or anything after it
// would be seen in the comparison.
std::u16string textOf(const FXWString& string)
{
    return std::u16string(string.getBuffer(), size_t(string.length()));
}

// A window's target that answers the data requests it is forwarded: with its
// text through setDNDDataString, or, when silent, with nothing. It keeps a
// copy of each request's event record.
class Answerer : public FXObject {
public:
    // Becomes the window's target at once and takes itself off again when destroyed, so the window
    // must outlive it. A test that makes one per case thereby starts each case with an empty list
    // of requests.
    Answerer(FXWindow& window, uint32_t origin, std::u16string text)
        : m_window(window)
        , m_origin(origin)
        , m_text(std::move(text))
    {
        window.setTarget(this);
    }
    ~Answerer() override { m_window.setTarget(nullptr); }

    // Messages of other types are left unhandled with 0. A silent answerer still returns 1: the
    // request was taken, but no data was set, which the asker must see as a failure.
    int handleMessage(FXObject*, FXSelector selector, void* data) override
    {
        const uint32_t type = fxselectortype(selector);
        if (type != MSG_SELECTION_REQUEST && type != MSG_CLIPBOARD_REQUEST && type != MSG_DND_REQUEST)
            return 0;
        requests.push_back(*static_cast<const FXEventRecord*>(data));
        // Answers in the type that was asked for, taken from the record, so one answerer serves
        // requests for different types.
        if (!silent)
            m_window.setDNDDataString(m_origin, requests.back().target,
                FXWString(m_text.data(), int32_t(m_text.size())));
        return 1;
    }

    bool silent { false };
    std::vector<FXEventRecord> requests;

private:
    FXWindow& m_window;
    uint32_t m_origin;
    std::u16string m_text;
};

// Two created top windows of this program, never shown: the one that owns
// or drags, and the one that asks.
class Transfer : public CapturedReports {
protected:
    void SetUp() override
    {
        CapturedReports::SetUp();
        for (auto* window : { &m_owner, &m_asker }) {
            *window = std::make_unique<FXTopWindow>(application, u"Transfer", nullptr, nullptr,
                0xE0B60000, 40, 50, 200, 100, 0, 0, 0, 0, 0, 0);
            (*window)->create();
        }
    }
    // The application outlives the test, and so would a drag source pointing at one of these
    // windows. The drag state is therefore cleared before the windows go, also when an assertion
    // has ended the test early.
    void TearDown() override
    {
        application->setDragSource(nullptr);
        application->setDropWindow(nullptr);
        application->setDragPeer(nullptr);
        application->setDragTypes(nullptr, 0);
        application->setTypeListSection(nullptr);
        m_owner.reset();
        m_asker.reset();
        CapturedReports::TearDown();
    }

    FXWindow& owner() { return *m_owner; }
    FXWindow& asker() { return *m_asker; }

private:
    std::unique_ptr<FXTopWindow> m_owner;
    std::unique_ptr<FXTopWindow> m_asker;
};

TEST_F(Transfer, SelectionAndDragAskTheirOwnerAndHandOverItsAnswer)
{
    const std::u16string text = u"Zeile \u00e9\u4e2d";
    // Of these two types the raw request uses 77 and the string request the text type. The type
    // 78, asked about further down, is in neither list.
    const uint32_t types[] = { textTransferType, 77 };
    struct selection_case {
        const char* what;
        uint32_t origin;
        bool owned;
        bool silent;
        uint32_t requestType;
    } cases[] = {
        { "no selection owner", selectionOrigin, false, false, 0 },
        { "a silent selection owner", selectionOrigin, true, true, MSG_SELECTION_REQUEST },
        { "an answering selection owner", selectionOrigin, true, false, MSG_SELECTION_REQUEST },
        { "no drag source nor peer", dragOrigin, false, false, 0 },
        { "a silent drag source", dragOrigin, true, true, MSG_DND_REQUEST },
        { "an answering drag source", dragOrigin, true, false, MSG_DND_REQUEST },
    };
    for (const selection_case& test : cases) {
        SCOPED_TRACE(test.what);
        Answerer answerer(owner(), test.origin, text);
        answerer.silent = test.silent;
        if (test.owned && test.origin == selectionOrigin) {
            ASSERT_TRUE(owner().acquireSelection(types, 2));
        }
        if (test.owned && test.origin == dragOrigin) {
            // The source is entered directly, without starting a drag, so the case depends on
            // nothing but the source and its list of types.
            application->setDragSource(&owner());
            application->setDragTypes(types, 2);
        }

        uint8_t* data = nullptr;
        // Starts at a value no case expects, so that a failed request must have set it to 0.
        uint32_t size = 99;
        const bool got = asker().getDNDData(test.origin, 77, data, size);
        const bool answered = test.owned && !test.silent;
        EXPECT_EQ(got, answered);
        EXPECT_EQ(data != nullptr, answered);
        if (answered) {
            // The raw data carries the terminator that setDNDDataString added, although the string
            // handed to it had none counted in its length.
            EXPECT_EQ(std::vector<uint8_t>(data, data + size), bytesOf(text, true));
        } else {
            EXPECT_EQ(size, 0u);
        }
        fxrelease(&data);
        // A request reaches the owner once, whether or not it answers, and nobody is asked where
        // there is no owner.
        ASSERT_EQ(answerer.requests.size(), test.owned ? 1u : 0u);
        if (test.owned) {
            EXPECT_EQ(answerer.requests[0].type, test.requestType);
            EXPECT_EQ(answerer.requests[0].target, 77u);
        }

        FXWString string(u"old");
        EXPECT_EQ(asker().getDNDDataString(test.origin, textTransferType, string), answered);
        if (answered) {
            EXPECT_EQ(textOf(string), text);
        }
        // What is offered depends on the owner's list and not on its willingness to answer: a
        // silent owner still offers 77.
        EXPECT_EQ(asker().offeredDNDType(test.origin, 77), test.owned);
        EXPECT_FALSE(asker().offeredDNDType(test.origin, 78));
        uint32_t* offered = nullptr;
        uint32_t count = 0;
        EXPECT_EQ(asker().inquireDNDTypes(test.origin, offered, count), test.owned);
        // With no owner the pointer stays null and the count 0, which makes an empty range.
        // Otherwise the list is the caller's to release.
        EXPECT_EQ(std::vector<uint32_t>(offered, offered + count),
            test.owned ? std::vector<uint32_t>(types, types + 2) : std::vector<uint32_t>());
        fxrelease(&offered);

        // Undone inside the loop, so that the next case, which may expect no owner at all, does
        // not find this one's.
        owner().releaseSelection();
        application->setDragSource(nullptr);
        application->setDragTypes(nullptr, 0);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(Transfer, OwnersAnswerReachesWindowsOfThisProgramAndPlainOnesAsExactUnits)
{
    const std::u16string text = u"copied \u00fc\u20ac";
    Answerer answerer(owner(), clipboardOrigin, text);
    const uint32_t types[] = { textTransferType };
    // Taking the clipboard lists the type but renders nothing yet: the first request counted below
    // comes from the asker's read, not from here.
    ASSERT_TRUE(owner().acquireClipboard(types, 1));
    PlainWindow reader;

    FXWString string;
    EXPECT_TRUE(asker().getDNDDataString(clipboardOrigin, textTransferType, string));
    EXPECT_EQ(textOf(string), text);
    ASSERT_EQ(answerer.requests.size(), 1u);
    EXPECT_EQ(answerer.requests[0].target, textTransferType);
    // What was rendered stays on the clipboard: the text's units and one
    // terminator, without asking the owner again.
    EXPECT_EQ(clipboardBlock(reader.handle(), textTransferType), bytesOf(text, true));
    EXPECT_EQ(answerer.requests.size(), 1u);
    // Outside a render request the clipboard is not open: the system refuses
    // the block and what was rendered stays.
    EXPECT_TRUE(owner().setDNDDataString(clipboardOrigin, textTransferType, u"refused"));
    EXPECT_EQ(clipboardBlock(reader.handle(), textTransferType), bytesOf(text, true));
    EXPECT_TRUE(reports.empty());
}

TEST_F(Transfer, PlainWindowsClipboardComesBackExactly)
{
    PlainWindow writer;
    // Registered but never given data, it serves both as a format listed without a block and as
    // one that is missing from the list.
    const UINT listedOnly = RegisterClipboardFormatA("transfer_test never rendered");
    // The system ends text of its own format with a zero unit, in place of
    // the last when the block has none; a format of the program's is kept.
    const UINT ownText = RegisterClipboardFormatA("transfer_test text");
    const std::u16string text = u"pasted \u00e5";
    // After the terminator, bytes that are no part of the text.
    std::vector<uint8_t> padded = bytesOf(text, true);
    // The text is 8 units, so the block holds 16 bytes, 2 for the terminator and 4 more. The
    // string read must end at the first zero unit and leave those 4 out.
    padded.insert(padded.end(), { 'x', 0, 'y', 0 });
    struct clipboard_case {
        const char* what;
        std::vector<uint8_t> block;   // none: listed without data
        UINT format;
        UINT asked;
        bool arrives;
    } cases[] = {
        { "the text and its terminator", bytesOf(text, true), textTransferType, textTransferType, true },
        { "a text type without a terminator", bytesOf(text, false), ownText, ownText, true },
        { "more after the terminator", padded, textTransferType, textTransferType, true },
        { "a listed format its owner never renders", {}, listedOnly, listedOnly, false },
        { "a format that is not there", bytesOf(text, true), textTransferType, listedOnly, false },
    };
    for (const clipboard_case& test : cases) {
        SCOPED_TRACE(test.what);
        placeOnClipboard(writer.handle(), test.format, test.block);
        // Looked at before the data is asked for: once, on a loaded machine,
        // a format its owner never rendered was off the list after the
        // request for it.
        EXPECT_TRUE(asker().offeredDNDType(clipboardOrigin, test.format));

        FXWString string(u"old");
        // The type placed and the type asked for differ in the last case, where the clipboard has
        // data but not in the wanted format.
        EXPECT_EQ(asker().getDNDDataString(clipboardOrigin, test.asked, string), test.arrives);
        if (test.arrives) {
            EXPECT_EQ(textOf(string), text);
        }
        // Closed again on every path: another window can open it.
        ASSERT_TRUE(openClipboardWithin(writer.handle())) << clipboardHolder();
        CloseClipboard();
    }
    EXPECT_TRUE(reports.empty());
}

// Another program's window holds the clipboard open for a moment, as a
// clipboard manager does while it copies out what was just placed there or
// hands it to a third program, asking the clipboard's owner to render it
// meanwhile: each operation waits for it, answering the owner's requests, and
// then works. One held open for longer gets nothing, and no longer than the
// wait.
TEST_F(Transfer, ClipboardHeldOpenForAMomentIsWaitedFor)
{
    PlainWindow writer;
    const std::u16string text = u"held \u00e4";
    Answerer answerer(owner(), clipboardOrigin, text);
    const uint32_t types[] = { textTransferType };
    // Each of these opens the clipboard for itself, so each has to do its own waiting while the
    // holder has it.
    const auto offered = [&] { return asker().offeredDNDType(clipboardOrigin, textTransferType); };
    const auto pasted = [&] {
        // The string is local to the call, so a match shows that this very paste brought the text,
        // not an earlier one.
        FXWString string;
        return asker().getDNDDataString(clipboardOrigin, textTransferType, string) && textOf(string) == text;
    };
    struct held_case {
        const char* what;
        DWORD held;
        bool renderedHere;   // the text is this program's owner's, which the holder asks for
        std::function<bool()> operation;
        bool works;
    } cases[] = {
        { "the offered types", 300, false, offered, true },
        { "the list of types", 300, false,
            [&] {
                uint32_t* listed = nullptr;
                uint32_t count = 0;
                const bool answered = asker().inquireDNDTypes(clipboardOrigin, listed, count);
                fxrelease(&listed);
                return answered;
            },
            true },
        { "the text", 300, false, pasted, true },
        { "taking the clipboard over", 300, false, [&] { return owner().acquireClipboard(types, 1); }, true },
        { "the text, while the holder asks this program's owner for it", 300, true, pasted, true },
        { "the offered types, held past the wait", clipboardOpenPatience + 2000, false, offered, false },
    };
    PeerThread holder;
    for (const held_case& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.renderedHere) {
            ASSERT_TRUE(owner().acquireClipboard(types, 1));
        } else {
            placeOnClipboard(writer.handle(), textTransferType, bytesOf(text, true));
        }
        // Set on the holder's thread and read on this one, hence atomic. The holder's work refers
        // to it and to the case by reference, so the thread must be finished before this round of
        // the loop ends.
        std::atomic<bool> opened { false };
        holder.start([&] {
            opened = openClipboardWithin(holder.window());
            if (!opened)
                return;
            Sleep(test.held);
            // The text has not been rendered yet, so the system asks the owner's window for it and
            // the holder's thread blocks until that window, on the main thread, has answered. An
            // operation that waited without taking such messages would hold up the very thread it
            // waits for.
            if (test.renderedHere)
                GetClipboardData(textTransferType);
            CloseClipboard();
        });
        // Waited for in the loop: another program may ask this one's owner
        // to render meanwhile.
        fxloopuntil(*application, &owner(), [&] { return opened || holder.done(); });
        ASSERT_TRUE(opened) << clipboardHolder();
        // Runs while the holder still sleeps with the clipboard open, since the loop above
        // returned as soon as it was opened.
        EXPECT_EQ(test.operation(), test.works);
        if (!test.works) {
            EXPECT_FALSE(holder.done()) << "it gave up only once the clipboard was let go";
        }
        // Waits for the holder to close the clipboard and finish; its thread is started again for
        // the next case.
        ASSERT_TRUE(fxloopuntil(*application, &owner(), [&] { return holder.done(); }));
    }
    EXPECT_TRUE(reports.empty());
}

// A peer that answers every request with these bytes, as a toolkit program
// does, through a section shared with the requester.
PeerThread::request_handler answerWith(std::vector<uint8_t> bytes)
{
    return [bytes](HWND peer, const MSG& request) {
        HWND requester = reinterpret_cast<HWND>(request.lParam);
        void* section = fxsharedata(requester, bytes.data(), uint32_t(bytes.size()));
        PostMessageA(requester, drag_protocol::reply, reinterpret_cast<WPARAM>(section), reinterpret_cast<LPARAM>(peer));
    };
}

// An unnamed section of `size` bytes whose first four hold `count`, then
// bytes 1, 2, 3, ...
HANDLE sectionHolding(uint32_t size, uint32_t count)
{
    HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, nullptr);
    auto* view = static_cast<uint8_t*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0));
    std::memcpy(view, &count, 4);
    for (uint32_t i = 4; i < size; ++i)
        view[i] = uint8_t(i - 3);
    UnmapViewOfFile(view);
    return section;
}

// Gives an empty vector when the section will not map, so a closed handle fails a comparison
// instead of crashing. The size must lie within the mapped view.
std::vector<uint8_t> sectionBytes(HANDLE section, size_t size)
{
    std::vector<uint8_t> bytes;
    if (const auto* view = static_cast<const uint8_t*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0))) {
        bytes.assign(view, view + size);
        UnmapViewOfFile(view);
    }
    return bytes;
}

// The system refuses to describe a handle that is closed. The answer means something just after
// the closing, before the same value can be given to a new object.
bool isOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags);
}

uint32_t pageSize()
{
    SYSTEM_INFO system {};
    GetSystemInfo(&system);
    return system.dwPageSize;
}

TEST_F(Transfer, SharedSectionGoesToThePeerReadOnlyAndIsClosedOnceRead)
{
    const std::vector<uint8_t> bytes = bytesOf(u"shared", true);
    void* section = fxsharedata(nativeWindow(asker()), bytes.data(), uint32_t(bytes.size()));
    ASSERT_NE(section, nullptr);
    DWORD flags = 0;
    ASSERT_TRUE(GetHandleInformation(section, &flags));
    // A child process must not inherit the section's handle, and the one handed over must not
    // allow writing: mapping it for writing fails.
    EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
    EXPECT_EQ(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0), nullptr);

    uint8_t* data = nullptr;
    // Returns the number of bytes after the count and a copy of them, which stays readable once
    // the section is closed and is released separately.
    const uint32_t size = fxreceivesharedata(section, data);
    EXPECT_EQ(std::vector<uint8_t>(data, data + size), bytes);
    fxrelease(&data);
    EXPECT_FALSE(isOpen(section));

    // Without bytes, or with a size but no pointer to them, no section is made.
    EXPECT_EQ(fxsharedata(nativeWindow(asker()), bytes.data(), 0), nullptr);
    EXPECT_EQ(fxsharedata(nativeWindow(asker()), nullptr, 4), nullptr);
}

TEST_F(Transfer, ReceivedCountMustFitTheSection)
{
    // Taken from the system, as the limit tested is where the mapped view ends. With pages of 4096
    // bytes, a count of 4092 just fits after its own four bytes and 4093 does not.
    const uint32_t page = pageSize();
    struct count_case {
        const char* what;
        uint32_t count;
        bool arrives;
    } cases[] = {
        { "the whole page", page - 4, true },
        { "one byte past the page", page - 3, false },
        { "the largest count", 0xFFFFFFFF, false },
        { "no bytes", 0, false },
    };
    for (const count_case& test : cases) {
        SCOPED_TRACE(test.what);
        // A section smaller than the page maps a whole page.
        HANDLE section = sectionHolding(16, test.count);
        uint8_t* data = nullptr;
        const uint32_t size = fxreceivesharedata(section, data);
        EXPECT_EQ(data != nullptr, test.arrives);
        EXPECT_EQ(size, test.arrives ? test.count : 0u);
        if (test.arrives) {
            // Just the 12 bytes that sectionHolding wrote are compared; the rest of the page was
            // not filled by it.
            EXPECT_EQ(std::vector<uint8_t>(data, data + 12), (std::vector<uint8_t> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
        }
        fxrelease(&data);
        // The section is closed in each of these cases, also when its count is refused or zero, so
        // that a bad reply leaves no handle behind.
        EXPECT_FALSE(isOpen(section));
    }

    // What will not map is not a section of the peer's: left open.
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    uint8_t* data = nullptr;
    EXPECT_EQ(fxreceivesharedata(event, data), 0u);
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(isOpen(event));
    CloseHandle(event);
    EXPECT_EQ(fxreceivesharedata(nullptr, data), 0u);
}

TEST_F(Transfer, PeersDataArrivesWhateverElseIsPostedOrNamed)
{
    const std::u16string text = u"from the peer";
    PeerThread peer(answerWith(bytesOf(text, true)));
    PlainWindow third;
    // One of this process's own sections, which forged replies name.
    HANDLE ours = sectionHolding(16, 12);
    const std::vector<uint8_t> oursBefore = sectionBytes(ours, 16);
    HANDLE squatter = nullptr;
    struct peer_case {
        const char* what;
        std::function<void()> before;
    } cases[] = {
        { "nothing else", [] {} },
        { "a reply from a window not asked",
            [&] { PostMessageA(nativeWindow(asker()), drag_protocol::reply, WPARAM(ours), LPARAM(third.handle())); } },
        { "a reply to a window that did not ask",
            [&] { PostMessageA(third.handle(), drag_protocol::reply, WPARAM(ours), LPARAM(peer.window())); } },
        { "a reply from the peer naming the section of our own drag",
            [&] {
                // Here the sender is the right one, so the reply can be told apart solely by the
                // section it names, which the application holds as that of its own drag.
                application->setTypeListSection(ours);
                PostMessageA(nativeWindow(asker()), drag_protocol::reply, WPARAM(ours), LPARAM(peer.window()));
            } },
        { "a section of the transfer's old name held by another",
            [&] {
                squatter = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 12, "_FX_DDE");
                // Twelve bytes laid out like a proper transfer: a count of 8 and the eight letters
                // of the word. A transfer that went by the name would find readable but wrong
                // data.
                auto* view = static_cast<char*>(MapViewOfFile(squatter, FILE_MAP_WRITE, 0, 0, 0));
                std::memcpy(view, "\x08\0\0\0squatted", 12);
                UnmapViewOfFile(view);
            } },
    };
    for (const peer_case& test : cases) {
        SCOPED_TRACE(test.what);
        // Runs before the request is made, so a forged reply is already in the queue ahead of the
        // peer's real one.
        test.before();
        // No drag source is set in this test, so a request of drag origin goes to the peer.
        application->setDragPeer(peer.window());
        FXWString string;
        EXPECT_TRUE(asker().getDNDDataString(dragOrigin, textTransferType, string));
        EXPECT_EQ(textOf(string), text);
        EXPECT_TRUE(isOpen(ours));
        EXPECT_EQ(sectionBytes(ours, 16), oursBefore);
    }
    ASSERT_NE(squatter, nullptr);
    // The other's section still holds what was put in it: the transfer did not write through the
    // shared name.
    EXPECT_EQ(sectionBytes(squatter, 12),
        (std::vector<uint8_t> { 8, 0, 0, 0, 's', 'q', 'u', 'a', 't', 't', 'e', 'd' }));
    CloseHandle(squatter);
    CloseHandle(ours);
    EXPECT_TRUE(reports.empty());
}

// Only the window the drag is over, or one inside it, gets a reply: with
// the data, or with none when the source gives none. The request is sent,
// so that any reply is posted by the time the send returns.
TEST_F(Transfer, RequestIsAnsweredOnlyForTheDropWindowOfThisProgramsDrag)
{
    const std::u16string text = u"dragged";
    Answerer answerer(owner(), dragOrigin, text);
    PeerThread peer;
    struct request_case {
        const char* what;
        bool dragging;
        bool silent;
        HWND drop;
        HWND requester;
        bool replied;
    } cases[] = {
        { "the drop window", true, false, peer.window(), peer.window(), true },
        { "a window inside the drop window", true, false, peer.window(), peer.child(), true },
        { "the drop window of a silent source", true, true, peer.window(), peer.window(), true },
        { "a window other than the drop window", true, false, peer.window(), peer.other(), false },
        { "no drop window", true, false, nullptr, peer.window(), false },
        { "no drag", false, false, peer.window(), peer.window(), false },
        { "a window of this program, which never asks", true, false, nativeWindow(asker()), nativeWindow(asker()),
            false },
    };
    for (const request_case& test : cases) {
        SCOPED_TRACE(test.what);
        answerer.requests.clear();
        answerer.silent = test.silent;
        // Source and drop window are set anew for each case, as a null in one must not be covered
        // by the value of the case before.
        application->setDragSource(test.dragging ? &owner() : nullptr);
        application->setDropWindow(test.drop);
        std::vector<MSG> replies;
        std::vector<uint8_t> received;
        peer.start([&] {
            // The send blocks the peer's thread until the owner's window has handled it, which
            // takes the main thread's loop below. The message carries the type in wParam and the
            // requester in lParam, and the requester may be another window than the one sending.
            SendMessageA(nativeWindow(owner()), drag_protocol::request, textTransferType, LPARAM(test.requester));
            MSG reply;
            // A null window takes the replies posted to whichever of this thread's windows was
            // named as requester. A reply to the asker would land in the main thread's queue
            // instead, so for that case the count of the answerer's requests is what tells.
            while (PeekMessageA(&reply, nullptr, drag_protocol::reply, drag_protocol::reply, PM_REMOVE))
                replies.push_back(reply);
            if (replies.size() == 1) {
                uint8_t* data = nullptr;
                // A reply without data names a null section, for which this returns 0 and leaves
                // the pointer null; the assignment then makes an empty vector.
                const uint32_t size = fxreceivesharedata(reinterpret_cast<void*>(replies[0].wParam), data);
                received.assign(data, data + size);
                fxrelease(&data);
            }
        });
        // The peer's thread writes both vectors, so they are read only after it is done.
        ASSERT_TRUE(fxloopuntil(*application, &owner(), [&] { return peer.done(); }));
        ASSERT_EQ(replies.size(), test.replied ? 1u : 0u);
        if (test.replied) {
            EXPECT_EQ(replies[0].hwnd, test.requester);
            // The reply names the drag's source as its sender, which the receiver needs for
            // matching it to its request.
            EXPECT_EQ(HWND(replies[0].lParam), nativeWindow(owner()));
        }
        const bool data = test.replied && !test.silent;
        EXPECT_EQ(received, data ? bytesOf(text, true) : std::vector<uint8_t>());
        // A refused request must not even reach the owner's target, so the data is not rendered
        // for a window outside the drop.
        ASSERT_EQ(answerer.requests.size(), test.replied ? 1u : 0u);
        if (test.replied) {
            EXPECT_EQ(answerer.requests[0].type, uint32_t(MSG_DND_REQUEST));
            EXPECT_EQ(answerer.requests[0].target, textTransferType);
        }
    }
}

TEST_F(Transfer, WindowNotYetCreatedReportsEachOperationAndGoesOn)
{
    Answerer answerer(owner(), selectionOrigin, u"kept");
    const uint32_t types[] = { textTransferType };
    ASSERT_TRUE(owner().acquireSelection(types, 1));
    // Constructed but not created, so it has no native window. The owner is created, which keeps
    // its answers from adding reports of their own to the list.
    FXTopWindow uncreated(application, u"Uncreated", nullptr, nullptr, 0xE0B60000, 0, 0, 50, 50, 0, 0, 0,
        0, 0, 0);

    FXWString string;
    EXPECT_TRUE(uncreated.getDNDDataString(selectionOrigin, textTransferType, string));
    EXPECT_EQ(textOf(string), u"kept");
    // Succeeds although nothing was asked: outside a request the result tells only that the call
    // went through.
    EXPECT_TRUE(uncreated.setDNDDataString(selectionOrigin, textTransferType, u"set"));
    uint32_t* offered = nullptr;
    uint32_t count = 0;
    EXPECT_TRUE(uncreated.inquireDNDTypes(selectionOrigin, offered, count));
    fxrelease(&offered);
    EXPECT_TRUE(uncreated.offeredDNDType(selectionOrigin, textTransferType));
    // One report for each of the four calls, in the order they were made; the two string calls
    // report under the names of the raw ones they pass through.
    EXPECT_EQ(reports,
        (std::vector<std::u16string> { u"FXTopWindow::getDNDData: window has not yet been created.\n",
            u"FXTopWindow::setDNDData: window has not yet been created.\n",
            u"FXTopWindow::inquireDNDTypes: window has not yet been created.\n",
            u"FXTopWindow::offeredDNDType: window has not yet been created.\n" }));
    owner().releaseSelection();
}

// A peer without the data replies with no section: the request ends at
// once with none, also while this program's own drag holds its type list.
TEST_F(Transfer, PeersReplyOfNoDataEndsTheRequest)
{
    // Posts a null section at once. It must end the wait as an answer without data, not be passed
    // over as a reply that names nothing.
    PeerThread peer([](HWND window, const MSG& request) {
        PostMessageA(HWND(request.lParam), drag_protocol::reply, 0, LPARAM(window));
    });
    for (bool dragging : { false, true }) {
        SCOPED_TRACE(dragging ? "while dragging" : "not dragging");
        if (dragging) {
            const uint32_t types[] = { textTransferType };
            ASSERT_TRUE(owner().beginDrag(types, 1));
        }
        EXPECT_EQ(fxrequestsharedata(peer.window(), nativeWindow(asker()), textTransferType), nullptr);
        // Called in both rounds, also in the one where no drag was begun, and must do no harm
        // there.
        owner().endDrag(false);
    }
    EXPECT_TRUE(reports.empty()) << "no wait timed out";
}

// About ten seconds: the thousand pauses are the system's own.
TEST_F(Transfer, SilentPeerEndsTheRequestAfterItsThousandPasses)
{
    PeerThread peer([](HWND, const MSG&) {});
    const DWORD start = GetTickCount();
    EXPECT_EQ(fxrequestsharedata(peer.window(), nativeWindow(asker()), textTransferType), nullptr);
    // The difference of two unsigned tick counts stays right when the counter wraps in between. A
    // thousand pauses of ten milliseconds make the 10000; there is no upper limit, as a loaded
    // machine may take longer.
    EXPECT_GE(GetTickCount() - start, 10000u);
    // The time-out is reported once, at the end, and not for each pass.
    EXPECT_EQ(reports, std::vector<std::u16string> { u"timed out\n" });
}

} // namespace
