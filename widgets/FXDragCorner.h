#pragma once

#include "windowing/FXWindow.h"

struct FXEventRecord;

// The grip in the bottom-right corner of a top-level window: dragging it
// resizes the window it belongs to, showing an inverted rubber band on the
// screen while the pointer moves.
class FXDragCorner : public FXWindow {
    FX_DECLARE_CLASS(FXDragCorner, FXWindow);

public:
    // At the right and bottom of its parent, shown and enabled, in the
    // application's base colour with its top-left resize cursor.
    explicit FXDragCorner(FXWindow* parent);

    // Always 17 by 17.
    int32_t preferredWidth() override;
    int32_t preferredHeight() override;

    FXColor hiliteColor() const { return m_hiliteColor; }
    FXColor shadowColor() const { return m_shadowColor; }
    bool isDragging() const { return flags() & flag_pressed; }

    // The window's part, then the hilite and shadow colours.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnPress(FXObject* sender, FXSelector selector, void* data);
    int32_t onLeftBtnRelease(FXObject* sender, FXSelector selector, void* data);
    int32_t onMotion(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry: shown and enabled, the fields 0.
    FXDragCorner();

private:
    static constexpr uint32_t flag_pressed = 0x8;

    // Inverts the band's outline on the screen at the shell's origin; a
    // second call with the same size removes it.
    void invertBand();
    // The event's position, given in the grip, in the shell's coordinates.
    void pointerInShell(const FXEventRecord& event, int32_t& x, int32_t& y) const;

    FXColor m_hiliteColor { 0 };
    FXColor m_shadowColor { 0 };
    int32_t m_bandWidth { 0 };
    int32_t m_bandHeight { 0 };
    int32_t m_offsetX { 0 };
    int32_t m_offsetY { 0 };
};
