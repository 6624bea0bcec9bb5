// The stream forms of the classes that save: each class's own fields follow
// its base class's part in their fixed order. A stream is written by hand
// with every own field away from its default, loaded into an object made by
// the class name, its fields read back, and the object saved again: the
// bytes must come back unchanged, so that save and load keep one order.
#include "foundation/FXClassRecord.h"
#include "foundation/FXMemoryStream.h"
#include "tests/support/saved_bytes.h"
#include "tests/support/window_application.h"
#include "widgets/FXCheckButton.h"
#include "widgets/FXDragCorner.h"
#include "widgets/FXFrame.h"
#include "widgets/FXGroupBox.h"
#include "widgets/FXLabel.h"
#include "widgets/FXPacker.h"
#include "widgets/FXProgressBar.h"
#include "widgets/FXRadioButton.h"
#include "widgets/FXSwitcher.h"
#include "widgets/FXText.h"
#include "windowing/FXApp.h"
#include "windowing/FXFont.h"

#define ZN_WITH_GTEST
#include "foundation/linux_libraries.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

FXApp* application = nullptr;

[[maybe_unused]] ::testing::Environment* const environment
    = ::testing::AddGlobalTestEnvironment(new WindowApplication(application, u"stored_forms_test"));

std::string narrow(const char16_t* name)
{
    return std::string(name, name + std::char_traits<char16_t>::length(name));
}

// Word delimiters other than the ones a text view starts with.
constexpr char16_t delimiters[] = u" \t.;";

// One part of a stream form: a class's own fields, in their order.
using Part = std::function<void(FXStream& out)>;

// A class's form, written part by part from the window's down, and the
// checks of the fields of an object loaded from it.
struct StoredForm {
    const char16_t* name;
    std::vector<Part> parts;
    std::function<void(const FXWindow& loaded)> expectLoaded;
};

// The window's part: the application (the stream's container), no visual,
// the size, the eleven references to parent, owner, first and last child,
// next and previous sibling, focus child, default and drag cursor,
// accelerators and target (none unless `family` writes them), then message
// id, x, y, back colour, options and key.
void writeWindowWith(FXStream& out, const Part& family)
{
    out.saveObject(application);
    out.saveObject(nullptr);
    out << int32_t(120) << int32_t(40);
    family(out);
    out << uint32_t(7) << int32_t(8) << int32_t(9) << FXColor(0xFF5A5B5C) << uint32_t(0x3) << uint32_t(0x41);
}

void writeNulls(FXStream& out, int n)
{
    for (int i = 0; i < n; ++i)
        out.saveObject(nullptr);
}

void writeWindow(FXStream& out)
{
    writeWindowWith(out, [](FXStream& family) { writeNulls(family, 11); });
}

// An object's full form written out by hand: its class name, then its
// parts. It takes the next index of the stream's table, from 1 on.
void writeFull(FXStream& out, const char16_t* className, const std::vector<Part>& parts)
{
    const auto units = uint32_t(std::char_traits<char16_t>::length(className) + 1);
    out << units << uint32_t(0);
    out.save(className, units);
    for (const Part& part : parts)
        part(out);
}

// A reference to the object of index n of the stream's table.
void writeReference(FXStream& out, uint32_t n)
{
    out << (n | 0x80000000u);
}

// A scroll area's window part: its two bars and its corner as its children
// (indexes 2, 3 and 4 of the table), each naming the area (index 1) as its
// parent and owner.
void writeScrollAreaWindow(FXStream& out)
{
    const Part bar = [](FXStream& bars) {
        bars << FXColor(0xFF606162) << FXColor(0xFF636465) << FXColor(0xFF666768) << int32_t(100) << int32_t(10)
             << int32_t(3) << int32_t(5);
    };
    const auto child = [](FXStream& links, const Part& next, uint32_t previous) {
        writeReference(links, 1);
        writeReference(links, 1);
        writeNulls(links, 2);
        next(links);
        if (previous)
            writeReference(links, previous);
        else
            links.saveObject(nullptr);
        writeNulls(links, 5);
    };
    const Part corner = [&](FXStream& links) {
        const Part noNext = [](FXStream& last) { writeNulls(last, 1); };
        writeFull(links, u"FXScrollCorner",
            { [&](FXStream& own) { writeWindowWith(own, [&](FXStream& family) { child(family, noNext, 3); }); } });
    };
    const Part vertical = [&](FXStream& links) {
        writeFull(links, u"FXScrollbar",
            { [&](FXStream& own) { writeWindowWith(own, [&](FXStream& family) { child(family, corner, 2); }); },
                bar });
    };
    const Part horizontal = [&](FXStream& links) {
        writeFull(links, u"FXScrollbar",
            { [&](FXStream& own) { writeWindowWith(own, [&](FXStream& family) { child(family, vertical, 0); }); },
                bar });
    };
    writeWindowWith(out, [&](FXStream& family) {
        writeNulls(family, 2);
        horizontal(family);
        writeReference(family, 4);
        writeNulls(family, 7);
    });
}

