#pragma once

#include "foundation/FXStream.h"

#include <cstdint>
#include <unordered_set>

// Loads the `count` item references a list of owned items saved, handing
// each item to `keep`. A stream that names one item twice would have it
// owned, and deleted, twice: it is bad object data, and the loading stops.
template<class Item, class Keep>
void fxloadowneditems(FXStream& stream, int32_t count, Keep keep)
{
    std::unordered_set<Item*> loaded;
    for (int32_t i = 0; i < count && stream.status() == STREAM_OK; ++i) {
        Item* item = nullptr;
        stream.loadObject(item);
        if (!item)
            continue;
        if (!loaded.insert(item).second) {
            stream.setStatus(STREAM_BAD_OBJECT);
            return;
        }
        keep(item);
    }
}
