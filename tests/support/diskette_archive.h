#pragma once

#include "foundation/data_file.h"
#include "foundation/program_path.h"
#include "foundation/win32_dirspace.h"
#include "tests/support/read_all.h"
#include "tests/support/zip_builder.h"

#include <functional>
#include <string>
#include <vector>

// The diskette's files for the build's tests: what the program's archive
// holds, and a test archive made from them that takes the archive's place.

inline const char* const diskette_names[] = { "loadkit.sys", "loadkit.cfg", "splash.run", "mouse.com",
    "zntwipe.exe" };

// The separate archive of the test program, which stands in for its own.
inline const std::string test_archive = std::string(program_stem()) + ".dat";

// The archive member's bytes, or "(missing)".
inline std::string member(const char* name)
{
    reader_ptr reader(open_archive_member(name));
    return reader ? read_all(reader.get()) : "(missing)";
}

// Puts a test archive in the archive's place, with the diskette's files as
// the program's own archive has them and `change` applied to the members.
inline void use_test_archive(const std::function<void(std::vector<zip_member>&)>& change)
{
    std::vector<zip_member> members;
    for (const char* name : diskette_names)
        members.push_back({ name, member(name) });
    change(members);
    zip_builder zip;
    for (zip_member& one : members)
        zip.add(one);
    std::string bytes = zip.build();
    close_archive();
    writer_ptr file(root_dirspace()->create(test_archive.c_str()));
    uint32_t written = 0;
    if (file)
        file->write(bytes.data(), uint32_t(bytes.size()), &written);
}

// Back to the program's own archive.
inline void drop_test_archive()
{
    close_archive();
    root_dirspace()->remove(test_archive.c_str());
}
