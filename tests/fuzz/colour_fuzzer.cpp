// Looks the input up as a colour text: a name of the table (bound, as in the
// program, to the texts of the shipped message catalogue) or a "#" form.
#include "foundation/catalogue_format.h"
#include "foundation/colour_names.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> catalogue;
uint32_t offsets[CATALOGUE_TEXT_COUNT];

const char16_t* catalogue_text(uint32_t number)
{
    return reinterpret_cast<const char16_t*>(catalogue.data() + CATALOGUE_BLOCK_START + offsets[number]);
}

// The catalogue the build compiled (ZN_CATALOGUE_FILE), read and checked once.
void bind_names()
{
    FILE* file = std::fopen(ZN_CATALOGUE_FILE, "rb");
    if (!file)
        std::abort();
    int byte;
    while ((byte = std::fgetc(file)) != EOF)
        catalogue.push_back(static_cast<uint8_t>(byte));
    std::fclose(file);
    if (!parse_catalogue(catalogue.data(), catalogue.size(), offsets))
        std::abort();
    fxbindcolornames(catalogue_text);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool bound = (bind_names(), true);
    (void)bound;
    std::vector<char16_t> text(size / 2 + 1, 0);
    std::memcpy(text.data(), data, size / 2 * 2);
    fxcolorfromname(text.data());
    return 0;
}
