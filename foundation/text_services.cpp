/*
 * Holds one set of ICU formatters and converters in a file-wide struct that is either completely
 * filled or empty. Initialising empties the set, changes ICU's default locale when one is given,
 * then creates the formats, which take their locale from that default, and the converters. If
 * anything could not be made, the whole set is dropped again and the call answers false.
 */
#include "foundation/text_services.h"

#include "foundation/code_pages.h"

#define ZN_WITH_ICU
#include "foundation/linux_libraries.h"

#include <array>
#include <memory>

namespace {

// The decimal formats with at most 0, 1, 2 and 3 fraction digits.
constexpr int decimal_formats = 4;

struct converter_closer {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using converter_ptr = std::unique_ptr<UConverter, converter_closer>;

struct text_services {
    std::unique_ptr<icu::NumberFormat> number;
    std::unique_ptr<icu::NumberFormat> percent;
    std::array<std::unique_ptr<icu::DecimalFormat>, decimal_formats> decimal;
    converter_ptr utf8;
    converter_ptr utf16le;
    converter_ptr default_code_page;
};

text_services services;

// ICU answers warnings on success; only a failure counts.
template <typename T>
T* made(T* object, UErrorCode status)
{
    // ICU can report a failure and still return an object, so that object is freed here rather
    // than leaked.
    if (U_FAILURE(status)) {
        delete object;
        return nullptr;
    }
    return object;
}

UConverter* opened(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    if (U_FAILURE(status)) {
        ucnv_close(converter);
        return nullptr;
    }
    return converter;
}

// Null when ICU fails or answers a format that is not a DecimalFormat; `format` still owns the
// object then and frees it.
icu::DecimalFormat* decimal_format(int fraction_digits)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(made(icu::NumberFormat::createInstance(status), status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
    if (!decimal)
        return nullptr;
    decimal->setMaximumFractionDigits(fraction_digits);
    format.release();
    return decimal;
}

bool all_made()
{
    bool made_all = services.number && services.percent && services.utf8 && services.utf16le && services.default_code_page;
    for (auto& format : services.decimal)
        made_all = made_all && format;
    return made_all;
}

}

bool fxinittextservices(const char* locale)
{
    fxdonetextservices();
    UErrorCode status = U_ZERO_ERROR;
    if (locale)
        icu::Locale::setDefault(icu::Locale(locale), status);
    if (U_FAILURE(status))
        return false;

    // ICU calls do nothing when handed a status that already holds a failure, so each creation
    // starts from a fresh one.
    status = U_ZERO_ERROR;
    services.number.reset(made(icu::NumberFormat::createInstance(status), status));
    status = U_ZERO_ERROR;
    services.percent.reset(made(icu::NumberFormat::createPercentInstance(status), status));
    // The index is the digit limit: slot 2 rounds 3.14159 to 3.14.
    for (int digits = 0; digits < decimal_formats; ++digits)
        services.decimal[digits].reset(decimal_format(digits));
    services.utf8.reset(opened("utf8"));
    services.utf16le.reset(opened("utf16le"));
    services.default_code_page.reset(opened(fxdefaultcodepagename()));

    if (all_made())
        return true;
    fxdonetextservices();
    return false;
}

void fxdonetextservices()
{
    // Assigning an empty set destroys the old formats and closes the converters; repeating it is
    // harmless.
    services = text_services();
}
