/*
 * Holds one pointer to the feedback in use, never null, since a null replacement turns into
 * windowedFeedback().
 */
#include "wizard/build_feedback.h"

#include "wizard/build_windows.h"

namespace {

build_feedback* current = &windowedFeedback();

}

build_feedback& buildFeedback()
{
    return *current;
}

build_feedback* setBuildFeedback(build_feedback* feedback)
{
    build_feedback* previous = current;
    current = feedback ? feedback : &windowedFeedback();
    return previous;
}
