// FXWindow's side of the data transfer: each operation hands its origin to
// the transfer functions of windowing/data_transfer.h.
#include "windowing/FXWindow.h"

#include "foundation/FXWString.h"
#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "windowing/FXApp.h"
#include "windowing/data_transfer.h"

#include <algorithm>
#include <climits>

// Moves data for selection, clipboard and drag-and-drop, with an origin code choosing which
// transfer function does the work. Raw bytes pass through the get and set pair, and the string
// versions wrap that pair, converting between text and low-byte-first 16-bit units. Blocks change
// hands on the way: a fetched block is the caller's to release, while a block given to the setter
// is no longer the caller's. Type queries share one helper that picks the source by origin.
bool FXWindow::getDNDData(uint32_t origin, uint32_t type, uint8_t*& data, uint32_t& size) const
{
    if (!handle())
        fxreporterror(u"%s::getDNDData: window has not yet been created.\n", className());
    data = nullptr;
    switch (origin) {
    case selectionOrigin:
        size = fxgetselectiondata(app(), this, type, data);
        break;
    case clipboardOrigin:
        size = fxgetclipboarddata(app(), this, type, data);
        break;
    case dragOrigin:
        size = fxgetdnddata(app(), this, type, data);
        break;
    default:
        size = 0;
        break;
    }
    return data != nullptr;
}

bool FXWindow::getDNDDataString(uint32_t origin, uint32_t type, FXWString& string) const
{
    uint8_t* data = nullptr;
    uint32_t size = 0;
    // On this return the caller's string still holds its old text.
    if (!getDNDData(origin, type, data, size))
        return false;
    // The units are copied out byte-wise: the block need not be aligned for
    // them, and an odd last byte is no unit.
    const int32_t units = int32_t(std::min<uint32_t>(size / 2, INT32_MAX));
    // Emptied before the buffer is requested, so a null buffer does not leave the old text behind
    // a true result.
    string.remove();
    if (char16_t* out = string.getBuffer(units)) {
        int32_t n = 0;
        for (; n < units; ++n) {
            // Low byte first: AC 20 gives 0x20AC.
            const char16_t unit = char16_t(data[2 * n] | data[2 * n + 1] << 8);
            // A terminator ends the text early: a 6-byte block holding "AB" and a zero unit has
            // units = 3 but stops with n = 2.
            if (unit == 0)
                break;
            out[n] = unit;
        }
        string.releaseBuffer(n);
    }
    fxrelease(&data);
    return true;
}

bool FXWindow::setDNDData(uint32_t origin, uint32_t type, uint8_t* data, uint32_t size) const
{
    if (!handle())
        fxreporterror(u"%s::setDNDData: window has not yet been created.\n", className());
    switch (origin) {
    case selectionOrigin:
        fxsetselectiondata(app(), this, type, data, size);
        break;
    case clipboardOrigin:
        fxsetclipboarddata(app(), this, type, data, size);
        break;
    case dragOrigin:
        fxsetdnddata(app(), this, type, data, size);
        break;
    default:
        // No transfer function receives the block here, and callers such as setDNDDataString do
        // not release it themselves.
        fxrelease(&data);
        break;
    }
    return true;
}

bool FXWindow::setDNDDataString(uint32_t origin, uint32_t type, const FXWString& string) const
{
    const uint32_t units = uint32_t(string.length());
    // Two bytes a unit plus a zero unit: "AB" takes 6 bytes, an empty string 2.
    const uint32_t size = 2 * units + 2;
    uint8_t* data = nullptr;
    if (!fxallocate(&data, size))
        return false;
    for (uint32_t i = 0; i < units; ++i) {
        const char16_t unit = string.charAt(int32_t(i));
        data[2 * i] = uint8_t(unit);
        data[2 * i + 1] = uint8_t(unit >> 8);
    }
    data[size - 2] = 0;
    data[size - 1] = 0;
    return setDNDData(origin, type, data, size);
}

namespace {

// An unknown origin yields null and 0, which offeredDNDType searches as an empty range.
uint32_t offeredTypes(FXApp* application, const FXWindow* window, uint32_t origin, uint32_t*& types)
{
    types = nullptr;
    switch (origin) {
    case selectionOrigin:
        return fxgetselectiontypes(application, window, types);
    case clipboardOrigin:
        return fxgetclipboardtypes(application, window, types);
    case dragOrigin:
        return fxgetdndtypes(application, window, types);
    }
    return 0;
}

} // namespace

bool FXWindow::inquireDNDTypes(uint32_t origin, uint32_t*& types, uint32_t& count) const
{
    if (!handle())
        fxreporterror(u"%s::inquireDNDTypes: window has not yet been created.\n", className());
    count = offeredTypes(app(), this, origin, types);
    return types != nullptr;
}

bool FXWindow::offeredDNDType(uint32_t origin, uint32_t type) const
{
    if (!handle())
        fxreporterror(u"%s::offeredDNDType: window has not yet been created.\n", className());
    uint32_t* types = nullptr;
    const uint32_t count = offeredTypes(app(), this, origin, types);
    const bool offered = std::find(types, types + count, type) != types + count;
    // The list belongs to this call, and is released only once the search has finished reading it.
    fxrelease(&types);
    return offered;
}
