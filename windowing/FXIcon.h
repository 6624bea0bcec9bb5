#pragma once

#include "windowing/FXImage.h"
#include "windowing/fxdrawtypes.h"

#include <cstdint>

// An image drawn with transparency. Rendering also builds two monochrome
// masks: the shape mask (1 where the icon is transparent) for transparent
// drawing, and the etch mask (1 where a pixel is bright or transparent) for
// the sunken look. Which pixels are transparent: none with IMG_OPAQUE, those
// of alpha 0 with IMG_ALPHA, else those of the transparent colour. An icon
// with IMG_THREESTATE holds its normal, shaded and sunken states stacked.
class FXIcon : public FXImage {
    FX_DECLARE_CLASS(FXIcon, FXImage);

public:
    FXIcon(FXApp* application, uint8_t* pixels = nullptr, FXColor transparent = 0,
           uint32_t options = 0, int32_t width = 1, int32_t height = 1);
    ~FXIcon() override;

    FXColor transparentColor() const { return m_transparent; }
    void setTransparentColor(FXColor color) { m_transparent = color; }

    // The height of one state.
    int32_t getVisibleHeight() const;
    // The colour most of the corners share; 0xFFC0C0C0 without pixels.
    FXColor guessTransparentColor() const;

    HBITMAP__* shapeMask() const { return m_shape; }
    HBITMAP__* etchMask() const { return m_etch; }

    // Does nothing, and says nothing, while the display is closed.
    void create() override;
    void detach() override;
    void destroy() override;
    // The bitmap and both masks remade at the new size; nothing rendered.
    void resize(int32_t width, int32_t height) override;
    // The image, then the masks; the transparent pixels of a bitmap drawn
    // without alpha are made black, for drawing with AND then OR.
    void render() override;

protected:
    FXIcon() = default;

    // What the picture icons' loadPixels share: the pixels from a picture
    // file, and the transparent colour the options say: the file's, the
    // given one with IMG_ALPHACOLOR, the corners' guess with IMG_ALPHAGUESS.
    bool readIconFile(picture_format format, FXStream& stream);

private:
    bool makeMasks(const char16_t* operation);
    void releaseMasks();
    void blackenTransparentPixels();

    HBITMAP__* m_shape { nullptr };
    HBITMAP__* m_etch { nullptr };
    FXColor m_transparent { 0 };
};
