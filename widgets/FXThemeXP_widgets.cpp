// The bitmap theme's hooks that draw widgets. They read the widgets' own
// state, so they live with the widgets, above the windowing core that
// declares the theme.
#include "windowing/FXThemeXP.h"

#include "foundation/FXEventRecord.h"
#include "widgets/FXButton.h"
#include "widgets/FXHeader.h"
#include "widgets/FXHeaderItem.h"
#include "widgets/FXMDIChild.h"
#include "widgets/FXMDIWindowButton.h"
#include "widgets/mdi_title_buttons.h"
#include "widgets/FXProgressBar.h"
#include "widgets/FXScrollbar.h"
#include "windowing/FXApp.h"
#include "windowing/FXComposite.h"
#include "windowing/FXDCWindow.h"
#include "windowing/FXFont.h"
#include "windowing/FXIcon.h"
#include "windowing/FXImage.h"
#include "windowing/FXRegion.h"

#include <algorithm>
#include <memory>

namespace {

// The frame states of the pictures.
enum frame_state : int32_t {
    state_normal = 0,
    state_hot = 1,
    state_pressed = 2,
    state_disabled = 3,
    state_default = 4,
};
// The indicators' frames after the four unchecked ones.
constexpr int32_t checked_frames = 4;
// The header item picture's frames, and the one of a disabled header.
constexpr int32_t header_frames = 5;
constexpr int32_t header_disabled_frame = 4;

FXRectangle rectangle(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return { int16_t(x), int16_t(y), int16_t(w), int16_t(h) };
}

FXRectangle paintRectangle(const FXEventRecord* event)
{
    return rectangle(event->rectangle.x, event->rectangle.y, event->rectangle.width, event->rectangle.height);
}

// Frame k of a picture of `frames` frames, as a source rectangle.
FXRectangle frameOf(const FXImage* image, int32_t frames, int32_t k)
{
    const int32_t height = image->height() / frames;
    return rectangle(0, k * height, image->width(), height);
}

FXRectangle whole(const FXImage* image)
{
    return rectangle(0, 0, image->width(), image->height());
}

// An off-screen picture of a widget's size, composed and then copied to the
// widget for the paint rectangle only, so that nothing flickers.
class composition {
public:
    composition(FXWindow* window, FXEventRecord* event)
        : m_window(window)
        , m_event(event)
        , m_image(std::make_unique<FXImage>(window->app(), nullptr, 0, window->width(), window->height()))
    {
        m_image->create();
        m_dc = std::make_unique<FXDCWindow>(m_image.get());
    }

    ~composition()
    {
        m_dc.reset();
        FXDCWindow dc(m_window, m_event);
        const FXRectangle paint = paintRectangle(m_event);
        dc.drawImage(paint, m_image.get(), paint.x, paint.y);
    }

    FXDCWindow& dc() { return *m_dc; }

private:
    FXWindow* m_window;
    FXEventRecord* m_event;
    std::unique_ptr<FXImage> m_image;
    std::unique_ptr<FXDCWindow> m_dc;
};

// Whether a widget shows its hover face: while the pointer is over it. The
// hot flag does not tell, since taking the focus sets it too, and a widget
// that holds the focus with the pointer away shows its resting or focused
// face.
bool hovered(const FXWindow* widget)
{
    return widget->isUnderCursor();
}

int32_t buttonState(FXButton* button)
{
    if (button->state() != FXButton::STATE_UP)
        return state_pressed;
    if (!button->isEnabled())
        return state_disabled;
    if (hovered(button))
        return state_hot;
    FXWindow* shell = button->getShell();
    if (shell != button->app()->activeShell())
        return state_normal;
    if (button->hasFocus())
        return state_default;
    if (button->options() & BUTTON_PRIMARY) {
        FXWindow* focus = shell->getFocus();
        if (!focus || !(focus->flags() & FXComposite::FLAG_TAKES_RETURN))
            return state_default;
    }
    return state_normal;
}

// The sizes a label places: its wrapped text (the font height alone when it
// has neither text nor icon) and its icon.
void labelSizes(const FXLabel* label, int32_t& textWidth, int32_t& textHeight)
{
    textWidth = 0;
    textHeight = 0;
    if (!label->text().isEmpty()) {
        textWidth = label->labelWidth(label->text(), -1);
        textHeight = label->labelHeight(label->text(), -1);
    } else if (!label->icon()) {
        textHeight = label->font()->getFontHeight();
    }
}

// The label's text etched, as a disabled label shows it.
void drawEtched(FXDC& dc, const FXLabel* label, int32_t x, int32_t y, int32_t w, int32_t h)
{
    dc.setForeground(label->hiliteColor());
    label->drawLabel(dc, label->text(), label->hotIndex(), x + 1, y + 1, w, h, true);
    dc.setForeground(label->shadowColor());
    label->drawLabel(dc, label->text(), label->hotIndex(), x, y, w, h, true);
}

// The segments of a progress bar and where they end: e(i) = i x L / n.
struct progress_segments {
    explicit progress_segments(const FXProgressBar* bar)
    {
        const FXImage* track = FXThemeXP::image(FXThemeXP::progress_track);
        margin = track->width() / 2;
        length = bar->width() - 2 * margin;
        const int32_t segment = FXThemeXP::image(FXThemeXP::progress_segment)->width();
        count = length >= segment && segment > 0 ? length / segment : 0;
    }

