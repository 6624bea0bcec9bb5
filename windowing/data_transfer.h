#pragma once

#include <cstddef>
#include <cstdint>

class FXApp;
class FXWindow;

// What <windows.h> declares this as.
struct HWND__;

// Data offered by one window to another, of this program or of another
// toolkit program, in three ways called origins. Data is an untyped block of
// bytes under a type, a clipboard format number; text travels as UTF-16
// units under textTransferType in every origin.
//
// The getters hand the caller a new block (released with fxrelease) and
// answer its byte count; no data is a null block and 0. The setters take the
// block over, whatever happens to it. The type lists are new copies too.
enum transfer_origin : uint32_t {
    selectionOrigin = 0,
    clipboardOrigin = 1,
    dragOrigin = 2,
};

// The clipboard's format of UTF-16 text.
constexpr uint32_t textTransferType = 13;

// The selection: its owner is asked with MSG_SELECTION_REQUEST and answers
// through fxsetselectiondata from its handler.
uint32_t fxgetselectiondata(FXApp* application, const FXWindow* window, uint32_t type, uint8_t*& data);
void fxsetselectiondata(FXApp* application, const FXWindow* window, uint32_t type, uint8_t* data,
    uint32_t size);
uint32_t fxgetselectiontypes(FXApp* application, const FXWindow* window, uint32_t*& types);

// Opens the system clipboard for the window. Every program on the screen
// shares it, and another may hold it open for a moment, as a clipboard
// manager does while it copies out what a program just placed there or hands
// it to a third: an open that finds it held is tried again, for
// clipboardOpenPatience milliseconds at most. Answers whether it opened.
constexpr uint32_t clipboardOpenPatience = 1000;
bool fxopenclipboard(HWND__* window);

// The system clipboard, opened for the window. fxsetclipboarddata places the
// data while the clipboard is open for a render request.
uint32_t fxgetclipboarddata(FXApp* application, const FXWindow* window, uint32_t type, uint8_t*& data);
void fxsetclipboarddata(FXApp* application, const FXWindow* window, uint32_t type, uint8_t* data,
    uint32_t size);
uint32_t fxgetclipboardtypes(FXApp* application, const FXWindow* window, uint32_t*& types);

// Drag and drop: a drag source of this program is asked with MSG_DND_REQUEST
// like the selection's owner; the source of another program is asked through
// the drag peer with fxrequestsharedata.
uint32_t fxgetdnddata(FXApp* application, const FXWindow* window, uint32_t type, uint8_t*& data);
void fxsetdnddata(FXApp* application, const FXWindow* window, uint32_t type, uint8_t* data, uint32_t size);
uint32_t fxgetdndtypes(FXApp* application, const FXWindow* window, uint32_t*& types);

// Copies the bytes into a new section that the peer window's process may
// read: the handle valid there, or null for no data (none given, or the
// section, its view or the peer's process could not be had).
void* fxsharedata(HWND__* peer, const uint8_t* data, uint32_t size);
// The bytes of a section a peer shared with this process: a new block and its
// count. The handle is closed once read; one that does not map is left alone.
uint32_t fxreceivesharedata(void* section, uint8_t*& data);
// Asks the peer for the data of the type on behalf of the requesting window
// and waits for the peer's reply, about ten seconds at most: the section's
// handle, or null. The request and its reply are private messages of
// drag_protocol.h.
void* fxrequestsharedata(HWND__* peer, HWND__* requester, uint32_t type);

// A view of a whole section, unmapped when it goes; without bytes when the
// section would not map. Its size is the mapped region's, as the system
// reports it, which bounds every read and write of the view.
class section_view {
public:
    section_view(void* section, bool writable);
    ~section_view();
    section_view(const section_view&) = delete;
    section_view& operator=(const section_view&) = delete;

    uint8_t* bytes() const { return m_bytes; }
    size_t size() const { return m_size; }

private:
    uint8_t* m_bytes { nullptr };
    size_t m_size { 0 };
};
