// A program on the same desktop as the wizard that sends its windows what
// any program may: creation messages naming made-up objects, the messages
// only the system sends a window from its own thread (its end, focus and
// capture changes, the cancel of a mode, its size and place, with made-up
// figures; posted, and sent in every way there is), and the toolkit's
// private drag messages forged in the name of windows that never took part.
// It links none of the toolkit, only the system's plain calls.
//
//     hostile_windows TITLE
//
// It finds the process of the top-level window of that title, sends every
// window of that process the messages, then checks that the wizard still
// answers a drag of a toolkit peer (a window of its own carrying the aware
// property) and that it sent nothing to the bystander the forged messages
// named, nor anything but that answer to the peer. It says what it did on
// its standard output and ends with status 0 when all held, 1 when not, 2
// when it found no such window.

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

// The toolkit's private messages between programs.
constexpr UINT data_request = 0x8001;
constexpr UINT drag_enter = 0x8002;
constexpr UINT drag_leave = 0x8003;
constexpr UINT drag_position = 0x8004;
constexpr UINT drag_status = 0x8009;
constexpr UINT drag_drop = 0x800E;
constexpr UINT data_reply = 0x8010;
constexpr UINT highest_private = 0xBFFF;
// The action the forged positions ask for: copy.
constexpr UINT copy_action = 2;
// An address in no object of the wizard's.
const LPARAM made_up_object = 0x1234560;
// A type list far longer than any drag offers, though its count fits its
// section, entered again and again.
constexpr DWORD oversized_list_bytes = 64u << 20;
constexpr int oversized_list_enters = 3;
// How long the wizard may take to answer.
constexpr DWORD answer_limit_ms = 30000;
constexpr DWORD send_limit_ms = 5000;

// One of this program's windows: it keeps the private messages it gets.
struct kept_messages {
    std::vector<UINT> messages;
};

LRESULT CALLBACK keepingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrA(window, GWLP_USERDATA,
            LONG_PTR(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams));
    auto* kept = reinterpret_cast<kept_messages*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (kept && message >= WM_APP && message <= highest_private)
        kept->messages.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND keepingWindow(kept_messages& kept)
{
    return CreateWindowExA(0, "hostile_windows", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
        GetModuleHandleA(nullptr), &kept);
}

struct process_windows {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK collectChild(HWND window, LPARAM found)
{
    reinterpret_cast<process_windows*>(found)->windows.push_back(window);
    return TRUE;
}

BOOL CALLBACK collectTop(HWND window, LPARAM found)
{
    auto& windows = *reinterpret_cast<process_windows*>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == windows.process) {
        windows.windows.push_back(window);
        EnumChildWindows(window, collectChild, found);
    }
    return TRUE;
}

