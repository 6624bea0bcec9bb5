/*
 * Sets up and takes down what a whole program shares: visuals, fonts, cursors, colours, the
 * display's hidden window and hooks, and the services made on demand. The constructor fills in the
 * system's defaults, init opens the display and lays the registry's settings and the command line
 * over them, and create then makes the system resources. destroy gives those back but keeps the
 * objects, which the destructor deletes before it closes the display. The rest keeps shared state
 * straight between windows: the wait cursor's level, the pointers to windows, and the transfer
 * data.
 */
#include "windowing/FXApp.h"

#include "foundation/FXStream.h"
#include "foundation/FXWin32.h"
#include "foundation/fxreport.h"
#include "windowing/FXCursor.h"
#include "windowing/FXFont.h"
#include "windowing/FXRootWindow.h"
#include "windowing/FXThemeXP.h"
#include "windowing/FXVisual.h"
#include "windowing/cursor_bitmaps.h"
#include "windowing/stipple_patterns.h"
#include "windowing/window_watch.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

FX_IMPLEMENT(FXApp,
    FX_MAPFUNC(MSG_COMMAND, CMD_QUIT, onCmdQuit),
    FX_MAPFUNC(MSG_COMMAND, CMD_DUMP, onCmdDump))

namespace {

// How long a second instance waits for the first one's answer before it
// takes the silence for "go on": a hung first instance cannot stop start-up.
constexpr UINT handshake_timeout_ms = 3000;

void systemBeep()
{
    MessageBeep(MB_OK);
}

// This pointer and currentHookInstaller belong to the process, not to an application object, so a
// replacement stays in force until the setter is called again.
FXApp::beep_sink currentBeepSink = systemBeep;

HHOOK systemHookInstaller(int kind, FXApp::hook_procedure procedure)
{
    // The null module and the current thread's id confine the hook to this thread, with its
    // procedure inside this program; windows of other threads do not pass through it.
    return SetWindowsHookExA(kind, reinterpret_cast<HOOKPROC>(procedure), nullptr, GetCurrentThreadId());
}

FXApp::hook_installer currentHookInstaller = systemHookInstaller;

// A system colour keeps its three bytes and becomes opaque.
FXColor systemColor(int index)
{
    return FXColor(GetSysColor(index)) | 0xFF000000u;
}

// A screen-compatible device context's value of the capability.
int screenCapability(int index)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    const int value = GetDeviceCaps(dc, index);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return value;
}

// A timer delay from the settings: at least 1 ms, so that addTimeout never
// has to report it, and within the loop's signed tick arithmetic.
uint32_t clampedDelay(uint32_t milliseconds)
{
    return std::clamp<uint32_t>(milliseconds, 1, FXApp::longest_delay);
}

// A cell has three states: the not-set mark before the first request, null after a failed attempt,
// and otherwise the service. The null is kept, so a failure is not tried again at each call, and
// callers must be ready to get null.
template<class Service, class Make>
Service* cached(Service*& cell, Make make)
{
    if (cell == fxnotset<Service>()) {
        UErrorCode status = U_ZERO_ERROR;
        Service* made = make(status);
        if (U_FAILURE(status)) {
            delete made;
            made = nullptr;
        }
        cell = made;
    }
    return cell;
}

// The not-set mark is no object and must not reach delete. Afterwards the cell holds the mark
// again, so a later request would make the service anew.
template<class Service>
void release(Service*& cell)
{
    if (cell != fxnotset<Service>())
        delete cell;
    cell = fxnotset<Service>();
}

} // namespace

