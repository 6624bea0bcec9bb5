#pragma once

#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"

#include <cstddef>
#include <cstdint>

// What the picture fuzzers do with their input: read it as a picture with
// their codec and, when the codec accepts it, read every byte of the pixels
// it gave, which lets the sanitizer check the array's size.

// A codec's load: as the codecs' own, also giving the bytes a pixel.
using picture_load = bool (*)(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width,
    int32_t& height, int32_t& channels);

// Where the pixels read go, so that the reads are not left out.
inline volatile uint32_t pixel_sum;

// The readers' reports (damaged code streams, pictures too large to hold)
// are expected by the thousand.
inline void quiet(report_kind, const char16_t*)
{
}

inline int fuzz_picture(const uint8_t* data, size_t size, picture_load load)
{
    static report_sink previous = fxsetreportsink(quiet);
    (void)previous;
    FXMemoryStream stream;
    stream.open(data, size);
    uint8_t* pixels = nullptr;
    uint32_t transparent = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 0;
    if (!load(stream, pixels, transparent, width, height, channels))
        return 0;
    uint32_t sum = 0;
    for (size_t i = 0; i < size_t(width) * height * channels; ++i)
        sum += pixels[i];
    fxrelease(&pixels);
    pixel_sum = sum;
    return 0;
}
