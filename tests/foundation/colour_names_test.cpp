/*
 * Checks the lookup of colours by name and by hex digits, and the table of names behind it. The
 * table is tested first for its order and then by looking up every entry, as written and in
 * capitals. A list of texts fixes which blanks, digit counts and characters are taken; 0 is the
 * answer for a refused text and also the colour of "None". The last test puts its own report sink
 * in place to catch the message for a null text.
 */
#include "foundation/FXWString.h"
#include "foundation/colour_names.h"
#include "foundation/fxreport.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <string>
#include <vector>

namespace {

std::string utf8(const icu::UnicodeString& text)
{
    std::string result;
    return text.toUTF8String(result);
}

// Red lies in the lowest byte and alpha in the highest, so "#12345678" gives 0x78563412.
constexpr uint32_t opaque_red = 0xFF0000FF;

}

TEST(ColourNames, TableIsBoundToTheCatalogueInLookupOrder)
{
    const colour_name* names = fxcolornames();
    ASSERT_NE(names[0].name, nullptr);
    EXPECT_EQ(FXWString(names[0].name), FXWString(u"AliceBlue"));
    EXPECT_EQ(FXWString(names[490].name), FXWString(u"None"));
    EXPECT_EQ(FXWString(names[657].name), FXWString(u"YellowGreen"));
    // The comparison is strict, so two neighbours that fold to the same name fail as well as two
    // in the wrong order.
    for (int i = 1; i < COLOUR_NAME_COUNT; ++i)
        EXPECT_LT(fxcomparefolded(names[i - 1].name, names[i].name), 0) << "entry " << i;
}

TEST(ColourNames, EveryNameFindsItsOwnColour)
{
    const colour_name* names = fxcolornames();
    for (int i = 0; i < COLOUR_NAME_COUNT; ++i) {
        FXWString folded(names[i].name);
        folded.toUpper();
        EXPECT_EQ(fxcolorfromname(names[i].name), names[i].colour) << utf8(FXWString(names[i].name));
        EXPECT_EQ(fxcolorfromname(folded.getTerminatedBuffer()), names[i].colour) << utf8(folded);
    }
}

TEST(ColourNames, ColoursFromNamesAndHexForms)
{
    // Hex forms take 3, 4, 6, 8, 9, 12 or 16 digits; without alpha digits the colour is opaque. A
    // single digit is doubled, so the 8 of "#F008" becomes alpha 0x88. Spaces and the Unicode
    // blanks listed are skipped, but a tab is not.
    struct {
        const char16_t* text;
        uint32_t colour;
    } cases[] = {
        { u"Red", opaque_red },
        { u"red", opaque_red },
        { u"rEd", opaque_red },
        { u"R e d", opaque_red },
        { u" Red\u2003\u2028\u2029", opaque_red },
        { u"Red\t", 0 },
        { u"None", 0 },
        { u"none", 0 },
        { u"AliceBlue", 0xFFFFF8F0 },
        { u"alice blue", 0xFFFFF8F0 },
        { u"YellowGreen", 0xFF32CD9A },
        { u"DarkSlateGray1", 0xFFFFFF97 },
        { u"Grey50", 0xFF7F7F7F },
        { u"Reddish", 0 },
        { u"", 0 },
        { u"#F00", opaque_red },
        { u"#f00", opaque_red },
        { u"# F 0 0", opaque_red },
        { u"#F008", 0x880000FF },
        { u"#FF0000", opaque_red },
        { u"#FF000080", 0x800000FF },
        { u"#FFF000000", opaque_red },
        { u"#FFFF00000000", opaque_red },
        { u"#FFFF00000000FFFF", opaque_red },
        { u"#12345678", 0x78563412 },
        { u"#FF000", 0 },
        { u"#", 0 },
        { u"#FF00000", 0 },
        { u"#FFFF00000000FFFF0", 0 },
        { u"#GG0000", 0 },
        { u"#FF00-1", 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ(fxcolorfromname(c.text), c.colour) << utf8(FXWString(c.text));
}

TEST(ColourNames, TextsBeyond99UnitsGiveNothing)
{
    FXWString blanks(u' ', 500);
    // Blanks do not count towards the limit: this text is 504 units long and still gives red,
    // while the 203 digits below give nothing.
    EXPECT_EQ(fxcolorfromname((u"#F00" + blanks).getTerminatedBuffer()), opaque_red);
    FXWString long_name = FXWString(u'x', 99);
    EXPECT_EQ(fxcolorfromname(long_name.getTerminatedBuffer()), 0u);
    FXWString long_form = u"#F00" + FXWString(u'0', 200);
    EXPECT_EQ(fxcolorfromname(long_form.getTerminatedBuffer()), 0u);
}

namespace {

std::vector<FXWString> reports;

void capture(report_kind kind, const char16_t* text)
{
    reports.push_back(FXWString(text));
}

}

TEST(ColourNames, NullTextIsReportedAndGivesNothing)
{
    report_sink previous = fxsetreportsink(capture);
    EXPECT_EQ(fxcolorfromname(nullptr), 0u);
    // The old sink goes back before the assertions, since a failing ASSERT leaves the test at once
    // and would keep capture installed for later tests.
    fxsetreportsink(previous);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], FXWString(u"fxcolorfromname: NULL colorname argument.\n"));
}