FXApp::FXApp(const FXWString& name, const FXWString& vendor)
    : m_registry(name, vendor)
{
    if (s_instance)
        fxreporterror(u"Warning: Trying to construct multiple application objects.\n");
    m_monoVisual = new FXVisual(this, 1, 32);
    m_defaultVisual = new FXVisual(this, 0, 32);
    makeCursors();
    makeFonts();
    UINT lines = 0;
    // WHEEL_PAGESCROLL is the largest unsigned value and would become -1 as a signed count, so it
    // gets a value of its own. When the call fails, m_wheelLines keeps what it had.
    if (fxoslayer()->systemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        m_wheelLines = lines == WHEEL_PAGESCROLL ? wheel_page_lines : static_cast<int32_t>(lines);
    readSystemColors();
    // This must be set before initDisplay makes the hidden window, because hiddenWindowProc finds
    // the application through instance() while that window is being created.
    s_instance = this;
    m_root = new FXRootWindow(this, m_defaultVisual);
}

// destroy works through the root window, the fonts, the cursors and the visuals, so it runs before
// the first of them is deleted. The display closes after the root window is gone. The lists and
// the transfer data are given to std::free, so whatever is stored in them must come from the
// matching allocator.
FXApp::~FXApp()
{
    destroy();
    delete m_root;
    m_root = nullptr;
    delete m_defaultVisual;
    delete m_monoVisual;
    delete m_normalFont;
    delete m_boldFont;
    delete m_waitCursor;
    for (FXCursor* cursor : m_cursors)
        delete cursor;
    std::free(m_transferData);
    std::free(m_selectionTypes);
    std::free(m_dragTypes);
    freeTimers();
    closeDisplay();
    release(m_wordBreaks);
    release(m_lineBreaks);
    release(m_collator);
    delete m_theme;
    if (s_instance == this)
        s_instance = nullptr;
}

// These only build the objects; their system cursors are left to create. The bitmap cursors name
// their own slot in the table, and the later loops test each slot for null, so a slot may stay
// empty.
void FXApp::makeCursors()
{
    m_waitCursor = new FXCursor(this, FXCursor::wait_shape);
    m_cursors[arrowCursor] = new FXCursor(this, FXCursor::arrow_shape);
    m_cursors[rarrowCursor] = new FXCursor(this, FXCursor::rarrow_shape);
    m_cursors[textCursor] = new FXCursor(this, FXCursor::text_shape);
    m_cursors[moveCursor] = new FXCursor(this, FXCursor::move_shape);
    m_cursors[dragVCursor] = new FXCursor(this, FXCursor::vsize_shape);
    m_cursors[dragHCursor] = new FXCursor(this, FXCursor::hsize_shape);
    m_cursors[dragTLCursor] = new FXCursor(this, FXCursor::nwse_shape);
    m_cursors[dragTRCursor] = new FXCursor(this, FXCursor::nesw_shape);
    m_cursors[dndStopCursor] = new FXCursor(this, FXCursor::no_shape);
    for (const FXCursorBitmap& bitmap : cursor_bitmaps)
        m_cursors[bitmap.index] = new FXCursor(this, bitmap.source, bitmap.mask, bitmap.width, bitmap.height,
            bitmap.hotX, bitmap.hotY);
}

// The fonts follow the system's menu font, at its size in points on the
// screen.
void FXApp::makeFonts()
{
    NONCLIENTMETRICSW metrics {};
    constexpr UINT metrics_size = 500;
    metrics.cbSize = metrics_size;
    fxoslayer()->systemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics_size, &metrics, 0);
    const LOGFONTW& menu = metrics.lfMenuFont;
    const FXWString face(reinterpret_cast<const char16_t*>(menu.lfFaceName));
    // A font height given as a character height is negative in the system's metrics, hence the
    // sign change: a height of -12 on a screen of 96 pixels per inch gives 12 * 72 / 96 = 9
    // points.
    const uint32_t size = static_cast<uint32_t>(-MulDiv(menu.lfHeight, 72, screenCapability(LOGPIXELSY)));
    const uint32_t slant = menu.lfItalic ? SLANT_ITALIC : SLANT_REGULAR;
    m_normalFont = new FXFont(this, face, size, static_cast<uint32_t>(menu.lfWeight), slant, 0, 0, 0);
    m_boldFont = new FXFont(this, face, size, WEIGHT_BOLD, slant, 0, 0, 0);
}

void FXApp::readSystemColors()
{
    m_borderColor = systemColor(COLOR_WINDOWFRAME);
    m_baseColor = systemColor(COLOR_BTNFACE);
    m_hiliteColor = systemColor(COLOR_BTNHIGHLIGHT);
    m_shadowColor = systemColor(COLOR_BTNSHADOW);
    m_backColor = systemColor(COLOR_WINDOW);
    m_foreColor = systemColor(COLOR_BTNTEXT);
    m_selforeColor = systemColor(COLOR_HIGHLIGHTTEXT);
    m_selbackColor = systemColor(COLOR_HIGHLIGHT);
    m_tipforeColor = systemColor(COLOR_INFOTEXT);
    m_tipbackColor = systemColor(COLOR_INFOBK);
}

