// Reads a BMP picture made of the input, and every pixel of what it accepts.
// Pictures the allocator will not give memory for must fail cleanly: large
// requests answer null rather than end the run.
#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
#include "windowing/bmp_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

// Where the pixels read go, so that the reads are not left out.
volatile uint32_t pixel_sum;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FXMemoryStream stream;
    stream.open(data, size);
    uint8_t* pixels = nullptr;
    uint32_t transparent = 0;
    int32_t width = 0;
    int32_t height = 0;
    if (!fxloadBMP(stream, pixels, transparent, width, height))
        return 0;
    // Only 32-bit files have alpha. An accepted file holds both headers.
    uint8_t bits = data[14] == 12 ? data[24] : data[28];
    size_t channels = bits == 32 ? 4 : 3;
    // Reading every byte lets the sanitizer check the array's size.
    uint32_t sum = 0;
    for (size_t i = 0; i < size_t(width) * height * channels; ++i)
        sum += pixels[i];
    fxrelease(&pixels);
    pixel_sum = sum;
    return 0;
}
