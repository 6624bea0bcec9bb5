#include "foundation/FXEventRecord.h"
#include "foundation/FXSelector.h"
#include "foundation/FXWString.h"
#include "tests/support/captured_reports.h"
#include "tests/support/loop_until.h"
#include "tests/support/peer_thread.h"
#include "tests/support/this_program.h"
#include "tests/support/window_application.h"
#include "windowing/FXApp.h"
#include "windowing/FXTopWindow.h"
#include "windowing/data_transfer.h"
#include "windowing/drag_protocol.h"
#include "windowing/placement.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// This program is also the other party of the drags between programs: run
// again with ZN_DRAG_PEER set to a plan (a role and its numbers), it shows
// one aware top window, titled "drag peer", plays its role, and says what it
// saw in lines that start with "peer: ".

namespace {

// The plan, from the process's own environment (which a child started by
// CreateProcess gets; the C library's may not have it): null without one.
const char* peerPlan()
{
    static char plan[256] {};
    static const bool found = GetEnvironmentVariableA("ZN_DRAG_PEER", plan, sizeof plan) - 1 < sizeof plan - 1;
    return found ? plan : nullptr;
}

FXApp* application = nullptr;

// The peer is an application of another name: the first instance of a
// name is asked whether a second may start.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, peerPlan() ? u"drag_drop_peer" : u"drag_drop_test"));

HWND nativeWindow(const FXWindow& window)
{
    return static_cast<HWND>(window.handle());
}

POINT screenCentre(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    POINT centre { client.right / 2, client.bottom / 2 };
    ClientToScreen(window, &centre);
    return centre;
}

std::string narrow(const FXWString& string)
{
    std::string text;
    for (int32_t i = 0; i < string.length(); ++i)
        text += char(string.charAt(i));
    return text;
}

std::unique_ptr<FXTopWindow> topWindow(FXApp* app, const char16_t* title, int32_t x, int32_t y)
{
    auto window = std::make_unique<FXTopWindow>(app, title, nullptr, nullptr, 0xE0B60000, x, y, 220, 160, 0, 0,
        0, 0, 0, 0);
    window->create();
    return window;
}

// Shows the window and runs the loop until the system shows it too.
bool showAndWait(FXTopWindow& window)
{
    window.show(PLACE_KEEP);
    return fxloopuntil(*application, &window, [&] { return IsWindowVisible(nativeWindow(window)) != 0; }, 15000);
}

// A window's target on either side of a drag: it answers data requests with
// its text, accepts motions with `accept`, fetches the data of each drop,
// and keeps what it was sent as lines ("enter", "motion 3", "drop text").
class DragParty : public FXObject {
public:
    DragParty(FXWindow& window, std::u16string text, uint8_t accept)
        : m_window(window)
        , m_text(std::move(text))
        , m_accept(accept)
    {
        window.setTarget(this);
    }
    ~DragParty() override { m_window.setTarget(nullptr); }

    int handleMessage(FXObject*, FXSelector selector, void* data) override
    {
        const auto* event = static_cast<const FXEventRecord*>(data);
        switch (fxselectortype(selector)) {
        case MSG_DND_REQUEST:
            ++requests;
            m_window.setDNDDataString(dragOrigin, event->target, FXWString(m_text.data(), int32_t(m_text.size())));
            return 1;
        case MSG_DND_ENTER:
            seen.push_back(std::string("enter") + (m_window.isDropTarget() ? "" : " not target"));
            return 1;
        case MSG_DND_MOTION:
            seen.push_back("motion " + std::to_string(m_window.dropAction()));
            m_window.acceptDrop(m_accept);
            return 1;
        case MSG_DND_LEAVE:
            seen.push_back("leave");
            return 1;
        case MSG_DND_DROP: {
            FXWString text;
            seen.push_back("drop " + (m_window.getDNDDataString(dragOrigin, textTransferType, text)
                    ? narrow(text) : std::string("nothing")));
            return 1;
        }
        }
        return 0;
    }

    void setAccept(uint8_t action) { m_accept = action; }