// Takes -maxcolors and its number out of the arguments and closes the gap, so that the caller sees
// only the rest: "app -maxcolors 16 file" becomes "app file" with argc 2. The kept count never
// passes the read index, so the array can be packed in place. A missing or unusable number ends
// the process before the display is opened.
void FXApp::init(int& argc, char** argv)
{
    bool colorsGiven = false;
    uint32_t colors = 0;
    int kept = std::min(argc, 1);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-maxcolors") != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 >= argc) {
            fxreportwarning(u"%s:init: missing argument for -maxcolors.\n", className());
            ExitProcess(1);
        }
        unsigned value = 0;
        if (std::sscanf(argv[++i], "%u", &value) != 1 || value <= 2) {
            fxreportwarning(u"%s::init: expected number of colors > 2.\n", className());
            ExitProcess(1);
        }
        colors = value;
        colorsGiven = true;
    }
    argv[kept] = nullptr;
    argc = kept;

    // The display comes before the registry is read, so an instance that is refused, or has no
    // screen, ends without touching the settings.
    if (!initDisplay())
        ExitProcess(1);
    m_registry.read();
    readSettings();
    // The command line wins over the registry. Its value waits in a local until here because
    // readSettings assigns m_maxColors itself.
    if (colorsGiven)
        m_maxColors = colors;
    m_defaultVisual->setMaxColors(m_maxColors);
}

// Each entry is read with the present value as its fallback, so a missing key leaves the system's
// or the built-in value in place. The constructor must therefore have read the system colours and
// wheel lines first.
void FXApp::readSettings()
{
    const FXWString section(u"SETTINGS");
    // The entry changes the normal font alone; the bold font stays with the menu font's face and
    // size. A description that cannot be parsed is passed over.
    if (const char16_t* font = m_registry.readStringEntry(section, u"normalfont", nullptr)) {
        FXFontDesc description;
        if (parseFontDesc(description, font))
            m_normalFont->setFontDesc(description);
    }
    auto delay = [&](const char16_t* key, uint32_t current) {
        return clampedDelay(m_registry.readUnsignedEntry(section, key, current));
    };
    auto number = [&](const char16_t* key, uint32_t current) {
        return m_registry.readUnsignedEntry(section, key, current);
    };
    auto colour = [&](const char16_t* key, FXColor current) {
        return m_registry.readColorEntry(section, key, current);
    };
    // Click and animation speeds are no timer delays: 0 means none.
    m_typingSpeed = delay(u"typingspeed", m_typingSpeed);
    m_clickSpeed = number(u"clickspeed", m_clickSpeed);
    m_scrollSpeed = delay(u"scrollspeed", m_scrollSpeed);
    m_scrollDelay = delay(u"scrolldelay", m_scrollDelay);
    m_blinkSpeed = delay(u"blinkspeed", m_blinkSpeed);
    m_animSpeed = number(u"animspeed", m_animSpeed);
    m_menuPause = delay(u"menupause", m_menuPause);
    m_tipPause = delay(u"tippause", m_tipPause);
    m_tipTime = delay(u"tiptime", m_tipTime);
    m_dragDelta = m_registry.readIntEntry(section, u"dragdelta", m_dragDelta);
    m_wheelLines = m_registry.readIntEntry(section, u"wheellines", m_wheelLines);
    m_borderColor = colour(u"bordercolor", m_borderColor);
    m_baseColor = colour(u"basecolor", m_baseColor);
    m_hiliteColor = colour(u"hilitecolor", m_hiliteColor);
    m_shadowColor = colour(u"shadowcolor", m_shadowColor);
    m_backColor = colour(u"backcolor", m_backColor);
    m_foreColor = colour(u"forecolor", m_foreColor);
    m_selforeColor = colour(u"selforecolor", m_selforeColor);
    m_selbackColor = colour(u"selbackcolor", m_selbackColor);
    m_tipforeColor = colour(u"tipforecolor", m_tipforeColor);
    m_tipbackColor = colour(u"tipbackcolor", m_tipbackColor);
    m_maxColors = number(u"maxcolors", m_maxColors);
}