void expectWindow(const FXWindow& loaded)
{
    EXPECT_EQ(loaded.app(), application);
    EXPECT_EQ(loaded.width(), 120);
    EXPECT_EQ(loaded.height(), 40);
    EXPECT_EQ(loaded.parent(), nullptr);
    EXPECT_EQ(loaded.messageId(), 7u);
    EXPECT_EQ(loaded.x(), 8);
    EXPECT_EQ(loaded.y(), 9);
    EXPECT_EQ(loaded.backColor(), FXColor(0xFF5A5B5C));
    EXPECT_EQ(loaded.options(), 0x3u);
    EXPECT_EQ(loaded.key(), 0x41u);
}

// The frame's and the packer's colours: base, hilite, shadow, border.
constexpr FXColor colours[] = { 0xFF010203, 0xFF111213, 0xFF212223, 0xFF313233 };

void writeColours(FXStream& out)
{
    for (FXColor colour : colours)
        out << colour;
}

template<class T>
void expectColours(const T& loaded)
{
    EXPECT_EQ(loaded.baseColor(), colours[0]);
    EXPECT_EQ(loaded.hiliteColor(), colours[1]);
    EXPECT_EQ(loaded.shadowColor(), colours[2]);
    EXPECT_EQ(loaded.borderColor(), colours[3]);
}

// The frame's part: the colours, then pad top, bottom, left, right and the
// border width.
void writeFrame(FXStream& out)
{
    writeColours(out);
    out << int32_t(21) << int32_t(22) << int32_t(23) << int32_t(24) << int32_t(3);
}

void expectFrame(const FXFrame& loaded)
{
    expectWindow(loaded);
    expectColours(loaded);
    EXPECT_EQ(loaded.padTop(), 21);
    EXPECT_EQ(loaded.padBottom(), 22);
    EXPECT_EQ(loaded.padLeft(), 23);
    EXPECT_EQ(loaded.padRight(), 24);
    EXPECT_EQ(loaded.borderWidth(), 3);
}

// The label's part: text, icon, font, hot key, hot offset, text colour, tip
// and help.
void writeLabel(FXStream& out)
{
    out << FXWString(u"St&ored");
    out.saveObject(nullptr);
    out.saveObject(application->normalFont());
    out << uint32_t(0x4006F) << int32_t(2) << FXColor(0xFF708090) << FXWString(u"A tip") << FXWString(u"Some help");
}

void expectLabel(const FXLabel& loaded)
{
    expectFrame(loaded);
    EXPECT_EQ(loaded.text(), FXWString(u"St&ored"));
    EXPECT_EQ(loaded.icon(), nullptr);
    EXPECT_NE(loaded.font(), nullptr);
    EXPECT_EQ(loaded.hotKey(), 0x4006Fu);
    EXPECT_EQ(loaded.hotOffset(), 2);
    EXPECT_EQ(loaded.textColor(), FXColor(0xFF708090));
    EXPECT_EQ(loaded.tip(), FXWString(u"A tip"));
    EXPECT_EQ(loaded.help(), FXWString(u"Some help"));
}

// The packer's part: the colours, then pad top, bottom, left, right, the
// horizontal and vertical spacing and the border width.
void writePacker(FXStream& out)
{
    writeColours(out);
    out << int32_t(11) << int32_t(12) << int32_t(13) << int32_t(14) << int32_t(15) << int32_t(16) << int32_t(2);
}

void expectPacker(const FXPacker& loaded)
{
    expectWindow(loaded);
    expectColours(loaded);
    EXPECT_EQ(loaded.padTop(), 11);
    EXPECT_EQ(loaded.padBottom(), 12);
    EXPECT_EQ(loaded.padLeft(), 13);
    EXPECT_EQ(loaded.padRight(), 14);
    EXPECT_EQ(loaded.hSpacing(), 15);
    EXPECT_EQ(loaded.vSpacing(), 16);
    EXPECT_EQ(loaded.borderWidth(), 2);
}

// The checks of class T's fields.
template<class T>
std::function<void(const FXWindow&)> checks(std::function<void(const T&)> expect)
{
    return [expect](const FXWindow& loaded) { expect(static_cast<const T&>(loaded)); };
}