    // How many are filled at `value` of `total`; none of a total of 0.
    int32_t filled(uint32_t value, uint32_t total) const
    {
        return total == 0 ? 0 : int32_t(uint64_t(value) * uint64_t(count) / total);
    }

    int32_t end(int32_t i) const { return int32_t(int64_t(i) * length / count); }

    int32_t margin { 0 };
    int32_t length { 0 };
    int32_t count { 0 };
};

}

namespace {

// The frames of a title button's face: four states, then the same four for
// an inactive child.
constexpr int32_t mdi_face_frames = 8;
constexpr int32_t mdi_inactive_frames = 4;
constexpr int32_t mdi_kind_restore = 3;

// The multiple-document child a title button stands in, or none for one
// placed outside a child.
const FXMDIChild* mdiChildOf(const FXButton* button)
{
    const FXWindow* parent = button->parent();
    return parent && parent->isInstanceOf<FXMDIChild>() ? static_cast<const FXMDIChild*>(parent) : nullptr;
}

bool inSmallTitle(const FXButton* button)
{
    const FXMDIChild* child = mdiChildOf(button);
    return child && (child->options() & FXMDIChild::MDI_SMALL_BUTTONS);
}

} // namespace

bool FXThemeXP::getMDIButtonWidth(FXButton* button, int32_t& width)
{
    width = image(inSmallTitle(button) ? mdi_small_close : mdi_close)->width();
    return true;
}

bool FXThemeXP::getMDIButtonHeight(FXButton* button, int32_t& height)
{
    height = image(inSmallTitle(button) ? mdi_small_close : mdi_close)->width();
    return true;
}

// The small faces have no restore picture: that button keeps its classic
// look.
bool FXThemeXP::drawMDIButton(FXButton* button, int32_t kind, FXEventRecord* event)
{
    const FXMDIChild* child = mdiChildOf(button);
    const bool small = child && (child->options() & FXMDIChild::MDI_SMALL_BUTTONS);
    if (small && kind == mdi_kind_restore)
        return false;
    const int32_t state = button->state() == FXButton::STATE_DOWN ? state_pressed
        : !button->isEnabled()                                    ? state_disabled
        : hovered(button)                                         ? state_hot
                                                                  : state_normal;
    const bool inactive = child && !child->isActive();
    FXImage* face = image((small ? mdi_small_close : mdi_close) + kind);
    const FXRectangle frame = frameOf(face, mdi_face_frames, state + (inactive ? mdi_inactive_frames : 0));
    composition picture(button, event);
    FXDCWindow& dc = picture.dc();
    dc.setForeground(button->backColor());
    dc.fillRectangle(0, 0, button->width(), button->height());
    dc.drawImage(rectangle(0, 0, std::min<int32_t>(button->width(), frame.w), std::min<int32_t>(button->height(), frame.h)),
        face, frame.x, frame.y);
    return true;
}

