#include "windowing/png_codec.h"

#include "foundation/fxmemory.h"
#include "windowing/picture_size.h"

#define ZN_WITH_PNG
#include "foundation/linux_libraries.h"

#include <cstdlib>

// libpng reports errors by longjmp to the set-up point in fxloadPNG and
// fxsavePNG. That jump must not pass a C++ object with a destructor, so the
// two functions and the callbacks below hold plain pointers only, and what
// they allocate after the set-up point is kept in volatile locals for the
// error path to release.

namespace {

// libpng's read function: n bytes from the stream, or a libpng error when
// the stream cannot deliver them.
void fxpngReadData(png_structp png, png_bytep data, size_t n)
{
    FXStream& store = *static_cast<FXStream*>(png_get_io_ptr(png));
    store.load(data, n);
    if (store.status() != STREAM_OK)
        png_error(png, "picture data ends early");
}

void fxpngWriteData(png_structp png, png_bytep data, size_t n)
{
    FXStream& store = *static_cast<FXStream*>(png_get_io_ptr(png));
    store.save(data, n);
    if (store.status() != STREAM_OK)
        png_error(png, "picture data cannot be written");
}

// The stream keeps no buffer of its own to flush.
void fxpngFlushData(png_structp)
{
}

// Row pointers into a top-down RGBA pixel array; null when no memory.
png_bytep* fxpngRows(uint8_t* pixels, uint32_t width, uint32_t height)
{
    png_bytep* rows = nullptr;
    if (!fxallocate(&rows, sizeof(png_bytep) * height))
        return nullptr;
    for (uint32_t row = 0; row < height; ++row)
        rows[row] = pixels + static_cast<size_t>(row) * width * 4;
    return rows;
}

// Every colour type and depth becomes 8-bit red, green, blue and alpha.
void fxpngReadAsRGBA(png_structp png, png_infop info, int depth, int colourType)
{
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

}

bool fxloadPNG(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
               int32_t& height)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    uint8_t* volatile data = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(data);
        std::free(rows);
        return false;
    }
    png_set_user_limits(png, largest_picture_side, largest_picture_side);
    png_set_read_fn(png, &store, fxpngReadData);
    png_read_info(png, info);

    png_uint_32 w = 0;
    png_uint_32 h = 0;
    int depth = 0;
    int colourType = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colourType, nullptr, nullptr, nullptr);
    // Refused before libpng or this reader allocates anything of its size.
    if (decoded_picture_bytes(u"fxloadPNG", w, h, 4) == 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    fxpngReadAsRGBA(png, info, depth, colourType);
    // The array below holds exactly 4 bytes a pixel.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "picture is not 8-bit RGBA after its transformations");

    uint8_t* array = nullptr;
    if (!fxallocate(&array, picture_bytes(w, h, 4)))
        png_error(png, "no memory for the picture");
    data = array;
    rows = fxpngRows(array, w, h);
    if (!rows)
        png_error(png, "no memory for the picture");
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);

    pixels = array;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

bool fxsavePNG(FXStream& store, const uint8_t* pixels, uint32_t transparent, int32_t width,
               int32_t height)
{
    if (!pixels || picture_bytes(width, height, 4) == 0)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::free(rows);
        return false;
    }
    png_set_write_fn(png, &store, fxpngWriteData, fxpngFlushData);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // libpng only reads the rows it writes; its row type is not const.
    rows = fxpngRows(const_cast<uint8_t*>(pixels), width, height);
    if (!rows)
        png_error(png, "no memory for the rows");
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::free(rows);
    return true;
}
