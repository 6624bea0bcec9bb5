/*
 * Draws the frame and title of a window that lives inside a client area, lays out its title
 * buttons and one content window, and turns mouse drags into moves and resizes. The title buttons
 * send commands back to the child, whose handlers animate an outline and then call maximize,
 * minimize or restore. Those three change the state bits in options() before they position the
 * window, because storeGeometry reads the bits to choose between the icon and the normal
 * rectangle. The theme may take over measuring, layout and painting, and create asks it for the
 * border width that the other sizes build on.
 */
#include "widgets/FXMDIChild.h"

#include "foundation/FXEventRecord.h"
#include "foundation/FXStream.h"
#include "foundation/fxreport.h"
#include "foundation/fxsystem.h"
#include "widgets/FXMDIClient.h"
#include "widgets/FXMDIWindowButton.h"
#include "widgets/mdi_title_buttons.h"
#include "widgets/mdi_title_text.h"
#include "windowing/FXApp.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXTheme.h"
#include "windowing/window_watch.h"

#include <algorithm>

// Commands from the title buttons and from menu buttons outside the child share handlers, so both
// routes act alike. The outside restore button also shares its update handler with the outside
// minimise button, since both follow the same rule: shown only while the child is maximised.
FX_IMPLEMENT(FXMDIChild,
    FX_MAPFUNC(MSG_PAINT, 0, onPaint),
    FX_MAPFUNC(MSG_MOTION, 0, onMotion),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onFocusIn),
    FX_MAPFUNC(MSG_FOCUSOUT, 0, onFocusOut),
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onLeftButtonPress),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onLeftButtonRelease),
    FX_MAPFUNC(MSG_MIDDLEBUTTONPRESS, 0, onMiddleButtonPress),
    FX_MAPFUNC(MSG_MIDDLEBUTTONRELEASE, 0, onOtherButtonRelease),
    FX_MAPFUNC(MSG_RIGHTBUTTONPRESS, 0, onRightButtonPress),
    FX_MAPFUNC(MSG_RIGHTBUTTONRELEASE, 0, onOtherButtonRelease),
    FX_MAPFUNC(MSG_CLOSE, 0, onClose),
    FX_MAPFUNC(MSG_CLOSE_QUERY, 0, onClose),
    FX_MAPFUNC(MSG_DELETE, 0, onDelete),
    FX_MAPFUNC(MSG_SELECTED, 0, onSelected),
    FX_MAPFUNC(MSG_DESELECTED, 0, onDeselected),
    FX_MAPFUNC(MSG_MINIMIZED, 0, onStateChanged),
    FX_MAPFUNC(MSG_RESTORED, 0, onStateChanged),
    FX_MAPFUNC(MSG_MAXIMIZED, 0, onStateChanged),
    FX_MAPFUNC(MSG_FOCUS_SELF, 0, onFocusSelf),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_CLOSE, onUpdClose),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_MAXIMIZE, onUpdMaximize),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_MINIMIZE, onUpdMinimize),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_RESTORE, onUpdRestore),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_WINDOW, onUpdWindow),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_MENU_CLOSE, onUpdMenuClose),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_MENU_MINIMIZE, onUpdMenuMinimize),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_MENU_RESTORE, onUpdMenuMinimize),
    FX_MAPFUNC(MSG_UPDATE, FXMDIClient::CMD_MDI_MENU_WINDOW, onUpdMenuWindow),
    FX_MAPFUNC(MSG_COMMAND, CMD_DELETE, onCmdDelete),
    FX_MAPFUNC(MSG_COMMAND, FXMDIClient::CMD_MDI_CLOSE, onCmdClose),
    FX_MAPFUNC(MSG_COMMAND, FXMDIClient::CMD_MDI_MENU_CLOSE, onCmdClose),
    FX_MAPFUNC(MSG_COMMAND, FXMDIClient::CMD_MDI_MAXIMIZE, onCmdMaximize),
    FX_MAPFUNC(MSG_COMMAND, FXMDIClient::CMD_MDI_MINIMIZE, onCmdMinimize),
    FX_MAPFUNC(MSG_COMMAND, FXMDIClient::CMD_MDI_MENU_MINIMIZE, onCmdMinimize),
    FX_MAPFUNC(MSG_COMMAND, FXMDIClient::CMD_MDI_RESTORE, onCmdRestore),
    FX_MAPFUNC(MSG_COMMAND, FXMDIClient::CMD_MDI_MENU_RESTORE, onCmdRestore),
    FX_MAPFUNC(MSG_COMMAND, CMD_SETSTRINGVALUE, onCmdSetStringValue))