bool FXThemeXP::drawButton(FXButton* button, FXEventRecord* event)
{
    const int32_t state = buttonState(button);
    composition picture(button, event);
    FXDCWindow& dc = picture.dc();
    dc.setBackground(button->app()->baseColor());
    FXImage* face = image(button_face);
    drawImageFrame(dc, rectangle(0, 0, button->width(), button->height()), face, frameOf(face, 5, state));
    int32_t tw, th;
    labelSizes(button, tw, th);
    FXIcon* icon = button->icon();
    const int32_t iw = icon ? icon->width() : 0;
    const int32_t ih = icon ? icon->getVisibleHeight() : 0;
    int32_t tx, ty, ix, iy;
    button->horizontalPlacement(tw, iw, tx, ix);
    button->verticalPlacement(th, ih, ty, iy);
    if (icon) {
        if (button->isEnabled())
            dc.drawIcon(icon, ix, iy);
        else
            dc.drawIconSunken(icon, ix, iy);
    }
    if (!button->text().isEmpty()) {
        dc.setTextFont(button->font());
        if (button->isEnabled()) {
            dc.setForeground(button->textColor());
            button->drawLabel(dc, button->text(), button->hotIndex(), tx, ty, tw, th, true);
            if (button->hasFocus())
                button->drawFocusBox(dc, tx - 1, ty - 1, tw + 2, th + 2);
        } else {
            drawEtched(dc, button, tx, ty, tw, th);
        }
    }
    return true;
}

// Each item that meets the paint rectangle is composed apart, its frame
// stretched to its band and the item drawn over it, and copied in; an item
// of no width has none, since its image would cover a neighbour. The filler
// takes the rest of the header.
bool FXThemeXP::drawHeader(FXHeader* header, FXEventRecord* event)
{
    if (header->isVertical())
        return false;
    FXDCWindow dc(header, event);
    const FXRectangle paint = paintRectangle(event);
    FXImage* frames = image(header_item);
    const int32_t h = header->height();
    int32_t x = 0;
    for (int32_t i = 0; i < header->getNumItems(); ++i) {
        FXHeaderItem* item = header->getItem(i);
        const int32_t w = item->size();
        if (w > 0 && x < paint.x + paint.w && x + w > paint.x) {
            int32_t frame = state_normal;
            if ((header->options() & HEADERS_CLICKABLE) && header->activeItem() == i && header->isActivePressed())
                frame = state_pressed;
            else if (!header->isEnabled())
                frame = header_disabled_frame;
            FXImage picture(header->app(), nullptr, 0, w, h);
            picture.create();
            {
                FXDCWindow face(&picture);
                drawImageEdges(face, rectangle(0, 0, w, h), frames, frameOf(frames, header_frames, frame), EDGE_ALL);
                item->draw(header, face, 0, 0, w, h);
            }
            dc.drawImage(&picture, x, 0);
        }
        x += w;
    }
    if (x < header->width()) {
        FXImage* filler = image(header_filler);
        drawImageEdges(dc, rectangle(x, 0, header->width() - x, h), filler, whole(filler), EDGE_ALL);
    }
    return true;
}

