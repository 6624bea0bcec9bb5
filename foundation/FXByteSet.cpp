/*
 * Builds a set of byte codes from UTF-16 text and carries its bit words to and from a stream.
 */
#include "foundation/FXByteSet.h"

#include "foundation/FXStream.h"

#include <algorithm>

FXByteSet FXByteSet::fromText(const char16_t* text)
{
    FXByteSet set;
    // A null text gives the empty set; U+0141 adds 0x41, just as 'A' does.
    for (const char16_t* p = text; p && *p; ++p)
        set.add(static_cast<uint8_t>(*p & 0xFF));
    return set;
}

void FXByteSet::save(FXStream& stream) const
{
    stream.save(m_words, 8);
}

// A load that fails leaves the set as it was.
void FXByteSet::load(FXStream& stream)
{
    uint32_t words[8];
    stream.load(words, 8);
    if (stream.status() == STREAM_OK)
        std::copy(words, words + 8, m_words);
}
