// The class records of every class of the toolkit and the wizard, as the
// process registers them at start-up: each found by its name, with its base,
// its factory (which makes an object of exactly that class) and, where the
// class's design fixes it, the number of rows of its own message map.
#include "foundation/FXClassRecord.h"
#include "foundation/FXObject.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <memory>
#include <string>

namespace {

// The test walks a table of expected records, looks each one up by its UTF-16 name, compares its
// fields and, where a factory exists, builds an object and asks it for its record. The walk goes
// from the table to the registry, so a registered class without a row here is not noticed. A
// failed ASSERT ends the whole walk, while a failed EXPECT lets the remaining checks and rows run.
// The constant marks a row count that is not compared; it is negative because zero is a real
// expectation.
constexpr int unstated = -1;

struct expected_record {
    const char16_t* name;
    // Null only for the root of the hierarchy, FXObject.
    const char16_t* base;
    bool factory;
    // Counts only the class's own rows, not inherited ones: FXSearchDialog expects 0 although its
    // base FXReplaceDialog expects 13.
    int rows;
};

const expected_record records[] = {
    { u"FXObject", nullptr, true, 0 },
    { u"FXId", u"FXObject", false, 0 },
    { u"FXDict", u"FXObject", true, 0 },
    { u"FXStringDict", u"FXDict", true, 0 },
    { u"FXSectionDict", u"FXDict", true, 0 },
    { u"FXAccelTable", u"FXObject", true, unstated },
    { u"FXApp", u"FXObject", false, unstated },
    { u"FXVisual", u"FXId", true, unstated },
    { u"FXCursor", u"FXId", true, unstated },
    { u"FXPNGCursor", u"FXCursor", true, 0 },
    { u"FXFont", u"FXId", true, 0 },
    { u"FXDrawable", u"FXId", false, 0 },
    { u"FXImage", u"FXDrawable", true, 0 },
    { u"FXBMPImage", u"FXImage", true, 0 },
    { u"FXPNGImage", u"FXImage", true, 0 },
    { u"FXIcon", u"FXImage", true, 0 },
    { u"FXPNGIcon", u"FXIcon", true, 0 },
    { u"FXGIFIcon", u"FXIcon", true, 0 },
    { u"FXWindow", u"FXDrawable", true, unstated },
    { u"FXComposite", u"FXWindow", true, unstated },
    { u"FXRootWindow", u"FXComposite", true, unstated },
    { u"FXShell", u"FXComposite", true, unstated },
    { u"FXTopWindow", u"FXShell", false, unstated },
    { u"FXDialogBox", u"FXTopWindow", true, unstated },
    { u"FXPopup", u"FXShell", true, 22 },
    { u"FXMenuPane", u"FXPopup", true, 0 },
    { u"FXMDIMenu", u"FXMenuPane", true, 0 },
    { u"FXMenuCaption", u"FXWindow", true, 5 },
    { u"FXMenuCommand", u"FXMenuCaption", true, 19 },
    { u"FXFrame", u"FXWindow", true, unstated },
    { u"FXLabel", u"FXFrame", true, unstated },
    { u"FXButton", u"FXLabel", true, 18 },
    { u"FXMenuButton", u"FXLabel", true, 16 },
    { u"FXMDIDeleteButton", u"FXButton", true, 1 },
    { u"FXMDIRestoreButton", u"FXButton", true, 1 },
    { u"FXMDIMaximizeButton", u"FXButton", true, 1 },
    { u"FXMDIMinimizeButton", u"FXButton", true, 1 },
    { u"FXMDIWindowButton", u"FXMenuButton", true, unstated },
    { u"FXRadioButton", u"FXLabel", true, 20 },
    { u"FXCheckButton", u"FXLabel", true, 19 },
    { u"FXPacker", u"FXComposite", true, unstated },
    { u"FXHorizontalFrame", u"FXPacker", true, 2 },
    { u"FXVerticalFrame", u"FXPacker", true, 2 },
    { u"FXSwitcher", u"FXPacker", true, 6 },
    { u"FXMatrix", u"FXPacker", true, 4 },
    { u"FXGroupBox", u"FXPacker", true, 2 },
    { u"FXSpinner", u"FXPacker", true, 13 },
    { u"FXHorizontalSeparator", u"FXFrame", true, unstated },
    { u"FXVerticalSeparator", u"FXFrame", true, unstated },
    { u"FXProgressBar", u"FXFrame", true, 5 },
    { u"FXDragCorner", u"FXWindow", true, 4 },
    { u"FXSlider", u"FXFrame", true, 20 },
    { u"FXArrowButton", u"FXFrame", true, 12 },
    { u"FXTextField", u"FXFrame", true, 49 },
    { u"FXHeader", u"FXFrame", true, 8 },
    { u"FXHeaderItem", u"FXObject", true, 0 },
    { u"FXIconItem", u"FXObject", true, 0 },
    { u"FXScrollbar", u"FXWindow", true, 24 },
    { u"FXScrollCorner", u"FXWindow", true, 1 },
    { u"FXScrollArea", u"FXComposite", true, 6 },
    { u"FXScrollWindow", u"FXScrollArea", true, 3 },
    { u"FXText", u"FXScrollArea", true, 121 },
    { u"FXIconList", u"FXScrollArea", true, 39 },
    { u"FXMDIClient", u"FXScrollArea", true, 26 },
    { u"FXRootMDIClient", u"FXMDIClient", true, unstated },
    { u"FXMDIChild", u"FXComposite", true, 37 },
    { u"FXReplaceDialog", u"FXDialogBox", true, 13 },
    { u"FXSearchDialog", u"FXReplaceDialog", true, 0 },
    { u"FXInputDialog", u"FXDialogBox", true, 1 },
    { u"FXMessageBox", u"FXDialogBox", true, unstated },
    { u"fx_dialog", u"FXTopWindow", true, 0 },
    { u"FXQFollowBox", u"FXFrame", true, unstated },
    { u"FXQSizer", u"FXSlider", true, unstated },
    { u"FXQWizardPage", u"FXId", false, unstated },
    { u"FXQWizardChoosePage", u"FXQWizardPage", true, unstated },
    { u"FXQWizardDialog", u"FXDialogBox", false, unstated },
    { u"fx_builder_wizard", u"FXQWizardDialog", true, 0 },
};

// Turns a null name into "(none)", so a record without a base can be compared and printed like any
// other. Each UTF-16 unit becomes one char, which keeps the text intact only for ASCII names such
// as those in the table.
std::string narrow(const char16_t* text)
{
    return text ? std::string(text, text + std::char_traits<char16_t>::length(text)) : "(none)";
}

TEST(ClassRecords, EachClassHasItsNameBaseFactoryAndRows)
{
    for (const expected_record& expected : records) {
        SCOPED_TRACE(narrow(expected.name));
        const FXClassRecord* record = FXClassRecord::findByName(expected.name);
        // Must stop the test here, since the checks below dereference the record.
        ASSERT_NE(record, nullptr);
        // The copy into a string makes this compare characters; two bare pointers would compare
        // addresses.
        EXPECT_EQ(std::u16string(record->className), expected.name);
        // The stored length includes the terminating zero: "FXId" has 4 units, so 5 is expected.
        EXPECT_EQ(record->nameUnits, std::char_traits<char16_t>::length(expected.name) + 1);
        EXPECT_EQ(narrow(record->base ? record->base->className : nullptr), narrow(expected.base));
        // Without this guard the cast would turn -1 into 4294967295 and the comparison would fail.
        if (expected.rows != unstated)
            EXPECT_EQ(record->rowCount, uint32_t(expected.rows));
        // Holds for rows with an unstated count too: a map pointer is present exactly when there
        // are rows.
        EXPECT_EQ(record->rowCount == 0, record->messageMap == nullptr);
        EXPECT_EQ(record->factory != nullptr, expected.factory);
        if (record->factory) {
            // The pointer owns the new object and deletes it at the end of this pass, before the
            // next class is made.
            std::unique_ptr<FXObject> made(FXClassRecord::instantiate(record));
            ASSERT_NE(made, nullptr);
            // Compares record addresses, so an object that answers with its base's record fails
            // even though it was created.
            EXPECT_EQ(made->classRecord(), record);
        }
    }
}

}
