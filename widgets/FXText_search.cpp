// The text view's search by collation and the commands that find the
// selected text again, go to the line it names or to one asked for.
#include "widgets/FXText.h"

#include "widgets/FXInputDialog.h"
#include "widgets/text_search.h"
#include "widgets/text_view_pictures.h"
#include "windowing/FXApp.h"
#include "windowing/FXGIFIcon.h"
#include "windowing/data_transfer.h"

#include <climits>

int32_t FXText::findText(const FXWString& pattern, int32_t start, uint32_t flags, int32_t* end)
{
    icu::Collator* collator = app()->getCollator();
    if (!collator || pattern.isEmpty())
        return -1;
    // The collator reads the text in one piece.
    const char16_t* text = m_buffer.contiguous();
    int32_t matchEnd = -1;
    const int32_t found = fxfindtext(*collator, text, getLength(), pattern.getBuffer(), pattern.length(), start,
        flags, matchEnd);
    if (found >= 0 && end)
        *end = matchEnd;
    return found;
}

// Forward from after the selection or the cursor, backward from before
// them, around the end of the text either way; the match found is selected
// as the units it covers.
int32_t FXText::onCmdSearch(FXObject*, FXSelector selector, void*)
{
    FXWString pattern;
    if (!getDNDDataString(selectionOrigin, textTransferType, pattern) || pattern.isEmpty()) {
        beep();
        return 1;
    }
    const bool backward = fxselectorid(selector) == CMD_TEXT_SEARCH_BACKWARD_SEL;
    const bool inside = isPosSelected(m_cursorPos);
    int32_t start = m_cursorPos;
    if (inside)
        start = backward ? m_selStart - 1 : m_selEnd;
    int32_t end = -1;
    const int32_t p = findText(pattern, start, SEARCH_WRAP | (backward ? SEARCH_BACKWARD : 0), &end);
    if (p < 0 || (ownsSelection() && m_selStart <= p && p < m_selEnd)) {
        beep();
        return 1;
    }
    setAnchorPos(p);
    extendSelection(end, SELECT_CHARS, true);
    setCursorPos(end);
    makePositionVisible(p);
    makePositionVisible(end);
    return 1;
}

int32_t FXText::onCmdGotoSelected(FXObject*, FXSelector, void*)
{
    FXWString number;
    if (!getDNDDataString(selectionOrigin, textTransferType, number) || number.isEmpty()) {
        beep();
        return 1;
    }
    setCursorRow(number.toInteger() - 1, true);
    makePositionVisible(m_cursorPos);
    return 1;
}

namespace {

// Where the dialogs' pictures are transparent.
constexpr FXColor picture_grey = 0xFFC0C0C0;

} // namespace

int32_t FXText::onCmdGotoLine(FXObject*, FXSelector, void*)
{
    FXGIFIcon icon(app(), gotoLinePicture.data(), gotoLinePicture.size(), picture_grey, 0, 1, 1);
    int32_t row = m_cursorRow + 1;
    if (FXInputDialog::getInteger(row, this, FXWString(u"Goto Line"), FXWString(u"&Goto line number:"), &icon, 1,
            INT32_MAX)) {
        update();
        setCursorRow(row - 1, true);
        makePositionVisible(m_cursorPos);
    }
    return 1;
}
