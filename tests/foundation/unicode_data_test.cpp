#include "foundation/data_file.h"
#include "foundation/file_object.h"
#include "foundation/message_catalogue.h"
#include "foundation/startup.h"
#include "foundation/unicode_data.h"
#include "foundation/win32_dirspace.h"

#define ZN_WITH_GTEST
#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

size_t position_of(const std::string& step)
{
    const auto& steps = startup_steps_run();
    return size_t(std::find(steps.begin(), steps.end(), step) - steps.begin());
}

uint32_t u32_at(const uint8_t* p)
{
    return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24);
}

uint16_t u16_at(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// The data member as the data archive holds it, read through the archive
// reader itself, and its table of contents: each item's name (without the
// package's "icudt72l/") and where its bytes start. The library is never
// asked: it would find in its own built-in copy what the member lacks.
class UnicodeDataMember : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        data_file_opener_function opener = data_file_opener;
        data_file_opener = open_archive_member;
        s_member = read_data_file(unicode_data_name());
        data_file_opener = opener;
        ASSERT_TRUE(s_member && is_data_package(s_member.bytes.get(), s_member.size));

        const uint8_t* bytes = s_member.bytes.get();
        uint32_t toc = u16_at(bytes);
        for (uint32_t i = 0, count = u32_at(bytes + toc); i < count; ++i) {
            const uint8_t* entry = bytes + toc + 4 + 8 * i;
            std::string name(reinterpret_cast<const char*>(bytes + toc + u32_at(entry)));
            s_items[name.substr(name.find('/') + 1)] = bytes + toc + u32_at(entry + 4);
        }
    }

    static void TearDownTestSuite()
    {
        s_items.clear();
        s_member = {};
    }

    static bool holds(const std::string& item) { return s_items.count(item) != 0; }

    // The table a converter loads by its canonical name and, when that table
    // only extends another, the base table it builds on: after the item's
    // data header come the converter's static data (100 bytes) and the
    // multi-byte header, whose flags' low byte is 14 for an extension-only
    // table, and whose length is 8 words in format 4 and the options' low six
    // bits from format 5.3; the base table's name follows it.
    static void expect_converter_tables(const std::string& name, const char* opened_as)
    {
        std::string item = name + ".cnv";
        ASSERT_TRUE(holds(item)) << item << " (for " << opened_as << ")";
        const uint8_t* header = s_items[item] + u16_at(s_items[item]) + 100;
        uint32_t flags = u32_at(header + 24);
        if ((flags & 0xFF) != 14)
            return;
        uint32_t words = header[0] == 5 && header[1] >= 3 ? u32_at(header + 32) & 0x3F : 8;
        expect_converter_tables(reinterpret_cast<const char*>(header + 4 * words), opened_as);
    }

    // The bundles of tree `tree` ("brkitr", "coll", "curr", or "" for the
    // locale bundles) that the library reads for `locale`: the locale's own
    // and its parents' up to root, each one the library has at all.
    static void expect_bundles(const std::string& tree, const char* locale)
    {
        // The locale bundles' package goes by no name; a tree's is named.
        std::string package = U_ICUDATA_NAME U_TREE_SEPARATOR_STRING + tree;
        const char* package_name = tree.empty() ? nullptr : package.c_str();
        std::string prefix = tree.empty() ? "" : tree + "/";
        std::vector<std::string> chain;
        char name[ULOC_FULLNAME_CAPACITY];
        std::strcpy(name, locale);
        while (name[0]) {
            chain.push_back(name);
            UErrorCode status = U_ZERO_ERROR;
            uloc_getParent(chain.back().c_str(), name, sizeof name, &status);
        }
        chain.push_back("root");
        for (const std::string& bundle : chain) {
            UErrorCode status = U_ZERO_ERROR;
            UResourceBundle* exists = ures_openDirect(package_name, bundle.c_str(), &status);
            ures_close(exists);
            if (U_SUCCESS(status)) {
                EXPECT_TRUE(holds(prefix + bundle + ".res")) << prefix << bundle << ".res (for " << locale << ")";
            }
        }
    }

    static data_block s_member;
    static std::map<std::string, const uint8_t*> s_items;
};

data_block UnicodeDataMember::s_member;
std::map<std::string, const uint8_t*> UnicodeDataMember::s_items;

}

TEST(UnicodeData, IsHandedToTheLibraryBeforeTheModulesStart)
{
    EXPECT_STREQ(unicode_data_name(), ZN_UNICODE_DATA_NAME);
    size_t step = position_of("load_unicode_data");
    ASSERT_LT(step, startup_steps_run().size());
    EXPECT_GT(step, position_of("init_root_dirspace"));
    EXPECT_LT(step, position_of("register_archive_cleanup"));
}

