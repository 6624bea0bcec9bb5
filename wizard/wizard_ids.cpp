/*
 * Numbers ids in two passes: {-1, 5, -1} becomes {6, 5, 7}.
 */
#include "wizard/wizard_ids.h"

#include <algorithm>

void fxwizardnumberids(std::span<int32_t> ids)
{
    int32_t largest = 0;
    for (int32_t id : ids)
        largest = std::max(largest, id);
    for (int32_t& id : ids)
        if (id == -1)
            id = ++largest;
}
