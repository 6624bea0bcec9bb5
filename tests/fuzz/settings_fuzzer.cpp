// Parses a settings file made of the input, line by line, and writes back
// every value the way the writer would, reading it again. Then the whole
// file: its entries, and each value grown to around the longest line the
// reader takes, are written as the writer writes a file and read back, which
// must give exactly the entries written.
#include "foundation/settings_syntax.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace {

using entries = std::map<std::pair<std::u16string, std::u16string>, std::u16string>;

// The entries a file's text gives the reader.
entries read_entries(std::u16string_view text)
{
    entries found;
    settings_line_splitter lines(text);
    std::u16string_view line;
    std::u16string section;
    bool in_section = false;
    while (lines.next(line)) {
        settings_line parsed = parse_settings_line(line, in_section);
        if (parsed.kind == settings_line::section) {
            section = parsed.name;
            in_section = true;
        } else if (parsed.kind == settings_line::entry) {
            found[{ section, parsed.name }] = parsed.value;
        }
    }
    return found;
}

// A value repeated to somewhere between 1500 and 2500 units.
std::u16string grown(const std::u16string& value)
{
    std::u16string longer;
    size_t length = 1500 + value.size() * 13 % 1000;
    while (!value.empty() && longer.size() < length)
        longer += value;
    return longer;
}

void check_whole_file(const entries& parsed)
{
    entries wanted = parsed;
    for (const auto& [name, value] : parsed)
        wanted[{ name.first, name.second + u"-long" }] = grown(value);

    std::u16string text, section_lines, section;
    entries written;
    auto end_section = [&] {
        if (!section_lines.empty())
            text.append(u"[").append(section).append(u"]\n").append(section_lines).append(u"\n");
        section_lines.clear();
    };
    for (const auto& [name, value] : wanted) {
        if (name.first != section) {
            end_section();
            section = name.first;
        }
        std::u16string line;
        if (settings_entry_line(name.first, name.second, value, line)) {
            section_lines += line;
            written[name] = value;
        }
    }
    end_section();

    std::string bytes = settings_bytes_from_text(text);
    if (read_entries(settings_text_from_bytes(bytes.data(), bytes.size())) != written)
        std::abort();
}

}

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
    check_whole_file(read_entries(text));
    return 0;
}
