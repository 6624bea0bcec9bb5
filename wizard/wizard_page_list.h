#pragma once

#include "foundation/FXObject.h"
#include "windowing/fxdrawtypes.h"

#include <cstdint>
#include <list>

class FXPacker;
class FXQWizardContainer;
class FXQWizardPage;
struct FXClassRecord;

// The flags of a page description.
enum : uint32_t {
    // Shown full size beside the picture column; else under the header.
    WIZARD_PAGE_EXTERIOR = 0x1,
    // The page object and its widgets are hidden when the page is left, not
    // released, and shown again when it is entered.
    WIZARD_PAGE_KEEP = 0x2,
    // The two history marks: where Back returns to (see fxwizardpreviouspage).
    WIZARD_PAGE_MARK = 0x4,
    WIZARD_PAGE_MARK_KEEP = 0x8,
    // The Next button of this interior page reads "&Proceed".
    WIZARD_PAGE_PROCEED = 0x10,
    // A choose page lays its groups out in a vertical frame, not a matrix.
    WIZARD_PAGE_VERTICAL = 0x20000,
};

// The kinds of page object a description asks for.
enum : uint8_t {
    // An FXQWizardChoosePage built from the root item.
    WIZARD_PAGE_CHOOSE = 0,
    // Made from the description's class record, without the root item; any
    // other kind is made from the class record and given the root item.
    WIZARD_PAGE_CLASS = 1,
};

// A title or subtitle that the page itself is asked for.
inline const char16_t* fxwizardaskpage()
{
    return fxnotset<const char16_t>();
}

// One page as the application describes it; the dialog keeps a copy. The
// item tree is the description's and is deleted with the dialog.
struct WizardPageDesc {
    int32_t id { -1 };
    uint8_t kind { WIZARD_PAGE_CHOOSE };
    const char16_t* title { u"" };
    const char16_t* subtitle { u"" };
    // Of the header on interior pages, of the picture column on exterior ones.
    FXColor background { 0xFFFFFFFF };
    // Of the header's title and subtitle on interior pages.
    FXColor textColor { 0xFF000000 };
    uint32_t flags { 0 };
    // Given to the page in its construct record.
    uint32_t extra { 0 };
    const FXClassRecord* pageClass { nullptr };
    FXQWizardContainer* rootItem { nullptr };
};

// A page of the page list, or an entry of the history. A page's node owns
// its container and page object while the page is built; a history entry
// only copies the pointers of the page it was made from and never uses them.
struct WizardPageNode {
    WizardPageDesc desc;
    // The number under which the page was last looked up; in the history, the
    // page that was left.
    int32_t pageNumber { -1 };
    int32_t historyMark { -1 };
    FXPacker* container { nullptr };
    FXQWizardPage* page { nullptr };
};

// Both lists take new nodes at the front and are searched from the front.
using WizardPageList = std::list<WizardPageNode>;

// The page of that id, or none.
WizardPageNode* fxwizardfindpage(WizardPageList& pages, int32_t id);

// The dialog's history mark after leaving a page with these flags: the left
// page's id with WIZARD_PAGE_MARK, unchanged with WIZARD_PAGE_MARK_KEEP
// alone, else -1.
int32_t fxwizardhistorymark(uint32_t flags, int32_t mark, int32_t currentId);

// The page Back goes to from the current one (none: null): without
// WIZARD_PAGE_MARK on the current page the newest entry's; with it, the
// first entry from the newest on that neither has WIZARD_PAGE_MARK_KEEP and
// shows the current page, nor has WIZARD_PAGE_MARK_KEEP without
// WIZARD_PAGE_MARK. -1 when no entry qualifies.
int32_t fxwizardpreviouspage(const WizardPageNode* current, int32_t currentId, const WizardPageList& history);

// Removes the entries from the newest up to and including the first that
// shows the page; removes none and answers false when no entry shows it.
bool fxwizardunwindhistory(WizardPageList& history, int32_t page);