bool FXApp::initDisplay()
{
    if (m_displayOpen)
        return true;
    // The application key is cut short enough for the suffix and the closing zero to fit in the
    // buffer. The resulting class name is what a second instance looks for.
    const int32_t suffixLength = static_cast<int32_t>(std::strlen(hidden_class_suffix));
    const int32_t nameLength = m_registry.applicationKey().extract(m_hiddenClassName,
        static_cast<int32_t>(sizeof m_hiddenClassName) - 1 - suffixLength);
    std::strcpy(m_hiddenClassName + nameLength, hidden_class_suffix);
    // The question must come before this instance makes its own hidden window, which FindWindowA
    // would otherwise find. Nothing has been acquired yet, so a refusal needs no release.
    if (anotherInstanceRefuses())
        return false;

    // Nothing of the toolkit's own windows needs the common controls.
    afterFirstPaint(InitCommonControls);
    m_display = GetModuleHandleA(nullptr);
    // Global atoms are counted by the system, so each of these two additions is matched by one
    // deletion in releaseDisplay.
    m_targetsAtom = GlobalAddAtomA("TARGETS");
    m_awareAtom = GlobalAddAtomA("XdndAware");
    m_deleteType = fxoslayer()->registerClipboardFormat(L"DELETE");
    makeStipples();
    // The icons are loaded before the classes are registered, since registerWindowClasses copies
    // their handles into the top window class. An icon the program lacks gives null, and the class
    // then simply has none.
    m_largeIcon = static_cast<HICON>(LoadImageA(m_display, MAKEINTRESOURCEA(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    m_smallIcon = static_cast<HICON>(LoadImageA(m_display, MAKEINTRESOURCEA(1), IMAGE_ICON, 16, 16, 0));
    registerWindowClasses();
    {
        // The binding has to be in place while CreateWindowExA runs, because WM_CREATE reaches
        // hiddenWindowProc before that call returns; the block ends it straight afterwards.
        creation making(*this, this);
        m_hiddenWindow = CreateWindowExA(0, m_hiddenClassName, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr,
            m_display, this);
    }
    // Without a screen (no X display under Wine) no window can be made: the
    // display does not open, rather than every window failing later, and
    // what was made for it is released.
    if (!m_hiddenWindow) {
        releaseDisplay();
        return false;
    }
    m_mouseHook = currentHookInstaller(WH_MOUSE, &FXApp::mouseHook);
    // Without the mouse hook the system drops the wheel turns over a window
    // that refuses input, as the other shells under a modal loop do.
    if (!m_mouseHook)
        fxreportwarning(u"%s::initDisplay: unable to take the wheel over windows that refuse input.\n", className());
    m_destructionHook = currentHookInstaller(WH_CBT, &FXApp::destructionHook);
    // Without the window hook the ends of windows cannot be judged, and
    // every one is admitted (admitsSystemMessage).
    if (!m_destructionHook)
        fxreportwarning(u"%s::initDisplay: unable to watch the ends of windows.\n", className());
    // A drive without a diskette makes the call fail instead of asking.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    // Closing the display leaves the theme alive, so a display opened again may find one from the
    // time before. The choice is made afresh from the screen's colour depth: 8 bits a pixel or
    // fewer get the plain theme.
    delete m_theme;
    if (screenCapability(BITSPIXEL) > 8)
        m_theme = new FXThemeXP(this);
    else
        m_theme = new FXTheme;
    m_displayOpen = true;
    return true;
}

// The first instance's hidden window is asked whether this one may run.
bool FXApp::anotherInstanceRefuses()
{
    HWND other = FindWindowA(m_hiddenClassName, nullptr);
    if (!other)
        return false;
    DWORD_PTR answer = 0;
    // A zero result means that the wait ran out or the other instance hangs, and counts as leave
    // to run. Otherwise the reply decides: 0 lets this instance go on, anything else makes
    // initDisplay fail.
    if (!SendMessageTimeoutA(other, WM_ACTIVATE, reinterpret_cast<WPARAM>(GetModuleHandleA(nullptr)), 0,
            SMTO_ABORTIFHUNG, handshake_timeout_ms, &answer))
        return false;
    return answer != 0;
}

// Each pattern is a monochrome bitmap of 8 rows padded to 16 bits: the row
// byte, then a zero byte.
void FXApp::makeStipples()
{
    for (uint32_t k = 0; k < stipple_count; ++k) {
        uint8_t bits[16] {};
        // Row 3, for example, goes to byte 6, and byte 7 stays 0 from the initialisation.
        for (int row = 0; row < 8; ++row)
            bits[2 * row] = stipple_rows[k][row];
        m_stipples[k] = reinterpret_cast<HBITMAP__*>(CreateBitmap(8, 8, 1, 1, bits));
    }
}

// The classes are registered under m_display, and releaseDisplay must unregister them with the
// same handle. A class without a cursor leaves the shape to the program, as the system sets none
// when the mouse moves. The canvas class has CS_OWNDC, so that each of its windows keeps one
// device context for its whole life.
void FXApp::registerWindowClasses()
{
    struct class_entry {
        const char* name;
        UINT style;
        WNDPROC procedure;
        HICON icon;
        HCURSOR cursor;
        HICON smallIcon;
    };
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const class_entry classes[] = {
        { window_class, CS_HREDRAW | CS_VREDRAW, windowProc, nullptr, nullptr, nullptr },
        { top_window_class, CS_HREDRAW | CS_VREDRAW, windowProc, m_largeIcon, nullptr, m_smallIcon },
        { gl_canvas_class, CS_HREDRAW | CS_VREDRAW | CS_OWNDC, windowProc, nullptr, arrow, nullptr },
        { popup_class, CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS, windowProc, nullptr, arrow, nullptr },
        { m_hiddenClassName, CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS, hiddenWindowProc, nullptr, nullptr, nullptr },
    };
    for (const class_entry& entry : classes) {
        WNDCLASSEXA record {};
        record.cbSize = sizeof record;
        record.style = entry.style;
        record.lpfnWndProc = entry.procedure;
        record.cbWndExtra = 4;
        record.hInstance = m_display;
        record.hIcon = entry.icon;
        record.hCursor = entry.cursor;
        record.lpszClassName = entry.name;
        record.hIconSm = entry.smallIcon;
        RegisterClassExA(&record);
    }
}

// The hidden window keeps its application in its user data, bound as the
// toolkit's windows are, and answers another instance's handshake with
// otherInstanceStarted.
intptr_t __stdcall FXApp::hiddenWindowProc(HWND__* window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case WM_CREATE:
        if (const FXApp* application = instance()) {
            // Only a window that the running creation vouches for gets the application in its user
            // data. For others the default procedure answers, and the user data stays empty, which
            // the WM_ACTIVATE case checks.
            if (void* bound = application->creationBinding(window, message, lParam)) {
                SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bound));
                return 0;
            }
        }
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_ACTIVATE:
        if (auto* application = reinterpret_cast<FXApp*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
            return application->otherInstanceStarted(reinterpret_cast<HINSTANCE>(wParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void FXApp::closeDisplay()
{
    if (m_displayOpen)
        releaseDisplay();
}

// Serves both closeDisplay and an initDisplay that failed half-way, so handles that may not exist
// yet are tested before they are given back. Every field is cleared as well, which lets
// initDisplay start again from a known state.
void FXApp::releaseDisplay()
{
    GlobalDeleteAtom(m_targetsAtom);
    GlobalDeleteAtom(m_awareAtom);
    m_targetsAtom = 0;
    m_awareAtom = 0;
    for (HBITMAP__*& stipple : m_stipples) {
        if (stipple)
            DeleteObject(reinterpret_cast<HBITMAP>(stipple));
        stipple = nullptr;
    }
    for (HICON__** icon : { &m_largeIcon, &m_smallIcon }) {
        if (*icon)
            DestroyIcon(*icon);
        *icon = nullptr;
    }
    // The hidden window must be gone before its class is unregistered below, since the system
    // keeps a class that still has a window.
    if (m_hiddenWindow)
        DestroyWindow(m_hiddenWindow);
    m_hiddenWindow = nullptr;
    for (HHOOK__** hook : { &m_mouseHook, &m_destructionHook }) {
        if (*hook)
            UnhookWindowsHookEx(*hook);
        *hook = nullptr;
    }
    m_focusWindow = nullptr;
    m_captureWindow = nullptr;
    m_endingWindows.clear();
    for (const char* name : { window_class, top_window_class, gl_canvas_class, popup_class,
             static_cast<const char*>(m_hiddenClassName) })
        UnregisterClassA(name, m_display);
    m_display = nullptr;
    m_displayOpen = false;
}

// The visuals and fonts are made first and the root window last, so that they exist by the time
// the windows are created. destroy and detach go the other way and begin with the root.
void FXApp::create()
{
    m_monoVisual->create();
    m_defaultVisual->create();
    m_normalFont->create();
    m_boldFont->create();
    // Loading a system cursor costs up to a millisecond under Wine, and a
    // first page needs only the arrow and the wait cursor: each cursor is
    // made when a window that uses it is created, or when first shown.
    m_waitCursor->createOnFirstUse();
    for (FXCursor* cursor : m_cursors) {
        if (cursor)
            cursor->createOnFirstUse();
    }
    // A first page draws few of the theme's pictures, which it makes as it
    // draws them; the rest wait until it is painted.
    afterFirstPaint([this] {
        if (m_theme)
            m_theme->create();
    });
    m_root->create();
}

void FXApp::detach()
{
    m_root->detach();
    m_normalFont->detach();
    m_boldFont->detach();
    m_waitCursor->detach();
    for (FXCursor* cursor : m_cursors) {
        if (cursor)
            cursor->detach();
    }
    m_monoVisual->detach();
    m_defaultVisual->detach();
}

// Gives back the system resources but deletes no object. The destructor calls it even if create
// never ran or destroy was called before, so each part has to bear a call with nothing to give
// back.
void FXApp::destroy()
{
    m_root->destroy();
    if (m_theme)
        m_theme->destroy();
    m_normalFont->destroy();
    m_boldFont->destroy();
    m_waitCursor->destroy();
    for (FXCursor* cursor : m_cursors) {
        if (cursor)
            cursor->destroy();
    }
    m_monoVisual->destroy();
    m_defaultVisual->destroy();
}

// The registry is written before the loop is told to stop; calling stop alone would skip the write
// and lose changed settings.
void FXApp::exit(int32_t code)
{
    m_registry.write();
    stop(code);
}

// The answer to a newly started instance: false lets it run beside this one, true makes its
// initDisplay fail.
bool FXApp::otherInstanceStarted(HINSTANCE__*)
{
    return false;
}

// Calls nest, and only the first sets the shape: after begin, begin, end, end the cursor changes
// at the first and the last call. The level rises even when the cursor has no handle, so that each
// begin still pairs with its end.
void FXApp::beginWaitCursor()
{
    if (!m_displayOpen)
        fxreporterror(u"%s::beginWaitCursor: should open display first.\n", className());
    if (m_waitCount == 0) {
        if (!m_waitCursor->handle())
            fxreporterror(u"%s::beginWaitCursor: wait cursor not created yet.\n", className());
        else
            SetCursor(static_cast<HCURSOR>(m_waitCursor->handle()));
    }
    ++m_waitCount;
}

void FXApp::endWaitCursor(bool allLevels)
{
    if (!m_displayOpen)
        fxreporterror(u"%s::endWaitCursor: should open display first.\n", className());
    if (allLevels) {
        m_waitCount = 0;
    } else {
        // An end without a begin is ignored. Without this test the level would drop below zero and
        // the next begin would not show the wait cursor.
        if (m_waitCount == 0)
            return;
        if (--m_waitCount != 0)
            return;
    }
    if (!m_waitCursor->handle()) {
        fxreporterror(u"%s::endWaitCursor: wait cursor not created yet.\n", className());
        return;
    }
    // The shape returns to the cursor window's own; without such a window, or without a default
    // cursor there, it is left as it is.
    if (m_cursorWindow && m_cursorWindow->defaultCursor())
        SetCursor(static_cast<HCURSOR>(m_cursorWindow->defaultCursor()->handle()));
}

// Null restores the system's beep. The returned sink lets a caller put back what was in force
// before.
FXApp::beep_sink FXApp::setBeepSink(beep_sink sink)
{
    beep_sink previous = currentBeepSink;
    currentBeepSink = sink ? sink : systemBeep;
    return previous;
}

FXApp::hook_installer FXApp::setHookInstaller(hook_installer installer)
{
    hook_installer previous = currentHookInstaller;
    currentHookInstaller = installer ? installer : systemHookInstaller;
    return previous;
}

void FXApp::beep()
{
    if (!m_displayOpen)
        fxreporterror(u"%s::beep: Should open display first.\n", className());
    currentBeepSink();
}

uint32_t FXApp::registerDragType(const FXWString& name)
{
    if (!m_displayOpen)
        fxreporterror(u"%s::registerDragType: Should open display first.\n", className());
    // The terminated buffer is asked of a copy, since the name passed in is constant.
    FXWString terminated(name);
    return fxoslayer()->registerClipboardFormat(reinterpret_cast<LPCWSTR>(terminated.getTerminatedBuffer()));
}

// The iterator is shared and stays the application's: callers must not delete it, and must set
// their own text before each use, as another caller may have set a different one. The locale is
// the default at the first call; a later change of it has no effect here.
icu::BreakIterator* FXApp::getBreakIterator()
{
    return cached(m_wordBreaks, [](UErrorCode& status) {
        return icu::BreakIterator::createWordInstance(icu::Locale::getDefault(), status);
    });
}

icu::BreakIterator* FXApp::getBreakIterator2()
{
    return cached(m_lineBreaks, [](UErrorCode& status) {
        return icu::BreakIterator::createLineInstance(icu::Locale::getDefault(), status);
    });
}

// One collator serves all callers, and its strength is part of that shared state. A search such as
// fxfindtext sets the strength of the collator it is given and does not restore it, so each user
// must set the strength it needs.
icu::Collator* FXApp::getCollator()
{
    return cached(m_collator, [](UErrorCode& status) {
        return icu::Collator::createInstance(icu::Locale::getDefault(), status);
    });
}

namespace {

void dumpWindow(const FXWindow* window, int32_t depth)
{
    // The mark is printed right-aligned in a field of twice the depth, which indents the line: at
    // depth 3 it stands in the sixth column.
    const char16_t mark = window->isShown() ? u'+' : u'-';
    // Window handles carry only 32 significant bits, also in a 64-bit process, so the cast loses
    // nothing.
    const int32_t handle = static_cast<int32_t>(reinterpret_cast<intptr_t>(window->handle()));
    if (FXObject* target = window->target()) {
        fxdebugmessage(u"%*c%s (%p): wk=%d id=%d target=%s (%p) sel=%d x=%d y=%d w=%d h=%d\n", depth * 2,
            mark, window->className(), window, window->key(), handle, target->className(), target,
            window->messageId(), window->x(), window->y(), window->width(), window->height());
    } else {
        fxdebugmessage(u"%*c%s (%p): wk=%d id=%d x=%d y=%d w=%d h=%d\n", depth * 2, mark, window->className(),
            window, window->key(), handle, window->x(), window->y(), window->width(), window->height());
    }
    for (const FXWindow* child = window->firstChild(); child; child = child->nextSibling())
        dumpWindow(child, depth + 1);
    // A blank line closes each shell's subtree.
    if (depth == 1 && window->firstChild())
        fxdebugmessage(u"\n");
}

} // namespace

void FXApp::dumpWindowTree()
{
    dumpWindow(m_root, 0);
}

FXWindow* FXApp::findWindowFromHandle(HWND__* window) const
{
    // The user data is read as a window object, so windows that keep something else there must be
    // turned away first: the hidden window holds the application, and the windows of other threads
    // are not this application's to interpret.
    if (!window || window == m_hiddenWindow || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return reinterpret_cast<FXWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

FXWindow* FXApp::findWindowAt(int32_t rootX, int32_t rootY) const
{
    // Takes screen coordinates. A point over no window gives a null handle, which
    // findWindowFromHandle turns into a null result.
    return findWindowFromHandle(WindowFromPoint(POINT { rootX, rootY }));
}

// The order and types of these fields are the stream's format. load reads them back in the same
// order, so a field added, removed or moved here must change there too.
void FXApp::save(FXStream& stream) const
{
    FXObject::save(stream);
    stream << m_clickSpeed << m_animSpeed << m_scrollSpeed << m_blinkSpeed << m_menuPause << m_tipPause
           << m_tipTime << m_dragDelta << m_borderColor << m_baseColor << m_hiliteColor << m_shadowColor
           << m_backColor << m_foreColor << m_selforeColor << m_selbackColor << m_tipforeColor
           << m_tipbackColor;
}

void FXApp::load(FXStream& stream)
{
    FXObject::load(stream);
    stream >> m_clickSpeed >> m_animSpeed >> m_scrollSpeed >> m_blinkSpeed >> m_menuPause >> m_tipPause
        >> m_tipTime >> m_dragDelta >> m_borderColor >> m_baseColor >> m_hiliteColor >> m_shadowColor
        >> m_backColor >> m_foreColor >> m_selforeColor >> m_selbackColor >> m_tipforeColor
        >> m_tipbackColor;
}

int32_t FXApp::onCmdQuit(FXObject*, FXSelector, void*)
{
    exit(0);
    return 1;
}

int32_t FXApp::onCmdDump(FXObject*, FXSelector, void*)
{
    dumpWindowTree();
    return 1;
}

// Takes a window out of all the shared state listed here, so that no field keeps a pointer to it
// once it has ended. The watches are called in the middle of the loop over their list, so none may
// add or remove a watch from its forget.
void FXApp::forgetWindow(const FXWindow* window, FXWindow* parent)
{
    for (FXWindow** field : { &m_activeShell, &m_grabWindow, &m_keyWindow, &m_selectionOwner, &m_clipboardOwner,
             &m_dragSource, &m_dropTarget }) {
        if (*field == window)
            *field = nullptr;
    }
    forgetUnfocusedKeyPress(window);
    for (window_watch* watch : m_windowWatches)
        watch->forget(window);
    // These two pass to the parent instead of being cleared; for a window without a parent that is
    // null as well.
    if (m_cursorWindow == window)
        m_cursorWindow = parent;
    if (m_refresher == window)
        m_refresher = parent;
}

// The list holds each window once, in the order of the first press, however often a press is
// noted.
void FXApp::noteUnfocusedKeyPress(FXWindow* window)
{
    if (std::find(m_unfocusedKeyPresses.begin(), m_unfocusedKeyPresses.end(), window) == m_unfocusedKeyPresses.end())
        m_unfocusedKeyPresses.push_back(window);
}

void FXApp::forgetUnfocusedKeyPress(const FXWindow* window)
{
    std::erase(m_unfocusedKeyPresses, window);
}

// Takes the earliest noted window that belongs to the shell and removes it, so a press is handed
// out once. Entries of other shells stay. Each entry is asked for its shell, so ended windows must
// have been removed through forgetWindow.
FXWindow* FXApp::takeUnfocusedKeyPress(const FXWindow* shell)
{
    const auto found = std::find_if(m_unfocusedKeyPresses.begin(), m_unfocusedKeyPresses.end(),
        [&](const FXWindow* window) { return window->getShell() == shell; });
    if (found == m_unfocusedKeyPresses.end())
        return nullptr;
    FXWindow* taken = *found;
    m_unfocusedKeyPresses.erase(found);
    return taken;
}

// The list does not own its watches; a watch must be removed before it is destroyed, or
// forgetWindow would call a dead object.
void FXApp::addWindowWatch(window_watch* watch)
{
    m_windowWatches.push_back(watch);
}

void FXApp::removeWindowWatch(window_watch* watch)
{
    std::erase(m_windowWatches, watch);
}

// Replaces the list by a copy of the types. The old list goes first, so the types must not point
// into it. The count is raised only after the copy succeeded: a failure returns false with a count
// of 0, while an empty list counts as success.
bool FXApp::copyTypes(uint32_t*& list, uint32_t& listCount, const uint32_t* types, uint32_t count)
{
    fxrelease(&list);
    listCount = 0;
    if (count == 0)
        return true;
    if (!fxduplicatememory(&list, count * sizeof(uint32_t), types))
        return false;
    listCount = count;
    return true;
}

// Takes over the block, which must be one that std::free can release and not the one already held,
// since that is freed first. Null empties the store, whatever size is given.
void FXApp::setTransferData(uint8_t* data, uint32_t size)
{
    fxrelease(&m_transferData);
    m_transferData = data;
    m_transferSize = data ? size : 0;
}

// Hands the block over to the caller, who must free it. The field is cleared, so that neither the
// destructor nor the next setTransferData frees it a second time.
uint32_t FXApp::takeTransferData(uint8_t*& data)
{
    data = m_transferData;
    const uint32_t size = m_transferSize;
    m_transferData = nullptr;
    m_transferSize = 0;
    return size;
}

// Both the waiting timers and the records kept for reuse are deleted. The list's head moves on
// before the record is deleted, because the link to the next one lies inside it.
void FXApp::freeTimers()
{
    for (FXTimeoutRecord** list : { &m_timers, &m_timerFreeList }) {
        while (FXTimeoutRecord* timer = *list) {
            *list = timer->next;
            delete timer;
        }
    }
}
