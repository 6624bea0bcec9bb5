#include "foundation/data_file.h"
#include "foundation/file_object.h"
#include "foundation/startup.h"
#include "foundation/unicode_data.h"

#define ZN_WITH_GTEST
#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <algorithm>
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
