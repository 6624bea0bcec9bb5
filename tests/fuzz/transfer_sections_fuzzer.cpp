// Reads the input as the view of a section another program shared: as a
// drag's data and as the types a drag offers. What is read must lie inside
// the view, and what is read back from a written copy must be what was read.
#include "windowing/transfer_sections.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    // A copy of exactly the input's size, so that a read past it is caught.
    std::vector<uint8_t> view(input, input + size);
    const uint8_t* data = nullptr;
    uint32_t count = 0;
    if (readSharedBytes(view.data(), view.size(), data, count)) {
        if (data < view.data() || size_t(data - view.data()) + count > view.size())
            std::abort();
        std::vector<uint8_t> copy(sharedBytesSectionSize(count));
        const uint8_t* again = nullptr;
        uint32_t againCount = 0;
        if (!writeSharedBytes(copy.data(), copy.size(), data, count)
            || !readSharedBytes(copy.data(), copy.size(), again, againCount) || againCount != count
            || (count && std::memcmp(again, data, count) != 0))
            std::abort();
    }
    std::vector<uint32_t> types;
    if (readSharedTypes(view.data(), view.size(), types)) {
        std::vector<uint8_t> copy(sharedTypesSectionSize(uint32_t(types.size())));
        std::vector<uint32_t> again;
        if (!writeSharedTypes(copy.data(), copy.size(), types.data(), uint32_t(types.size()))
            || !readSharedTypes(copy.data(), copy.size(), again) || again != types)
            std::abort();
    }
    return 0;
}
