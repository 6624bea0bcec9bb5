/*
 * Turns the container items of a wizard page into toolkit layout widgets. The constructors set the
 * options, paddings and spacings first, because createWidget reads them when it makes the frame,
 * matrix or scroll window under the given parent. Two kinds need a later step, once their children
 * are known: the choice spreads its entries in finish, and the scrolled packer takes its scroll
 * step from its children's heights in update.
 */
#include "wizard/wizard_container_items.h"

#include "widgets/FXHorizontalFrame.h"
#include "widgets/FXMatrix.h"
#include "widgets/FXScrollWindow.h"
#include "widgets/FXScrollbar.h"
#include "widgets/FXVerticalFrame.h"
#include "widgets/frame_borders.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"
#include "windowing/layout_hints.h"

#include <algorithm>
#include <climits>

namespace {

constexpr uint32_t vertical_item_options
    = HINT_FILL_X | HINT_FILL_Y | HINT_Y_CENTER | HINT_X_CENTER | HINT_SIDE_RIGHT;
constexpr uint32_t choose_item_options = PACKER_UNIFORM_HEIGHT | HINT_FILL_X | HINT_SIDE_BOTTOM;
constexpr uint32_t scroll_frame_options = BORDER_SUNKEN | HINT_FILL_X | HINT_FILL_Y | HINT_SIDE_RIGHT;

}

FXQWizardVerticalItem::FXQWizardVerticalItem(FXQWizardContainer* previous, int32_t* target,
    const FXWString& caption)
    : FXQWizardContainer(previous, target, caption)
{
    m_options = vertical_item_options;
}

FXWindow* FXQWizardVerticalItem::createWidget(FXWindow* parent)
{
    return new FXVerticalFrame(parent, m_options, 0, 0, 0, 0, m_padLeft, m_padRight, m_padTop, m_padBottom,
        m_hSpacing, m_vSpacing);
}

FXQWizardChooseItem::FXQWizardChooseItem(FXQWizardContainer* previous, int32_t* target, const FXWString& caption)
    : FXQWizardContainer(previous, target, caption)
{
    m_options = choose_item_options;
    setPadding(30, 20, 10, 10);
    setSpacing(10, 4);
}

FXWindow* FXQWizardChooseItem::createWidget(FXWindow* parent)
{
    return new FXVerticalFrame(parent, m_options, 0, 0, 0, 0, m_padLeft, m_padRight, m_padTop, m_padBottom,
        m_hSpacing, m_vSpacing);
}

void FXQWizardChooseItem::finish(FXWindow* widget)
{
    // The class is checked before the cast, so a null widget or one that is no packer is left as
    // it is.
    auto* frame = widget && widget->isInstanceOf<FXPacker>() ? static_cast<FXPacker*>(widget) : nullptr;
    // Integer division: 2 entries give 45 / 3 = 15, 4 give 45 / 5 = 9, and 45 or more give 0. The
    // added 1 keeps the divisor above 0 for a choice without entries.
    if (frame && m_vSpacing != 0)
        frame->setVSpacing(45 / (childCount() + 1));
}

FXQWizardHorizontalItem::FXQWizardHorizontalItem(FXQWizardContainer* previous, int32_t* target,
    const FXWString& caption)
    : FXQWizardContainer(previous, target, caption)
{
}

FXWindow* FXQWizardHorizontalItem::createWidget(FXWindow* parent)
{
    return new FXHorizontalFrame(parent, m_options, 0, 0, 0, 0, m_padLeft, m_padRight, m_padTop, m_padBottom,
        m_hSpacing, m_vSpacing);
}

FXQWizardMatrixItem::FXQWizardMatrixItem(FXQWizardContainer* previous, int32_t* target, const FXWString& caption,
    int32_t count)
    : FXQWizardContainer(previous, target, caption)
    , m_count(count)
{
}

