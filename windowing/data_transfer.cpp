// The data of the three origins: the selection and the drag of this program
// through the application's pending block, the clipboard through the system's.
#include "windowing/data_transfer.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXSelector.h"
#include "foundation/fxmemory.h"
#include "windowing/FXApp.h"
#include "windowing/FXWindow.h"
#include "windowing/native_window.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

// Sends the owner the request and takes what its handler left: an empty
// answer is no data.
uint32_t askOwner(FXApp* application, FXWindow* owner, uint32_t message, uint32_t type, uint8_t*& data)
{
    data = nullptr;
    if (!owner)
        return 0;
    // The application's shared event record is reused, so the type and target it held before are
    // overwritten by the request.
    FXEventRecord& event = application->event();
    event.type = message;
    event.target = type;
    // Cleared first, so an owner that leaves nothing cannot answer with the block of an earlier
    // request.
    application->clearTransferData();
    owner->handleMessage(application, fxmakeselector(message, 0), &event);
    const uint32_t size = application->takeTransferData(data);
    if (size == 0)
        fxrelease(&data);
    return size;
}

uint32_t copyTypes(const uint32_t* list, uint32_t count, uint32_t*& types)
{
    types = nullptr;
    if (count == 0 || !fxduplicatememory(&types, count * sizeof(uint32_t), list))
        return 0;
    return count;
}

} // namespace

uint32_t fxgetselectiondata(FXApp* application, const FXWindow*, uint32_t type, uint8_t*& data)
{
    return askOwner(application, application->selectionOwner(), MSG_SELECTION_REQUEST, type, data);
}

void fxsetselectiondata(FXApp* application, const FXWindow*, uint32_t, uint8_t* data, uint32_t size)
{
    // Only parks the block; askOwner picks it up when the owner's handler returns.
    application->setTransferData(data, size);
}

uint32_t fxgetselectiontypes(FXApp* application, const FXWindow*, uint32_t*& types)
{
    types = nullptr;
    if (!application->selectionOwner())
        return 0;
    return copyTypes(application->selectionTypes(), application->selectionTypeCount(), types);
}

bool fxopenclipboard(HWND__* window)
{
    const DWORD start = GetTickCount();
    while (!OpenClipboard(window)) {
        // Unsigned subtraction stays right when the tick count wraps past 0. After 995 ms the wait
        // below is cut to 5 ms, so the patience is not overrun by a full 10.
        const DWORD waited = GetTickCount() - start;
        if (waited >= clipboardOpenPatience)
            return false;
        // The holder may be copying out data this thread's windows render,
        // and asks them for it meanwhile: its requests are answered while
        // this waits, or neither would go on.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(10, clipboardOpenPatience - waited),
            QS_SENDMESSAGE);
        MSG message;
        // Looking at the queue is what delivers the sent messages; PM_NOREMOVE leaves posted ones
        // for the normal message loop.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return true;
}

uint32_t fxgetclipboarddata(FXApp*, const FXWindow* window, uint32_t type, uint8_t*& data)
{
    data = nullptr;
    // The format is checked without opening, so a missing one costs no wait. Past this line the
    // clipboard is open and every path must reach CloseClipboard.
    if (!IsClipboardFormatAvailable(type) || !fxopenclipboard(nativeWindow(window)))
        return 0;
    uint32_t size = 0;
    // The handle stays the clipboard's: its bytes are copied before closing, and it is not freed
    // here.
    if (HANDLE block = GetClipboardData(type)) {
        if (const void* bytes = GlobalLock(block)) {
            // GlobalSize may report more than the provider asked for, so the copy can have extra
            // bytes at its end.
            const SIZE_T total = GlobalSize(block);
            if (total > 0 && total <= UINT32_MAX && fxduplicatememory(&data, total, bytes))
                size = uint32_t(total);
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return size;
}

void fxsetclipboarddata(FXApp*, const FXWindow*, uint32_t type, uint8_t* data, uint32_t size)
{
    if (data && size > 0) {
        // SetClipboardData wants movable memory, hence a copy instead of handing `data` over.
        if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
            void* bytes = GlobalLock(block);
            if (bytes) {
                std::memcpy(bytes, data, size);
                GlobalUnlock(block);
            }
            // The clipboard owns a block only once it took it.
            if (!bytes || !SetClipboardData(type, block))
                GlobalFree(block);
        }
    }
    // Reached on every path, failed ones included, since the setter owns the block.
    fxrelease(&data);
}

uint32_t fxgetclipboardtypes(FXApp*, const FXWindow* window, uint32_t*& types)
{
    types = nullptr;
    if (!fxopenclipboard(nativeWindow(window)))
        return 0;
    const int available = CountClipboardFormats();
    uint32_t count = 0;
    if (available > 0 && fxallocate(&types, size_t(available) * sizeof(uint32_t))) {
        // Enumeration starts at 0 and ends when 0 comes back; the count test keeps the writes
        // inside the array.
        for (UINT format = EnumClipboardFormats(0); format && count < uint32_t(available);
             format = EnumClipboardFormats(format))
            types[count++] = format;
    }
    CloseClipboard();
    if (count == 0)
        fxrelease(&types);
    return count;
}

uint32_t fxgetdnddata(FXApp* application, const FXWindow* window, uint32_t type, uint8_t*& data)
{
    data = nullptr;
    // A source in this program is asked directly; only without one does the request go to the peer
    // window and come back as a section handle.
    if (FXWindow* source = application->dragSource())
        return askOwner(application, source, MSG_DND_REQUEST, type, data);
    HWND peer = application->dragPeer();
    if (!peer || !window->handle())
        return 0;
    return fxreceivesharedata(fxrequestsharedata(peer, nativeWindow(window), type), data);
}

void fxsetdnddata(FXApp* application, const FXWindow*, uint32_t, uint8_t* data, uint32_t size)
{
    application->setTransferData(data, size);
}

uint32_t fxgetdndtypes(FXApp* application, const FXWindow*, uint32_t*& types)
{
    return copyTypes(application->dragTypes(), application->dragTypeCount(), types);
}
