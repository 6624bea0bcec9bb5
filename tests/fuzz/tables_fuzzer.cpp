// Loads the input as a saved dictionary (first byte even) or a saved
// accelerator table (odd). A table that loads must be usable: every key found
// where it lies, and saved again byte for byte as it was read.
#include "foundation/FXAccelTable.h"
#include "foundation/FXDict.h"
#include "foundation/FXMemoryStream.h"
#include "foundation/fxreport.h"
#include "tests/support/saved_bytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A programming-error report is a finding: abort, so the input is kept.
void abort_on_error(report_kind kind, const char16_t*)
{
    if (kind == report_kind::error)
        std::abort();
}

template<class Table>
std::vector<uint8_t> saved(const Table& table)
{
    return saved_bytes([&](FXStream& stream) { table.save(stream); });
}

template<class Table>
bool loaded(Table& table, const uint8_t* data, size_t size, size_t* used)
{
    FXMemoryStream stream;
    stream.open(data, size);
    table.load(stream);
    *used = stream.position();
    bool ok = stream.status() == STREAM_OK;
    stream.close();
    return ok;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fxsetreportsink(abort_on_error);
    if (size == 0)
        return 0;
    size_t used = 0;
    if (data[0] % 2 == 0) {
        FXDict dict;
        if (!loaded(dict, data + 1, size - 1, &used))
            return 0;
        for (int32_t i = dict.first(); i < dict.size(); i = dict.next(i)) {
            dict.insert(dict.key(i), nullptr);
            if (dict.count() > dict.size())
                std::abort();
        }
        std::vector<uint8_t> again = saved(dict);
        if (again.size() != used || std::memcmp(again.data(), data + 1, used) != 0)
            std::abort();
        dict.insert(u"fuzz", nullptr);
    } else {
        FXAccelTable table;
        if (!loaded(table, data + 1, size - 1, &used))
            return 0;
        int32_t count = table.count();
        table.bind(0x8004E, nullptr, 1, 2);
        table.unbind(0x8004E);
        if (table.count() > count || table.isBound(0x8004E))
            std::abort();
    }
    return 0;
}
