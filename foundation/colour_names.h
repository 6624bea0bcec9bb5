#pragma once

#include <cstdint>

// Named colours. A colour is 32 bits: red in the low byte, then green, blue
// and alpha (255 for opaque colours). The names are texts of the message
// catalogue; the program itself holds only their values.

constexpr int COLOUR_NAME_COUNT = 658;

struct colour_name {
    const char16_t* name;
    uint32_t colour;
};

// The table in lookup order (ascending by name with case folded), its names
// bound to the catalogue's texts by fxinitcolornames.
const colour_name* fxcolornames();

// Binds the table's names to the catalogue's texts; a start-up step of the
// toolkit's modules, after the catalogue is loaded.
void fxinitcolornames();
// Binds the table's names to the texts `text` gives by catalogue number
// (fxinitcolornames binds them to the loaded catalogue's).
void fxbindcolornames(const char16_t* (*text)(uint32_t number));

// The colour a text names: one of the table's names in any letter case, or a
// "#" form of hexadecimal digits: #RGB, #RGBA, #RRGGBB, #RRGGBBAA, #RRRGGGBBB,
// #RRRRGGGGBBBB or #RRRRGGGGBBBBAAAA (the forms without alpha are opaque).
// Blanks (the Unicode space, line and paragraph separators) are dropped
// first. An unknown name, a malformed form and a text of more than 99 units
// that are not blanks give 0, as "None" does; a null text is reported as a
// programming error and gives 0.
uint32_t fxcolorfromname(const char16_t* text);
