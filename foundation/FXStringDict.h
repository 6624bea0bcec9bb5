#pragma once

#include "foundation/FXDict.h"

// A dictionary of owned UTF-16 texts: stored data is a copy of the text given.
class FXStringDict : public FXDict {
    FX_DECLARE_CLASS(FXStringDict, FXDict);
public:
    FXStringDict() = default;
    ~FXStringDict() override;

    const char16_t* insert(const FXWString& key, const char16_t* text, uint8_t priority = 0);
    const char16_t* replace(const FXWString& key, const char16_t* text, uint8_t priority = 0);
    const char16_t* find(const FXWString& key) const;
    const char16_t* data(int32_t index) const { return static_cast<const char16_t*>(FXDict::data(index)); }

protected:
    void* createData(void* data) override;
    void deleteData(void* data) override;
};