bool FXThemeXP::drawCheck(FXWindow* widget, int32_t kind, int32_t state, FXEventRecord* event)
{
    auto* label = dynamic_cast<FXLabel*>(widget);
    if (!label)
        return false;
    int32_t size = 0;
    getCheckSize(size, kind);
    int32_t tw, th;
    labelSizes(label, tw, th);
    int32_t tx, ty, ix, iy;
    label->horizontalPlacement(tw, size, tx, ix);
    label->verticalPlacement(th, size, ty, iy);
    const FXRectangle paint = paintRectangle(event);
    FXRegion rest(paint);
    int32_t frame = state_disabled;
    if (label->flags() & FXLabel::FLAG_PRESSED)
        frame = state_pressed;
    else if (hovered(label))
        frame = state_hot;
    else if (label->isEnabled())
        frame = state_normal;
    if (state != 0)
        frame += checked_frames;

    FXDCWindow dc(label, event);
    dc.setBackground(label->backColor());
    dc.drawImage(rectangle(ix, iy, size, size), image(kind == 0 ? radio_indicator : check_indicator), 0,
                 frame * size);
    rest -= FXRegion(ix, iy, size, size);
    if (!label->text().isEmpty()) {
        dc.setTextFont(label->font());
        if (label->isEnabled()) {
            dc.setForeground(label->textColor());
            label->drawLabel(dc, label->text(), label->hotIndex(), tx, ty, tw, th, false);
            if (label->hasFocus()) {
                label->drawFocusBox(dc, tx - 1, ty - 1, tw + 2, th + 2);
                rest -= FXRegion(tx - 1, ty - 1, tw + 2, th + 2);
            } else {
                rest -= FXRegion(tx, ty, tw, th);
            }
        } else {
            // Etched text is drawn transparently: its box takes the back
            // colour first, so that no earlier picture shows through.
            dc.setForeground(label->backColor());
            dc.fillRectangle(tx, ty, tw + 1, th + 1);
            drawEtched(dc, label, tx, ty, tw, th);
            rest -= FXRegion(tx, ty, tw + 1, th + 1);
        }
    } else if (label->isEnabled() && label->hasFocus()) {
        label->drawFocusBox(dc, ix - 2, iy - 2, size + 4, size + 4);
        FXRegion ring(ix - 2, iy - 2, size + 4, size + 4);
        ring -= FXRegion(ix - 1, iy - 1, size + 2, size + 2);
        rest -= ring;
    }
    dc.setClipRegion(rest);
    dc.setForeground(label->backColor());
    dc.fillRectangle(paint.x, paint.y, paint.w, paint.h);
    dc.clearClipRectangle();
    label->drawBorder(dc, 0, 0, label->width(), label->height());
    return true;
}

bool FXThemeXP::drawProgressBar(FXProgressBar* bar, FXEventRecord* event)
{
    if (bar->options() & PROGRESS_VERTICAL)
        return false;
    composition picture(bar, event);
    FXDCWindow& dc = picture.dc();
    dc.setBackground(bar->app()->baseColor());
    FXImage* track = image(progress_track);
    drawImageFrame(dc, rectangle(0, 0, bar->width(), bar->height()), track, whole(track));
    const progress_segments segments(bar);
    if (segments.count == 0)
        return true;
    FXImage* segment = image(progress_segment);
    const int32_t filled = segments.filled(bar->progress(), bar->total());
    for (int32_t i = 1; i <= filled; ++i) {
        const int32_t start = segments.end(i - 1);
        drawImageEdges(dc,
            rectangle(segments.margin + start, segments.margin, segments.end(i) - start,
                      bar->height() - 2 * segments.margin),
            segment, whole(segment), EDGE_ALL);
    }
    return true;
}

// The strip between the two values' last segments is repainted, whichever
// way the value moved: a fall to 0 (a build starting again) takes the
// segments away.
bool FXThemeXP::progressChanged(FXProgressBar* bar, uint32_t newValue, uint32_t oldValue)
{
    const progress_segments segments(bar);
    if (segments.count == 0)
        return true;
    const int32_t now = segments.filled(newValue, bar->total());
    const int32_t before = segments.filled(oldValue, bar->total());
    if (now == before)
        return true;
    const int32_t start = segments.end(std::min(now, before));
    const int32_t width = segments.end(std::max(now, before)) - start;
    if (width > 0)
        bar->update(segments.margin + start, segments.margin, width, bar->height() - 2 * segments.margin);
    return true;
}

