// Reads a PNG picture made of the input through libpng, and every pixel of
// what it accepts. Pictures the allocator will not give memory for must fail
// cleanly: large requests answer null rather than end the run.
#include "foundation/FXMemoryStream.h"
#include "foundation/fxmemory.h"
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
    if (!fxloadPNG(stream, pixels, transparent, width, height))
        return 0;
    // Reading every byte lets the sanitizer check the array's size.
    uint32_t sum = 0;
    for (size_t i = 0; i < size_t(width) * height * 4; ++i)
        sum += pixels[i];
    fxrelease(&pixels);
    pixel_sum = sum;
    return 0;
}
