// The text view's search by collation and the commands that find the
// selected text again, go to the line it names or to one asked for.
#include "widgets/FXText.h"

#include "widgets/FXInputDialog.h"
#include "widgets/FXReplaceDialog.h"
#include "widgets/text_search.h"
#include "widgets/text_view_pictures.h"
#include "windowing/FXApp.h"
#include "windowing/FXGIFIcon.h"
#include "windowing/data_transfer.h"
#include "windowing/placement.h"

#include <climits>
#include <vector>

// Each window of the text is read out of the buffer, which keeps its gap
// where the last edit left it.
search_text FXText::searchWindows(std::vector<char16_t>& window) const
{
    return [this, &window](int32_t begin, int32_t stop) {
        window.resize(static_cast<size_t>(stop - begin) + 1);
        m_buffer.extract(window.data(), begin, stop - begin);
        return window.data();
    };
}

int32_t FXText::findText(const FXWString& pattern, int32_t start, uint32_t flags, int32_t* end)
{
    icu::Collator* collator = app()->getCollator();
    if (!collator || pattern.isEmpty())
        return -1;
    std::vector<char16_t> window;
    int32_t matchEnd = -1;
    const int32_t found = fxfindtext(*collator, searchWindows(window), getLength(), pattern.getBuffer(),
        pattern.length(), start, flags, matchEnd);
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
    const int32_t p = findText(pattern, start, SEARCH_WRAP | (backward ? uint32_t(SEARCH_BACKWARD) : 0u), &end);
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

// Where a dialog's search starts: the cursor, or beside the selection it
// lies in, before it going backward.
int32_t FXText::dialogSearchStart(uint32_t mode) const
{
    if (!isPosSelected(m_cursorPos))
        return m_cursorPos;
    return (mode & SEARCH_BACKWARD) ? m_selStart - 1 : m_selEnd;
}

// Finds the dialog's text from the cursor, around the end: the match's
// start and end, or a beep and -1.
int32_t FXText::findFromDialog(const FXWString& text, uint32_t mode, int32_t& end)
{
    const int32_t p = findText(text, dialogSearchStart(mode), mode | SEARCH_WRAP, &end);
    if (p < 0)
        beep();
    return p;
}

int32_t FXText::onCmdSearchDialog(FXObject*, FXSelector, void*)
{
    FXGIFIcon icon(app(), searchPicture.data(), searchPicture.size(), picture_grey, 0, 1, 1);
    FXSearchDialog dialog(this, FXWString(u"Search"), &icon, 0);
    for (;;) {
        const int32_t code = dialog.execute(PLACE_NEAR_CURSOR);
        if (code != 1 && code != 2)
            break;
        if (code == 1)
            update();
        int32_t end = -1;
        const int32_t p = findFromDialog(dialog.getSearchText(), dialog.getSearchMode(), end);
        if (p >= 0) {
            setAnchorPos(p);
            extendSelection(end, SELECT_CHARS, true);
            setCursorPos(end, true);
            makePositionVisible(p);
            makePositionVisible(end);
        }
        if (code == 1)
            break;
    }
    return 1;
}

// Replace All goes once through the text from its start, searching on after
// each replacement. The replaced text is made in one piece and put in as one
// edit, from the first match to the end of the last; the cursor ends after
// the last replacement.
int32_t FXText::replaceAll(const FXWString& search, const FXWString& replacement, uint32_t mode)
{
    icu::Collator* collator = app()->getCollator();
    if (!collator || search.isEmpty())
        return 0;
    std::vector<char16_t> window;
    FXWString replaced;
    int32_t first = -1;
    int32_t last = 0;
    const int32_t count = fxfindall(*collator, searchWindows(window), getLength(), search.getBuffer(),
        search.length(), mode, [&](int32_t start, int32_t end) {
            if (first < 0)
                first = last = start;
            FXWString between;
            m_buffer.extract(between, last, start - last);
            replaced.append(between).append(replacement);
            last = end;
            return true;
        });
    if (count == 0)
        return 0;
    replaceText(first, last - first, replaced, true);
    setCursorPos(first + replaced.length(), true);
    return count;
}

int32_t FXText::onCmdReplaceDialog(FXObject*, FXSelector, void*)
{
    if (!isEditable()) {
        beep();
        return 1;
    }
    FXGIFIcon icon(app(), searchPicture.data(), searchPicture.size(), picture_grey, 0, 1, 1);
    FXReplaceDialog dialog(this, FXWString(u"Replace"), &icon, 0);
    for (;;) {
        const int32_t code = dialog.execute(PLACE_NEAR_CURSOR);
        if (code < 1 || code > 3)
            break;
        update();
        const FXWString search = dialog.getSearchText();
        const FXWString replacement = dialog.getReplaceText();
        if (code == 3) {
            if (replaceAll(search, replacement, dialog.getSearchMode()) > 0) {
                makePositionVisible(m_cursorPos);
                m_modified = true;
            } else {
                beep();
            }
            break;
        }
        int32_t end = -1;
        const int32_t p = findFromDialog(search, dialog.getSearchMode(), end);
        if (p >= 0) {
            replaceText(p, end - p, replacement, true);
            setCursorPos(p + replacement.length(), true);
            makePositionVisible(m_cursorPos);
            m_modified = true;
        }
        if (code == 1)
            break;
    }
    return 1;
}
