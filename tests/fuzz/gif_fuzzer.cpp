// Reads a GIF picture made of the input, and every pixel of what it accepts.
// Pictures the allocator will not give memory for must fail cleanly: large
// requests answer null rather than end the run.
#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
#include "foundation/fxreport.h"
#include "windowing/gif_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

namespace {

// The warnings of damaged code streams are expected by the thousand.
void quiet(report_kind, const char16_t*)
{
}

}

// Where the pixels read go, so that the reads are not left out.
volatile uint32_t pixel_sum;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static report_sink previous = fxsetreportsink(quiet);
    (void)previous;
    FXMemoryStream stream;
    stream.open(data, size);
    uint8_t* pixels = nullptr;
    uint32_t transparent = 0;
    int32_t width = 0;
    int32_t height = 0;
    if (!fxloadGIF(stream, pixels, transparent, width, height))
        return 0;
    // Reading every byte lets the sanitizer check the array's size.
    uint32_t sum = 0;
    for (size_t i = 0; i < size_t(width) * height * 3; ++i)
        sum += pixels[i];
    fxrelease(&pixels);
    pixel_sum = sum;
    return 0;
}
