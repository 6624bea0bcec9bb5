#pragma once

#include <cstdint>

// A font described by its face and numbers, as the "normalfont" setting
// gives it: the face a terminated UTF-16 text of at most 48 units with the
// terminator, the size in tenths of a point, then the weight, slant,
// encoding, set width and hints of FXFont.
struct FXFontDesc {
    static constexpr int32_t face_capacity = 48;

    char16_t face[face_capacity] {};
    uint32_t size { 0 };
    uint32_t weight { 0 };
    uint32_t slant { 0 };
    uint32_t encoding { 0 };
    uint32_t setwidth { 0 };
    uint32_t hints { 0 };
};

// Reads "[face] size weight slant encoding setwidth hints" into the record
// (spaces before each number are skipped): true only when all seven items
// were read. A face of more than 47 units does not fit the record and fails
// the parse, leaving the record as it was.
bool parseFontDesc(FXFontDesc& desc, const char16_t* text);
