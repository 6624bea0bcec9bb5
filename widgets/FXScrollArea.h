#pragma once

#include "widgets/scroll_layout.h"
#include "windowing/FXComposite.h"

class FXScrollbar;
class FXScrollCorner;
struct FXTimeoutRecord;

// The base of every widget whose contents are larger than the window that
// shows them. It owns a horizontal and a vertical scroll bar and the corner
// between them, its first three children; it decides from the content size
// and its options which bars show, keeps the scroll position, moves the
// contents when a bar moves, answers the wheel, and scrolls by itself while
// the pointer is held near an edge. What it shows is its subclasses': they
// give the content size and draw.
//
// The scroll position is the offset of the contents' top-left corner from
// the viewport's: 0 at the start, negative when scrolled; the bars hold the
// same values with the sign turned.
class FXScrollArea : public FXComposite {
    FX_DECLARE_CLASS(FXScrollArea, FXComposite);

public:
    // Set while auto-scrolling acts only with the pointer inside the viewport.
    static constexpr uint32_t FLAG_SCROLLINSIDE = 0x20000;
    // The margin along each viewport edge where the pointer auto-scrolls.
    static constexpr int32_t auto_scroll_margin = 10;

    // In the application's back colour, shown; the bars report to the area
    // with CMD_HSCROLLED and CMD_VSCROLLED.
    FXScrollArea(FXWindow* parent, uint32_t options, int32_t x, int32_t y, int32_t width, int32_t height);
    // Removes the auto-scroll timer; the composite deletes the bars.
    ~FXScrollArea() override;

    // Decides the bars, the viewport and the content size, gives the bars
    // their model and places them.
    void layout() override;
    // The bars' room, and the content along an axis that does not scroll.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    // What the subclasses answer: the window's size before the bars take
    // their room, and the size of the contents.
    virtual int32_t viewportWidth();
    virtual int32_t viewportHeight();
    virtual int32_t contentWidth();
    virtual int32_t contentHeight();
    // Moves the contents to the offset (x, y): here the stored position
    // changes and the viewport's pixels scroll.
    virtual void scrollContentTo(int32_t x, int32_t y);

    // Scrolls to a content offset (0 or negative), clamped by the bars.
    void setPosition(int32_t x, int32_t y);
    int32_t positionX() const { return m_positionX; }
    int32_t positionY() const { return m_positionY; }
    // The viewport and the content size as the last layout decided them.
    int32_t visibleWidth() const { return m_viewportWidth; }
    int32_t visibleHeight() const { return m_viewportHeight; }
    int32_t totalWidth() const { return m_contentWidth; }
    int32_t totalHeight() const { return m_contentHeight; }

    // Scrolls while the point (window coordinates) is in the margin along
    // an edge that has more to show; with onlyInside only while it is in
    // the viewport. True when auto-scrolling is on.
    bool startAutoScroll(int32_t x, int32_t y, bool onlyInside);
    void stopAutoScroll();

    // FXComposite's part. An area made by class name takes its bars and
    // corner from the first three loaded children; a stream without them
    // holds no scroll area (STREAM_BAD_OBJECT).
    void load(FXStream& stream) override;

    FXScrollbar* horizontalScrollbar() const { return m_horizontal; }
    FXScrollbar* verticalScrollbar() const { return m_vertical; }
    FXScrollCorner* scrollCorner() const { return m_corner; }

    // The wheel goes to the vertical bar.
    int32_t onMouseWheel(FXObject* sender, FXSelector selector, void* data);
    int32_t onHScrollCommand(FXObject* sender, FXSelector selector, void* data);
    int32_t onVScrollCommand(FXObject* sender, FXSelector selector, void* data);
    // As the commands, unless the area follows the bars only on release.
    int32_t onHScrollChanged(FXObject* sender, FXSelector selector, void* data);
    int32_t onVScrollChanged(FXObject* sender, FXSelector selector, void* data);
    int32_t onAutoScroll(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: no bars yet, sizes 1.
    FXScrollArea() = default;

    FXScrollbar* m_horizontal { nullptr };
    FXScrollbar* m_vertical { nullptr };
    FXScrollCorner* m_corner { nullptr };
    int32_t m_viewportWidth { 1 };
    int32_t m_viewportHeight { 1 };
    int32_t m_contentWidth { 1 };
    int32_t m_contentHeight { 1 };
    int32_t m_positionX { 0 };
    int32_t m_positionY { 0 };

private:
    void placeChild(FXWindow* child, bool shown, int32_t x, int32_t y, int32_t w, int32_t h);
    // Moves the contents to where the bars say, unless they are there.
    void followBars(int32_t x, int32_t y);
    bool insideViewport(int32_t x, int32_t y) const;

    FXTimeoutRecord* m_autoScrollTimer { nullptr };
};
