#include "foundation/FXEventRecord.h"
#include "foundation/FXSelector.h"
#include "foundation/FXWString.h"
#include "tests/support/captured_reports.h"
#include "tests/support/drag_peer.h"
#include "tests/support/loop_until.h"
#include "tests/support/peer_thread.h"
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
#include <string>
#include <vector>

// This program is also the other party of its drags between programs
// (tests/support/drag_peer.h).

namespace {

FXApp* application = nullptr;

// The peer is an application of another name: the first instance of a
// name is asked whether a second may start.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new WindowApplication(application, drag_peer::plan() ? u"drag_drop_peer" : u"drag_drop_test"));

HWND nativeWindow(const FXWindow& window)
{
    return static_cast<HWND>(window.handle());
}

using drag_peer::DragParty;
using drag_peer::screenCentre;
using drag_peer::PeerProcess;

TEST(DragPeer, Run)
{
    drag_peer::run(*application);
}

// The test's two shown top windows, shared by every test: the source of its
// drags and a drop target (its target accepts action 2 unless told).
class DragDrop : public CapturedReports {
protected:
    static void SetUpTestSuite()
    {
        s_source = drag_peer::topWindow(*application, u"drag source", 40, 60).release();
        s_target = drag_peer::topWindow(*application, u"drop target", 300, 60).release();
        s_target->dropEnable();
        drag_peer::showAndWait(*application, *s_source);
        drag_peer::showAndWait(*application, *s_target);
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

    // Until the status awaited has come: the received flag stays set from
    // the drop window's first status on, so alone it would end a wait for a
    // later one at the loop's first turn, before the position is even taken.
    bool awaitStatus(uint32_t limit = 10000)
    {
        return fxloopuntil(*application, &source(),
            [] { return application->statusReceived() && !application->awaitingStatus(); }, limit);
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
    PeerProcess peer(*application, "source " + std::to_string(over.x) + " " + std::to_string(over.y));
    const auto& lines = peer.finish(source());
    EXPECT_EQ(targetParty().seen, (std::vector<std::string> { "enter", "motion 3", "drop peer text" }));
    const std::string rectangle = std::to_string(over.x) + "," + std::to_string(over.y) + ",1,1";
    EXPECT_EQ(lines, (std::vector<std::string> { "ready", "begin 1", "status 3 " + rectangle, "finished 1",
        "requests 1", "asked 13" }));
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
        PeerProcess peer(*application, "target " + std::to_string(row.accept));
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
    PeerProcess peer(*application, "silent");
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