TEST(UnicodeData, TheLibraryReadsTheDataFromTheArchive)
{
    ASSERT_NE(unicode_data(), nullptr);
    reader_ptr member(open_archive_member(unicode_data_name()));
    ASSERT_TRUE(member);
    EXPECT_EQ(unicode_data_size(), sizer_of(member.get())->size());
    // Mapped from the program file in place, not copied.
    MEMORY_BASIC_INFORMATION region {};
    ASSERT_NE(VirtualQuery(unicode_data(), &region, sizeof region), 0u);
    EXPECT_EQ(region.Type, DWORD(MEM_MAPPED));

    UErrorCode status = U_ZERO_ERROR;
    UDataMemory* root = udata_open(nullptr, "res", "root", &status);
    ASSERT_FALSE(U_FAILURE(status)) << u_errorName(status);
    auto item = static_cast<const uint8_t*>(udata_getMemory(root));
    EXPECT_TRUE(item >= unicode_data() && item < unicode_data() + unicode_data_size())
        << "the item came from another copy of the data";
    udata_close(root);

    status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("en_US"), status));
    ASSERT_FALSE(U_FAILURE(status)) << u_errorName(status);
    EXPECT_LT(collator->compare(icu::UnicodeString(u"apple"), icu::UnicodeString(u"Banana")), 0);
}

TEST(UnicodeData, OnlyWholePackagesAreHandedToTheLibrary)
{
    data_block package = read_data_file(unicode_data_name());
    ASSERT_TRUE(package);
    EXPECT_TRUE(is_data_package(package.bytes.get(), package.size));

    const uint8_t* bytes = package.bytes.get();
    auto u32 = [&](uint32_t at) { return uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24); };
    uint32_t toc = bytes[0] | bytes[1] << 8;
    uint32_t count = u32(toc);
    uint32_t last_entry = toc + 4 + 8 * (count - 1);
    uint32_t last_item = toc + u32(last_entry + 4);
    struct {
        const char* what;
        uint32_t size;
        uint32_t at;  // a byte to spoil, or 0
    } cases[] = {
        { "empty", 0, 0 },
        { "header only", toc, 0 },
        { "table of contents cut", toc + 100, 0 },
        { "last item's header cut", last_item + 10, 0 },
        { "magic", package.size, 2 },
        { "format", package.size, 12 },
        { "a name offset", package.size, toc + 4 + 8 * (count / 2) + 3 },
        { "a data offset", package.size, toc + 4 + 8 * (count / 2) + 7 },
        { "last item's header length", package.size, last_item + 1 },
        { "last item's magic", package.size, last_item + 2 },
    };
    for (auto& c : cases) {
        std::unique_ptr<uint8_t[]> copy(new uint8_t[package.size]);
        std::memcpy(copy.get(), bytes, package.size);
        if (c.at)
            copy[c.at] = 0xFF;
        EXPECT_FALSE(is_data_package(copy.get(), c.size)) << c.what;
    }
}

// Run beside a loose data file that is no data package: the loose file wins
// over the archive's member, the library refuses it, and keeps its own copy.
TEST(UnicodeData, LooseFileThatIsNoDataPackageLeavesTheLibraryItsOwnCopy)
{
    EXPECT_EQ(unicode_data(), nullptr);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("en_US"), status));
    EXPECT_FALSE(U_FAILURE(status)) << u_errorName(status);
}

// Every converter the program opens: the system's ANSI code page, which
// GetACP may answer with any of the Windows ANSI pages and the code opens as
// "windows-" or "cp" with the number, and the code pages the catalogue names.
// The UTF-8 and UTF-16 converters are built into the library.
TEST_F(UnicodeDataMember, HoldsEveryConverterTheProgramOpens)
{
    EXPECT_TRUE(holds("cnvalias.icu"));
    std::vector<std::string> names { message_text_8bit(134), message_text_8bit(135) };
    for (int page : { 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258 }) {
        names.push_back("windows-" + std::to_string(page));
        names.push_back("cp" + std::to_string(page));
    }
    for (const std::string& name : names) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name.c_str(), &status);
        ASSERT_FALSE(U_FAILURE(status)) << name << ": " << u_errorName(status);
        expect_converter_tables(ucnv_getName(converter, &status), name.c_str());
        ucnv_close(converter);
    }
}

