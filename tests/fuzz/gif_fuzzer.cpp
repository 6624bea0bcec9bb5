// Reads a GIF picture made of the input, and every pixel of what it accepts.
// Pictures the allocator will not give memory for must fail cleanly: large
// requests answer null rather than end the run.
#include "tests/fuzz/picture_fuzzing.h"
#include "windowing/gif_codec.h"

#include <cstddef>
#include <cstdint>

extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

namespace {

// The codec gives three bytes a pixel.
bool load(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width, int32_t& height,
    int32_t& channels)
{
    channels = 3;
    return fxloadGIF(store, pixels, transparent, width, height);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_picture(data, size, load);
}