namespace {

// The pixels along each edge where a press resizes.
constexpr int32_t resize_zone = 20;
// Room the preferred width keeps for the title text.
constexpr int32_t title_room = 138;
// Steps count in hundredths of the way from start to end. Going from 0 to 100 by 5, both ends
// included, gives 21 frames.
constexpr int32_t animation_steps = 100;
constexpr int32_t animation_step = 5;

// The three states exclude each other, so a change of state clears them together before it sets at
// most one.
constexpr uint32_t state_bits = FXMDIChild::MDI_STATE_MAXIMIZED | FXMDIChild::MDI_STATE_MINIMIZED
    | FXMDIChild::MDI_STATE_MAXIMIZED_IN_PLACE;
constexpr uint32_t either_button = FXMDIChild::MDI_MINIMIZE_BUTTON | FXMDIChild::MDI_MAXIMIZE_BUTTON;
// m_dragMode packs two things: the hit code in its low four bits and, in this bit, whether the
// outline is on the screen now. Code that compares the hit code must mask this bit off first.
constexpr uint8_t outline_drawn = 0x10;
constexpr uint8_t code_mask = 0x0F;

// Opposite corners share a diagonal cursor. A combination that is no edge or corner gets the
// arrow; a child narrower than 40 pixels can report left and right at once, for instance.
FXApp::stock_cursor cursorFor(uint8_t code)
{
    switch (code) {
    case FXMDIChild::HIT_TOP:
    case FXMDIChild::HIT_BOTTOM:
        return FXApp::dragVCursor;
    case FXMDIChild::HIT_LEFT:
    case FXMDIChild::HIT_RIGHT:
        return FXApp::dragHCursor;
    case FXMDIChild::HIT_TOP | FXMDIChild::HIT_LEFT:
    case FXMDIChild::HIT_BOTTOM | FXMDIChild::HIT_RIGHT:
        return FXApp::dragTLCursor;
    case FXMDIChild::HIT_TOP | FXMDIChild::HIT_RIGHT:
    case FXMDIChild::HIT_BOTTOM | FXMDIChild::HIT_LEFT:
        return FXApp::dragTRCursor;
    default:
        return FXApp::arrowCursor;
    }
}

// The outline's left or top edge follows the pointer, its far edge stays;
// a size below the smallest is not taken.
void dragNearEdge(int32_t pointer, int32_t grab, int32_t smallest, int32_t& offset, int32_t& size)
{
    // The far edge is offset + size and must not move. With size 200, offset 0 and grab 5, a
    // pointer at 25 wants 180 and sets the offset to 20, so the far edge stays at 200. Size and
    // offset change together or not at all.
    const int32_t wanted = size + offset + grab - pointer;
    if (wanted >= smallest) {
        size = wanted;
        offset = pointer - grab;
    }
}

// Here grab is the press position less the window's size, so it is zero or negative. A press at
// 195 in a width of 200 gives -5, and a pointer at 225 then asks for 225 + 5 = 230 from offset 0.
void dragFarEdge(int32_t pointer, int32_t grab, int32_t smallest, int32_t offset, int32_t& size)
{
    const int32_t wanted = pointer - grab - offset;
    if (wanted >= smallest)
        size = wanted;
}

// Multiplies before it divides, so whole-number arithmetic keeps the small steps: from 10 to 50 at
// step 25 is (1000 + 1000) / 100 = 20. Step 0 gives exactly from and step 100 exactly to.
int32_t interpolate(int32_t from, int32_t to, int32_t step)
{
    return (from * animation_steps + step * (to - from)) / animation_steps;
}

} // namespace

// Makes an empty child for load to fill. The pointers hold the not-set marker rather than null, so
// they must be tested with isSet or read through button() before use.
FXMDIChild::FXMDIChild()
    : m_windowButton(fxnotset<FXMDIWindowButton>())
    , m_minimizeButton(fxnotset<FXMDIMinimizeButton>())
    , m_restoreButton(fxnotset<FXMDIRestoreButton>())
    , m_maximizeButton(fxnotset<FXMDIMaximizeButton>())
    , m_deleteButton(fxnotset<FXMDIDeleteButton>())
    , m_font(fxnotset<FXFont>())
    , m_next(fxnotset<FXMDIChild>())
    , m_prev(fxnotset<FXMDIChild>())
{
    setFlags(FLAG_SHOWN | FLAG_ENABLED);
}

// The starting rectangle is kept as the normal geometry at once, so restore has somewhere to go
// back to even if the child is never moved.
FXMDIChild::FXMDIChild(FXMDIClient* client, const FXWString& title, FXIcon* icon, FXPopup* menu,
    uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height)
    : FXComposite(client, options, x, y, width, height)
    , m_title(title)
    , m_font(app()->normalFont())
    , m_baseColor(app()->baseColor())
    , m_hiliteColor(app()->hiliteColor())
    , m_shadowColor(app()->shadowColor())
    , m_borderColor(app()->borderColor())
    , m_titleColor(app()->selforeColor())
    , m_titleBackColor(app()->selbackColor())
    , m_normalX(x)
    , m_normalY(y)
    , m_normalW(width)
    , m_normalH(height)
{
    setBackColor(m_baseColor);
    addFlags(FLAG_SHOWN | FLAG_ENABLED);
    // Creation order matters: contentWindow takes the sibling after the delete button as the
    // content. The delete button must therefore stay the last window made here, and the content
    // must be added after construction.
    m_windowButton = new FXMDIWindowButton(this, menu, 0, 0, 0, 0, 0);
    m_windowButton->setTarget(this);
    m_windowButton->setMessageId(FXMDIClient::CMD_MDI_WINDOW);
    m_windowButton->setIcon(icon);
    m_minimizeButton = new FXMDIMinimizeButton(this, this, FXMDIClient::CMD_MDI_MINIMIZE, BORDER_RAISED, 2, 2, 2, 2);
    m_restoreButton = new FXMDIRestoreButton(this, this, FXMDIClient::CMD_MDI_RESTORE, BORDER_RAISED, 2, 2, 2, 2);
    m_maximizeButton = new FXMDIMaximizeButton(this, this, FXMDIClient::CMD_MDI_MAXIMIZE, BORDER_RAISED, 2, 2, 2, 2);
    m_deleteButton = new FXMDIDeleteButton(this, this, FXMDIClient::CMD_MDI_CLOSE, BORDER_RAISED, 2, 2, 2, 2);
    // The child joins the client's list last, when its buttons, colours and geometry are already
    // in place for whatever the client asks of it.
    client->append(this);
}

FXMDIChild::~FXMDIChild()
{
    // Leaves the list while parent() still answers, because client() finds the list through it;
    // otherwise the list would keep a pointer to a freed child.
    if (FXMDIClient* list = client())
        list->remove(this);
    m_next = fxnotset<FXMDIChild>();
    m_prev = fxnotset<FXMDIChild>();
}

// Null when the parent is not a client: a child made by name and never
// loaded belongs to no list.
FXMDIClient* FXMDIChild::client() const
{
    FXWindow* owner = parent();
    return isSet(owner) && owner->isInstanceOf<FXMDIClient>() ? static_cast<FXMDIClient*>(owner) : nullptr;
}

// A child made by name has no application until load: it measures, lays
// out and paints with the plain theme's answers.
FXTheme* FXMDIChild::theme() const
{
    static FXTheme plain;
    return isSet(app<FXObject>()) ? app()->theme() : &plain;
}

// The content has no field of its own: it is whichever window follows the delete button among the
// siblings. The result is null when there is no delete button or nothing comes after it, so
// callers must test it.
FXWindow* FXMDIChild::contentWindow() const
{
    FXWindow* close = button(m_deleteButton);
    return close ? close->nextSibling() : nullptr;
}

FXIcon* FXMDIChild::getIcon() const
{
    return isSet(m_windowButton) ? m_windowButton->icon() : nullptr;
}

FXPopup* FXMDIChild::getWindowMenu() const
{
    return isSet(m_windowButton) ? m_windowButton->popupPane() : nullptr;
}

void FXMDIChild::setTitle(const FXWString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    update();
}

