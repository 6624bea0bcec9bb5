#include "foundation/FXId.h"

#include "foundation/FXStream.h"

FX_IMPLEMENT_ABSTRACT(FXId)

void FXId::create()
{
}

void FXId::detach()
{
}

void FXId::destroy()
{
}

// An application that was never set is saved as no object, not followed.
void FXId::save(FXStream& stream) const
{
    FXObject::save(stream);
    stream.saveObject(m_app == fxnotset<FXObject>() ? nullptr : m_app);
}

// Only an application object is taken as the application: the class name in
// the stream decides what is made, and app() relies on it being an FXApp.
void FXId::load(FXStream& stream)
{
    FXObject::load(stream);
    stream.loadObject(m_app, FXClassRecord::findByName(u"FXApp"));
}
