#pragma once

#include "foundation/FXObject.h"

class FXApp;

// An object that belongs to an application object and holds one native
// resource handle: a window, a bitmap, a cursor or a font. The resource is
// made by create once the display is open, forgotten by detach and released
// by destroy; each subclass says what these do, FXId does nothing.
//
// The foundation knows the application object only as an FXObject (FXApp is
// the windowing core's); app() gives it as an FXApp where that class is known.
class FXId : public FXObject {
    FX_DECLARE_CLASS(FXId, FXObject);

public:
    // The application is not set until given (all ones, see fxnotset).
    FXId() = default;
    explicit FXId(FXObject* application)
        : m_app(application)
    {
    }

    template<class App = FXApp>
    App* app() const { return static_cast<App*>(m_app); }
    void setApp(FXObject* application) { m_app = application; }

    // A data word for the owner's use.
    void* data() const { return m_data; }
    void setData(void* data) { m_data = data; }

    // The native handle; none while the resource does not exist.
    void* handle() const { return m_handle; }

    virtual void create();
    virtual void detach();
    virtual void destroy();

    // The application travels as an object reference.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

protected:
    void setHandle(void* handle) { m_handle = handle; }

private:
    FXObject* m_app { fxnotset<FXObject>() };
    void* m_data { nullptr };
    void* m_handle { nullptr };
};