    std::vector<std::string> seen;
    int requests { 0 };

private:
    FXWindow& m_window;
    std::u16string m_text;
    uint8_t m_accept;
};

// The peer side.

void say(const std::string& line)
{
    const std::string text = "peer: " + line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
}

std::string rectangleText(const FXRectangle& rectangle)
{
    return std::to_string(rectangle.x) + "," + std::to_string(rectangle.y) + "," + std::to_string(rectangle.w)
        + "," + std::to_string(rectangle.h);
}

// The peer's roles:
//   target A: a drop target accepting action A, until a drop or a leave;
//   source X Y: drags over the screen point with action 3 and drops;
//   silent: shows its window and takes no message until the test ends it.
void playPeer(const std::string& plan)
{
    std::istringstream words(plan);
    std::string role;
    words >> role;
    auto window = topWindow(application, u"drag peer", 600, 60);
    int accept = 0;
    if (role == "target")
        words >> accept;
    DragParty party(*window, u"peer text", uint8_t(accept));
    window->dropEnable();
    if (!showAndWait(*window))
        return say("not shown");
    say("ready");
    if (role == "silent") {
        HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, "drag_drop_test_quit");
        WaitForSingleObject(quit, 120000);
        CloseHandle(quit);
    } else if (role == "target") {
        fxloopuntil(*application, window.get(), [&] {
            return !party.seen.empty() && (party.seen.back() == "leave" || party.seen.back().rfind("drop", 0) == 0);
        }, 60000);
    } else if (role == "source") {
        int32_t x = 0, y = 0;
        words >> x >> y;
        const uint32_t types[] { textTransferType };
        say(std::string("begin ") + (window->beginDrag(types, 1) ? "1" : "0"));
        window->handleDrag(x, y, 3);
        fxloopuntil(*application, window.get(), [] { return application->statusReceived(); }, 20000);
        say("status " + std::to_string(application->acceptedAction()) + " "
            + rectangleText(application->dropRectangle()));
        say(std::string("finished ") + (window->endDrag(true) ? "1" : "0"));
    }
    say("requests " + std::to_string(party.requests));
    for (const std::string& line : party.seen)
        say("saw " + line);
}

void sayReport(report_kind, const char16_t* text)
{
    std::string line;
    for (const char16_t* unit = text; *unit && *unit != u'\n'; ++unit)
        line += char(*unit);
    say("report " + line);
}

TEST(DragPeer, Run)
{
    if (!peerPlan())
        GTEST_SKIP() << "runs only as the peer of a drag";
    fxsetreportsink(sayReport);
    playPeer(peerPlan());
}

// The test's side of a peer: the process, and the lines it said so far.
class PeerProcess {
public:
    explicit PeerProcess(const std::string& plan)
    {
        SetEnvironmentVariableA("ZN_DRAG_PEER", plan.c_str());
        m_process = startThisProgram("DragPeer.Run", m_reader);
        SetEnvironmentVariableA("ZN_DRAG_PEER", nullptr);
    }
    ~PeerProcess()
    {
        if (m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process, 1);
        if (m_process)
            CloseHandle(m_process);
        CloseHandle(m_reader);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Runs this program's loop (for `window`) until the peer said the line
    // or ended; whether it said it.
    bool await(FXWindow& window, const std::string& line, uint32_t limit = 30000)
    {
        return fxloopuntil(*application, &window, [&] {
            read();
            return said(line) || WaitForSingleObject(m_process, 0) != WAIT_TIMEOUT;
        }, limit) && said(line);
    }
    // Runs the loop until the peer ends; every line it said.
    const std::vector<std::string>& finish(FXWindow& window, uint32_t limit = 60000)
    {
        fxloopuntil(*application, &window, [&] {
            read();
            return WaitForSingleObject(m_process, 0) != WAIT_TIMEOUT;
        }, limit);
        read();
        return lines;
    }
    bool said(const std::string& line) const
    {
        for (const std::string& said : lines)
            if (said == line)
                return true;
        return false;
    }

    std::vector<std::string> lines;

private:
    void read()
    {
        readWaiting(m_reader, m_output);
        for (size_t end; (end = m_output.find('\n')) != std::string::npos; m_output.erase(0, end + 1)) {
            std::string line = m_output.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.rfind("peer: ", 0) == 0)
                lines.push_back(line.substr(6));
        }
    }

