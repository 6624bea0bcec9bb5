#pragma once

#include "foundation/FXId.h"

#include <cstdint>

// A mouse cursor: one of the system's stock shapes, or a monochrome bitmap
// cursor of up to 32 x 32 pixels made from source and mask bits (one bit a
// pixel, rows of (width + 7) / 8 bytes, the least significant bit leftmost).
// A set mask bit makes a pixel opaque, and its source bit black when set,
// white when clear.
class FXCursor : public FXId {
    FX_DECLARE_CLASS(FXCursor, FXId);

public:
    // The stock shapes, by the system cursor each loads.
    enum stock_shape : uint8_t {
        bitmap_shape = 0,
        arrow_shape = 1,
        rarrow_shape = 2,
        text_shape = 3,
        wait_shape = 4,
        cross_shape = 5,
        vsize_shape = 6,      // north-south
        hsize_shape = 7,      // west-east
        move_shape = 8,       // four ways
        no_shape = 9,         // slashed circle, not allowed
        nesw_shape = 10,      // north-east to south-west
        nwse_shape = 11,      // north-west to south-east
    };

    // The largest bitmap cursor the system takes.
    static constexpr int32_t largest_size = 32;

    FXCursor(FXApp* application, stock_shape shape);
    // The bit arrays are borrowed: they must outlive the cursor.
    FXCursor(FXApp* application, const uint8_t* source, const uint8_t* mask, int32_t width, int32_t height,
        int32_t hotX, int32_t hotY);
    ~FXCursor() override;

    const uint8_t* source() const { return m_source; }
    const uint8_t* mask() const { return m_mask; }
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int32_t hotX() const { return m_hotX; }
    int32_t hotY() const { return m_hotY; }
    stock_shape shape() const { return m_shape; }
    bool owned() const { return m_owned; }

    // Makes the native cursor once the display is open.
    void create() override;
    // Like create, but leaves the native cursor to be made when its handle
    // is first read (or by create): a cursor that is never shown costs
    // nothing, and every read still finds it made.
    void createOnFirstUse();
    // The native cursor, made now when it was left for its first use. It
    // stands in for FXId's, which gives none for such a cursor until then.
    void* handle() const;
    void detach() override;
    // Destroys a bitmap cursor's native cursor; a stock one is shared and
    // only forgotten.
    void destroy() override;

    // Size, hot spot and shape; a bitmap cursor's source and mask bits.
    virtual void savePixels(FXStream& stream) const;
    // The same; a bitmap cursor then owns the arrays it read.
    virtual void loadPixels(FXStream& stream);

    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

protected:
    // For a cursor whose picture is not the bits: its size and hot spot.
    void setSizeAndHotSpot(int32_t width, int32_t height, int32_t hotX, int32_t hotY);

private:
    FXCursor() = default;

    void freePixels();

    const uint8_t* m_source { nullptr };
    const uint8_t* m_mask { nullptr };
    int32_t m_width { 0 };
    int32_t m_height { 0 };
    int32_t m_hotX { -1 };
    int32_t m_hotY { -1 };
    stock_shape m_shape { bitmap_shape };
    bool m_owned { false };
    mutable bool m_createOnFirstUse { false };
};
