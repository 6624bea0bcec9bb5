/*
 * Gives all children the same rectangle and lets one index decide which of them is visible.
 * setCurrent() only records the index and asks for a layout; the showing and hiding happens in
 * layout(), which walks the children in sibling order. Commands and update queries from a block of
 * message ids are mapped to child indexes by subtracting the first id.
 */
#include "widgets/FXSwitcher.h"

#include "foundation/FXStream.h"

#include <algorithm>

FX_IMPLEMENT(FXSwitcher,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNCS(MSG_UPDATE, CMD_SWITCH_FIRST, CMD_SWITCH_LAST, onUpdOpen),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETVALUE, onCmdSetValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETINTVALUE, onCmdSetIntValue),
    FX_MAPFUNC(MSG_COMMAND, CMD_GETINTVALUE, onCmdGetIntValue),
    FX_MAPFUNCS(MSG_COMMAND, CMD_SWITCH_FIRST, CMD_SWITCH_LAST, onCmdOpen))

FXSwitcher::FXSwitcher(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height,
    int32_t padLeft, int32_t padRight, int32_t padTop, int32_t padBottom)
    : FXPacker(parent, options, x, y, width, height, padLeft, padRight, padTop, padBottom, 0, 0)
{
}

void FXSwitcher::setCurrent(int32_t index, bool notify)
{
    if (index < 0 || index == m_current)
        return;
    // Stored before the target is told, so a handler that asks for the current index gets the new
    // one.
    m_current = index;
    if (notify && target())
        target()->handleMessage(this, fxmakeselector(MSG_COMMAND, messageId()),
            reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    // Without this request the old child would stay on view, since visibility changes only in
    // layout().
    requestLayout();
}

void FXSwitcher::layout()
{
    const int32_t x = m_border + m_padLeft;
    const int32_t y = m_border + m_padTop;
    const int32_t w = width() - m_padLeft - m_padRight - 2 * m_border;
    const int32_t h = height() - m_padTop - m_padBottom - 2 * m_border;
    int32_t index = 0;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling(), ++index) {
        // Hidden children are positioned too, so each already has the right size when its turn
        // comes.
        child->position(x, y, w, h);
        if (index == m_current)
            child->show();
        else
            child->hide();
    }
    clearFlags(FLAG_LAYOUT);
}

// Taking the maximum over the children keeps the preferred size the same whichever one is current.
int32_t FXSwitcher::preferredWidth()
{
    int32_t widest = 0;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        widest = std::max(widest, child->preferredWidth());
    return m_padLeft + m_padRight + 2 * m_border + widest;
}

int32_t FXSwitcher::preferredHeight()
{
    int32_t tallest = 0;
    for (FXWindow* child = firstChild(); child; child = child->nextSibling())
        tallest = std::max(tallest, child->preferredHeight());
    return m_padTop + m_padBottom + 2 * m_border + tallest;
}

void FXSwitcher::save(FXStream& stream) const
{
    FXPacker::save(stream);
    stream << m_current;
}

void FXSwitcher::load(FXStream& stream)
{
    FXPacker::load(stream);
    stream >> m_current;
}

int32_t FXSwitcher::onUpdOpen(FXObject* sender, FXSelector selector, void*)
{
    // The id's distance from CMD_SWITCH_FIRST is the child index: id 53 stands for child 2, so its
    // sender is checked only while m_current is 2.
    const bool isCurrent = int32_t(fxselectorid(selector) - CMD_SWITCH_FIRST) == m_current;
    sender->handleMessage(this, fxmakeselector(MSG_COMMAND, isCurrent ? CMD_CHECK : CMD_UNCHECK), nullptr);
    return 1;
}

int32_t FXSwitcher::onCmdSetValue(FXObject*, FXSelector, void* data)
{
    setCurrent(static_cast<int32_t>(reinterpret_cast<intptr_t>(data)));
    return 1;
}

int32_t FXSwitcher::onCmdSetIntValue(FXObject*, FXSelector, void* data)
{
    setCurrent(*static_cast<const int32_t*>(data));
    return 1;
}

int32_t FXSwitcher::onCmdGetIntValue(FXObject*, FXSelector, void* data)
{
    *static_cast<int32_t*>(data) = m_current;
    return 1;
}

int32_t FXSwitcher::onCmdOpen(FXObject*, FXSelector selector, void*)
{
    // Unlike the two value commands, this passes true, so a choice made through a widget is
    // reported to the target.
    setCurrent(int32_t(fxselectorid(selector) - CMD_SWITCH_FIRST), true);
    return 1;
}