    HANDLE m_process { nullptr };
    HANDLE m_reader { nullptr };
    std::string m_output;
};

// The test's two shown top windows, shared by every test: the source of its
// drags and a drop target (its target accepts action 2 unless told).
class DragDrop : public CapturedReports {
protected:
    static void SetUpTestSuite()
    {
        s_source = topWindow(application, u"drag source", 40, 60).release();
        s_target = topWindow(application, u"drop target", 300, 60).release();
        s_target->dropEnable();
        showAndWait(*s_source);
        showAndWait(*s_target);
    }
    static void TearDownTestSuite()
    {
        delete s_source;
        delete s_target;
    }
    void SetUp() override
    {
        CapturedReports::SetUp();
        m_sourceParty = std::make_unique<DragParty>(source(), u"source text", 2);
        m_targetParty = std::make_unique<DragParty>(target(), u"target text", 2);
    }
    void TearDown() override
    {
        if (source().isDragging())
            source().endDrag(false);
        // The leave it posts reaches our own target before the next test.
        fxloopuntil(*application, &source(), [] { return !application->dropTarget() && !application->dragPeer(); },
            2000);
        m_sourceParty.reset();
        m_targetParty.reset();
        CapturedReports::TearDown();
    }

    static FXTopWindow& source() { return *s_source; }
    static FXTopWindow& target() { return *s_target; }
    DragParty& sourceParty() { return *m_sourceParty; }
    DragParty& targetParty() { return *m_targetParty; }

    bool awaitStatus(uint32_t limit = 10000)
    {
        return fxloopuntil(*application, &source(), [] { return application->statusReceived(); }, limit);
    }

    // Whether the handleDrag call posted a position: a status is awaited.
    bool posts(int32_t x, int32_t y)
    {
        EXPECT_TRUE(source().handleDrag(x, y, 2));
        return application->awaitingStatus();
    }

    static constexpr uint32_t text_types[] { textTransferType };

private:
    static inline FXTopWindow* s_source { nullptr };
    static inline FXTopWindow* s_target { nullptr };
    std::unique_ptr<DragParty> m_sourceParty;
    std::unique_ptr<DragParty> m_targetParty;
};

