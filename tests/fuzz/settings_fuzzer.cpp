// Parses a settings file made of the input, line by line, and writes back
// every value the way the writer would, reading it again.
#include "foundation/settings_syntax.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string text = settings_text_from_bytes(reinterpret_cast<const char*>(data), size);
    settings_line_splitter lines(text);
    std::u16string_view line;
    bool in_section = false;
    while (lines.next(line)) {
        settings_line parsed = parse_settings_line(line, in_section);
        if (parsed.kind == settings_line::section)
            in_section = true;
        if (parsed.kind != settings_line::entry || !settings_text_fits(parsed.value))
            continue;
        std::u16string quoted, back;
        quote_settings_value(parsed.value, quoted);
        if (!unquote_settings_value(quoted, back) || back != parsed.value)
            std::abort();
    }
    return 0;
}
