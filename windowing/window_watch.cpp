/*
 * Keeps each watch registered with its window's application from construction to destruction,
 * since it cannot be copied.
 */
#include "windowing/window_watch.h"

#include "windowing/FXApp.h"
#include "windowing/FXWindow.h"

window_watch::window_watch(FXWindow* window)
    : m_app(*window->app())
    , m_window(window)
{
    m_app.addWindowWatch(this);
}

window_watch::~window_watch()
{
    m_app.removeWindowWatch(this);
}