// There are two maximised forms, chosen by MDI_MAXIMIZE_IN_PLACE. Without eitherForm only the
// plain one counts, which is how layout and painting tell them apart; the geometry code asks for
// either.
bool FXMDIChild::isMaximized(bool eitherForm) const
{
    const uint32_t bits = eitherForm ? MDI_STATE_MAXIMIZED | MDI_STATE_MAXIMIZED_IN_PLACE : MDI_STATE_MAXIMIZED;
    return options() & bits;
}

// In the parent's coordinates, so the child covers the parent's whole area from its top left
// corner.
FXMDIChild::geometry FXMDIChild::maximizedGeometry() const
{
    FXWindow* owner = parent();
    return { 0, 0, owner->width(), owner->height() };
}

// Saves the rectangle being left under the state being left. Going from minimised to maximised
// stores only the icon rectangle, so a later restore still returns to the normal one saved before.
// Does nothing without the maximise button option or when already maximised in either form.
void FXMDIChild::maximize(bool notify)
{
    if (!(options() & MDI_MAXIMIZE_BUTTON) || isMaximized(true))
        return;
    if (isMinimized()) {
        m_iconX = x();
        m_iconY = y();
        m_iconW = width();
        m_iconH = height();
    } else {
        m_normalX = x();
        m_normalY = y();
        m_normalW = width();
        m_normalH = height();
    }
    uint32_t next = options() & ~MDI_STATE_MINIMIZED;
    next |= (options() & MDI_MAXIMIZE_IN_PLACE) ? MDI_STATE_MAXIMIZED_IN_PLACE : MDI_STATE_MAXIMIZED;
    // The state is set before position is called, so that storeGeometry refuses the maximised
    // rectangle. In the other order the parent's size would overwrite the normal geometry and
    // restore would have nothing smaller to return to.
    setOptions(next);
    const geometry whole = maximizedGeometry();
    // The zero origin also matters to position, which drops the in-place state when both
    // coordinates are non-zero.
    position(0, 0, whole.w, whole.h);
    if (notify)
        handleMessage(this, fxmakeselector(MSG_MAXIMIZED, 0), nullptr);
    requestLayout();
}

void FXMDIChild::minimize(bool notify)
{
    if (!(options() & MDI_MINIMIZE_BUTTON) || isMinimized())
        return;
    // A maximised child already saved its normal rectangle on the way in; saving again here would
    // store the maximised size.
    if (!isMaximized(true)) {
        m_normalX = x();
        m_normalY = y();
        m_normalW = width();
        m_normalH = height();
    }
    // Set before the next line for two reasons: preferredHeight gives the shorter minimised height
    // only once the state says so, and storeGeometry then files the rectangle under the icon
    // geometry.
    setOptions((options() & ~state_bits) | MDI_STATE_MINIMIZED);
    position(m_iconX, m_iconY, preferredWidth(), preferredHeight());
    if (notify)
        handleMessage(this, fxmakeselector(MSG_MINIMIZED, 0), nullptr);
    requestLayout();
}

// Leaves whichever state is set and returns to the normal rectangle. Needs one of the two size
// button options and one state bit, else it does nothing. An icon that was dragged keeps its place
// for the next minimize.
void FXMDIChild::restore(bool notify)
{
    if (!(options() & either_button) || !(options() & state_bits))
        return;
    if (isMinimized()) {
        m_iconX = x();
        m_iconY = y();
        m_iconW = width();
        m_iconH = height();
    }
    // Cleared before position runs, so that storeGeometry accepts the rectangle and files it as
    // the normal one, not as the icon's.
    setOptions(options() & ~state_bits);
    if (notify)
        handleMessage(this, fxmakeselector(MSG_RESTORED, 0), nullptr);
    position(m_normalX, m_normalY, m_normalW, m_normalH);
    requestLayout();
}

// Keeps the remembered rectangle of the current state in step with each move or resize. A
// maximised child stores nothing, which protects the normal geometry that restore needs.
void FXMDIChild::storeGeometry(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (isMaximized(true))
        return;
    if (isMinimized()) {
        m_iconX = x;
        m_iconY = y;
        m_iconW = width;
        m_iconH = height;
    } else {
        m_normalX = x;
        m_normalY = y;
        m_normalW = width;
        m_normalH = height;
    }
}

// A maximised child stays where it is: the request is dropped without touching the window or the
// saved geometry.
void FXMDIChild::move(int32_t x, int32_t y)
{
    if (isMaximized(true))
        return;
    storeGeometry(x, y, width(), height());
    FXComposite::move(x, y);
}

// An explicit size ends the in-place maximised state, so the bit goes first and storeGeometry then
// records the new size. A plainly maximised child keeps its state, and its normal geometry stays
// as it was.
void FXMDIChild::resize(int32_t width, int32_t height)
{
    setOptions(options() & ~MDI_STATE_MAXIMIZED_IN_PLACE);
    FXComposite::resize(width, height);
    storeGeometry(x(), y(), width, height);
}

void FXMDIChild::position(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Only a rectangle with both coordinates non-zero ends the in-place state. maximize relies on
    // this, since it positions at 0, 0 just after setting the bit.
    if (x != 0 && y != 0)
        setOptions(options() & ~MDI_STATE_MAXIMIZED_IN_PLACE);
    FXComposite::position(x, y, width, height);
    storeGeometry(x, y, width, height);
}

// The theme may give the window a shape of its own; the plain region is added only when it
// declines.
void FXMDIChild::addClientRegion(FXRegion& region)
{
    if (!theme()->getWindowRegion(this, region))
        FXComposite::addClientRegion(region);
}

// Hands a message that the child does not handle itself to the content window, so commands sent to
// the child can reach the document inside. Any non-zero answer becomes 1, and without content the
// message counts as not handled.
int FXMDIChild::defaultHandler(FXObject* sender, FXSelector selector, void* data)
{
    FXWindow* content = contentWindow();
    return content && content->handleMessage(sender, selector, data) ? 1 : 0;
}

