#include "foundation/colour_names.h"

#include "data/colour_names.h"
#include "foundation/FXWString.h"
#include "foundation/fxreport.h"
#include "foundation/hex_digits.h"

#include <array>

static_assert(std::size(colour_name_sources) == COLOUR_NAME_COUNT);

namespace {

std::array<colour_name, COLOUR_NAME_COUNT> table = [] {
    std::array<colour_name, COLOUR_NAME_COUNT> entries {};
    for (int i = 0; i < COLOUR_NAME_COUNT; ++i)
        entries[i] = { nullptr, colour_name_sources[i].colour };
    return entries;
}();

// A colour text is held with its blanks dropped in this many units, its
// terminator included.
constexpr int colour_text_size = 100;

// The "#" forms by their length with the "#": how many digits each component
// has and how many components there are (the fourth is alpha).
struct hex_form {
    int length;
    int digits;
    int components;
};

constexpr hex_form hex_forms[] = {
    { 4, 1, 3 },
    { 5, 1, 4 },
    { 7, 2, 3 },
    { 9, 2, 4 },
    { 10, 3, 3 },
    { 13, 4, 3 },
    { 17, 4, 4 },
};

uint32_t scaled(uint32_t value, int digits)
{
    switch (digits) {
    case 1:
        return value * 17;
    case 3:
        return value / 16;
    case 4:
        return value / 257;
    }
    return value;
}

// A "#" form of `length` units; 0 for a length of no form and for a unit that
// is not a hexadecimal digit.
uint32_t colour_from_hex(const char16_t* text, int length)
{
    for (const hex_form& form : hex_forms) {
        if (form.length != length)
            continue;
        uint32_t components[4] = { 0, 0, 0, 255 };
        const char16_t* digit = text + 1;
        for (int c = 0; c < form.components; ++c) {
            uint32_t value = 0;
            for (int d = 0; d < form.digits; ++d, ++digit) {
                int v = fxhexdigit(*digit);
                if (v < 0)
                    return 0;
                value = value * 16 + v;
            }
            components[c] = scaled(value, form.digits);
        }
        return components[0] | components[1] << 8 | components[2] << 16 | components[3] << 24;
    }
    return 0;
}

uint32_t colour_from_table(const char16_t* name)
{
    int low = 0;
    int high = COLOUR_NAME_COUNT - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int order = fxcomparefolded(name, table[middle].name);
        if (order == 0)
            return table[middle].colour;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return 0;
}

}

const colour_name* fxcolornames()
{
    return table.data();
}

void fxbindcolornames(const char16_t* (*text)(uint32_t number))
{
    for (int i = 0; i < COLOUR_NAME_COUNT; ++i)
        table[i].name = text(colour_name_sources[i].text);
}

uint32_t fxcolorfromname(const char16_t* text)
{
    if (!text) {
        fxreporterror(u"fxcolorfromname: NULL colorname argument.\n");
        return 0;
    }
    char16_t kept[colour_text_size];
    int length = 0;
    for (const char16_t* p = text; *p; ++p) {
        if (u_isJavaSpaceChar(*p))
            continue;
        if (length == colour_text_size - 1)
            return 0;
        kept[length++] = *p;
    }
    kept[length] = 0;
    return kept[0] == u'#' ? colour_from_hex(kept, length) : colour_from_table(kept);
}
