#pragma once

#include <cstddef>
#include <cstdint>

// The file layout of the message catalogue zntbld.msg, little-endian:
//   4 bytes      the count of texts, always 874
//   4 bytes      the size S of the text block
//   4 × 874      each text's offset from the start of the block, in number order
//   S bytes      the text block: the texts with their terminators
// Every text is UTF-16 (ended by a 16-bit zero, at an even offset) except the
// four 8-bit ones (ended by a zero byte). Nothing in the file marks the kinds;
// they are fixed numbers of the program.
//
// This is format code only: it reads bytes in memory and knows no file.

constexpr uint32_t CATALOGUE_TEXT_COUNT = 874;
constexpr uint32_t CATALOGUE_HEADER_SIZE = 8;
constexpr uint32_t CATALOGUE_BLOCK_START = CATALOGUE_HEADER_SIZE + 4 * CATALOGUE_TEXT_COUNT;

// The code-page names 134 "cp1250" and 135 "cp437", 489 "1", and the locale
// name 748 "en_US".
bool catalogue_text_is_8bit(uint32_t number);

// The size of the catalogue, header to the end of its block, as the first
// CATALOGUE_HEADER_SIZE bytes give it, or 0 when they are not a catalogue's
// header (a count other than 874).
uint64_t catalogue_file_size(const uint8_t* header);

// Checks a whole catalogue file held in memory and gives each text's offset
// into its block. It must be at least as long as its header says (what follows
// the block is no part of the catalogue and is not looked at), and every text
// must lie in the block with its terminator, the UTF-16 ones at even offsets.
// On failure `offsets` holds nothing of use.
bool parse_catalogue(const uint8_t* file, size_t size, uint32_t* offsets);