// The stream carries values without names, so the order here is the format: load must read the
// same fields in the same order. The border width is not written, because create asks the theme
// for it again.
void FXMDIChild::save(FXStream& stream) const
{
    FXWindow::save(stream);
    stream << m_title;
    stream.saveObject(button(m_windowButton));
    stream.saveObject(button(m_minimizeButton));
    stream.saveObject(button(m_restoreButton));
    stream.saveObject(button(m_maximizeButton));
    stream.saveObject(button(m_deleteButton));
    stream.saveObject(getFont());
    stream << m_baseColor << m_hiliteColor << m_shadowColor << m_borderColor << m_titleColor << m_titleBackColor;
    stream << m_iconX << m_iconY << m_iconW << m_iconH << m_normalX << m_normalY << m_normalW << m_normalH;
}

void FXMDIChild::load(FXStream& stream)
{
    FXWindow::load(stream);
    stream >> m_title;
    stream.loadObject(m_windowButton);
    stream.loadObject(m_minimizeButton);
    stream.loadObject(m_restoreButton);
    stream.loadObject(m_maximizeButton);
    stream.loadObject(m_deleteButton);
    stream.loadObject(m_font);
    stream >> m_baseColor >> m_hiliteColor >> m_shadowColor >> m_borderColor >> m_titleColor >> m_titleBackColor;
    stream >> m_iconX >> m_iconY >> m_iconW >> m_iconH >> m_normalX >> m_normalY >> m_normalW >> m_normalH;
}

// The font comes first, as titles and buttons are measured with it. The border width must be known
// before layout, which insets the buttons and content by it; the layout requested at the end picks
// up both.
void FXMDIChild::create()
{
    if (FXFont* font = getFont())
        font->create();
    theme()->getMDIBorderWidth(this, m_border);
    FXComposite::create();
    requestLayout();
}

void FXMDIChild::detach()
{
    FXComposite::detach();
    if (FXFont* font = getFont())
        font->detach();
}

// A theme's own height wins. Otherwise it is the tallest of the font, window button and close
// button plus 4, so 18 gives 22.
int32_t FXMDIChild::titleHeight()
{
    int32_t themed = 0;
    if (theme()->getMDITitleHeight(this, themed))
        return themed;
    return tallestTitleItem() + 4;
}

int32_t FXMDIChild::tallestTitleItem()
{
    FXFont* font = getFont();
    int32_t height = font ? font->getFontHeight() : 0;
    if (FXWindow* window = button(m_windowButton))
        height = std::max(height, window->preferredHeight());
    if (FXWindow* close = button(m_deleteButton))
        height = std::max(height, close->preferredHeight());
    return height;
}

// A theme's title height includes the top border.
int32_t FXMDIChild::titleBarHeight()
{
    // Gives the strip below the top border in both cases, which is what layout and hitTest add to
    // m_border. A themed height of 26 with a border of 4 gives 22; the unthemed height has no
    // border in it and is used as it is.
    int32_t themed = 0;
    return theme()->getMDITitleHeight(this, themed) ? themed - m_border : titleHeight();
}

// Room for the window button, three push buttons the size of the close button, both side borders
// and a piece of title. With widths 20 and 16 and a border of 4 that is 20 + 48 + 8 + 138 = 214.
// It is also the width of a minimised child.
int32_t FXMDIChild::preferredWidth()
{
    FXWindow* window = button(m_windowButton);
    FXWindow* close = button(m_deleteButton);
    return (window ? window->preferredWidth() : 0) + 3 * (close ? close->preferredWidth() : 0) + 2 * m_border
        + title_room;
}

// The answer depends on the state: a minimised child leaves out the bottom border. Unthemed, with
// a tallest item of 18 and a border of 4, it is 30 minimised and 34 otherwise.
int32_t FXMDIChild::preferredHeight()
{
    int32_t themed = 0;
    if (theme()->getMDITitleHeight(this, themed))
        return isMinimized() ? themed : themed + m_border;
    const int32_t height = tallestTitleItem() + 8 + m_border;
    return isMinimized() ? height : height + m_border;
}

// Places one button and moves x left past it with a gap of 3, so the order of the calls is the
// order from right to left. A missing button takes no room and leaves x alone.
void FXMDIChild::placeButton(FXWindow* which, int32_t& x, int32_t y, int32_t w, int32_t h)
{
    if (!which)
        return;
    which->position(x, y, w, h);
    x -= w + 3;
}

// Places the buttons and the content for one of four states: maximised in place, maximised,
// minimised or normal. The button positions are skipped for options that are off, so the others
// close up without a gap. Showing and hiding the buttons is left to updateButtons, which runs even
// when the theme did the layout.
void FXMDIChild::layout()
{
    if (!theme()->layoutMDIChild(this)) {
        FXWindow* close = button(m_deleteButton);
        FXWindow* window = button(m_windowButton);
        FXWindow* content = contentWindow();
        const int32_t bw = close ? close->preferredWidth() : 0;
        const int32_t bh = close ? close->preferredHeight() : 0;
        const int32_t th = (options() & MDI_TITLE) ? titleBarHeight() : 0;
        // The rightmost button's place. With width 300, border 4 and button width 16 this is 278,
        // and the next button lands at 278 - 19 = 259. A title of 22 and a button of 16 put the
        // top at 4 + 3 = 7.
        int32_t x0 = width() - m_border - bw - 2;
        int32_t y0 = m_border + (th - bh) / 2;
        // Maximised in place, the title stays but the border goes: the buttons and the content
        // reach the window's edges, and a restore button takes the maximise button's place.
        if (isAltMaximized()) {
            x0 = width() - bw - 2;
            y0 = (th - bh) / 2;
            if (window && (options() & MDI_WINDOW_BUTTON)) {
                const int32_t wh = window->preferredHeight();
                window->position(m_border / 2, (th - wh) / 2, window->preferredWidth(), wh);
            }
            if (options() & MDI_CLOSE_BUTTON)
                placeButton(close, x0, y0, bw, bh);
            if (options() & either_button)
                placeButton(button(m_restoreButton), x0, y0, bw, bh);
            if (options() & MDI_MINIMIZE_BUTTON)
                placeButton(button(m_minimizeButton), x0, y0, bw, bh);
            if (content) {
                content->position(0, th, width(), height() - th);
                content->raise();
                content->show();
            }
        } else {
            if (window) {
                const int32_t wh = window->preferredHeight();
                window->position(m_border + 2, m_border + (th - wh) / 2, window->preferredWidth(), wh);
            }
            if (isMaximized()) {
                if (content) {
                    // Plainly maximised, the content covers the whole child, title included. It is
                    // raised so that it lies above the title buttons.
                    content->position(0, 0, width(), height());
                    content->raise();
                    content->show();
                }
            } else if (isMinimized()) {
                if (options() & MDI_CLOSE_BUTTON)
                    placeButton(close, x0, y0, bw, bh);
                if (options() & MDI_MAXIMIZE_BUTTON)
                    placeButton(button(m_maximizeButton), x0, y0, bw, bh);
                if (options() & either_button)
                    placeButton(button(m_restoreButton), x0, y0, bw, bh);
                if (content) {
                    // Shrunk to nothing and hidden, so only the title strip remains. The other
                    // three branches show the content again, which undoes this after a restore.
                    content->position(0, th + m_border, 0, 0);
                    content->hide();
                }
            } else {
                if (options() & MDI_CLOSE_BUTTON)
                    placeButton(close, x0, y0, bw, bh);
                if (options() & MDI_MAXIMIZE_BUTTON)
                    placeButton(button(m_maximizeButton), x0, y0, bw, bh);
                if (options() & MDI_MINIMIZE_BUTTON)
                    placeButton(button(m_minimizeButton), x0, y0, bw, bh);
                if (content) {
                    content->position(m_border, th + m_border, width() - 2 * m_border, height() - th - 2 * m_border);
                    content->show();
                }
            }
        }
    }
    updateButtons();
    // Marks the layout as done, whichever route did it; requestLayout asks for the next one.
    clearFlags(FLAG_LAYOUT);
}

