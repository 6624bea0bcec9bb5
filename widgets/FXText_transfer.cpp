// The text view's data transfer: the primary selection, the clipboard, and
// drag and drop as the dragging side and as the dropping side. Text always
// travels as UTF-16 units: under textTransferType for the selection and the
// clipboard, under the "text/plain" drag type for a drag.
#include "widgets/FXText.h"

#include "foundation/FXEventRecord.h"
#include "foundation/fxkeys.h"
#include "foundation/fxmemory.h"
#include "windowing/FXApp.h"
#include "windowing/data_transfer.h"

namespace {

constexpr uint8_t copy_action = 2;
constexpr uint8_t move_action = 3;

// In one pass over the units: a pasted text may hold many lines.
void removeCarriageReturns(FXWString& text)
{
    const int32_t n = text.length();
    char16_t* units = text.getBuffer(n);
    if (!units)
        return;
    int32_t kept = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (units[i] != u'\r')
            units[kept++] = units[i];
    }
    text.releaseBuffer(kept);
}

} // namespace

// ---------------------------------------------------------------------------
// The selection and the clipboard

int32_t FXText::onSelectionLost(FXObject* sender, FXSelector selector, void* data)
{
    onForwardAlways(sender, selector, data);
    updateRange(m_selStart, m_selEnd);
    return 1;
}

int32_t FXText::onSelectionRequest(FXObject* sender, FXSelector selector, void* data)
{
    if (onForward(sender, selector, data))
        return 1;
    if (static_cast<const FXEventRecord*>(data)->target != textTransferType)
        return 0;
    setDNDDataString(selectionOrigin, textTransferType, selectedText());
    return 1;
}

int32_t FXText::onClipboardLost(FXObject* sender, FXSelector selector, void* data)
{
    onForwardAlways(sender, selector, data);
    m_clipped.remove();
    return 1;
}

int32_t FXText::onClipboardRequest(FXObject* sender, FXSelector selector, void* data)
{
    if (onForward(sender, selector, data))
        return 1;
    if (static_cast<const FXEventRecord*>(data)->target != textTransferType)
        return 0;
    FXWString text = m_clipped;
    removeCarriageReturns(text);
    setDNDDataString(clipboardOrigin, textTransferType, text);
    return 1;
}

int32_t FXText::onCmdCut(FXObject*, FXSelector, void*)
{
    if (!ownsSelection())
        return 1;
    if (!isEditable()) {
        beep();
        return 1;
    }
    if (acquireClipboard(&textTransferType, 1)) {
        m_clipped = selectedText();
        command(CMD_TEXT_DELETE_SEL);
    }
    return 1;
}

int32_t FXText::onCmdCopy(FXObject*, FXSelector, void*)
{
    if (ownsSelection() && acquireClipboard(&textTransferType, 1))
        m_clipped = selectedText();
    return 1;
}

// The clipboard is read first: without text the selection stays.
int32_t FXText::onCmdPaste(FXObject*, FXSelector, void*)
{
    if (!isEditable()) {
        beep();
        return 1;
    }
    FXWString text;
    if (!getDNDDataString(clipboardOrigin, textTransferType, text))
        return 1;
    removeCarriageReturns(text);
    if (text.isEmpty())
        return 1;
    if (ownsSelection())
        command(CMD_TEXT_DELETE_SEL);
    command(CMD_TEXT_INSERT_STRING, const_cast<char16_t*>(text.getTerminatedBuffer()));
    return 1;
}

// ---------------------------------------------------------------------------
// Dragging the selection out

int32_t FXText::onBeginDrag(FXObject* sender, FXSelector selector, void* data)
{
    if (onForward(sender, selector, data))
        return 1;
    if (!beginDrag(&s_textType, 1))
        return 0;
    m_dragAction = 0;
    setDragCursor(app()->stockCursor(FXApp::dndStopCursor));
    return 1;
}

// A move deletes at the source: asked with Shift, or by default inside the
// view itself (Control copies there).
int32_t FXText::onDragged(FXObject* sender, FXSelector selector, void* data)
{
    if (onForward(sender, selector, data))
        return 1;
    const auto* event = static_cast<const FXEventRecord*>(data);
    const bool moves = (event->state & STATE_SHIFT) || (isDropTarget() && !(event->state & STATE_CONTROL));
    m_dragAction = isEditable() && moves ? move_action : copy_action;
    handleDrag(event->rootX, event->rootY, m_dragAction);
    const uint8_t accepted = acceptedDropAction();
    FXApp::stock_cursor shown = FXApp::dndCopyCursor;
    if (accepted == 0)
        shown = FXApp::dndStopCursor;
    else if (accepted == move_action)
        shown = FXApp::dndMoveCursor;
    setDragCursor(app()->stockCursor(shown));
    return 1;
}

int32_t FXText::onEndDrag(FXObject* sender, FXSelector selector, void* data)
{
    if (onForward(sender, selector, data))
        return 1;
    endDrag(true);
    m_dragAction = 0;
    setDragCursor(app()->stockCursor(FXApp::textCursor));
    return 1;
}

// Only this view's own drag is answered, and "DELETE" only while it offers
// a move: a request at any other time, from this program or another, gets
// nothing and deletes nothing.
int32_t FXText::onDNDRequest(FXObject* sender, FXSelector selector, void* data)
{
    if (onForward(sender, selector, data))
        return 1;
    if (m_mouseMode != MOUSE_DRAG || !isDragging())
        return 0;
    const uint32_t type = static_cast<const FXEventRecord*>(data)->target;
    if (type == s_textType) {
        setDNDDataString(dragOrigin, s_textType, selectedText());
        return 1;
    }
    if (type == s_deleteType && m_dragAction == move_action) {
        if (isEditable())
            command(CMD_TEXT_DELETE_SEL);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Taking drops

int32_t FXText::onDNDMotion(FXObject* sender, FXSelector selector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (startAutoScroll(event->windowX, event->windowY, true))
        return 1;
    if (onForward(sender, selector, data))
        return 1;
    acceptDrop(0);
    if (!offeredDNDType(dragOrigin, s_textType))
        return 1;
    const uint8_t action = dropAction();
    if (isEditable() && (action == copy_action || action == move_action)) {
        const int32_t p = getPosAt(event->windowX, event->windowY);
        moveCursor(p);
        if (!isPosSelected(p))
            acceptDrop(1);
    }
    return 1;
}

int32_t FXText::onDNDLeave(FXObject* sender, FXSelector selector, void* data)
{
    stopAutoScroll();
    onForward(sender, selector, data);
    return 1;
}

int32_t FXText::onDNDDrop(FXObject* sender, FXSelector selector, void* data)
{
    stopAutoScroll();
    if (onForward(sender, selector, data))
        return 1;
    if (!isEditable())
        return 0;
    FXWString text;
    if (!getDNDDataString(dragOrigin, s_textType, text))
        return 1;
    if (dropAction() == move_action) {
        uint8_t* ignored = nullptr;
        uint32_t size = 0;
        getDNDData(dragOrigin, s_deleteType, ignored, size);
        fxrelease(&ignored);
    }
    command(CMD_TEXT_INSERT_STRING, const_cast<char16_t*>(text.getTerminatedBuffer()));
    return 1;
}
