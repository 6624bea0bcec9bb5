#pragma once

// The other party of drags between programs. A test program that uses it
// runs itself again with ZN_DRAG_PEER set to a plan (a role and its words):
// the second process shows one aware top window, titled "drag peer", plays
// its role, and says what it saw in lines that start with "peer: ". The
// program registers the peer's entry as a test of its own:
//
//     TEST(DragPeer, Run) { drag_peer::run(*application); }
//
// and names its application differently when drag_peer::plan() is set.
#include "foundation/FXEventRecord.h"
#include "foundation/FXSelector.h"
#include "foundation/FXWString.h"
#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "tests/support/loop_until.h"
#include "tests/support/this_program.h"
#include "windowing/FXApp.h"
#include "windowing/FXTopWindow.h"
#include "windowing/data_transfer.h"
#include "windowing/placement.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace drag_peer {

// The plan, from the process's own environment (which a child started by
// CreateProcess gets; the C library's may not have it): null without one.
inline const char* plan()
{
    static char words[256] {};
    static const bool found = GetEnvironmentVariableA("ZN_DRAG_PEER", words, sizeof words) - 1 < sizeof words - 1;
    return found ? words : nullptr;
}

inline std::string narrow(const FXWString& string)
{
    std::string text;
    for (int32_t i = 0; i < string.length(); ++i)
        text += char(string.charAt(i));
    return text;
}

// The registered name of a transfer type, or its number.
inline std::string typeName(uint32_t type)
{
    char name[64] {};
    if (GetClipboardFormatNameA(type, name, sizeof name) > 0)
        return name;
    return std::to_string(type);
}

// The centre of a native window's client area on the screen.
inline POINT screenCentre(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    POINT centre { client.right / 2, client.bottom / 2 };
    ClientToScreen(window, &centre);
    return centre;
}

inline std::unique_ptr<FXTopWindow> topWindow(FXApp& application, const char16_t* title, int32_t x, int32_t y)
{
    auto window = std::make_unique<FXTopWindow>(&application, title, nullptr, nullptr, 0xE0B60000, x, y, 220, 160,
        0, 0, 0, 0, 0, 0);
    window->create();
    return window;
}

// Shows the window and runs the loop until the system shows it too.
inline bool showAndWait(FXApp& application, FXTopWindow& window)
{
    window.show(PLACE_KEEP);
    return fxloopuntil(application, &window, [&] { return IsWindowVisible(HWND(window.handle())) != 0; }, 15000);
}

// A window's target on either side of a drag: it answers data requests with
// its text, accepts motions with `accept`, fetches the data of each drop
// under `dropType` and then asks for `deleteType`, when it has one, and keeps what it was sent as lines ("enter", "motion 3",
// "drop text") and the names of the types it was asked for.
class DragParty : public FXObject {
public:
    DragParty(FXWindow& window, std::u16string text, uint8_t accept, uint32_t dropType = textTransferType,
        uint32_t deleteType = 0)
        : m_window(window)
        , m_text(std::move(text))
        , m_accept(accept)
        , m_dropType(dropType)
        , m_deleteType(deleteType)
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
            asked.push_back(typeName(event->target));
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
        case MSG_DND_DROP:
            seen.push_back("drop " + dropped());
            return 1;
        }
        return 0;
    }

    void setAccept(uint8_t action) { m_accept = action; }

    std::vector<std::string> seen;
    std::vector<std::string> asked;
    int requests { 0 };

private:
    std::string dropped()
    {
        FXWString text;
        if (!m_window.getDNDDataString(dragOrigin, m_dropType, text))
            return "nothing";
        if (m_deleteType) {
            uint8_t* ignored = nullptr;
            uint32_t size = 0;
            m_window.getDNDData(dragOrigin, m_deleteType, ignored, size);
            fxrelease(&ignored);
        }
        return narrow(text);
    }

    FXWindow& m_window;
    std::u16string m_text;
    uint8_t m_accept;
    uint32_t m_dropType;
    uint32_t m_deleteType;
};

