// The transfer of a drag's data between processes: the bytes go into a
// section whose handle is duplicated into the peer's process and passed with
// the private request and reply messages.
#include "windowing/data_transfer.h"

#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/drag_protocol.h"
#include "windowing/transfer_sections.h"

#include <windows.h>

namespace {

// The section's handle in the peer window's process, readable only and not
// inheritable there; null when it cannot be given. The local handle is
// closed in every case.
HANDLE giveToPeer(HWND peer, HANDLE section)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(peer, &processId);
    HANDLE process = processId ? OpenProcess(PROCESS_DUP_HANDLE, FALSE, processId) : nullptr;
    HANDLE given = nullptr;
    if (process) {
        if (!DuplicateHandle(GetCurrentProcess(), section, process, &given, FILE_MAP_READ, FALSE, 0))
            given = nullptr;
        CloseHandle(process);
    }
    CloseHandle(section);
    return given;
}

// A section this program holds for a transfer of its own: the type list of
// the drag it runs. A null handle, a peer's "no data", is none.
bool isOwnSection(HANDLE section)
{
    const FXApp* application = FXApp::instance();
    return section && application && section == application->typeListSection();
}

// Takes the replies waiting in the thread's queue: the first from the peer
// to the requester ends the wait with its handle. Any other is dropped as it
// is, its handle never touched.
//
// Nothing proves who posted a window message: a forged reply may name the
// peer and the requester as well as the real one does. A handle the reply
// carries is therefore never taken for a section this program holds itself,
// which the forger would have us read as the peer's data and then close;
// such a reply is dropped unread and the wait goes on.
bool takeReply(HWND peer, HWND requester, HANDLE& section)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, drag_protocol::reply, drag_protocol::reply, PM_REMOVE)) {
        const HANDLE named = reinterpret_cast<HANDLE>(message.wParam);
        if (message.hwnd == requester && reinterpret_cast<HWND>(message.lParam) == peer && !isOwnSection(named)) {
            section = named;
            return true;
        }
    }
    return false;
}

} // namespace

section_view::section_view(void* section, bool writable)
{
    if (!section)
        return;
    void* view = MapViewOfFile(section, writable ? FILE_MAP_WRITE : FILE_MAP_READ, 0, 0, 0);
    if (!view)
        return;
    MEMORY_BASIC_INFORMATION region {};
    if (VirtualQuery(view, &region, sizeof(region)) != sizeof(region)) {
        UnmapViewOfFile(view);
        return;
    }
    m_bytes = static_cast<uint8_t*>(view);
    m_size = region.RegionSize;
}

section_view::~section_view()
{
    if (m_bytes)
        UnmapViewOfFile(m_bytes);
}

// Peers only ever get the handle, so the section needs no name: a named one
// could already exist, made by another program, smaller than the data or
// read by whoever opens it.
void* fxsharedata(HWND__* peer, const uint8_t* data, uint32_t size)
{
    if (!data || size == 0)
        return nullptr;
    const uint64_t sectionSize = sharedBytesSectionSize(size);
    HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE,
        DWORD(sectionSize >> 32), DWORD(sectionSize), nullptr);
    if (!section)
        return nullptr;
    bool written = false;
    {
        section_view view(section, true);
        written = writeSharedBytes(view.bytes(), view.size(), data, size);
    }
    if (!written) {
        CloseHandle(section);
        return nullptr;
    }
    return giveToPeer(peer, section);
}

uint32_t fxreceivesharedata(void* section, uint8_t*& data)
{
    data = nullptr;
    uint32_t size = 0;
    {
        // What does not map is no section a peer gave: it may be a handle of
        // this process's own that a forged reply named, so it stays open.
        section_view view(section, false);
        if (!view.bytes())
            return 0;
        const uint8_t* bytes = nullptr;
        if (readSharedBytes(view.bytes(), view.size(), bytes, size) && size > 0)
            fxduplicatememory(&data, size, bytes);
    }
    CloseHandle(section);
    return data ? size : 0;
}

void* fxrequestsharedata(HWND__* peer, HWND__* requester, uint32_t type)
{
    if (!PostMessageW(peer, drag_protocol::request, type, reinterpret_cast<LPARAM>(requester)))
        return nullptr;
    HANDLE section = nullptr;
    // Messages other than the reply stay queued meanwhile.
    if (drag_protocol::awaitPeer([&] {
            return takeReply(peer, requester, section) ? drag_protocol::pass_outcome::answer
                                                       : drag_protocol::pass_outcome::nothing;
        }))
        return section;
    fxreportwarning(u"timed out\n");
    return nullptr;
}
