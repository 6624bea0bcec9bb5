#pragma once

#include "foundation/catalogue_format.h"
#include "foundation/file_object.h"

#include <array>
#include <cstdint>
#include <memory>

// The message catalogue zntbld.msg holds every text the wizard shows, the
// toolkit's colour names and a few locale and code-page names, each under a
// fixed number. It is loaded once at start-up, before any step that may need
// a text; a catalogue that cannot be loaded ends the program there (status
// 255). The texts then stay unchanged until the process ends.

// Text `number` (below CATALOGUE_TEXT_COUNT) of the catalogue loaded at start-up.
// Only the four 8-bit texts (catalogue_text_is_8bit) are read as 8-bit text;
// every other one is UTF-16.
const char16_t* message_text(uint32_t number);
const char* message_text_8bit(uint32_t number);

// Loads the catalogue through the data-file opener: a loose zntbld.msg in the
// current directory, else the data archive's member.
class loader {
public:
    loader();

    bool loaded() const { return m_file != nullptr; }
    // The first character of text `number`, of the number's kind.
    const void* text(uint32_t number) const { return m_texts[number]; }

private:
    bool open_catalogue();
    bool read_catalogue(file_reader* reader);

    std::array<char, 260> m_name {};
    // The whole file as read; the texts point into its block.
    std::unique_ptr<uint8_t[]> m_file;
    std::array<const void*, CATALOGUE_TEXT_COUNT> m_texts {};
};
