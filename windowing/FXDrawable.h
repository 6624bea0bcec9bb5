#pragma once

#include "foundation/FXId.h"

#include <cstdint>

class FXVisual;

// A device context, as <windows.h> declares it.
struct HDC__;

// What can be drawn on: a window or an image. It has a visual, which turns
// colours into device values, and a size of at least 1 x 1. A device context
// borrows the native drawing surface through getDC and gives it back through
// releaseDC.
class FXDrawable : public FXId {
    FX_DECLARE_CLASS(FXDrawable, FXId);

public:
    // A width or height below 1 is taken as 1.
    FXDrawable(FXApp* application, int32_t width, int32_t height);
    ~FXDrawable() override;

    FXVisual* visual() const { return m_visual; }
    void setVisual(FXVisual* visual) { m_visual = visual; }

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

    virtual HDC__* getDC() = 0;
    virtual void releaseDC(HDC__* dc) = 0;
    // A width or height below 1 is taken as 1.
    virtual void resize(int32_t width, int32_t height);

    // The visual travels as an object reference, then the size.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

protected:
    // For objects made by class name before they are loaded: application and
    // visual not set, size 1 x 1.
    FXDrawable() = default;

    void setSize(int32_t width, int32_t height);

private:
    FXVisual* m_visual { fxnotset<FXVisual>() };
    int32_t m_width { 1 };
    int32_t m_height { 1 };
};