// Decides visibility from the options and the state alone, so it can run again at any time with
// the same result. With no title, or plainly maximised, each button is hidden. The restore button
// appears only when minimised or maximised in place.
void FXMDIChild::updateButtons()
{
    const bool none = isMaximized() || !(options() & MDI_TITLE);
    const auto showIf = [none](FXWindow* which, bool shown) {
        if (!which)
            return;
        if (shown && !none)
            which->show();
        else
            which->hide();
    };
    const uint32_t o = options();
    showIf(button(m_maximizeButton), (o & MDI_MAXIMIZE_BUTTON) && !isAltMaximized());
    showIf(button(m_minimizeButton), (o & MDI_MINIMIZE_BUTTON) && !isMinimized());
    showIf(button(m_deleteButton), o & MDI_CLOSE_BUTTON);
    showIf(button(m_windowButton), o & MDI_WINDOW_BUTTON);
    showIf(button(m_restoreButton), (o & either_button) && (isMinimized() || isAltMaximized()));
}

// Tells which part of the frame a point in the child's own coordinates touches. Edges add up, so a
// point in two zones is a corner. A minimised child, or one without MDI_RESIZABLE, can still be
// dragged by its title but reports no edges.
uint8_t FXMDIChild::hitTest(int32_t x, int32_t y)
{
    if (isAltMaximized())
        return HIT_NONE;
    uint8_t code = HIT_NONE;
    if (!isMinimized() && (options() & MDI_RESIZABLE)) {
        if (x < resize_zone)
            code |= HIT_LEFT;
        if (x >= width() - resize_zone)
            code |= HIT_RIGHT;
        if (y < resize_zone)
            code |= HIT_TOP;
        if (y >= height() - resize_zone)
            code |= HIT_BOTTOM;
    }
    const int32_t th = titleBarHeight();
    // Assigned, not added: the title wins over the edge zones it overlaps. With a border of 4 and
    // a title of 22, rows 4 to 25 between the side borders move the window, though they lie partly
    // within the 20 pixel zones.
    if (m_border <= x && x <= width() - m_border && m_border <= y && y < m_border + th)
        code = HIT_TITLE;
    return code;
}

// Update handlers reply by sending the asking widget a command such as enable or hide. A null
// sender gets no reply.
void FXMDIChild::answer(FXObject* sender, uint32_t command) const
{
    if (sender)
        sender->handleMessage(const_cast<FXMDIChild*>(this), fxmakeselector(MSG_COMMAND, command), nullptr);
}

// Both cursors are set, so the shape seen while hovering stays when a drag begins there.
void FXMDIChild::setCursorFor(uint8_t code)
{
    FXCursor* cursor = app()->stockCursor(cursorFor(code));
    setDefaultCursor(cursor);
    setDragCursor(cursor);
}

// Without a drag, only picks the cursor for the point. During one, it moves an outline while the
// window itself stays put, so pointer positions keep the same origin until the release applies the
// result.
int32_t FXMDIChild::onMotion(FXObject*, FXSelector, void* data)
{
    const auto* event = static_cast<const FXEventRecord*>(data);
    if (!(flags() & FLAG_DRAGGING)) {
        setCursorFor(hitTest(event->windowX, event->windowY));
        return 0;
    }
    // The old outline must be erased while m_dragX to m_dragH still hold the values it was drawn
    // with; once they change, the second XOR would miss it and leave a trail.
    if (m_dragMode & outline_drawn) {
        drawRubberBand(m_dragX, m_dragY, m_dragW, m_dragH);
        m_dragMode &= ~outline_drawn;
    }
    const int32_t x = event->windowX;
    const int32_t y = event->windowY;
    const uint8_t code = m_dragMode & code_mask;
    // Compared as a whole before the edge bits are tested, so a title drag changes only the
    // position. Until the pointer counts as moved, a press on the title shows no outline.
    if (code == HIT_TITLE) {
        if (!event->moved)
            return 1;
        m_dragX = x - m_grabX;
        m_dragY = y - m_grabY;
        setDragCursor(app()->stockCursor(FXApp::moveCursor));
    } else {
        if (code & HIT_LEFT)
            dragNearEdge(x, m_grabX, min_drag_width, m_dragX, m_dragW);
        if (code & HIT_RIGHT)
            dragFarEdge(x, m_grabX, min_drag_width, m_dragX, m_dragW);
        if (code & HIT_TOP)
            dragNearEdge(y, m_grabY, min_drag_height, m_dragY, m_dragH);
        if (code & HIT_BOTTOM)
            dragFarEdge(y, m_grabY, min_drag_height, m_dragY, m_dragH);
    }
    drawRubberBand(m_dragX, m_dragY, m_dragW, m_dragH);
    m_dragMode |= outline_drawn;
    return 1;
}

