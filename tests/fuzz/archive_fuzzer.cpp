// Reads an archive made of the input: the end record and the directory walk,
// then every member to its end (stored or deflated, with the CRC check), and
// a lookup by name.
#include "foundation/dir_in_zip.h"
#include "foundation/zip_file.h"
#include "tests/support/memory_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto file = new memory_file(std::string(reinterpret_cast<const char*>(data), size));
    {
        zip_file archive(file);
        dir_iterator_ptr entries(archive.open_dir_iterator());
        char buffer[4096];
        for (int count = 0; entries && count < 64 && entries->next(); ++count) {
            entries->name();
            entries->size();
            reader_ptr member(entries->open());
            uint32_t got = 0;
            while (member) {
                member->read(buffer, sizeof buffer, &got);
                if (got == 0)
                    break;
            }
        }
        reader_ptr named(archive.open("zntbld.msg"));
    }
    file->destroy(FILE_DESTROY_FREE);
    return 0;
}
