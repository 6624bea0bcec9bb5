#pragma once

#include "foundation/FXDict.h"
#include "foundation/FXStringDict.h"

// A dictionary of sections, each an FXStringDict of its own. A new section is
// always empty, so sections are added with insert only: replace of a present
// section would give an empty one in its place.
class FXSectionDict : public FXDict {
    FX_DECLARE_CLASS(FXSectionDict, FXDict);
public:
    FXSectionDict() = default;
    ~FXSectionDict() override;

    FXStringDict* insert(const FXWString& name, uint8_t priority = 0);
    FXStringDict* find(const FXWString& name) const;
    FXStringDict* data(int32_t index) const { return static_cast<FXStringDict*>(FXDict::data(index)); }

protected:
    void* createData(void* data) override;
    void deleteData(void* data) override;
};
