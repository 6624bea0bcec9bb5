#pragma once

#include "windowing/FXTheme.h"

#include <cstddef>
#include <cstdint>

class FXDCWindow;
class FXImage;

// The bitmap theme the application chooses on screens deeper than 8 bits
// per pixel. It draws buttons, check and radio indicators, progress bars,
// scroll bars and column headers from a set of pictures compiled into the
// program, stretched to each widget's size. The set is shared by every
// instance: the first one builds it, the last one deletes it. The hooks that
// draw widgets read the widgets' state and are defined with them
// (widgets/FXThemeXP_widgets.cpp).
class FXThemeXP : public FXTheme {
public:
    // The pictures of the set, by index.
    enum picture : int32_t {
        mdi_border = 0,
        mdi_title = 1,
        mdi_title_restored = 2,
        mdi_close = 3,
        mdi_maximise = 4,
        mdi_minimise = 5,
        mdi_restore = 6,
        button_face = 7,
        radio_indicator = 8,
        check_indicator = 9,
        arrow_glyphs = 10,
        arrow_face = 11,
        vertical_trough = 12,
        horizontal_trough = 13,
        vertical_thumb = 14,
        horizontal_thumb = 15,
        vertical_grip = 16,
        horizontal_grip = 17,
        logo = 18,
        progress_segment = 19,
        progress_track = 20,
        header_item = 21,
        header_filler = 22,
        mdi_small_title = 23,
        mdi_small_close = 24,
        mdi_small_maximise = 25,
        mdi_small_minimise = 26,
        picture_count = 27,
    };

    // The edges drawImageEdges draws.
    enum edge : uint32_t {
        EDGE_LEFT = 0x1,
        EDGE_TOP = 0x2,
        EDGE_RIGHT = 0x4,
        EDGE_BOTTOM = 0x8,
        EDGE_MIDDLE = 0x10,
        EDGE_ALL = 0x1F,
    };

    explicit FXThemeXP(FXApp* application);
    ~FXThemeXP() override;

    FXApp* app() const { return m_app; }

    // The logo's picture bytes (PNG), which the first theme to build the set
    // reads into the logo image; they stay the caller's. The program's
    // start-up sets them from its data before the display is opened. Without
    // them, or when they cannot be read, the logo stays a 1 x 1 image.
    static void setLogoPicture(const uint8_t* bytes, size_t size);

    // The set's image at `index`, made when the display is open and it is
    // not yet; none while no theme exists.
    static FXImage* image(int32_t index);
    // How many themes share the set.
    static int32_t instanceCount();

    // Draws the `source` part of an alpha image into `destination` keeping
    // its corners and stretching its middle: the corners are blended and the
    // bands and middle repeat the destination's pixels next to them.
    static void drawImageFrame(FXDCWindow& dc, const FXRectangle& destination, FXImage* image,
                               const FXRectangle& source);
    // Draws the chosen `edges` of the `source` part of an image into
    // `destination`: the corners between two chosen edges as they are, the
    // edges and the middle in the colours of the image's own inner lines.
    static void drawImageEdges(FXDCWindow& dc, const FXRectangle& destination, FXImage* image,
                               const FXRectangle& source, uint32_t edges);

    void create() override;
    void destroy() override;

    bool getColor(FXColor& colour, int32_t index) override;
    bool drawButton(FXButton* button, FXEventRecord* event) override;
    bool drawHeader(FXHeader* header, FXEventRecord* event) override;
    bool getCheckSize(int32_t& size, int32_t kind) override;
    bool drawCheck(FXWindow* button, int32_t kind, int32_t state, FXEventRecord* event) override;
    bool getScrollbarSize(int32_t& size) override;
    bool drawScrollbar(FXScrollbar* scrollbar, FXEventRecord* event, int32_t pressedPart,
                       int32_t thumbSize, int32_t thumbPosition) override;
    bool drawProgressBar(FXProgressBar* bar, FXEventRecord* event) override;
    // The logo in the bottom right corner of a multiple-document client,
    // over the client's back colour, which fills the rest.
    bool drawMDIClient(FXWindow* client, FXEventRecord* event) override;
    // A window with rounded top corners, unless its options ask for a
    // square one (maximised, minimised or without a border).
    bool getWindowRegion(FXWindow* window, FXRegion& region) override;
    // The title buttons of the multiple-document windows: their faces are
    // square pictures, small ones in a child with the small title.
    bool getMDIButtonWidth(FXButton* button, int32_t& width) override;
    bool getMDIButtonHeight(FXButton* button, int32_t& height) override;
    bool drawMDIButton(FXButton* button, int32_t kind, FXEventRecord* event) override;
    // The multiple-document child's title from its title pictures, its
    // border 5 pixels with a thick frame (else none), its frame from the
    // border picture, its buttons placed by the theme, and its window
    // button over the title picture (when it has an icon).
    bool getMDITitleHeight(FXMDIChild* child, int32_t& height) override;
    bool getMDIBorderWidth(FXMDIChild* child, int32_t& width) override;
    bool drawMDIChild(FXMDIChild* child, FXEventRecord* event) override;
    bool layoutMDIChild(FXMDIChild* child) override;
    bool drawMDIWindowButton(FXMDIWindowButton* button, FXEventRecord* event) override;
    bool progressChanged(FXProgressBar* bar, uint32_t newValue, uint32_t oldValue) override;
    bool isHotTracking() override;

private:
    FXApp* m_app { nullptr };
};