// A radio or a check button: the label's part, then the indicator colour.
template<class T>
StoredForm indicatorForm(const char16_t* name)
{
    return { name,
        { writeWindow, writeFrame, writeLabel, [](FXStream& out) { out << FXColor(0xFF405060); } },
        checks<T>([](const T& loaded) {
            expectLabel(loaded);
            EXPECT_EQ(loaded.indicatorColor(), FXColor(0xFF405060));
        }) };
}

std::vector<StoredForm> storedForms()
{
    const auto packer = checks<FXPacker>(expectPacker);
    return {
        { u"FXFrame", { writeWindow, writeFrame }, checks<FXFrame>(expectFrame) },
        { u"FXLabel", { writeWindow, writeFrame, writeLabel }, checks<FXLabel>(expectLabel) },
        { u"FXPacker", { writeWindow, writePacker }, packer },
        { u"FXHorizontalFrame", { writeWindow, writePacker }, packer },
        { u"FXVerticalFrame", { writeWindow, writePacker }, packer },
        { u"FXMatrix", { writeWindow, writePacker }, packer },
        { u"FXSwitcher", { writeWindow, writePacker, [](FXStream& out) { out << int32_t(2); } },
            checks<FXSwitcher>([](const FXSwitcher& loaded) {
                expectPacker(loaded);
                EXPECT_EQ(loaded.current(), 2);
            }) },
        { u"FXGroupBox",
            { writeWindow, writePacker,
                [](FXStream& out) {
                    out << FXWString(u"Stored group");
                    out.saveObject(application->normalFont());
                    out << FXColor(0xFF0A0B0C);
                } },
            checks<FXGroupBox>([](const FXGroupBox& loaded) {
                expectPacker(loaded);
                EXPECT_EQ(loaded.caption(), FXWString(u"Stored group"));
                EXPECT_NE(loaded.font(), nullptr);
                EXPECT_EQ(loaded.textColor(), FXColor(0xFF0A0B0C));
            }) },
        { u"FXProgressBar",
            { writeWindow, writeFrame,
                [](FXStream& out) {
                    // Progress, total, bar size, the font, then bar back,
                    // bar, text and alternate text colours.
                    out << uint32_t(30) << uint32_t(70) << int32_t(9);
                    out.saveObject(application->normalFont());
                    out << FXColor(0xFF000001) << FXColor(0xFF000002) << FXColor(0xFF000003) << FXColor(0xFF000004);
                } },
            checks<FXProgressBar>([](const FXProgressBar& loaded) {
                expectFrame(loaded);
                EXPECT_EQ(loaded.progress(), 30u);
                EXPECT_EQ(loaded.total(), 70u);
                EXPECT_EQ(loaded.barSize(), 9);
                EXPECT_NE(loaded.font(), nullptr);
                EXPECT_EQ(loaded.barBackColor(), FXColor(0xFF000001));
                EXPECT_EQ(loaded.barColor(), FXColor(0xFF000002));
                EXPECT_EQ(loaded.textColor(), FXColor(0xFF000003));
                EXPECT_EQ(loaded.alternateTextColor(), FXColor(0xFF000004));
            }) },
        indicatorForm<FXRadioButton>(u"FXRadioButton"),
        indicatorForm<FXCheckButton>(u"FXCheckButton"),
        { u"FXDragCorner", { writeWindow, [](FXStream& out) { out << FXColor(0xFF0D0E0F) << FXColor(0xFF1D1E1F); } },
            checks<FXDragCorner>([](const FXDragCorner& loaded) {
                expectWindow(loaded);
                EXPECT_EQ(loaded.hiliteColor(), FXColor(0xFF0D0E0F));
                EXPECT_EQ(loaded.shadowColor(), FXColor(0xFF1D1E1F));
            }) },
        { u"FXText",
            { writeScrollAreaWindow,
                [](FXStream& out) {
                    // The text, two visible rows and their three starts,
                    // wrap and tab columns, the top, bottom, left and right
                    // margins, the delimiters, the font, the text, selection
                    // back, selection text and cursor colours, help, tip and
                    // the brace time.
                    const FXWString text(u"ab\ncd");
                    out << int32_t(text.length());
                    out.save(text.getBuffer(), size_t(text.length()));
                    out << int32_t(2) << int32_t(0) << int32_t(3) << int32_t(5);
                    out << int32_t(40) << int32_t(4) << int32_t(5) << int32_t(6) << int32_t(7) << int32_t(8);
                    uint32_t words[8] = {};
                    for (const char16_t* d = delimiters; *d; ++d)
                        words[*d >> 5] |= 1u << (*d & 31);
                    out.save(words, 8);
                    out.saveObject(application->normalFont());
                    out << FXColor(0xFF000011) << FXColor(0xFF000012) << FXColor(0xFF000013) << FXColor(0xFF000014);
                    out << FXWString(u"Help") << FXWString(u"Tip") << int32_t(250);
                } },
            checks<FXText>([](const FXText& loaded) {
                expectWindow(loaded);
                EXPECT_EQ(loaded.getText(), FXWString(u"ab\ncd"));
                ASSERT_EQ(loaded.getVisibleRowCount(), 2);
                EXPECT_EQ(loaded.getVisibleRowStart(0), 0);
                EXPECT_EQ(loaded.getVisibleRowStart(1), 3);
                EXPECT_EQ(loaded.getVisibleRowStart(2), 5);
                EXPECT_EQ(loaded.getWrapColumns(), 40);
                EXPECT_EQ(loaded.getTabColumns(), 4);
                EXPECT_NE(loaded.getFont(), nullptr);
                EXPECT_EQ(loaded.getTextColor(), FXColor(0xFF000011));
                EXPECT_EQ(loaded.getSelBackColor(), FXColor(0xFF000012));
                EXPECT_EQ(loaded.getSelTextColor(), FXColor(0xFF000013));
                EXPECT_EQ(loaded.getCursorColor(), FXColor(0xFF000014));
                EXPECT_EQ(loaded.getBraceMatchTime(), 250);
            }) },
    };
}

