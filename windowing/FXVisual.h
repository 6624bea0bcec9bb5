#pragma once

#include "foundation/FXId.h"
#include "windowing/fxdrawtypes.h"

#include <cstdint>

// A logical palette, as <windows.h> declares it.
struct HPALETTE__;

// The screen's colour model for drawing: it turns colours into the device
// values the system's drawing takes and, on a palette device of 8 bits or
// fewer, owns the 3-3-2 colour cube that windows realise. There is no native
// visual object: the handle is 1 once the visual has been created.
class FXVisual : public FXId {
    FX_DECLARE_CLASS(FXVisual, FXId);

public:
    enum visual_type : uint8_t {
        plain = 0,
        levels = 2,  // a 15- or 16-bit palette device
        cube = 3,    // a palette device of 8 bits or fewer
    };

    // The application passes flags 1 for its monochrome visual and 0 for its
    // default one; a depth of 0 is taken as 1.
    FXVisual(FXApp* application, uint32_t flags, uint32_t depth);
    ~FXVisual() override;

    // The device value: the colour's red, green and blue with 0x02 in place
    // of the alpha, a palette-relative colour reference.
    static uint32_t getPixel(FXColor color) { return (color & 0x00FFFFFFu) | 0x02000000u; }

    // Stores the limit (at least 2); after create it also reports that the
    // visual is already initialised.
    void setMaxColors(uint32_t count);
    uint32_t getMaxColors() const { return m_maxColors; }

    uint32_t flags() const { return m_flags; }
    uint32_t depth() const { return m_depth; }
    uint32_t numColors() const { return m_numColors; }
    uint32_t numRed() const { return m_numRed; }
    uint32_t numGreen() const { return m_numGreen; }
    uint32_t numBlue() const { return m_numBlue; }
    uint32_t totalColors() const { return m_totalColors; }
    visual_type type() const { return m_type; }
    HPALETTE__* palette() const { return m_palette; }
    bool created() const { return handle() != nullptr; }

    // Reads the desktop's colour capabilities once the display is open.
    void create() override;
    void detach() override;
    // Releases the palette.
    void destroy() override;

    // The flags and the colour count.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

private:
    FXVisual() = default;

    uint32_t m_flags { 0 };
    uint32_t m_depth { 1 };
    uint32_t m_numColors { 0 };
    uint32_t m_numRed { 0 };
    uint32_t m_numGreen { 0 };
    uint32_t m_numBlue { 0 };
    uint32_t m_totalColors { 0 };
    uint32_t m_maxColors { 1000000 };
    visual_type m_type { plain };
    HPALETTE__* m_palette { nullptr };
};