FXWindow* FXQWizardMatrixItem::createWidget(FXWindow* parent)
{
    return new FXMatrix(parent, m_count, m_options, 0, 0, 0, 0, m_padLeft, m_padRight, m_padTop, m_padBottom,
        m_hSpacing, m_vSpacing);
}

FXQWizardScrollItem::FXQWizardScrollItem(FXQWizardContainer* previous, int32_t* target, const FXWString& caption)
    : FXQWizardContainer(previous, target, caption)
{
}

FXWindow* FXQWizardScrollItem::createWidget(FXWindow* parent)
{
    // The outer frame has fixed options and takes the item's paddings and spacings; the item's own
    // options go to the scroll window inside it.
    auto* frame = new FXVerticalFrame(parent, scroll_frame_options, 0, 0, 0, 0, m_padLeft, m_padRight, m_padTop,
        m_padBottom, m_hSpacing, m_vSpacing);
    auto* scroller = new FXScrollWindow(frame, m_options, 0, 0, 0, 0);
    // One step of the scrollbar moves by the height of one text line.
    scroller->verticalScrollbar()->setLine(scroller->app()->normalFont()->getFontHeight());
    return scroller;
}

FXQWizardItemsPacker::FXQWizardItemsPacker(FXQWizardContainer* previous, int32_t* target, const FXWString& caption,
    int32_t packKind, const geometry& place, int32_t count)
    : FXQWizardContainer(previous, target, caption)
    , m_packKind(packKind)
    , m_place(place)
    , m_count(count)
{
    m_kind = packKind;
}

FXWindow* FXQWizardItemsPacker::createWidget(FXWindow* parent)
{
    // PACK_VERTICAL has no case of its own: it shares the default with any unknown kind, so a
    // widget is made for every value.
    const geometry& g = m_place;
    switch (m_packKind) {
    case PACK_HORIZONTAL:
        return new FXHorizontalFrame(parent, m_options, g.x, g.y, g.width, g.height, g.padLeft, g.padRight, g.padTop,
            g.padBottom, g.hSpacing, g.vSpacing);
    case PACK_MATRIX:
        return new FXMatrix(parent, m_count, m_options, g.x, g.y, g.width, g.height, g.padLeft, g.padRight,
            g.padTop, g.padBottom, g.hSpacing, g.vSpacing);
    case PACK_SCROLLED:
        // The scroll window gets the item's options and no place of its own; the geometry goes to
        // the frame inside. The pointer is kept because the frame is what is returned, while
        // update needs the scrollbar.
        m_scrollWindow = new FXScrollWindow(parent, m_options, 0, 0, 0, 0);
        return new FXVerticalFrame(m_scrollWindow, HINT_FILL_X | HINT_FILL_Y, g.x, g.y, g.width, g.height,
            g.padLeft, g.padRight, g.padTop, g.padBottom, g.hSpacing, g.vSpacing);
    default:
        return new FXVerticalFrame(parent, m_options, g.x, g.y, g.width, g.height, g.padLeft, g.padRight, g.padTop,
            g.padBottom, g.hSpacing, g.vSpacing);
    }
}

void FXQWizardItemsPacker::update()
{
    FXQWizardContainer::update();
    // Only the scrolled kind sets m_scrollWindow, so the other kinds stop here.
    if (!m_scrollWindow || !widget())
        return;
    // INT32_MAX stands for "no child seen": an empty frame leaves the scroll step unchanged.
    // Children of heights 40, 25 and 60 give a step of 25.
    int32_t smallest = INT32_MAX;
    for (FXWindow* child = widget()->firstChild(); child; child = child->nextSibling())
        smallest = std::min(smallest, child->height());
    if (smallest != INT32_MAX)
        m_scrollWindow->verticalScrollbar()->setLine(smallest);
}

void FXQWizardItemsPacker::forgetWidgets()
{
    FXQWizardContainer::forgetWidgets();
    // Cleared along with the base's widgets, so that a later update returns early instead of using
    // an old window.
    m_scrollWindow = nullptr;
}