TEST(StoredForms, EachClassLoadsItsFieldsByNameAndSavesThemInTheSameOrder)
{
    for (const StoredForm& f : storedForms()) {
        SCOPED_TRACE(narrow(f.name));
        const std::vector<uint8_t> bytes
            = saved_bytes([&](FXStream& out) { writeFull(out, f.name, f.parts); }, application);
        FXMemoryStream in(application);
        ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
        FXObject* made = nullptr;
        in.loadObject(made);
        const std::unique_ptr<FXObject> owned(made);
        EXPECT_EQ(int(in.status()), int(STREAM_OK));
        EXPECT_EQ(in.position(), bytes.size()) << "every saved byte read";
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->classRecord(), FXClassRecord::findByName(f.name));
        const auto* loaded = static_cast<const FXWindow*>(made);
        f.expectLoaded(*loaded);
        // The fields without readers (the text view's margins, delimiters,
        // help and tip) are compared here.
        EXPECT_EQ(saved_bytes([&](FXStream& out) { out.saveObject(loaded); }, application), bytes);
    }
}

// A second application made by name would take over the instance: the
// form is loaded into the one application of the program and saved again,
// and its own values restored.
TEST(StoredForms, TheApplicationLoadsItsSpeedsAndColoursInOrder)
{
    const std::vector<uint8_t> before = saved_bytes([](FXStream& out) { application->save(out); });
    const std::vector<uint8_t> bytes = saved_bytes([](FXStream& out) {
        out << uint32_t(101) << uint32_t(102) << uint32_t(103) << uint32_t(104) << uint32_t(105) << uint32_t(106)
            << uint32_t(107) << int32_t(8);
        for (uint32_t i = 1; i <= 10; ++i)
            out << FXColor(0xFF000020 + i);
    });
    FXMemoryStream in;
    ASSERT_TRUE(in.open(bytes.data(), bytes.size()));
    application->load(in);
    EXPECT_EQ(int(in.status()), int(STREAM_OK));
    const std::vector<uint32_t> speeds { application->clickSpeed(), application->animSpeed(),
        application->scrollSpeed(), application->blinkSpeed(), application->menuPause(), application->tipPause(),
        application->tipTime() };
    EXPECT_EQ(speeds, (std::vector<uint32_t> { 101, 102, 103, 104, 105, 106, 107 }));
    EXPECT_EQ(application->dragDelta(), 8);
    const std::vector<FXColor> loadedColours { application->borderColor(), application->baseColor(),
        application->hiliteColor(), application->shadowColor(), application->backColor(), application->foreColor(),
        application->selforeColor(), application->selbackColor(), application->tipforeColor(),
        application->tipbackColor() };
    std::vector<FXColor> expected;
    for (uint32_t i = 1; i <= 10; ++i)
        expected.push_back(0xFF000020 + i);
    EXPECT_EQ(loadedColours, expected);
    EXPECT_EQ(saved_bytes([](FXStream& out) { application->save(out); }), bytes);

    FXMemoryStream restore;
    ASSERT_TRUE(restore.open(before.data(), before.size()));
    application->load(restore);
    ASSERT_EQ(saved_bytes([](FXStream& out) { application->save(out); }), before);
}

} // namespace
