/*
 * Draws a menu caption, an icon with a label beside it, and keeps the label's hot key bound. The
 * constructor and the string-value command both go through setText, which splits the text, rebinds
 * the key and records which letter to underline; onPaint then draws from what it stored. The
 * preferred sizes and the painting use the same font, icon room and text start, so a change to one
 * of these measures must suit both. The icon and font pointers can hold a not-set marker, so
 * optional use goes through shownIcon or isSet.
 */
#include "widgets/FXMenuCaption.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "widgets/FXButton.h"
#include "widgets/hot_key_text.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"

#include <algorithm>

FX_IMPLEMENT(FXMenuCaption,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_UPDATE, 0, onUpdate),
    FX_MAPFUNC(MSG_UPDATE, CMD_QUERY_HELP, onQueryHelp),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETSTRINGVALUE, onCmdSetStringValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETSTRINGVALUE, onCmdGetStringValue))

namespace {

// Where a caption's text starts when no icon pushes it further.
constexpr int32_t text_start = 22;
// The room an icon takes: itself and 5 pixels.
constexpr int32_t icon_room = 5;

// A pointer can be empty in two ways, null or the not-set marker, and the marker must not be
// dereferenced either.
bool isSet(const void* pointer)
{
    return pointer && pointer != fxnotset<void>();
}

} // namespace

FXMenuCaption::FXMenuCaption()
    : m_icon(fxnotset<FXIcon>())
    , m_font(fxnotset<FXFont>())
{
    addFlags(FLAG_SHOWN);
}

// With "&Open\tCtrl+O\tOpens a file" the help is field 2, "Opens a file", and the label becomes
// "Open". The help is taken here only: a later setText changes the label and the hot key but
// leaves the help as it was.
FXMenuCaption::FXMenuCaption(FXWindow* parent, const FXWString& text, FXIcon* icon, uint32_t options)
    : FXWindow(parent, options, 0, 0, 0, 0)
    , m_help(text.field(2, u'\t'))
    , m_icon(icon)
    , m_font(parent->app()->normalFont())
    , m_textColor(parent->app()->foreColor())
    , m_selBackColor(parent->app()->selbackColor())
    , m_selTextColor(parent->app()->selforeColor())
    , m_hiliteColor(parent->app()->hiliteColor())
    , m_shadowColor(parent->app()->shadowColor())
{
    addFlags(FLAG_SHOWN);
    setText(text);
}

FXMenuCaption::~FXMenuCaption()
{
    // The key must be unbound while the entry still has its window part, before the base
    // destructor runs.
    removeHotKey(m_hotKey);
    m_icon = fxnotset<FXIcon>();
    m_font = fxnotset<FXFont>();
}

FXIcon* FXMenuCaption::shownIcon() const
{
    return isSet(m_icon) ? m_icon : nullptr;
}

void FXMenuCaption::create()
{
    FXWindow::create();
    // The font is used without a test, so an entry made by the default constructor must be loaded
    // with a font before this; the icon may be missing.
    m_font->create();
    if (FXIcon* icon = shownIcon())
        icon->create();
}

void FXMenuCaption::detach()
{
    FXWindow::detach();
    m_font->detach();
    if (FXIcon* icon = shownIcon())
        icon->detach();
}

void FXMenuCaption::enable()
{
    if (isEnabled())
        return;
    FXWindow::enable();
    update();
}

void FXMenuCaption::disable()
{
    if (!isEnabled())
        return;
    FXWindow::disable();
    update();
}

// The same label with its hot key on another letter ("&File" to "F&ile")
// is a change too: the key and the underline move.
void FXMenuCaption::setText(const FXWString& text)
{
    const FXWString label = fxshowntext(text);
    const FXHotKeyText hot = fxhotkeytext(text);
    // On the first call from the constructor the label is empty and the key 0, so an empty text
    // without a hot key returns here and binds nothing.
    if (label == m_label && hot.key == m_hotKey && hot.offset == m_hotOffset)
        return;
    // The old key has to go before m_hotKey is overwritten, as that field is the only record of
    // what was bound.
    removeHotKey(m_hotKey);
    m_hotKey = hot.key;
    m_hotOffset = hot.offset;
    m_hotIndex = hot.index;
    addHotKey(m_hotKey);
    m_label = label;
    requestLayout();
    update();
}

// The count is not checked against the label, so callers keep it from 0 to the label's length; for
// unitWidth the index must be below the length.
int32_t FXMenuCaption::prefixWidth(int32_t count) const
{
    return m_font->getTextWidth(m_label.getBuffer(), static_cast<uint32_t>(count));
}

int32_t FXMenuCaption::unitWidth(int32_t index) const
{
    return m_font->getTextWidth(m_label.getBuffer() + index, 1);
}

