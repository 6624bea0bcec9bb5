/*
 * Builds the search and replace dialog, turns its buttons, keys and arrows into a result code, and
 * keeps earlier entries in the application's registry. Widgets send command ids to the dialog, and
 * the handlers change the search mode, step through the history or end the modal loop. Accepting,
 * replacing all and choosing a direction share one ending that stores the entry first, so the mode
 * must be final before it runs. One history index serves both text fields: 0 stands for the typed
 * text and n for stored entry n - 1. The search variant reuses all of this and hides the
 * replacement widgets.
 */
#include "widgets/FXReplaceDialog.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "widgets/FXArrowButton.h"
#include "widgets/FXButton.h"
#include "widgets/FXCheckButton.h"
#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXLabel.h"
#include "widgets/FXRadioButton.h"
#include "widgets/FXSeparator.h"
#include "widgets/FXTextField.h"
#include "widgets/FXVerticalFrame.h"
#include "windowing/FXApp.h"

#include <algorithm>
#include <array>

// The ranges rely on the order of the command ids: NEXT and PREV are neighbours, as is each up and
// down pair, and MODE is last so that MODE to MODE + 8 overlaps no other id. A command from either
// text field ends the dialog just as the accept button does.
FX_IMPLEMENT(FXReplaceDialog,
    FX_MAPFUNC(MSG_COMMAND, FXDialogBox::CMD_ACCEPT, onCmdAccept),
    FX_MAPFUNC(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_TEXT, onCmdAccept),
    FX_MAPFUNC(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_REPLACE_TEXT, onCmdAccept),
    FX_MAPFUNC(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_ALL, onCmdReplaceAll),
    FX_MAPFUNCS(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_NEXT, FXReplaceDialog::CMD_REPLACEDLG_PREV,
        onCmdDirection),
    FX_MAPFUNC(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_BACKWARD, onCmdBackward),
    FX_MAPFUNC(MSG_UPDATE, FXReplaceDialog::CMD_REPLACEDLG_BACKWARD, onUpdBackward),
    FX_MAPFUNCS(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_MODE, FXReplaceDialog::CMD_REPLACEDLG_MODE + 8,
        onCmdMode),
    FX_MAPFUNCS(MSG_UPDATE, FXReplaceDialog::CMD_REPLACEDLG_MODE, FXReplaceDialog::CMD_REPLACEDLG_MODE + 8,
        onUpdMode),
    FX_MAPFUNC(MSG_KEYPRESS, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_TEXT, onSearchKey),
    FX_MAPFUNC(MSG_KEYPRESS, FXReplaceDialog::CMD_REPLACEDLG_REPLACE_TEXT, onReplaceKey),
    FX_MAPFUNCS(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_UP, FXReplaceDialog::CMD_REPLACEDLG_SEARCH_DOWN,
        onCmdSearchHist),
    FX_MAPFUNCS(MSG_COMMAND, FXReplaceDialog::CMD_REPLACEDLG_REPLACE_UP,
        FXReplaceDialog::CMD_REPLACEDLG_REPLACE_DOWN, onCmdReplaceHist))

FX_IMPLEMENT(FXSearchDialog)