bool FXThemeXP::drawScrollbar(FXScrollbar* bar, FXEventRecord* event, int32_t pressedPart, int32_t thumbSize,
                              int32_t thumbPosition)
{
    const auto stateOf = [&](int32_t part) {
        if (!bar->isEnabled())
            return int32_t(state_disabled);
        if (pressedPart & part)
            return int32_t(state_pressed);
        return int32_t(hovered(bar) ? state_hot : state_normal);
    };
    composition picture(bar, event);
    FXDCWindow& dc = picture.dc();
    const int32_t W = bar->width();
    const int32_t H = bar->height();
    const int32_t pos = thumbPosition;
    const int32_t size = thumbSize;
    dc.setForeground(bar->backColor());
    dc.fillRectangle(0, 0, W, H);
    FXImage* glyphs = image(arrow_glyphs);
    FXImage* face = image(arrow_face);
    const int32_t w10 = glyphs->width();
    const int32_t h10 = glyphs->height() / 16;
    const int32_t endState = stateOf(FXScrollbar::PART_INC_ARROW);
    const int32_t startState = stateOf(FXScrollbar::PART_DEC_ARROW);
    if (bar->isHorizontal()) {
        if (size < W - 2 * H) {
            FXImage* trough = image(horizontal_trough);
            drawImageEdges(dc, rectangle(pos + size, 0, W - H - pos - size, H), trough,
                           frameOf(trough, 4, stateOf(FXScrollbar::PART_TROUGH_AFTER)), EDGE_ALL);
            drawImageEdges(dc, rectangle(H, 0, pos - H, H), trough,
                           frameOf(trough, 4, stateOf(FXScrollbar::PART_TROUGH_BEFORE)), EDGE_ALL);
            FXImage* thumb = image(horizontal_thumb);
            const int32_t thumbState = stateOf(FXScrollbar::PART_THUMB);
            drawImageEdges(dc, rectangle(pos, 0, size, H), thumb, frameOf(thumb, 4, thumbState), EDGE_ALL);
            FXImage* grip = image(horizontal_grip);
            const int32_t g = std::min(grip->width(), size / 2);
            const int32_t f = grip->height() / 4;
            dc.drawImage(rectangle(pos + (size - g) / 2, (H - f) / 2, g, f), grip, 0, f * thumbState);
        }
        const int32_t a = std::min(H, W / 2);
        drawImageEdges(dc, rectangle(W - a, 0, a, H), face, frameOf(face, 16, endState), EDGE_ALL);
        drawImageEdges(dc, rectangle(0, 0, a, H), face, frameOf(face, 16, startState), EDGE_ALL);
        const int32_t m = std::min(w10, a);
        dc.drawImage(rectangle((a - m) / 2, (H - h10) / 2, m, h10), glyphs, 0, (8 + startState) * h10);
        dc.drawImage(rectangle(W - a + (a - m) / 2, (H - h10) / 2, m, h10), glyphs, w10 - m,
                     (12 + endState) * h10);
        return true;
    }
    if (size < H - 2 * W) {
        FXImage* trough = image(vertical_trough);
        drawImageEdges(dc, rectangle(0, pos + size, W, H - W - pos - size), trough,
                       frameOf(trough, 4, stateOf(FXScrollbar::PART_TROUGH_AFTER)), EDGE_ALL);
        drawImageEdges(dc, rectangle(0, W, W, pos - W), trough,
                       frameOf(trough, 4, stateOf(FXScrollbar::PART_TROUGH_BEFORE)), EDGE_ALL);
        FXImage* thumb = image(vertical_thumb);
        const int32_t thumbState = stateOf(FXScrollbar::PART_THUMB);
        drawImageEdges(dc, rectangle(0, pos, W, size), thumb, frameOf(thumb, 4, thumbState), EDGE_ALL);
        // The grip's rows are taken from the top of its state's frame, so
        // that a thumb too short for the whole grip shows its own state.
        FXImage* grip = image(vertical_grip);
        const int32_t gw = grip->width();
        const int32_t frameHeight = grip->height() / 4;
        const int32_t m16 = std::min(frameHeight, size / 2);
        dc.drawImage(rectangle((W - gw) / 2, pos + (size - m16) / 2, gw, m16), grip, 0, frameHeight * thumbState);
    }
    const int32_t a = std::min(W, H / 2);
    drawImageEdges(dc, rectangle(0, H - a, W, a), face, frameOf(face, 16, endState), EDGE_ALL);
    drawImageEdges(dc, rectangle(0, 0, W, a), face, frameOf(face, 16, startState), EDGE_ALL);
    const int32_t m = std::min(h10, a);
    dc.drawImage(rectangle((W - w10) / 2, (a - m) / 2, w10, m), glyphs, 0, startState * h10);
    dc.drawImage(rectangle((W - w10) / 2, H - a + (a - m) / 2, w10, m), glyphs, 0, (4 + endState) * h10 + h10 - m);
    return true;
}