// Takes the focus and the grab, then lets the target have the press; a target that handles it
// prevents the drag. Otherwise the drag starts from the child's own rectangle, kept in the child's
// coordinates, hence the offset 0, 0.
int32_t FXMDIChild::onLeftButtonPress(FXObject*, FXSelector selector, void* data)
{
    clearFlags(FLAG_TIP);
    if (!isEnabled())
        return 0;
    const auto* event = static_cast<const FXEventRecord*>(data);
    handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
    grab();
    if (forward(selector, data))
        return 1;
    // The second press of a double click starts no drag; it only holds the grab that the release
    // looks for.
    if (event->clickCount != 1)
        return 1;
    // Pending repaints are flushed first. The outline is drawn with XOR, and a repaint arriving
    // beneath it would leave marks when it is erased.
    app()->forceRefresh();
    app()->refresh();
    const uint8_t code = hitTest(event->windowX, event->windowY);
    m_dragMode = code;
    m_dragX = m_dragY = 0;
    m_dragW = width();
    m_dragH = height();
    if (code == HIT_TITLE) {
        m_grabX = event->windowX;
        m_grabY = event->windowY;
    } else if (code != HIT_NONE) {
        // Right and bottom grabs are measured from the far edge, as dragFarEdge expects; left and
        // top grabs are measured from the origin, as dragNearEdge expects.
        m_grabX = (code & HIT_RIGHT) ? event->windowX - width() : event->windowX;
        m_grabY = (code & HIT_BOTTOM) ? event->windowY - height() : event->windowY;
        drawRubberBand(m_dragX, m_dragY, m_dragW, m_dragH);
        m_dragMode |= outline_drawn;
    }
    addFlags(FLAG_DRAGGING);
    return 1;
}

// A double click maximises or restores the child only when the child took
// its second press, which grabs: a release whose press went to another
// window that took no grab reaches the child where the pointer is let go.
int32_t FXMDIChild::onLeftButtonRelease(FXObject*, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    const auto* event = static_cast<const FXEventRecord*>(data);
    // Must be read before ungrab, which gives up the very thing it asks about.
    const bool pressedHere = holdsGrab();
    ungrab();
    clearFlags(FLAG_DRAGGING);
    if (forward(selector, data))
        return 1;
    if (event->clickCount == 1 && m_dragMode != HIT_NONE) {
        int32_t px = 0;
        int32_t py = 0;
        // The drag rectangle is relative to the child, but position takes the parent's
        // coordinates: a child at 50 dragged by 20 goes to 70. This and the erasing below both
        // depend on the child's present place, so they come before position.
        translateCoordinatesTo(px, py, parent(), m_dragX, m_dragY);
        if (m_dragMode & outline_drawn)
            drawRubberBand(m_dragX, m_dragY, m_dragW, m_dragH);
        position(px, py, m_dragW, m_dragH);
        m_dragMode = HIT_NONE;
        requestLayout();
    } else if (event->clickCount == 2 && pressedHere) {
        m_dragMode = HIT_NONE;
        // Either special state goes back to normal; only a normal child is maximised. The
        // animation runs first, while currentGeometry still gives the starting rectangle.
        if (isMinimized() || isMaximized(true)) {
            animateRect(currentGeometry(),
                normalGeometry());
            restore(true);
        } else {
            animateRect(currentGeometry(),
                maximizedGeometry());
            maximize(true);
        }
    }
    return 1;
}

// Takes focus and grab like the left button but starts no drag. The press counts as handled
// whatever the target answers.
int32_t FXMDIChild::onMiddleButtonPress(FXObject*, FXSelector selector, void* data)
{
    clearFlags(FLAG_TIP);
    if (!isEnabled())
        return 0;
    handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
    grab();
    forward(selector, data);
    return 1;
}

int32_t FXMDIChild::onOtherButtonRelease(FXObject*, FXSelector selector, void* data)
{
    if (!isEnabled())
        return 0;
    ungrab();
    forward(selector, data);
    return 1;
}

int32_t FXMDIChild::onRightButtonPress(FXObject*, FXSelector selector, void* data)
{
    clearFlags(FLAG_TIP);
    if (!isEnabled())
        return 0;
    grab();
    // A right press nobody handled sends the child behind its siblings, except where children
    // maximise in place.
    if (!forward(selector, data) && !(options() & MDI_MAXIMIZE_IN_PLACE))
        lower();
    return 1;
}

// Nobody to ask means yes.
int32_t FXMDIChild::onClose(FXObject*, FXSelector selector, void*)
{
    return target() ? forward(selector, nullptr) : 1;
}

// The next shown child that takes input becomes active (else the previous
// one); then the window destroys and frees itself. Nothing of it is touched
// after that, by it or by the callers that led here.
int32_t FXMDIChild::onDelete(FXObject*, FXSelector, void*)
{
    if (FXMDIClient* list = client()) {
        FXMDIChild* next = list->findNext(this);
        if (!next)
            next = list->findPrevious(this);
        // The client is told of the successor while this child is still whole. The pointer is null
        // when no other child qualifies.
        list->handleMessage(this, fxmakeselector(MSG_CHANGED, 0), next);
    }
    if (FXObject* receiver = target())
        receiver->handleMessage(this, fxmakeselector(MSG_DELETE, messageId()), nullptr);
    destroy();
    delete this;
    return 1;
}

// An inactive child's window button keeps the plain back colour even when the focus changes.
void FXMDIChild::setWindowButtonBack(FXColor activeColour)
{
    if (FXWindow* window = button(m_windowButton))
        window->setBackColor(isActive() ? activeColour : backColor());
}

void FXMDIChild::repaintTitle()
{
    update(m_border, m_border, width() - 2 * m_border, titleHeight());
}

// The push buttons are windows of their own, which a repaint of the child
// leaves as they were.
void FXMDIChild::repaintPushButtons()
{
    for (FXWindow* which : { button(m_deleteButton), button(m_minimizeButton), button(m_maximizeButton),
             button(m_restoreButton) }) {
        if (which)
            which->update();
    }
}

// A theme that hot-tracks shows the focus on the push buttons.
void FXMDIChild::repaintHotButtons()
{
    if (theme()->isHotTracking())
        repaintPushButtons();
}

