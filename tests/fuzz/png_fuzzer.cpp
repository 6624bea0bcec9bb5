// Reads a PNG picture made of the input through libpng, and every pixel of
// what it accepts. Pictures the allocator will not give memory for must fail
// cleanly: large requests answer null rather than end the run.
#include "tests/fuzz/picture_fuzzing.h"
#include "windowing/png_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

// libpng writes each error and warning to the standard error stream; the
// fuzzer closes that stream for the target, keeping its own reports.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static char quiet[] = "-close_fd_mask=2";
    static char** arguments = new char*[*argc + 2];
    std::memcpy(arguments, *argv, sizeof(char*) * *argc);
    arguments[*argc] = quiet;
    arguments[*argc + 1] = nullptr;
    *argv = arguments;
    ++*argc;
    return 0;
}

namespace {

// The codec gives four bytes a pixel.
bool load(FXStream& store, uint8_t*& pixels, uint32_t& transparent, int32_t& width, int32_t& height,
    int32_t& channels)
{
    channels = 4;
    return fxloadPNG(store, pixels, transparent, width, height);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_picture(data, size, load);
}