namespace {

// The shadow under a multiple-document child's title text.
constexpr FXColor mdi_title_shadow = 0xFFB42814;
// The title text's distance from the left, and the room kept at its right.
constexpr int32_t mdi_title_x = 10;
constexpr int32_t mdi_title_end = 5;
constexpr int32_t mdi_button_gap = 3;
// The border picture reaches this far up into the title.
constexpr int32_t mdi_border_overlap = 15;
constexpr int32_t mdi_thick_border = 5;

// The title picture: the small one, the one of a child maximised in place or
// minimised, or the normal one.
FXThemeXP::picture titlePicture(const FXMDIChild* child)
{
    if (child->options() & FXMDIChild::MDI_SMALL_BUTTONS)
        return FXThemeXP::mdi_small_title;
    if (child->isAltMaximized() || child->isMinimized())
        return FXThemeXP::mdi_title_restored;
    return FXThemeXP::mdi_title;
}

// The room the title text leaves for the buttons at the right: a button and
// a gap for each of close, maximise and minimise.
int32_t buttonsRoom(FXMDIChild* child)
{
    FXMDIDeleteButton* close = child->deleteButton();
    const int32_t step = (close ? close->preferredWidth() : 0) + mdi_button_gap;
    int32_t room = 0;
    for (uint32_t bit : { uint32_t(FXMDIChild::MDI_CLOSE_BUTTON), uint32_t(FXMDIChild::MDI_MAXIMIZE_BUTTON),
             uint32_t(FXMDIChild::MDI_MINIMIZE_BUTTON) }) {
        if (child->options() & bit)
            room += step;
    }
    return room;
}

void placeAndStep(FXWindow* button, int32_t& x, int32_t y, int32_t w, int32_t h)
{
    if (!button)
        return;
    button->position(x, y, w, h);
    x -= w + mdi_button_gap;
}

// Composed off-screen: the title picture, the title fitted to the room
// left of the buttons, with its shadow.
void drawMDITitle(FXDCWindow& dc, FXMDIChild* child, int32_t th, int32_t frame)
{
    FXImage title(child->app(), nullptr, 0, child->width(), th);
    title.create();
    {
        FXDCWindow strip(&title);
        FXImage* picture = FXThemeXP::image(titlePicture(child));
        FXThemeXP::drawImageEdges(strip, rectangle(0, 0, child->width(), th), picture, frameOf(picture, 2, frame), FXThemeXP::EDGE_ALL);
        FXFont* font = child->getFont();
        if (font && !child->getTitle().isEmpty()) {
            FXMDIWindowButton* window = child->windowButton();
            const int32_t x = (child->options() & FXMDIChild::MDI_WINDOW_BUTTON) && window
                ? mdi_title_x + window->width() + 5
                : mdi_title_x;
            FXWString shown;
            fxfittext(shown, child->getTitle(), font, child->width() - x - mdi_title_end - buttonsRoom(child), true);
            const int32_t y = font->getFontAscent() + (th - font->getFontHeight()) / 2;
            strip.setTextFont(font);
            strip.setForeground(mdi_title_shadow);
            strip.drawText(x + 1, y + 1, shown.getBuffer(), uint32_t(shown.length()));
            strip.setForeground(child->getTitleColor());
            strip.drawText(x, y, shown.getBuffer(), uint32_t(shown.length()));
        }
    }
    dc.drawImage(rectangle(0, 0, child->width(), th), &title, 0, 0);
}

} // namespace

bool FXThemeXP::getMDITitleHeight(FXMDIChild* child, int32_t& height)
{
    height = image(titlePicture(child))->height() / 2;
    if (child->options() & FXMDIChild::MDI_SMALL_BUTTONS) {
        if (const FXFont* font = child->getFont())
            height = std::max(height, font->getFontHeight() + 2);
    }
    return true;
}

bool FXThemeXP::getMDIBorderWidth(FXMDIChild* child, int32_t& width)
{
    width = (child->options() & FXMDIChild::MDI_THICK_FRAME) ? mdi_thick_border : 0;
    return true;
}

bool FXThemeXP::drawMDIChild(FXMDIChild* child, FXEventRecord* event)
{
    if (child->isMaximized())
        return true;
    const int32_t frame = child->isActive() ? 0 : 1;
    FXDCWindow dc(child, event);
    const int32_t th = child->titleHeight();
    if ((child->options() & FXMDIChild::MDI_TITLE) && th > 0 && child->width() > 0)
        drawMDITitle(dc, child, th, frame);
    // The frame's left, right and bottom reach up over the title's edges.
    if ((child->options() & FXMDIChild::MDI_THICK_FRAME) && !child->isMinimized()) {
        FXImage* border = image(mdi_border);
        drawImageEdges(dc,
            rectangle(0, th - mdi_border_overlap, child->width(), child->height() - th + mdi_border_overlap),
            border, frameOf(border, 2, frame), EDGE_LEFT | EDGE_RIGHT | EDGE_BOTTOM);
    }
    return true;
}

