#pragma once

#include "foundation/FXObject.h"
#include "foundation/FXRegistry.h"
#include "foundation/FXWString.h"
#include "windowing/fxdrawtypes.h"

#include <array>
#include <cstdint>

class FXCursor;
class FXVisual;

// What <windows.h> declares these as.
struct HBITMAP__;
struct HINSTANCE__;

// The one application object: it owns what belongs to the display as a
// whole, the settings store, the visuals, the stock cursors, the system
// colours and the stipple patterns, and opens and closes the display.
//
// The constructor only describes the resources; create makes the native ones
// once the display is open.
class FXApp : public FXObject {
    FX_DECLARE_CLASS(FXApp, FXObject);

public:
    // The stock cursors, by their index in the table.
    enum stock_cursor : uint8_t {
        arrowCursor,
        rarrowCursor,
        textCursor,
        hsplitCursor,
        vsplitCursor,
        xsplitCursor,
        swatchCursor,
        moveCursor,
        dragVCursor,
        dragHCursor,
        dragTLCursor,
        dragTRCursor,
        dndStopCursor,
        dndCopyCursor,
        dndMoveCursor,
        dndLinkCursor,
        crosshairCursor,
        cornerNECursor,
        cornerNWCursor,
        cornerSECursor,
        cornerSWCursor,
        rotateCursor,
        stock_cursor_count,
    };

    static constexpr uint32_t stipple_count = 17;

    FXApp(const FXWString& name, const FXWString& vendor);
    ~FXApp() override;

    // The current application object: the one constructed last, none before
    // the first construction and after destruction.
    static FXApp* instance() { return s_instance; }

    FXRegistry& registry() { return m_registry; }
    const FXRegistry& registry() const { return m_registry; }

    // The program's module instance while the display is open, else none.
    HINSTANCE__* display() const { return m_display; }
    bool displayOpen() const { return m_displayOpen; }

    // Opens the display once; true when it is open. closeDisplay releases
    // what opening made, and does nothing while the display is closed.
    bool initDisplay();
    void closeDisplay();

    FXVisual* monoVisual() const { return m_monoVisual; }
    FXVisual* defaultVisual() const { return m_defaultVisual; }

    FXCursor* waitCursor() const { return m_waitCursor; }
    FXCursor* stockCursor(stock_cursor index) const { return m_cursors[index]; }

    // Monochrome 8 x 8 pattern k, from all set (0) to none set (16); none
    // while the display is closed.
    HBITMAP__* stipple(uint32_t k) const { return k < stipple_count ? m_stipples[k] : nullptr; }

    FXColor borderColor() const { return m_borderColor; }
    FXColor baseColor() const { return m_baseColor; }
    FXColor hiliteColor() const { return m_hiliteColor; }
    FXColor shadowColor() const { return m_shadowColor; }
    FXColor backColor() const { return m_backColor; }
    FXColor foreColor() const { return m_foreColor; }
    FXColor selforeColor() const { return m_selforeColor; }
    FXColor selbackColor() const { return m_selbackColor; }
    FXColor tipforeColor() const { return m_tipforeColor; }
    FXColor tipbackColor() const { return m_tipbackColor; }

    void setBorderColor(FXColor color) { m_borderColor = color; }
    void setBaseColor(FXColor color) { m_baseColor = color; }
    void setHiliteColor(FXColor color) { m_hiliteColor = color; }
    void setShadowColor(FXColor color) { m_shadowColor = color; }
    void setBackColor(FXColor color) { m_backColor = color; }
    void setForeColor(FXColor color) { m_foreColor = color; }
    void setSelforeColor(FXColor color) { m_selforeColor = color; }
    void setSelbackColor(FXColor color) { m_selbackColor = color; }
    void setTipforeColor(FXColor color) { m_tipforeColor = color; }
    void setTipbackColor(FXColor color) { m_tipbackColor = color; }

private:
    void makeCursors();
    void readSystemColors();
    void makeStipples();

    static inline FXApp* s_instance { nullptr };

    HINSTANCE__* m_display { nullptr };
    FXRegistry m_registry;
    FXVisual* m_monoVisual { nullptr };
    FXVisual* m_defaultVisual { nullptr };
    FXCursor* m_waitCursor { nullptr };
    FXColor m_borderColor { 0 };
    FXColor m_baseColor { 0 };
    FXColor m_hiliteColor { 0 };
    FXColor m_shadowColor { 0 };
    FXColor m_backColor { 0 };
    FXColor m_foreColor { 0 };
    FXColor m_selforeColor { 0 };
    FXColor m_selbackColor { 0 };
    std::array<FXCursor*, stock_cursor_count> m_cursors {};
    FXColor m_tipforeColor { 0 };
    FXColor m_tipbackColor { 0 };
    bool m_displayOpen { false };
    std::array<HBITMAP__*, stipple_count> m_stipples {};
};