TEST_F(DragDrop, DragBetweenTwoWindowsOfThisProgramHandsTheTextOver)
{
    const POINT over = screenCentre(nativeWindow(target()));
    ASSERT_TRUE(source().beginDrag(text_types, 1));
    EXPECT_TRUE(source().isDragging());
    EXPECT_TRUE(source().handleDrag(over.x, over.y, 3));
    EXPECT_EQ(application->dropWindow(), nativeWindow(target()));
    ASSERT_TRUE(awaitStatus());
    EXPECT_EQ(application->acceptedAction(), 2);
    EXPECT_TRUE(source().endDrag(true));
    EXPECT_FALSE(source().isDragging());
    EXPECT_EQ(targetParty().seen, (std::vector<std::string> { "enter", "motion 3", "drop source text" }));
    EXPECT_EQ(sourceParty().requests, 1);
    EXPECT_EQ(application->typeListSection(), nullptr);
    EXPECT_EQ(application->dropWindow(), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(DragDrop, DropTargetAcceptsAsToldAgainstTheRequestedAction)
{
    const struct {
        uint8_t requested;
        uint8_t accept;
        uint8_t accepted;
    } cases[] { { 3, 1, 3 }, { 3, 0, 0 }, { 3, 2, 2 }, { 4, 1, 4 } };
    for (const auto& row : cases) {
        application->setRequestedAction(row.requested);
        target().acceptDrop(row.accept);
        EXPECT_EQ(target().dropAction(), row.requested);
        EXPECT_EQ(target().acceptedDropAction(), row.accepted) << int(row.accept);
    }
    application->setRequestedAction(0);
    application->setAcceptedAction(0);
}

// Inside the rectangle of the last status nothing is posted; outside it, or
// on another window, a position is.
TEST_F(DragDrop, NothingIsPostedInsideTheLastStatusRectangleOrWhileOneIsAwaited)
{
    const POINT over = screenCentre(nativeWindow(target()));
    ASSERT_TRUE(source().beginDrag(text_types, 1));
    EXPECT_TRUE(posts(over.x, over.y));
    EXPECT_TRUE(posts(over.x + 5, over.y)) << "still awaiting the first status";
    ASSERT_TRUE(awaitStatus());
    const FXRectangle valid = application->dropRectangle();
    EXPECT_EQ(valid.x, over.x);
    EXPECT_EQ(valid.y, over.y);
    EXPECT_EQ(valid.w, 1);
    EXPECT_EQ(valid.h, 1);
    EXPECT_FALSE(posts(over.x, over.y));
    EXPECT_TRUE(posts(over.x + 5, over.y));
    ASSERT_TRUE(awaitStatus());
    EXPECT_EQ(targetParty().seen, (std::vector<std::string> { "enter", "motion 2", "motion 2" }));
    source().endDrag(false);
    fxloopuntil(*application, &source(), [&] { return targetParty().seen.back() == "leave"; });
    EXPECT_EQ(targetParty().seen.back(), "leave");
}

TEST_F(DragDrop, OperationsRefuseWhatTheyCannotDo)
{
    FXTopWindow unmade(application, u"unmade", nullptr, nullptr, 0xE0B60000, 0, 0, 50, 50, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(unmade.beginDrag(text_types, 1));
    EXPECT_FALSE(unmade.handleDrag(10, 10, 2));
    EXPECT_FALSE(unmade.endDrag(true));
    EXPECT_EQ(reports, (std::vector<std::u16string> { u"FXTopWindow::beginDrag: window has not yet been created.\n",
        u"FXTopWindow::handleDrag: window has not yet been created.\n",
        u"FXTopWindow::endDrag: window has not yet been created.\n" }));
    reports.clear();

    EXPECT_FALSE(source().beginDrag(text_types, 0));
    EXPECT_FALSE(source().handleDrag(10, 10, 2)) << "not dragging";
    EXPECT_FALSE(source().endDrag(true)) << "not dragging";
    ASSERT_TRUE(source().beginDrag(text_types, 1));
    EXPECT_FALSE(source().beginDrag(text_types, 1)) << "already dragging";
    const POINT over = screenCentre(nativeWindow(target()));
    for (uint8_t action : { 0, 1, 5, 9 }) {
        EXPECT_FALSE(source().handleDrag(over.x, over.y, action));
        EXPECT_EQ(application->dropWindow(), nullptr) << "nothing posted for action " << int(action);
    }
    std::vector<std::u16string> expected { u"FXTopWindow::beginDrag: should have at least one type to drag.\n" };
    expected.insert(expected.end(), 4, u"FXTopWindow::handleDrag: illegal drag action.\n");
    EXPECT_EQ(reports, expected);
}

// Forged messages from another window: what they may not do.
TEST_F(DragDrop, HostileMessagesGiveNoDataAndChangeNothingOfOurs)
{
    // A type list whose count runs past the section's end, or past the most
    // types a drag offers, gives no types; one that fits gives its types.
    const struct {
        uint32_t count;
        uint32_t sectionSize;
        uint32_t expected;
    } lists[] { { 2, 4096, 2 }, { 0x3FF, 4096, 0x3FF }, { 0x400, 4096, 0 }, { 0x400, 8192, 0x400 },
        { 0x401, 8192, 0 }, { 0xFFFFFFFF, 4096, 0 } };
    for (const auto& row : lists) {
        HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, row.sectionSize,
            drag_protocol::type_list_name);
        ASSERT_NE(section, nullptr);
        void* view = MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, 0);
        std::memcpy(view, &row.count, 4);
        UnmapViewOfFile(view);
        PostMessageA(nativeWindow(target()), drag_protocol::enter, 0, LPARAM(nativeWindow(source())));
        fxloopuntil(*application, &source(), [] { return application->dragPeer() != nullptr; });
        EXPECT_EQ(application->dragPeer(), nativeWindow(source()));
        EXPECT_EQ(application->dragTypeCount(), row.expected) << row.count << " in " << row.sectionSize;
        PostMessageA(nativeWindow(target()), drag_protocol::leave, 0, LPARAM(nativeWindow(source())));
        fxloopuntil(*application, &source(), [] { return application->dragPeer() == nullptr; });
        CloseHandle(section);
    }

    // An enter naming a window that is no toolkit window's (none at all, or
    // a bystander without the aware property) makes no peer: the position
    // and drop that follow in its name are not answered, and our target
    // hears of none of them. The enter of a toolkit window posted after
    // them shows when they have all been taken.
    PlainWindow bystander;
    const POINT over = screenCentre(nativeWindow(target()));
    for (HWND named : { HWND(0x1234560), bystander.handle() }) {
        PostMessageA(nativeWindow(target()), drag_protocol::enter, 0, LPARAM(named));
        PostMessageA(nativeWindow(target()), drag_protocol::position + 2, MAKEWPARAM(over.x, over.y), LPARAM(named));
        PostMessageA(nativeWindow(target()), drag_protocol::drop, 0, LPARAM(named));
    }
    PostMessageA(nativeWindow(target()), drag_protocol::enter, 0, LPARAM(nativeWindow(source())));
    fxloopuntil(*application, &source(), [] { return application->dragPeer() != nullptr; });
    application->drainEvents(nullptr);
    EXPECT_EQ(application->dragPeer(), nativeWindow(source()));
    EXPECT_EQ(bystander.privateMessages, std::vector<UINT>());
    EXPECT_EQ(targetParty().seen, std::vector<std::string>());
    PostMessageA(nativeWindow(target()), drag_protocol::leave, 0, LPARAM(nativeWindow(source())));
    fxloopuntil(*application, &source(), [] { return application->dragPeer() == nullptr; });

    // A request from a window other than the drop window gets no reply at
    // all, and a status or finished message of a stranger ends no wait of
    // ours.
    ASSERT_TRUE(source().beginDrag(text_types, 1));
    source().handleDrag(over.x, over.y, 2);
    ASSERT_TRUE(awaitStatus());
    PostMessageA(nativeWindow(source()), drag_protocol::request, textTransferType, LPARAM(nativeWindow(source())));
    // Dispatched by hand: the loop would drop a reply, which only a wait for
    // it takes.
    MSG request {};
    ASSERT_TRUE(PeekMessageA(&request, nativeWindow(source()), drag_protocol::request, drag_protocol::request,
        PM_REMOVE));
    DispatchMessageA(&request);
    MSG reply {};
    EXPECT_FALSE(PeekMessageA(&reply, nullptr, drag_protocol::reply, drag_protocol::reply, PM_REMOVE))
        << "a reply to a window the drag is not over";
    EXPECT_EQ(sourceParty().requests, 0);
    EXPECT_TRUE(reports.empty());
}

// The peer drops on our target: enter, motion with its action, our accepted
// action and rectangle back to it, the drop with its data.
TEST_F(DragDrop, PeersDragOverOurTargetDropsItsData)
{
    const POINT over = screenCentre(nativeWindow(target()));
    targetParty().setAccept(1);
    PeerProcess peer("source " + std::to_string(over.x) + " " + std::to_string(over.y));
    const auto& lines = peer.finish(source());
    EXPECT_EQ(targetParty().seen, (std::vector<std::string> { "enter", "motion 3", "drop peer text" }));
    const std::string rectangle = std::to_string(over.x) + "," + std::to_string(over.y) + ",1,1";
    EXPECT_EQ(lines, (std::vector<std::string> { "ready", "begin 1", "status 3 " + rectangle, "finished 1",
        "requests 1" }));
}

// Our drag over the peer: a status that accepts makes the drop end with
// finished; one that refuses makes endDrag leave and answer false.
TEST_F(DragDrop, OurDragOverThePeerEndsAsItsStatusSays)
{
    const struct {
        int accept;
        bool finished;
        const char* last;
    } cases[] { { 2, true, "saw drop source text" }, { 0, false, "saw leave" } };
    for (const auto& row : cases) {
        const int requestsBefore = sourceParty().requests;
        PeerProcess peer("target " + std::to_string(row.accept));
        ASSERT_TRUE(peer.await(source(), "ready"));
        HWND peerWindow = FindWindowA(nullptr, "drag peer");
        ASSERT_NE(peerWindow, nullptr);
        const POINT over = screenCentre(peerWindow);
        ASSERT_TRUE(source().beginDrag(text_types, 1));
        source().handleDrag(over.x, over.y, 2);
        EXPECT_EQ(application->dropWindow(), peerWindow);
        ASSERT_TRUE(awaitStatus());
        EXPECT_EQ(application->acceptedAction(), row.accept);
        EXPECT_EQ(source().endDrag(true), row.finished);
        const auto& lines = peer.finish(source());
        EXPECT_TRUE(peer.said(row.last)) << row.accept;
        EXPECT_TRUE(peer.said("saw motion 2"));
        EXPECT_FALSE(peer.said("saw enter not target"));
        (void)lines;
        EXPECT_EQ(sourceParty().requests - requestsBefore, row.finished ? 1 : 0);
    }
}

// A peer that never answers: each of the two waits of endDrag ends after
// its thousand passes, timers keep firing meanwhile, and a finished message
// or a data request from another window is no answer and no sign of one to
// come.
TEST_F(DragDrop, SilentPeerEndsEachWaitAndTheDropFails)
{
    HANDLE quit = CreateEventA(nullptr, TRUE, FALSE, "drag_drop_test_quit");
    PeerProcess peer("silent");
    ASSERT_TRUE(peer.await(source(), "ready"));
    HWND peerWindow = FindWindowA(nullptr, "drag peer");
    const POINT over = screenCentre(peerWindow);
    ASSERT_TRUE(source().beginDrag(text_types, 1));
    source().handleDrag(over.x, over.y, 2);
    // A status of our own making stands for the peer's first answer.
    PostMessageA(nativeWindow(source()), drag_protocol::status + 2, MAKEWPARAM(over.x, over.y), MAKELPARAM(1, 1));
    ASSERT_TRUE(awaitStatus());
    EXPECT_TRUE(posts(over.x + 10, over.y));

    // Every half second a stranger says the drop is finished and asks for
    // the data, for fifty seconds: were each request to start a wait's count
    // again, the waits would outlast it.
    constexpr int last_tick = 100;
    class Forger : public FXObject {
    public:
        explicit Forger(HWND stranger)
            : m_stranger(stranger)
        {
        }
        int handleMessage(FXObject*, FXSelector, void*) override
        {
            ++ticks;
            PostMessageA(nativeWindow(source()), drag_protocol::finished, 0, LPARAM(m_stranger));
            PostMessageA(nativeWindow(source()), drag_protocol::request, textTransferType, LPARAM(m_stranger));
            timer = ticks < last_tick ? application->addTimeout(500, this, 0) : nullptr;
            return 1;
        }
        int ticks { 0 };
        FXTimeoutRecord* timer { nullptr };

    private:
        HWND m_stranger;
    } forger(nativeWindow(target()));
    forger.timer = application->addTimeout(500, &forger, 0);
    EXPECT_FALSE(source().endDrag(true));
    EXPECT_GE(forger.ticks, 2) << "timers fired during the waits";
    EXPECT_LT(forger.ticks, last_tick) << "the stranger's requests held the waits";
    EXPECT_EQ(sourceParty().requests, 0);
    if (forger.timer)
        application->removeTimeout(forger.timer);
    SetEvent(quit);
    peer.finish(source());
    CloseHandle(quit);
    EXPECT_TRUE(reports.empty());
}

} // namespace
