#include "foundation/unicode_data.h"

#include "foundation/data_file.h"
#include "foundation/startup.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

namespace {

const uint8_t* handed_data = nullptr;
uint32_t handed_size = 0;

void load_unicode_data()
{
    data_block block = read_data_file(unicode_data_name());
    if (!block)
        return;
    UErrorCode status = U_ZERO_ERROR;
    udata_setCommonData(block.bytes.get(), &status);
    if (U_FAILURE(status))
        return;
    handed_size = block.size;
    handed_data = block.bytes.release();
}

}

ZN_STARTUP_STEP(STARTUP_UNICODE_DATA, load_unicode_data);

const char* unicode_data_name()
{
    return U_ICUDATA_NAME ".dat";
}

const uint8_t* unicode_data()
{
    return handed_data;
}

uint32_t unicode_data_size()
{
    return handed_size;
}
