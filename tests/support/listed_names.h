#pragma once

#include "foundation/zip_file.h"

#include <string>
#include <vector>

// The names an archive's listing gives, in its order (ASCII names, as the
// tests' archives have).
inline std::vector<std::string> listed_names(zip_file& zip)
{
    std::vector<std::string> names;
    dir_iterator_ptr walk(zip.open_dir_iterator());
    while (walk && walk->next()) {
        std::string name;
        for (const char16_t* c = walk->name(); *c; ++c)
            name += char(*c);
        names.push_back(name);
    }
    return names;
}