int32_t FXMenuCaption::preferredWidth()
{
    const int32_t tw = m_label.isEmpty() ? 0 : prefixWidth(m_label.length());
    const int32_t iw = shownIcon() ? shownIcon()->width() + icon_room : 0;
    // The 38 is the text start of 22 plus a margin of 16. An icon 16 wide takes 21, which fits
    // before the text start, so a 40 wide label asks for 78; an icon 32 wide takes 37 and the same
    // label asks for 93.
    return iw <= text_start ? tw + 38 : tw + iw + 16;
}

int32_t FXMenuCaption::preferredHeight()
{
    const int32_t th = m_label.isEmpty() ? 0 : m_font->getFontHeight() + 5;
    const int32_t ih = shownIcon() ? shownIcon()->getVisibleHeight() + 5 : 0;
    return std::max(th, ih);
}

int32_t FXMenuCaption::onPaint(FXObject*, FXSelector, void* data)
{
    FXDCWindow dc(this, static_cast<FXEventRecord*>(data));
    dc.setForeground(backColor());
    dc.fillRectangle(0, 0, width(), height());
    int32_t x = text_start;
    if (FXIcon* icon = shownIcon()) {
        dc.drawIcon(icon, 3, (height() - icon->getVisibleHeight()) / 2);
        x = std::max(x, icon->width() + icon_room);
    }
    if (m_label.isEmpty())
        return 1;
    dc.setTextFont(m_font);
    dc.setForeground(m_textColor);
    // Text is placed by its baseline: with height 20, font height 14 and ascent 11 this gives 3 +
    // 11 = 14, and the underline falls on row 15.
    const int32_t y = (height() - m_font->getFontHeight()) / 2 + m_font->getFontAscent();
    dc.drawText(x, y, m_label.getBuffer(), static_cast<uint32_t>(m_label.length()));
    // The index may come straight from a stream, so it is checked against the label before the
    // widths are measured.
    if (m_hotIndex >= 0 && m_hotIndex < m_label.length())
        dc.fillRectangle(x + prefixWidth(m_hotIndex) + 1, y + 1, unitWidth(m_hotIndex), 1);
    return 1;
}

int32_t FXMenuCaption::onUpdate(FXObject* sender, FXSelector selector, void* data)
{
    // An answer from the target ends the matter; the hide and gray options count only when the
    // base call returns 0.
    if (FXWindow::onUpdate(sender, selector, data))
        return 1;
    fxunansweredupdate(*this, CAPTION_HIDE_UNANSWERED, CAPTION_GRAY_UNANSWERED);
    return 1;
}

int32_t FXMenuCaption::onQueryHelp(FXObject* sender, FXSelector, void*)
{
    // Only the entry with FLAG_HOT answers, so other entries asked in turn return 0 and leave the
    // status text to someone else.
    if (m_help.isEmpty() || !(flags() & FLAG_HOT))
        return 0;
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_SETSTRINGVALUE), &m_help);
    return 1;
}

int32_t FXMenuCaption::onCmdSetStringValue(FXObject*, FXSelector, void* data)
{
    if (!data) {
        fxreporterror(u"%s::onCmdSetStringValue: NULL pointer.\n", className());
        return 1;
    }
    setText(*static_cast<const FXWString*>(data));
    return 1;
}

// The answer is the shown label, so an entry set with "&File" reads back as "File".
int32_t FXMenuCaption::onCmdGetStringValue(FXObject*, FXSelector, void* data)
{
    if (!data) {
        fxreporterror(u"%s::onCmdGetStringValue: NULL pointer.\n", className());
        return 1;
    }
    *static_cast<FXWString*>(data) = m_label;
    return 1;
}

void FXMenuCaption::save(FXStream& stream) const
{
    FXWindow::save(stream);
    stream << m_label << m_help;
    // The not-set marker means nothing outside the running program, so an unset icon or font is
    // written as null.
    stream.saveObject(shownIcon());
    stream.saveObject(isSet(m_font) ? m_font : nullptr);
    stream << m_hotOffset << m_hotKey << m_textColor << m_selBackColor << m_selTextColor << m_hiliteColor
           << m_shadowColor;
}

// The text the hot-key place was taken from is not kept: the underlined
// letter is the one at the place itself.
void FXMenuCaption::load(FXStream& stream)
{
    FXWindow::load(stream);
    stream >> m_label >> m_help;
    stream.loadObject(m_icon);
    stream.loadObject(m_font);
    stream >> m_hotOffset >> m_hotKey >> m_textColor >> m_selBackColor >> m_selTextColor >> m_hiliteColor
        >> m_shadowColor;
    m_hotIndex = m_hotOffset;
}