namespace {

// Added to whatever options the caller passes, so a caller cannot leave these bits out.
constexpr uint32_t decorations = 0x620000;
constexpr uint32_t button_row_options = 0x18401;
constexpr uint32_t accept_options = 0x4006804;
constexpr uint32_t replace_all_options = 0x6024;
constexpr uint32_t cancel_options = 0x6804;
constexpr uint32_t arrows_options = 0x804;
constexpr uint32_t left_arrow_options = 0x206800;
constexpr uint32_t right_arrow_options = 0x406800;
constexpr uint32_t separator_options = 0x8401;
constexpr uint32_t main_row_options = 0x421;
constexpr uint32_t icon_options = 0x100C00;
constexpr uint32_t column_options = 0x420;
constexpr uint32_t search_label_options = 0x108400;
constexpr uint32_t entry_frame_options = 0x5420;
constexpr uint32_t field_options = 0x8000C00;
constexpr uint32_t history_column_options = 0x804;
constexpr uint32_t up_arrow_options = 0x886900;
constexpr uint32_t down_arrow_options = 0x906900;
constexpr uint32_t options_row_options = 0x400;
constexpr uint32_t choice_options = 0x100008;
constexpr uint32_t control_b = 0x40062;
constexpr uint32_t control_f = 0x40066;
constexpr int32_t field_columns = 26;

// Each direction has two key codes, one of them from the keypad, and historyCommand treats both
// alike.
constexpr uint32_t key_up = 0x80FF52;
constexpr uint32_t key_down = 0x80FF54;
constexpr uint32_t key_keypad_up = 0x80FF97;
constexpr uint32_t key_keypad_down = 0x80FF99;

constexpr char16_t section[] = u"SearchReplace";

// The key of entry k (0 the newest) of one of the three lists: "S", "R", "M".
FXWString historyKey(char16_t list, int32_t k)
{
    // The letter grows with k, so entry 0 of the search list is "SA" and entry 19, the last, is
    // "ST". A larger history_size would run past Z after 26 entries.
    const char16_t key[] = { list, char16_t(u'A' + k), 0 };
    return FXWString(key);
}

// A mode as the settings hold it: only the direction and the match mode
// count, and the match mode 0xC, which no choice gives, counts as exact.
uint32_t storedMode(uint32_t mode)
{
    // For example 0xF5 becomes 0x5, ignore case and backward, while 0xD loses both match bits and
    // becomes 0x1, exact and backward.
    mode &= FXReplaceDialog::backward_bit | FXReplaceDialog::match_bits;
    if ((mode & FXReplaceDialog::match_bits) == FXReplaceDialog::match_bits)
        mode &= ~FXReplaceDialog::match_bits;
    return mode;
}

// A field and its two history arrows.
FXHorizontalFrame* entryFrame(FXWindow* column, FXObject* dialog, uint32_t fieldId, uint32_t upId, uint32_t downId,
    FXTextField*& field)
{
    auto* frame = new FXHorizontalFrame(column, entry_frame_options, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // The field goes back through the reference and the frame as the result, because the dialog
    // keeps both: the field for its text, the frame to hide the field and its arrows in one step.
    field = new FXTextField(frame, field_columns, dialog, fieldId, field_options, 0, 0, 0, 0, 4, 4, 4, 4);
    auto* arrows = new FXVerticalFrame(frame, history_column_options, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    auto* up = new FXArrowButton(arrows, dialog, upId, up_arrow_options, 0, 0, 16, 0, 1, 1, 1, 1);
    auto* down = new FXArrowButton(arrows, dialog, downId, down_arrow_options, 0, 0, 16, 0, 1, 1, 1, 1);
    up->setArrowSize(3);
    down->setArrowSize(3);
    return frame;
}

} // namespace

FXReplaceDialog::FXReplaceDialog(FXWindow* owner, const FXWString& caption, FXIcon* icon, uint32_t options,
    int32_t x, int32_t y, int32_t width, int32_t height)
    : FXDialogBox(owner, caption, options | decorations, x, y, width, height, 10, 10, 10, 10, 10, 10)
{
    // Only widgets that are used later or written to a stream are kept in members; the others are
    // reached through their parent or by their messages.
    auto* buttons = new FXHorizontalFrame(this, button_row_options, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    m_acceptButton = new FXButton(buttons, FXWString(u"&Replace"), nullptr, this, CMD_ACCEPT, accept_options, 0, 0,
        0, 0, 12, 12, 2, 2);
    m_replaceAllButton = new FXButton(buttons, FXWString(u"Replace &All"), nullptr, this, CMD_REPLACEDLG_ALL,
        replace_all_options, 0, 0, 0, 0, 6, 6, 2, 2);
    m_cancelButton = new FXButton(buttons, FXWString(u"&Cancel"), nullptr, this, CMD_CANCEL, cancel_options, 0, 0,
        0, 0, 12, 12, 2, 2);
    auto* directions = new FXHorizontalFrame(buttons, arrows_options, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    // The arrows do more than set the direction: each one also ends the dialog with code 2.
    auto* left = new FXArrowButton(directions, this, CMD_REPLACEDLG_PREV, left_arrow_options, 0, 0, 0, 0, 12, 12,
        2, 2);
    auto* right = new FXArrowButton(directions, this, CMD_REPLACEDLG_NEXT, right_arrow_options, 0, 0, 0, 0, 12, 12,
        2, 2);
    new FXHorizontalSeparator(this, separator_options, 0, 0, 0, 0, 1, 1, 0, 0);
    auto* row = new FXHorizontalFrame(this, main_row_options, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10);
    new FXLabel(row, FXWString(), icon, icon_options, 0, 0, 0, 0, 2, 2, 2, 2);
    auto* column = new FXVerticalFrame(row, column_options, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    m_searchLabel = new FXLabel(column, FXWString(u"&Search for:"), nullptr, search_label_options, 0, 0, 0, 0, 2, 2,
        2, 2);
    m_searchFrame = entryFrame(column, this, CMD_REPLACEDLG_SEARCH_TEXT, CMD_REPLACEDLG_SEARCH_UP,
        CMD_REPLACEDLG_SEARCH_DOWN, m_searchField);
    m_replaceLabel = new FXLabel(column, FXWString(u"Replace &with:"), nullptr, 0, 0, 0, 0, 0, 2, 2, 2, 2);
    m_replaceFrame = entryFrame(column, this, CMD_REPLACEDLG_REPLACE_TEXT, CMD_REPLACEDLG_REPLACE_UP,
        CMD_REPLACEDLG_REPLACE_DOWN, m_replaceField);
    auto* choices = new FXHorizontalFrame(column, options_row_options, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
    // The id of each choice is MODE plus its match mode, which lets onCmdMode and onUpdMode work
    // the mode out by subtraction instead of a table. A new choice needs an offset within
    // match_bits and within the mapped range.
    new FXRadioButton(choices, FXWString(u"Ex&act"), this, CMD_REPLACEDLG_MODE, choice_options, 0, 0, 0, 0, 2, 2, 2,
        2);
    new FXRadioButton(choices, FXWString(u"&Ignore Case"), this, CMD_REPLACEDLG_MODE + 4, choice_options, 0, 0, 0, 0,
        2, 2, 2, 2);
    new FXRadioButton(choices, FXWString(u"E&xpression"), this, CMD_REPLACEDLG_MODE + 8, choice_options, 0, 0, 0, 0,
        2, 2, 2, 2);
    new FXCheckButton(choices, FXWString(u"&Backward"), this, CMD_REPLACEDLG_BACKWARD, choice_options, 0, 0, 0, 0, 2,
        2, 2, 2);
    // The hot keys go on the arrow buttons, so a key press takes the same path as a click and also
    // ends the dialog.
    left->addHotKey(control_b);
    right->addHotKey(control_f);
    m_searchField->setFocus();
}

int32_t FXReplaceDialog::execute(uint32_t placement)
{
    // The window is created before it is given the focus and before the base class runs the modal
    // loop.
    create();
    m_searchField->setFocus();
    // A dialog may be run again after browsing its history; starting at 0 makes the first step
    // back show the newest entry. The texts and the mode stay as they were.
    m_historyIndex = 0;
    return FXDialogBox::execute(placement);
}

FXWString FXReplaceDialog::getSearchText() const
{
    return m_searchField->text();
}

void FXReplaceDialog::setSearchText(const FXWString& text)
{
    m_searchField->setText(text);
}

FXWString FXReplaceDialog::getReplaceText() const
{
    return m_replaceField->text();
}

void FXReplaceDialog::setReplaceText(const FXWString& text)
{
    m_replaceField->setText(text);
}

void FXReplaceDialog::appendHistory(const FXWString& search, const FXWString& replace, uint32_t mode)
{
    // An entry is known by its search text, and stepHistory takes a missing one as the end of the
    // list. An empty replacement is kept, since replacing with nothing is a valid request.
    if (search.isEmpty())
        return;
    FXRegistry& settings = app()->registry();
    const char16_t* newest = settings.readStringEntry(section, historyKey(u'S', 0), nullptr);
    // Only the newest entry is compared. Searching for "a", "b" and "a" again therefore stores
    // three entries, while "a" twice in a row stores one, with the latest replacement and mode.
    if (!newest || search != FXWString(newest)) {
        // The shift runs from the oldest entry down, so each one is copied before it is
        // overwritten: 18 goes to 19, then 17 to 18, and at last 0 to 1. The former entry 19 is
        // lost. Going upwards would copy entry 0 into every place.
        for (int32_t k = history_size - 1; k >= 1; --k) {
            for (char16_t list : { u'S', u'R', u'M' }) {
                // The mode is moved as text like the other two lists, although it is written and
                // read as a number elsewhere. A value that does not exist is skipped.
                if (const char16_t* older = settings.readStringEntry(section, historyKey(list, k - 1), nullptr))
                    settings.writeStringEntry(section, historyKey(list, k), FXWString(older));
            }
        }
    }
    // Entry 0 is written in both cases, as a new entry after a shift or as an update of the same
    // search.
    settings.writeStringEntry(section, historyKey(u'S', 0), search);
    settings.writeStringEntry(section, historyKey(u'R', 0), replace);
    settings.writeUnsignedEntry(section, historyKey(u'M', 0), mode);
}

bool FXReplaceDialog::stepHistory(bool older)
{
    if (older) {
        // The index shown is one ahead of the entry, so the current index is also the number of
        // the next older entry. At index 3, entry 2 is on display and "SD" is looked up for entry
        // 3. The size is tested first, which stops the index at 20, where entry 19 is shown.
        if (m_historyIndex < history_size
            && app()->registry().readStringEntry(section, historyKey(u'S', m_historyIndex), nullptr)) {
            ++m_historyIndex;
            return true;
        }
        return false;
    }
    if (m_historyIndex > 0) {
        --m_historyIndex;
        return true;
    }
    return false;
}

// At index 0 the fields are emptied, as the typed text is not kept.
void FXReplaceDialog::showHistoryEntry(bool replaceOnly)
{
    FXRegistry& settings = app()->registry();
    // Index 0 has no stored entry, and going on would give k = -1 and a key outside the lists.
    if (m_historyIndex == 0) {
        m_replaceField->setText(FXWString());
        if (!replaceOnly) {
            m_searchField->setText(FXWString());
            m_searchMode = 0;
        }
        return;
    }
    // With replaceOnly the search text and the mode stay, so an old replacement can be combined
    // with a new search.
    const int32_t k = m_historyIndex - 1;
    m_replaceField->setText(FXWString(settings.readStringEntry(section, historyKey(u'R', k), u"")));
    if (replaceOnly)
        return;
    m_searchField->setText(FXWString(settings.readStringEntry(section, historyKey(u'S', k), u"")));
    // The settings can hold any number, so the mode is reduced before the choices and the caller
    // see it.
    m_searchMode = storedMode(settings.readUnsignedEntry(section, historyKey(u'M', k), 0));
}

void FXReplaceDialog::endWith(int32_t code, bool hidden)
{
    // The entry is stored before the loop ends, so it is in the history by the time execute
    // returns to its caller. Cancel does not come through here, and what was typed is then not
    // remembered.
    appendHistory(getSearchText(), getReplaceText(), m_searchMode);
    app()->endModalLoop(this, code);
    // A direction arrow leaves the dialog on screen, while accept and Replace All hide it.
    if (hidden)
        hide();
}

int32_t FXReplaceDialog::onCmdAccept(FXObject*, FXSelector, void*)
{
    endWith(1, true);
    return 1;
}

int32_t FXReplaceDialog::onCmdReplaceAll(FXObject*, FXSelector, void*)
{
    // The code tells the caller which button was used, since the texts and the mode alone do not
    // show it.
    endWith(3, true);
    return 1;
}

int32_t FXReplaceDialog::onCmdDirection(FXObject*, FXSelector selector, void*)
{
    // The direction is set before endWith, which writes the mode into the history. Only the two
    // arrow ids are mapped here, so anything but PREV is NEXT.
    if (fxselectorid(selector) == CMD_REPLACEDLG_PREV)
        m_searchMode |= backward_bit;
    else
        m_searchMode &= ~backward_bit;
    endWith(2, false);
    return 1;
}

int32_t FXReplaceDialog::onCmdBackward(FXObject*, FXSelector, void*)
{
    // The bit is flipped without asking the check button for its state; onUpdBackward then brings
    // the button in line with the bit.
    m_searchMode ^= backward_bit;
    return 1;
}

int32_t FXReplaceDialog::onUpdBackward(FXObject* sender, FXSelector, void*)
{
    // The mode is the one source of the state. A direction arrow, a history step or setSearchMode
    // can change it without touching the button, and the next update shows the result.
    const uint32_t answer = (m_searchMode & backward_bit) ? CMD_CHECK : CMD_UNCHECK;
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, answer), nullptr);
    return 1;
}

int32_t FXReplaceDialog::onCmdMode(FXObject*, FXSelector selector, void*)
{
    // For the ignore case choice the id is MODE + 4, giving 4. The mask also drops stray low bits
    // from ids between the three choices, and the direction bit is kept in the next line.
    const uint32_t mode = (fxselectorid(selector) - CMD_REPLACEDLG_MODE) & match_bits;
    m_searchMode = (m_searchMode & ~match_bits) | mode;
    return 1;
}

int32_t FXReplaceDialog::onUpdMode(FXObject* sender, FXSelector selector, void*)
{
    // At most one of the three ids can match the mode, so checking that one and unchecking the
    // rest keeps the choices exclusive. With both match bits set none of them matches.
    const bool chosen = fxselectorid(selector) == CMD_REPLACEDLG_MODE + (m_searchMode & match_bits);
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, chosen ? CMD_CHECK : CMD_UNCHECK), nullptr);
    return 1;
}

namespace {

// Up and Down in a field step its history; other keys are the field's.
uint32_t historyCommand(const void* data, uint32_t older, uint32_t newer)
{
    const uint32_t code = static_cast<const FXEventRecord*>(data)->code;
    if (code == key_up || code == key_keypad_up)
        return older;
    if (code == key_down || code == key_keypad_down)
        return newer;
    // Zero can mean "not a history key" because the dialog's command ids start at 56.
    return 0;
}

} // namespace

int32_t FXReplaceDialog::onSearchKey(FXObject*, FXSelector, void* data)
{
    const uint32_t id = historyCommand(data, CMD_REPLACEDLG_SEARCH_UP, CMD_REPLACEDLG_SEARCH_DOWN);
    // The key is sent on as the arrow's own command, so both ways share one handler. The comma
    // drops that handler's answer and reports the key as used; 0 leaves any other key to the text
    // field.
    return id ? handleMessage(this, fxmakeselector(MSG_COMMAND, id), nullptr), 1 : 0;
}

int32_t FXReplaceDialog::onReplaceKey(FXObject*, FXSelector, void* data)
{
    const uint32_t id = historyCommand(data, CMD_REPLACEDLG_REPLACE_UP, CMD_REPLACEDLG_REPLACE_DOWN);
    return id ? handleMessage(this, fxmakeselector(MSG_COMMAND, id), nullptr), 1 : 0;
}

int32_t FXReplaceDialog::onCmdSearchHist(FXObject*, FXSelector selector, void*)
{
    // Up means older. The entry is shown even if the index could not move, which puts the stored
    // texts back over anything edited since.
    stepHistory(fxselectorid(selector) == CMD_REPLACEDLG_SEARCH_UP);
    showHistoryEntry(false);
    return 1;
}

int32_t FXReplaceDialog::onCmdReplaceHist(FXObject*, FXSelector selector, void*)
{
    // The index is shared with the search field, so stepping here also changes where the next
    // search step starts.
    stepHistory(fxselectorid(selector) == CMD_REPLACEDLG_REPLACE_UP);
    showHistoryEntry(true);
    return 1;
}

std::array<const FXObject*, 9> FXReplaceDialog::savedWidgets() const
{
    // This order is the stream format: load reads the same nine references one by one, and a
    // change here has to be made there too.
    return { m_searchLabel, m_searchField, m_searchFrame, m_replaceLabel, m_replaceField, m_replaceFrame,
        m_acceptButton, m_cancelButton, m_replaceAllButton };
}

void FXReplaceDialog::save(FXStream& stream) const
{
    FXDialogBox::save(stream);
    for (const FXObject* widget : savedWidgets())
        stream.saveObject(widget);
    stream << m_searchMode;
}

void FXReplaceDialog::load(FXStream& stream)
{
    FXDialogBox::load(stream);
    stream.loadObject(m_searchLabel);
    stream.loadObject(m_searchField);
    stream.loadObject(m_searchFrame);
    stream.loadObject(m_replaceLabel);
    stream.loadObject(m_replaceField);
    stream.loadObject(m_replaceFrame);
    stream.loadObject(m_acceptButton);
    stream.loadObject(m_cancelButton);
    stream.loadObject(m_replaceAllButton);
    stream >> m_searchMode;
    // After a failed read the members may not hold what was saved, so the error is left as it is
    // and not replaced by the one below.
    if (stream.status() != STREAM_OK)
        return;
    const std::array<const FXObject*, 9> widgets = savedWidgets();
    // The other methods use these pointers without a test, so one missing widget makes the whole
    // load fail. The history index is not in the stream.
    if (std::find(widgets.begin(), widgets.end(), nullptr) != widgets.end())
        stream.setStatus(STREAM_BAD_OBJECT);
}

FXSearchDialog::FXSearchDialog(FXWindow* owner, const FXWString& caption, FXIcon* icon, uint32_t options,
    int32_t x, int32_t y, int32_t width, int32_t height)
    : FXReplaceDialog(owner, caption, icon, options, x, y, width, height)
{
    // The base constructor has already built all the widgets, so this only renames one and hides
    // others.
    acceptButton()->setText(FXWString(u"&Search"));
    hideReplacement();
}

void FXSearchDialog::load(FXStream& stream)
{
    FXReplaceDialog::load(stream);
    // After a failed load the widget pointers may be null, and hiding through them would not be
    // possible.
    if (stream.status() == STREAM_OK)
        hideReplacement();
}

void FXSearchDialog::hideReplacement()
{
    replaceAllButton()->hide();
    replaceLabel()->hide();
    // The frame holds the replacement field and its two arrows, so they vanish with it. The field
    // still exists, and its text still goes into the history.
    replaceFrame()->hide();
}
