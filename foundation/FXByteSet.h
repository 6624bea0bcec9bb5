#pragma once

#include <cstdint>

class FXStream;

// A set of 8-bit character codes: code c is bit c & 31 of word c >> 5. The
// text view keeps its word delimiters in one.
class FXByteSet {
public:
    FXByteSet() = default;

    // The set of the low bytes of all units of a NUL-terminated text.
    static FXByteSet fromText(const char16_t* text);

    bool has(uint8_t code) const { return m_words[code >> 5] & (1u << (code & 31)); }
    void add(uint8_t code) { m_words[code >> 5] |= 1u << (code & 31); }
    void remove(uint8_t code) { m_words[code >> 5] &= ~(1u << (code & 31)); }
    uint32_t word(int index) const { return m_words[index]; }

    // The eight words as eight 32-bit values.
    void save(FXStream& stream) const;
    void load(FXStream& stream);

    bool operator==(const FXByteSet&) const = default;

private:
    uint32_t m_words[8] {};
};