bool FXThemeXP::layoutMDIChild(FXMDIChild* child)
{
    const int32_t th = (child->options() & FXMDIChild::MDI_TITLE) ? child->titleHeight() : 0;
    FXMDIDeleteButton* close = child->deleteButton();
    const int32_t bw = close ? close->preferredWidth() : 0;
    const int32_t bh = close ? close->preferredHeight() : 0;
    const int32_t b = child->getBorder();
    const int32_t w = child->width();
    const int32_t h = child->height();
    int32_t x = b == 0 ? w - bw - 2 : w - b - bw;
    const int32_t y = (th - bh) / 2;
    const uint32_t options = child->options();
    const bool either = options & (FXMDIChild::MDI_MINIMIZE_BUTTON | FXMDIChild::MDI_MAXIMIZE_BUTTON);
    if (FXMDIWindowButton* window = child->windowButton()) {
        if ((options & FXMDIChild::MDI_WINDOW_BUTTON) && !child->isMaximized(true)) {
            const int32_t wh = window->preferredHeight();
            window->position(b + 5, (th - wh) / 2, window->preferredWidth(), wh);
            window->show();
        } else {
            window->hide();
        }
    }
    FXWindow* content = child->contentWindow();
    if (child->isMaximized()) {
        if (content) {
            content->position(0, 0, w, h);
            content->raise();
            content->show();
        }
    } else if (child->isAltMaximized()) {
        if (options & FXMDIChild::MDI_CLOSE_BUTTON)
            placeAndStep(close, x, y, bw, bh);
        if (either)
            placeAndStep(child->restoreButton(), x, y, bw, bh);
        if (options & FXMDIChild::MDI_MINIMIZE_BUTTON)
            placeAndStep(child->minimizeButton(), x, y, bw, bh);
        if (content) {
            content->position(0, th, w, h - th);
            content->raise();
            content->show();
        }
    } else if (child->isMinimized()) {
        if (options & FXMDIChild::MDI_CLOSE_BUTTON)
            placeAndStep(close, x, y, bw, bh);
        if (options & FXMDIChild::MDI_MAXIMIZE_BUTTON)
            placeAndStep(child->maximizeButton(), x, y, bw, bh);
        if (either)
            placeAndStep(child->restoreButton(), x, y, bw, bh);
        if (content) {
            content->position(0, th + 2 * b, 0, 0);
            content->hide();
        }
    } else {
        if (options & FXMDIChild::MDI_CLOSE_BUTTON)
            placeAndStep(close, x, y, bw, bh);
        if (options & FXMDIChild::MDI_MAXIMIZE_BUTTON)
            placeAndStep(child->maximizeButton(), x, y, bw, bh);
        if (options & FXMDIChild::MDI_MINIMIZE_BUTTON)
            placeAndStep(child->minimizeButton(), x, y, bw, bh);
        if (content) {
            content->position(b, th, w - 2 * b, h - th - b);
            content->show();
        }
    }
    return true;
}

// The title picture behind the button where the button stands in it, then
// the child's icon; without an icon the button draws its own picture.
bool FXThemeXP::drawMDIWindowButton(FXMDIWindowButton* button, FXEventRecord* event)
{
    FXWindow* parent = button->parent();
    if (!parent || !parent->isInstanceOf<FXMDIChild>())
        return false;
    auto* child = static_cast<FXMDIChild*>(parent);
    FXIcon* icon = child->getIcon();
    if (!icon)
        return false;
    FXImage* title = image(mdi_title);
    composition picture(button, event);
    FXDCWindow& dc = picture.dc();
    dc.drawImage(rectangle(0, 0, button->width(), button->height()), title, button->x(),
        button->y() + (child->isActive() ? 0 : title->height() / 2));
    dc.drawIcon(icon, 0, 0);
    return true;
}