LPARAM screenCentre(HWND window)
{
    RECT frame {};
    GetWindowRect(window, &frame);
    return MAKELPARAM((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
}

// Runs this program's own queue, dispatching what comes, until `done` holds
// or the limit passes.
template<class Done>
bool pumpUntil(Done done, DWORD limit)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        if (done())
            return true;
        if (GetTickCount() - start > limit)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The messages the system sends a window only from the window's own
// thread's calls, with made-up figures: each is posted, then sent in each of
// the ways there are (waiting for the answer, as a notice, with a callback).
struct system_message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

void CALLBACK answerIgnored(HWND, UINT, ULONG_PTR, LRESULT) {}

// What any program may send any window: a creation message naming a
// made-up object, the system's own messages, and the drag messages of a
// drag that never was, in the name of the bystander.
void sendHostile(HWND target, HWND bystander, HWND peer)
{
    PostMessageA(target, WM_INITDIALOG, 0, made_up_object);
    CREATESTRUCTA creation {};
    creation.lpCreateParams = reinterpret_cast<void*>(made_up_object);
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(target, WM_CREATE, 0, LPARAM(&creation), SMTO_ABORTIFHUNG, send_limit_ms, &answer);
    const system_message systemMessages[] = {
        { WM_SIZE, SIZE_RESTORED, MAKELPARAM(100, 100) },
        { WM_MOVE, 0, MAKELPARAM(300, 200) },
        { WM_KILLFOCUS, WPARAM(bystander), 0 },
        { WM_SETFOCUS, WPARAM(bystander), 0 },
        { WM_CAPTURECHANGED, 0, LPARAM(bystander) },
        { WM_CAPTURECHANGED, 0, 0 },
        { WM_CANCELMODE, 0, 0 },
        { WM_DESTROY, 0, 0 },
        { WM_NCDESTROY, 0, 0 },
    };
    for (const system_message& forged : systemMessages) {
        PostMessageA(target, forged.message, forged.wParam, forged.lParam);
        SendMessageTimeoutA(target, forged.message, forged.wParam, forged.lParam, SMTO_ABORTIFHUNG, send_limit_ms,
            &answer);
        SendNotifyMessageA(target, forged.message, forged.wParam, forged.lParam);
        SendMessageCallbackA(target, forged.message, forged.wParam, forged.lParam, answerIgnored, 0);
    }
    const LPARAM named = LPARAM(bystander);
    PostMessageA(target, drag_enter, 0, named);
    PostMessageA(target, drag_position + copy_action, screenCentre(target), named);
    PostMessageA(target, drag_drop, 0, named);
    PostMessageA(target, drag_leave, 0, named);
    PostMessageA(target, drag_status + copy_action, 0, MAKELPARAM(1, 1));
    for (HWND requester : { bystander, peer })
        PostMessageA(target, data_request, 13, LPARAM(requester));
    // Replies naming handles the wizard may hold.
    for (WPARAM handle = 4; handle <= 256; handle += 4)
        PostMessageA(target, data_reply, handle, named);
}

// The shared type list of a drag that offers far too many types.
HANDLE oversizedTypeList()
{
    HANDLE section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, oversized_list_bytes,
        "XdndTypeList");
    if (!section)
        return nullptr;
    if (auto* view = static_cast<DWORD*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, sizeof(DWORD)))) {
        *view = oversized_list_bytes / sizeof(DWORD) - 1;
        UnmapViewOfFile(view);
    }
    return section;
}

bool isStatus(UINT message)
{
    return message >= drag_status && message < drag_status + 5;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::printf("usage: hostile_windows TITLE\n");
        return 2;
    }
    HWND wizard = FindWindowA(nullptr, argv[1]);
    if (!wizard) {
        std::printf("no window titled %s\n", argv[1]);
        return 2;
    }
    process_windows found {};
    GetWindowThreadProcessId(wizard, &found.process);
    EnumWindows(collectTop, LPARAM(&found));

    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = keepingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "hostile_windows";
    RegisterClassA(&windowClass);
    kept_messages bystanderKept;
    kept_messages peerKept;
    HWND bystander = keepingWindow(bystanderKept);
    HWND peer = keepingWindow(peerKept);
    // The peer stands for a toolkit program: its window carries the property
    // the toolkit puts on its top-level windows.
    SetPropA(peer, "XdndAware", HANDLE(4));

    for (HWND window : found.windows)
        sendHostile(window, bystander, peer);
    HANDLE typeList = oversizedTypeList();
    for (int enter = 0; enter < oversized_list_enters; ++enter) {
        for (HWND window : found.windows) {
            PostMessageA(window, drag_enter, 0, LPARAM(peer));
            PostMessageA(window, drag_leave, 0, LPARAM(peer));
        }
    }
    std::printf("sent %zu windows of process %lu the hostile messages\n", found.windows.size(),
        static_cast<unsigned long>(found.process));

    // A drag of the peer over the wizard: its status comes after every
    // message posted before, the wizard's thread taking its queue in turn.
    PostMessageA(wizard, drag_enter, 0, LPARAM(peer));
    PostMessageA(wizard, drag_position + copy_action, screenCentre(wizard), LPARAM(peer));
    const bool answered = pumpUntil([&] { return !peerKept.messages.empty(); }, answer_limit_ms);
    PostMessageA(wizard, drag_leave, 0, LPARAM(peer));
    pumpUntil([] { return true; }, 0);
    if (typeList)
        CloseHandle(typeList);

    bool held = answered && peerKept.messages.size() == 1 && isStatus(peerKept.messages[0]);
    std::printf("the peer got %zu messages:", peerKept.messages.size());
    for (UINT message : peerKept.messages)
        std::printf(" 0x%X", message);
    std::printf("\nthe bystander got %zu messages:", bystanderKept.messages.size());
    for (UINT message : bystanderKept.messages)
        std::printf(" 0x%X", message);
    std::printf("\n");
    held = held && bystanderKept.messages.empty() && IsWindow(wizard);
    std::printf(held ? "held\n" : "failed\n");
    DestroyWindow(peer);
    DestroyWindow(bystander);
    return held ? 0 : 1;
}
