/*
 * Keeps the visual and the size that windows and images share, raising each side to at least 1
 * when it is set.
 */
#include "windowing/FXDrawable.h"

#include "foundation/FXStream.h"
#include "windowing/FXApp.h"
#include "windowing/FXVisual.h"

#include <algorithm>

FX_IMPLEMENT_ABSTRACT(FXDrawable)

FXDrawable::FXDrawable(FXApp* application, int32_t width, int32_t height)
    : FXId(application)
    , m_visual(nullptr)
{
    setSize(width, height);
}

// What the drawable pointed at is released as far as it is concerned.
FXDrawable::~FXDrawable()
{
    // The not-set marker replaces the pointer; the visual itself is not deleted here.
    m_visual = fxnotset<FXVisual>();
    setApp(fxnotset<FXObject>());
}

void FXDrawable::resize(int32_t width, int32_t height)
{
    setSize(width, height);
}

void FXDrawable::setSize(int32_t width, int32_t height)
{
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
}

void FXDrawable::save(FXStream& stream) const
{
    FXId::save(stream);
    // The not-set marker is no real object, so it goes into the stream as null.
    stream.saveObject(m_visual == fxnotset<FXVisual>() ? nullptr : m_visual);
    stream << m_width << m_height;
}

void FXDrawable::load(FXStream& stream)
{
    FXId::load(stream);
    stream.loadObject(m_visual);
    stream >> m_width >> m_height;
}