// The focus chain and the target told of the change, and the client told
// that this child is now the active one, may delete the child: nothing of it
// is touched then.
int32_t FXMDIChild::onFocusIn(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXComposite::onFocusIn(sender, selector, data);
    if (!self.alive())
        return 1;
    repaintHotButtons();
    setWindowButtonBack(m_titleBackColor);
    // Reports this child to the client as the changed one. The watch is asked again afterwards,
    // since the client's handling may have ended the child.
    if (parent())
        parent()->handleMessage(this, fxmakeselector(MSG_CHANGED, 0), this);
    if (self.alive())
        repaintTitle();
    return 1;
}

// One check is enough here: after the base class has run, the remaining steps only set a colour
// and ask for repaints.
int32_t FXMDIChild::onFocusOut(FXObject* sender, FXSelector selector, void* data)
{
    const window_watch self(this);
    FXComposite::onFocusOut(sender, selector, data);
    if (!self.alive())
        return 1;
    repaintHotButtons();
    setWindowButtonBack(m_shadowColor);
    repaintTitle();
    return 1;
}

// Ignores a repeat, so the target hears of each activation once. The target is told before the
// flag is set, so isActive() is still false during its handler.
int32_t FXMDIChild::onSelected(FXObject*, FXSelector, void*)
{
    if (isActive())
        return 1;
    if (FXObject* receiver = target())
        receiver->handleMessage(this, fxmakeselector(MSG_SELECTED, messageId()), this);
    if (FXWindow* window = button(m_windowButton))
        window->setBackColor(hasFocus() ? m_titleBackColor : m_shadowColor);
    addFlags(FLAG_ACTIVE);
    requestLayout();
    update();
    repaintPushButtons();
    return 1;
}

// Mirrors onSelected: the target hears first, while the child still counts as active, and a child
// that is not active sends nothing.
int32_t FXMDIChild::onDeselected(FXObject*, FXSelector, void*)
{
    if (!isActive())
        return 1;
    if (FXObject* receiver = target())
        receiver->handleMessage(this, fxmakeselector(MSG_DESELECTED, messageId()), this);
    if (FXWindow* window = button(m_windowButton))
        window->setBackColor(backColor());
    clearFlags(FLAG_ACTIVE);
    requestLayout();
    update();
    repaintPushButtons();
    return 1;
}

// maximize, minimize and restore send these messages to the child itself when asked to notify;
// passing them on is how the target learns of the change.
int32_t FXMDIChild::onStateChanged(FXObject*, FXSelector selector, void*)
{
    return forward(selector, nullptr);
}

// Focus goes as deep as it can. Content that can take it gets it; content that cannot, but holds
// windows of its own, is asked to find a taker among them; only then does the base class decide
// for the child.
int32_t FXMDIChild::onFocusSelf(FXObject* sender, FXSelector selector, void* data)
{
    FXWindow* content = contentWindow();
    if (content && content->isEnabled() && content->canFocus()) {
        content->handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data);
        return 1;
    }
    if (content && content->isComposite() && content->handleMessage(this, fxmakeselector(MSG_FOCUS_SELF, 0), data))
        return 1;
    return FXComposite::onFocusSelf(sender, selector, data);
}