inline void say(const std::string& line)
{
    const std::string text = "peer: " + line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
}

inline std::string rectangleText(const FXRectangle& rectangle)
{
    return std::to_string(rectangle.x) + "," + std::to_string(rectangle.y) + "," + std::to_string(rectangle.w)
        + "," + std::to_string(rectangle.h);
}

// The peer's roles:
//   target A [TYPE [DELETE]]: a drop target accepting action A, until a drop
//     or a leave, fetching the drop under the registered TYPE (else the
//     text format) and then asking for the registered DELETE type;
//   source X Y [TYPE]: drags over the screen point with action 3, offering
//     the registered TYPE (else the text format), and drops;
//   silent: shows its window and takes no message until the test ends it.
inline void play(FXApp& application, const std::string& plan)
{
    std::istringstream words(plan);
    std::string role;
    words >> role;
    auto window = topWindow(application, u"drag peer", 600, 60);
    int accept = 0;
    int32_t x = 0;
    int32_t y = 0;
    if (role == "target")
        words >> accept;
    else if (role == "source")
        words >> x >> y;
    std::string typeWord;
    std::string deleteWord;
    words >> typeWord >> deleteWord;
    auto registered = [&](const std::string& name) {
        return name.empty() ? 0 : application.registerDragType(FXWString(name.c_str()));
    };
    const uint32_t type = typeWord.empty() ? textTransferType : registered(typeWord);
    DragParty party(*window, u"peer text", uint8_t(accept), type, registered(deleteWord));
    window->dropEnable();
    if (!showAndWait(application, *window))
        return say("not shown");
    say("ready");
    if (role == "silent") {
        HANDLE quit = OpenEventA(SYNCHRONIZE, FALSE, "drag_drop_test_quit");
        WaitForSingleObject(quit, 120000);
        CloseHandle(quit);
    } else if (role == "target") {
        fxloopuntil(application, window.get(), [&] {
            return !party.seen.empty() && (party.seen.back() == "leave" || party.seen.back().rfind("drop", 0) == 0);
        }, 60000);
    } else if (role == "source") {
        const uint32_t types[] { type };
        say(std::string("begin ") + (window->beginDrag(types, 1) ? "1" : "0"));
        window->handleDrag(x, y, 3);
        fxloopuntil(application, window.get(), [&] { return application.statusReceived(); }, 20000);
        say("status " + std::to_string(application.acceptedAction()) + " "
            + rectangleText(application.dropRectangle()));
        say(std::string("finished ") + (window->endDrag(true) ? "1" : "0"));
    }
    say("requests " + std::to_string(party.requests));
    for (const std::string& name : party.asked)
        say("asked " + name);
    for (const std::string& line : party.seen)
        say("saw " + line);
}

inline void sayReport(report_kind, const char16_t* text)
{
    std::string line;
    for (const char16_t* unit = text; *unit && *unit != u'\n'; ++unit)
        line += char(*unit);
    say("report " + line);
}

// The peer's entry: plays the plan, or skips in the test's own process.
inline void run(FXApp& application)
{
    if (!plan())
        GTEST_SKIP() << "runs only as the peer of a drag";
    fxsetreportsink(sayReport);
    play(application, plan());
}

// The test's side of a peer: the process, and the lines it said so far.
class PeerProcess {
public:
    PeerProcess(FXApp& application, const std::string& plan)
        : m_application(application)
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
        return fxloopuntil(m_application, &window, [&] {
            read();
            return said(line) || WaitForSingleObject(m_process, 0) != WAIT_TIMEOUT;
        }, limit) && said(line);
    }
    // Runs the loop until the peer ends; every line it said.
    const std::vector<std::string>& finish(FXWindow& window, uint32_t limit = 60000)
    {
        fxloopuntil(m_application, &window, [&] {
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

    FXApp& m_application;
    HANDLE m_process { nullptr };
    HANDLE m_reader { nullptr };
    std::string m_output;
};

} // namespace drag_peer
