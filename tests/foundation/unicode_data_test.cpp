#include "foundation/data_file.h"
#include "foundation/file_object.h"
#include "foundation/startup.h"
#include "foundation/unicode_data.h"

#define ZN_WITH_GTEST
#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

size_t position_of(const std::string& step)
{
    const auto& steps = startup_steps_run();
    return size_t(std::find(steps.begin(), steps.end(), step) - steps.begin());
}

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
        { "a name offset", package.size, toc + 4 + 8 * 100 + 3 },
        { "a data offset", package.size, toc + 4 + 8 * 100 + 7 },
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
