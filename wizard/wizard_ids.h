#pragma once

#include <cstdint>
#include <span>

// The message ids through which a wizard page's widgets and the page itself
// report. A widget of a choose page sends with an item message id made of
// its item's id and its group's place in the page's chain; the page decodes
// the two from the id again. A page reports to its dialog with the page
// message id, 10064 + the page's id.
constexpr uint32_t wizard_item_first_id = 10000;
constexpr uint32_t wizard_item_last_id = 20000;
constexpr uint32_t wizard_page_first_id = 10064;
constexpr uint32_t wizard_page_last_id = 20064;

// 10000 + (item id mod 256) x 256 + (group number mod 256).
constexpr uint32_t fxwizarditemmessage(int32_t itemId, int32_t groupNumber)
{
    return wizard_item_first_id + (static_cast<uint32_t>(itemId) & 0xFF) * 256
        + (static_cast<uint32_t>(groupNumber) & 0xFF);
}

// The group number and the item id a message id of the item range carries.
constexpr int32_t fxwizardgroupofmessage(uint32_t messageId)
{
    return static_cast<int32_t>((messageId - wizard_item_first_id) % 256);
}
constexpr int32_t fxwizarditemofmessage(uint32_t messageId)
{
    return static_cast<int32_t>((messageId - wizard_item_first_id) / 256 % 256);
}

// Whether the widget of this item would be heard: its message id lies in the
// page's item range and decodes back to the same item and group. Item ids
// above 38 (some from 39 on) leave the range, and ids or group numbers
// outside 0..255 decode to other items.
constexpr bool fxwizarditemreachable(int32_t itemId, int32_t groupNumber)
{
    return itemId >= 0 && itemId <= 255 && groupNumber >= 0 && groupNumber <= 255
        && fxwizarditemmessage(itemId, groupNumber) <= wizard_item_last_id;
}

constexpr uint32_t fxwizardpagemessage(int32_t pageId)
{
    return wizard_page_first_id + static_cast<uint32_t>(pageId);
}

// Numbers the ids of a group's children in place: every id of -1 becomes
// one more than the largest id of the group (the largest starting at 0, so
// ids of -1 alone count 1, 2, 3 ...), and the new id is the largest from then
// on. The largest is taken over the whole group first, so a numbered child
// never takes the id a later child already has.
void fxwizardnumberids(std::span<int32_t> ids);