// The break iterators for characters, words and lines in root and "en": the
// break bundles, and the rules the bundles name for each kind, which the
// library then reads from the member itself.
TEST_F(UnicodeDataMember, HoldsTheBreakRules)
{
    using make_function = icu::BreakIterator* (*)(const icu::Locale&, UErrorCode&);
    struct {
        const char* kind;
        make_function make;
    } kinds[] = {
        { "grapheme", icu::BreakIterator::createCharacterInstance },
        { "word", icu::BreakIterator::createWordInstance },
        { "line", icu::BreakIterator::createLineInstance },
    };
    const char* tree = U_ICUDATA_NAME U_TREE_SEPARATOR_STRING "brkitr";
    for (const char* locale : { "en_US", "en", "root" }) {
        expect_bundles("brkitr", locale);
        UErrorCode status = U_ZERO_ERROR;
        UResourceBundle* bundle = ures_open(tree, locale, &status);
        UResourceBundle* boundaries = ures_getByKey(bundle, "boundaries", nullptr, &status);
        for (auto& kind : kinds) {
            int32_t length = 0;
            const char16_t* rules = ures_getStringByKey(boundaries, kind.kind, &length, &status);
            ASSERT_FALSE(U_FAILURE(status)) << kind.kind << ": " << u_errorName(status);
            std::string item;
            icu::UnicodeString(rules, length).toUTF8String(item);
            EXPECT_TRUE(holds("brkitr/" + item)) << item << " (for " << kind.kind << " in " << locale << ")";

            std::unique_ptr<icu::BreakIterator> iterator(kind.make(icu::Locale(locale), status));
            auto* rule_based = dynamic_cast<icu::RuleBasedBreakIterator*>(iterator.get());
            ASSERT_TRUE(rule_based) << kind.kind;
            uint32_t size = 0;
            const uint8_t* binary = rule_based->getBinaryRules(size);
            EXPECT_TRUE(binary >= unicode_data() && binary < unicode_data() + unicode_data_size())
                << kind.kind << " in " << locale << ": the rules came from another copy of the data";
        }
        ures_close(boundaries);
        ures_close(bundle);
    }
}

// The collators of root and "en" (the text view's search): their bundles and
// the root collation data every collator starts from.
TEST_F(UnicodeDataMember, HoldsTheCollation)
{
    EXPECT_TRUE(holds("coll/ucadata.icu"));
    expect_bundles("coll", "en_US");
}

// The number formats of the catalogue's locale (text 748, "en_US"): the locale
// bundles up to root with the key pool they share, the numbering systems, and
// the currency their symbols carry.
TEST_F(UnicodeDataMember, HoldsTheNumberFormats)
{
    const char* locale = message_text_8bit(748);
    expect_bundles("", locale);
    expect_bundles("curr", locale);
    for (const char* item : { "pool.res", "numberingSystems.res", "curr/pool.res", "curr/supplementalData.res" })
        EXPECT_TRUE(holds(item)) << item;
}

// Normalisation to the compatibility forms and the character properties that
// are not built into the library.
TEST_F(UnicodeDataMember, HoldsNormalisationAndCharacterProperties)
{
    for (const char* item : { "nfkc.nrm", "nfkc_cf.nrm", "uemoji.icu", "ulayout.icu" })
        EXPECT_TRUE(holds(item)) << item;
}

// The services beside those the tests above make, each made and used. Run
// where the library has no data of its own, this shows that the member alone
// carries them.
TEST(UnicodeData, TheServicesWork)
{
    auto utf8 = [](const icu::UnicodeString& text) {
        std::string bytes;
        return text.toUTF8String(bytes);
    };
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(message_text_8bit(748));
    std::unique_ptr<icu::NumberFormat> number(icu::NumberFormat::createInstance(locale, status));
    std::unique_ptr<icu::NumberFormat> percent(icu::NumberFormat::createPercentInstance(locale, status));
    ASSERT_FALSE(U_FAILURE(status)) << u_errorName(status);
    icu::UnicodeString text;
    EXPECT_EQ(utf8(number->format(-1234.5, text)), "-1,234.5");
    text.remove();
    EXPECT_EQ(utf8(percent->format(0.25, text)), "25%");
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(number.get());
    ASSERT_TRUE(decimal);
    EXPECT_EQ(utf8(decimal->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol)), "$");

    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    const icu::Normalizer2* folded = icu::Normalizer2::getNFKCCasefoldInstance(status);
    ASSERT_FALSE(U_FAILURE(status)) << u_errorName(status);
    EXPECT_EQ(utf8(nfkc->normalize(icu::UnicodeString(u"\uFB01\u2460"), status)), "fi1");
    EXPECT_EQ(utf8(folded->normalize(icu::UnicodeString(u"A\uFB01"), status)), "afi");
    EXPECT_FALSE(U_FAILURE(status)) << u_errorName(status);

    EXPECT_TRUE(u_hasBinaryProperty(0x1F600, UCHAR_EMOJI));
    EXPECT_EQ(u_getIntPropertyValue(0x0915, UCHAR_INDIC_SYLLABIC_CATEGORY), U_INSC_CONSONANT);
}

// Only what the program reads travels with it, so the wizard stays small.
TEST(UnicodeData, TheWizardIsAtMostSixMegabytes)
{
    reader_ptr wizard(root_dirspace()->open_read(ZN_BUILT_WIZARD));
    ASSERT_TRUE(wizard) << ZN_BUILT_WIZARD;
    EXPECT_LE(sizer_of(wizard.get())->size(), 6u * 1000 * 1000);
}
