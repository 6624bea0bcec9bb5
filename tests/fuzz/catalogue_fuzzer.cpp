// Checks a message catalogue made of the input, and reads every text it
// accepts to its terminator.
#include "foundation/catalogue_format.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static uint32_t offsets[CATALOGUE_TEXT_COUNT];
    if (!parse_catalogue(data, size, offsets))
        return 0;
    const uint8_t* block = data + CATALOGUE_BLOCK_START;
    size_t total = 0;
    for (uint32_t number = 0; number < CATALOGUE_TEXT_COUNT; ++number) {
        const uint8_t* text = block + offsets[number];
        if (catalogue_text_is_8bit(number)) {
            total += std::strlen(reinterpret_cast<const char*>(text));
        } else {
            char16_t unit;
            do {
                std::memcpy(&unit, text, 2);
                text += 2;
                ++total;
            } while (unit);
        }
    }
    return total == 0;
}