int32_t FXMDIChild::onUpdClose(FXObject* sender, FXSelector, void*)
{
    answer(sender, (options() & MDI_CLOSE_BUTTON) ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXMDIChild::onUpdMaximize(FXObject* sender, FXSelector, void*)
{
    answer(sender, (options() & MDI_MAXIMIZE_BUTTON) && !isMaximized(true) ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXMDIChild::onUpdMinimize(FXObject* sender, FXSelector, void*)
{
    const bool can = ((options() & MDI_MINIMIZE_BUTTON) && !isMinimized()) || isAltMaximized();
    answer(sender, can ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXMDIChild::onUpdRestore(FXObject* sender, FXSelector, void*)
{
    answer(sender, isMinimized() || isMaximized(true) ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

int32_t FXMDIChild::onUpdWindow(FXObject* sender, FXSelector, void*)
{
    answer(sender, (options() & MDI_WINDOW_BUTTON) ? CMD_ENABLE : CMD_DISABLE);
    return 1;
}

// The buttons outside the child show only while it is maximised.
bool FXMDIChild::answerOutside(FXObject* sender, uint32_t first, uint32_t second) const
{
    if (!isMaximized(true)) {
        answer(sender, CMD_HIDE);
        return false;
    }
    answer(sender, first);
    answer(sender, second);
    return true;
}

int32_t FXMDIChild::onUpdMenuClose(FXObject* sender, FXSelector, void*)
{
    answerOutside(sender, CMD_ENABLE, CMD_SHOW);
    return 1;
}

int32_t FXMDIChild::onUpdMenuMinimize(FXObject* sender, FXSelector, void*)
{
    answerOutside(sender, CMD_SHOW, CMD_ENABLE);
    return 1;
}

// The sender is a menu button outside the child: it takes the child's
// window menu and icon.
int32_t FXMDIChild::onUpdMenuWindow(FXObject* sender, FXSelector, void*)
{
    if (answerOutside(sender, CMD_ENABLE, CMD_SHOW) && sender && sender->isInstanceOf<FXMenuButton>()) {
        auto* menuButton = static_cast<FXMenuButton*>(sender);
        menuButton->setPopupPane(getWindowMenu());
        menuButton->setIcon(getIcon());
    }
    return 1;
}

// The outline shrinks to the child's centre: one at 100, 50 sized 200 by 100 ends at 200, 100 with
// no size. The delete message then frees the child, so only the return may follow it.
int32_t FXMDIChild::onCmdDelete(FXObject*, FXSelector, void*)
{
    animateRect(currentGeometry(),
        { x() + width() / 2, y() + height() / 2, 0, 0 });
    handleMessage(this, fxmakeselector(MSG_DELETE, 0), nullptr);
    return 1;
}

// Asks first and deletes only on a non-zero answer; a refusal returns 0 and leaves the child as it
// was. After the second message the child is gone, so no member may be used.
int32_t FXMDIChild::onCmdClose(FXObject*, FXSelector, void*)
{
    if (!handleMessage(this, fxmakeselector(MSG_CLOSE, 0), nullptr))
        return 0;
    handleMessage(this, fxmakeselector(MSG_COMMAND, CMD_DELETE), nullptr);
    return 1;
}

int32_t FXMDIChild::onCmdMaximize(FXObject*, FXSelector, void*)
{
    animateRect(currentGeometry(),
        maximizedGeometry());
    maximize(true);
    return 1;
}

int32_t FXMDIChild::onCmdMinimize(FXObject*, FXSelector, void*)
{
    // The end rectangle uses preferredHeight before the state changes, so for a normal child the
    // outline ends at the normal preferred height.
    animateRect(currentGeometry(),
        { m_iconX, m_iconY, preferredWidth(), preferredHeight() });
    minimize(true);
    return 1;
}

int32_t FXMDIChild::onCmdRestore(FXObject*, FXSelector, void*)
{
    animateRect(currentGeometry(),
        normalGeometry());
    restore(true);
    return 1;
}

int32_t FXMDIChild::onCmdSetStringValue(FXObject*, FXSelector, void* data)
{
    if (!data) {
        fxreporterror(u"%s::onCmdSetStringValue: NULL pointer.\n", className());
        return 1;
    }
    setTitle(*static_cast<const FXWString*>(data));
    return 1;
}

// Drawn with XOR in the parent's back colour over the parent and its
// children, so a second drawing erases the first.
void FXMDIChild::drawRubberBand(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Too small to leave a gap between opposite edges. Since erasing repeats the same call with
    // the same values, a skipped outline is skipped both times.
    if (2 * m_border >= w || 2 * m_border >= h)
        return;
    FXWindow* owner = parent();
    int32_t px = 0;
    int32_t py = 0;
    translateCoordinatesTo(px, py, owner, x, y);
    FXDCWindow dc(owner);
    dc.clipChildren(false);
    dc.setFunction(ROP_SRC_XOR_DST);
    dc.setForeground(owner->backColor());
    dc.setLineWidth(static_cast<uint32_t>(m_border));
    // A line is centred on its path, so the rectangle is inset by half the border. With a border
    // of 4 and a width of 200 it starts 2 in and is 196 wide, and the outer edge of the stroke
    // matches the window.
    dc.drawRectangle(px + m_border / 2, py + m_border / 2, w - m_border, h - m_border);
}

// Blocks until the last frame is done. Both rectangles are in the parent's coordinates, because
// the drawing goes to the parent. Nothing is drawn without a window handle or with an animation
// speed of 0.
void FXMDIChild::animateRect(const geometry& from, const geometry& to)
{
    const uint32_t speed = app()->animSpeed();
    if (!handle() || speed == 0)
        return;
    FXWindow* owner = parent();
    FXDCWindow dc(owner);
    dc.clipChildren(false);
    dc.setFunction(ROP_SRC_XOR_DST);
    dc.setForeground(owner->backColor());
    for (int32_t s = 0; s <= animation_steps; s += animation_step) {
        const int32_t x = interpolate(from.x, to.x, s);
        const int32_t y = interpolate(from.y, to.y, s);
        const int32_t w = interpolate(from.w, to.w, s);
        const int32_t h = interpolate(from.h, to.h, s);
        // Frames too small for two borders are skipped with their pause, so an outline shrinking
        // to nothing ends a little early.
        if (2 * m_border < w && 2 * m_border < h) {
            dc.drawHashBox(x, y, w, h, m_border);
            app()->refresh();
            fxpause(speed * 1000);
            // The same box drawn again with XOR restores the pixels. Each refresh pushes the
            // drawing out, so the frame is really seen during the pause and gone before the next.
            dc.drawHashBox(x, y, w, h, m_border);
            app()->refresh();
        }
    }
}

// The theme may paint the whole frame; otherwise the background, the edge lines and the title are
// drawn in that order, each over the last.
int32_t FXMDIChild::onPaint(FXObject*, FXSelector, void* data)
{
    auto* event = static_cast<FXEventRecord*>(data);
    if (theme()->drawMDIChild(this, event))
        return 1;
    FXDCWindow dc(this, event);
    dc.setForeground(m_baseColor);
    dc.fillRectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
    const int32_t w = width();
    const int32_t h = height();
    // Two one-pixel lines on each side make the raised edge: light at the top and left, dark at
    // the bottom and right. A plainly maximised child has its content over the whole area and
    // needs none.
    if (!isMaximized()) {
        dc.setForeground(m_baseColor);
        dc.drawLine(0, 0, w - 2, 0);
        dc.drawLine(0, 0, 0, h - 2);
        dc.setForeground(m_hiliteColor);
        dc.drawLine(1, 1, w - 3, 1);
        dc.drawLine(1, 1, 1, h - 3);
        dc.setForeground(m_shadowColor);
        dc.drawLine(1, h - 2, w - 2, h - 2);
        dc.drawLine(w - 2, h - 2, w - 2, 1);
        dc.setForeground(m_borderColor);
        dc.drawLine(0, h - 1, w - 1, h - 1);
        dc.drawLine(w - 1, 0, w - 1, h - 1);
    }
    if (options() & MDI_TITLE)
        paintTitle(dc, titleHeight());
    return 1;
}

// The title strip by activity, and the title as much of it as the room
// between the window button and the buttons at the right shows.
void FXMDIChild::paintTitle(FXDC& dc, int32_t th)
{
    const int32_t b = isAltMaximized() ? 0 : m_border;
    // Needs both: an active child without the focus gets the same shadow colour as an inactive
    // one.
    dc.setForeground(isActive() && hasFocus() ? m_titleBackColor : m_shadowColor);
    dc.fillRectangle(b, b, width() - 2 * b, th);
    FXFont* font = getFont();
    if (m_title.isEmpty() || !font)
        return;
    const int32_t windowWidth = (options() & MDI_WINDOW_BUTTON) && button(m_windowButton)
        ? m_windowButton->preferredWidth()
        : 0;
    const int32_t x = b + 6 + windowWidth;
    const int32_t y = b + font->getFontAscent() + (th - font->getFontHeight()) / 2;
    // What is left for text, with fixed gaps and an allowance of five borders. For width 300,
    // border 4 and a window button of 20 it is 300 - 20 - 18 - 20 = 242, and the text starts at
    // 30.
    const int32_t room = width() - 5 * b - 18 - windowWidth;
    // The title is measured with the font that draws it, so the fitted text matches the room in
    // pixels, not in characters.
    const FXWString shown = fxmdititletext(m_title, room, [font](const char16_t* text, int32_t length) {
        return font->getTextWidth(text, static_cast<uint32_t>(length));
    });
    dc.setTextFont(font);
    dc.setForeground(m_titleColor);
    dc.drawText(x, y, shown.getBuffer(), static_cast<uint32_t>(shown.length()));
}
