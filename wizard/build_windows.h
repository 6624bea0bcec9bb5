#pragma once

class FXLabel;
class FXProgressBar;
class FXWindow;
class build_feedback;
class fx_dialog;

// What the diskette build shows the user on the screen: its progress and wait
// windows, plain top-level windows owned by the progress owner (the wizard
// while it builds), centred on the screen, without controls; and its message
// boxes, all modal, the error boxes owned by the application's main window
// (the wizard). At most one progress or wait window exists at a time: opening
// one closes the one before. Each change of a window runs the events waiting,
// so that it repaints and moves while the build goes on.

// The real windows and boxes, the build feedback in use unless another is
// put in its place (wizard/build_feedback.h).
build_feedback& windowedFeedback();

// The window that owns the progress and wait windows, or null.
void setProgressOwner(FXWindow* window);

// The window shown now, its bar (a progress window's only) and its label;
// null when there is none. Set by the windows alone.
extern fx_dialog* progressWindow;
extern FXProgressBar* progressBar;
extern FXLabel* progressLabel;
