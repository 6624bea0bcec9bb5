/*
 * Finds wizard pages by id and works out from the history which page comes before the current one.
 * The history's front is taken as the latest entry.
 */
#include "wizard/wizard_page_list.h"

#include <algorithm>

WizardPageNode* fxwizardfindpage(WizardPageList& pages, int32_t id)
{
    auto found = std::ranges::find_if(pages, [id](const WizardPageNode& node) { return node.desc.id == id; });
    return found == pages.end() ? nullptr : &*found;
}

int32_t fxwizardhistorymark(uint32_t flags, int32_t mark, int32_t currentId)
{
    if (flags & WIZARD_PAGE_MARK)
        return currentId;
    if (flags & WIZARD_PAGE_MARK_KEEP)
        return mark;
    return -1;
}

int32_t fxwizardpreviouspage(const WizardPageNode* current, int32_t currentId, const WizardPageList& history)
{
    if (history.empty())
        return -1;
    if (!current || !(current->desc.flags & WIZARD_PAGE_MARK))
        return history.front().pageNumber;
    for (const WizardPageNode& entry : history) {
        uint32_t flags = entry.desc.flags;
        // Only entries flagged keep can be skipped: those without a mark, and the current page
        // itself. An entry without keep ends the search.
        bool passedOver = (flags & WIZARD_PAGE_MARK_KEEP)
            && (entry.pageNumber == currentId || !(flags & WIZARD_PAGE_MARK));
        if (!passedOver)
            return entry.pageNumber;
    }
    return -1;
}

bool fxwizardunwindhistory(WizardPageList& history, int32_t page)
{
    auto found = std::ranges::find_if(history, [page](const WizardPageNode& entry) { return entry.pageNumber == page; });
    if (found == history.end())
        return false;
    // The found entry goes too: unwinding 4, 3, 2 to page 3 leaves only 2.
    history.erase(history.begin(), std::next(found));
    return true;
}
