#pragma once

#include "widgets/FXMDIClient.h"

// A multiple-document client whose background the theme paints first.
class FXRootMDIClient : public FXMDIClient {
    FX_DECLARE_CLASS(FXRootMDIClient, FXMDIClient);

public:
    using FXMDIClient::FXMDIClient;

    // The theme's client picture, else the back colour.
    int32_t onPaint(FXObject* sender, FXSelector selector, void* data);

protected:
    FXRootMDIClient() = default;
};
