// The window "FrmGL" and its OpenGL context: SDL's start, the context asked for, the swap interval, the
// refresh rate, the window's size and place, and the end.
#include "core/GameTexts.h"
#include "platform/PlatformWindow.h"

#include <cstdlib>
#include <exception>

#include "gl/GlTable.h"
#include "platform/GlLoader.h"

namespace shoals {

namespace {

constexpr int FallbackRefreshRate = 60;

bool Fail(std::string& error, const char* what) {
    error = std::string(what) + ": " + SDL_GetError();
    return false;
}

// Without a display SDL falls back to a driver that draws nowhere: a window no one sees and no one can close.
// Such a driver is used only when asked for by name (SDL_VIDEODRIVER), as the tests do.
bool DrawsNowhereUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string chosen = driver;
    if (chosen != "offscreen" && chosen != "dummy") return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked == nullptr || std::string(asked).find(chosen) == std::string::npos;
}

void AskForContext() {
    // Fixed-function drawing needs the legacy profile; 2.1 compatibility is what every Mesa driver offers.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The game clears and tests depth in every frame. Colour sizes are left to the system's choice.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
}

// The window of the running game, for a C++ exception that ends the program uncaught: std::terminate does not
// unwind the stack, so no destructor would give the desktop its display mode back.
SDL_Window* WindowToRestore = nullptr;
std::terminate_handler PreviousTerminate = nullptr;

[[noreturn]] void RestoreDesktopAndTerminate() {
    if (SDL_Window* window = WindowToRestore) {
        WindowToRestore = nullptr;
        SDL_SetWindowFullscreen(window, 0);
        SDL_DestroyWindow(window);
    }
    if (PreviousTerminate != nullptr) PreviousTerminate();
    std::abort();
}

} // namespace

bool PlatformWindow::StartSdl(std::string& error) {
    // SDL would minimise a full-screen window, and so give the desktop its mode back, at every loss of the focus,
    // the error box's included: the game is then minimised under its own error box and comes back only by hand.
    // So SDL is told not to, and the ModeKeeper does it instead, for a loss that lasts (Alt-Tab), not for the box.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return Fail(error, "Cannot start SDL");
    SdlUp = true;
    if (DrawsNowhereUnasked()) {
        const char* display = SDL_getenv("DISPLAY");
        error = std::string("No display to open the window on (") +
                (display != nullptr && *display != '\0' ? "cannot reach DISPLAY " + std::string(display)
                                                        : std::string("DISPLAY is not set")) +
                "); --headless --replay FILE runs without one";
        return false;
    }
    return true;
}

bool PlatformWindow::Create(bool vsync, bool windowed, std::string& error) {
    AskForContext();
    // Hidden until the first showing, so that an error box of start-up comes before the window, as designed. A
    // window that stays one has the size the first showing gives the full-screen one from the start, so that its
    // first picture has the design's shape (the form's design size, 632 x 453, squashed it).
    const int width = windowed ? FirstWindowWidth : DesignWidth;
    const int height = windowed ? FirstWindowHeight : DesignHeight;
    Window = SDL_CreateWindow(GameName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (Window == nullptr) return Fail(error, "Cannot create the window");
    Context = SDL_GL_CreateContext(Window);
    if (Context == nullptr) return Fail(error, "Cannot create the OpenGL context");
    if (SDL_GL_MakeCurrent(Window, Context) != 0) return Fail(error, "Cannot make the OpenGL context current");
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &Depth) != 0 || Depth < 16) {
        error = "The OpenGL context has no depth buffer of at least 16 bits";
        return false;
    }
    ChooseSwapInterval(vsync);
    std::string missing;
    if (!LoadGl(gl, missing)) {
        error = "OpenGL functions missing: " + missing;
        return false;
    }
    return true;
}

// Against tearing: adaptive vsync (a picture that comes late is shown at once rather than a whole period
// later), else vsync, else none where the driver refuses both (as Xvfb does). The steps keep the loop's own
// 33 ms clock whatever the swap waits for: a swap waits at most one period of the display.
void PlatformWindow::ChooseSwapInterval(bool vsync) {
    if (!vsync || (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0))
        SDL_GL_SetSwapInterval(0);
    Interval = SDL_GL_GetSwapInterval();
}

void PlatformWindow::GuardDesktopAtTerminate() {
    WindowToRestore = Window;
    PreviousTerminate = std::set_terminate(&RestoreDesktopAndTerminate);
}

void PlatformWindow::Show() {
    SDL_ShowWindow(Window);
    SDL_RaiseWindow(Window);
    Shown = true;
}

void PlatformWindow::Close() {
    if (Context != nullptr) {
        SDL_GL_MakeCurrent(Window, nullptr);
        SDL_GL_DeleteContext(Context);
        Context = nullptr;
        // Nothing may reach a deleted context through the table.
        FillNullGl(gl);
    }
    // Destroying a full-screen window gives the desktop its own display mode back.
    if (Window != nullptr) {
        if (WindowToRestore == Window) {
            WindowToRestore = nullptr;
            std::set_terminate(PreviousTerminate);
        }
        SDL_DestroyWindow(Window);
    }
    Window = nullptr;
    if (SdlUp) SDL_Quit();
    SdlUp = false;
    Shown = false;
}

bool PlatformWindow::HasFocus() const {
    return (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void PlatformWindow::ReadRefreshRate() {
    SDL_DisplayMode mode;
    int rate = 0;
    if (Window != nullptr && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(Window), &mode) == 0)
        rate = mode.refresh_rate;
    Refresh = 1000.0 / (rate > 0 ? rate : FallbackRefreshRate);
}

std::string PlatformWindow::RendererName() const {
    const auto text = [this](GLenum name) -> std::string {
        const GLubyte* value = Context != nullptr ? gl.glGetString(name) : nullptr;
        return value == nullptr ? "unknown" : reinterpret_cast<const char*>(value);
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

void PlatformWindow::DrawableSize(int& width, int& height) const {
    if (Window != nullptr) SDL_GL_GetDrawableSize(Window, &width, &height);
}

int PlatformWindow::Width() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(Window, &width, &height);
    return width;
}

bool PlatformWindow::TakeDesktop() {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(Window), &desktop) != 0) return false;
    CoverDisplay(desktop.w, desktop.h);
    return SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void PlatformWindow::SizeCentred(int width, int height) {
    SDL_SetWindowSize(Window, width, height);
    SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void PlatformWindow::KeepDesignSize() {
    SDL_SetWindowFullscreen(Window, 0);
    SizeCentred(DesignWidth, DesignHeight);
}

// Full screen on X11 is the window manager's work; a bare X server (Xvfb in the tests) has none, and the window
// would keep its design size while SDL takes it for the screen's. So the window is first made as large as the
// screen will be and put at the display's corner; a window manager then makes it full screen as usual.
void PlatformWindow::CoverDisplay(int width, int height) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(Window), &bounds) != 0) return;
    SDL_SetWindowSize(Window, width, height);
    SDL_SetWindowPosition(Window, bounds.x, bounds.y);
}

} // namespace shoals
