// The SDL2 platform: the window "FrmGL", its OpenGL context, the display modes, the main loop and the error box.
#include "platform/SdlPlatform.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "core/GameError.h"
#include "gl/GlTable.h"
#include "platform/ErrorBoxSignals.h"
#include "platform/Gamepads.h"
#include "platform/GlLoader.h"
#include "platform/KeyMap.h"
#include "platform/OffscreenPicture.h"
#include "platform/PicturePacing.h"
#include "platform/PlatformNow.h"
#include "platform/ScreenModes.h"
#include "platform/Screenshot.h"
#include "platform/SdlSound.h"
#include "platform/WidgetRenderer.h"

namespace shoals {

// ---- the window ----

namespace {

constexpr int DesignWidth = 632;
constexpr int DesignHeight = 453;
constexpr int FirstModeWidth = 640;
constexpr int FirstModeHeight = 480;
constexpr size_t TextCapacity = 64; // SDL sends typed text in pieces of at most 32 bytes
constexpr int FallbackRefreshRate = 60;

// Milliseconds on the performance counter: the pictures between steps are placed to a fraction of a
// millisecond.
double PreciseMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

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

// Full screen on X11 is the window manager's work; a bare X server (Xvfb in the tests) has none, and the window
// would keep its design size while SDL takes it for the screen's. So the window is first made as large as the
// screen will be and put at the display's corner; a window manager then makes it full screen as usual.
void CoverDisplay(SDL_Window* window, int width, int height) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) != 0) return;
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
}

// The display modes through SDL. Leaving full screen is what gives the desktop its own mode back.
class SdlScreenModes : public ScreenModes {
  public:
    explicit SdlScreenModes(SDL_Window* window) : Window(window) {}

    bool TakeScreen(int width, int height, int bitsPerPixel) override {
        // X11 cannot change the colour depth, which the game does not need.
        uint32_t format = bitsPerPixel <= 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
        if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(Window);
        SDL_DisplayMode mode{format, width, height, 0, nullptr};
        if (SDL_SetWindowDisplayMode(Window, &mode) != 0) return false;
        // In full screen SDL sizes the window to the mode it chose (the nearest larger one where the asked one is
        // not offered).
        SDL_DisplayMode chosen;
        if ((SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) == 0 &&
            SDL_GetWindowDisplayMode(Window, &chosen) == 0)
            CoverDisplay(Window, chosen.w, chosen.h);
        return SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN) == 0;
    }

    void GiveScreenBack(bool minimise) override {
        SDL_SetWindowFullscreen(Window, 0);
        if (minimise) SDL_MinimizeWindow(Window);
    }

  private:
    SDL_Window* Window;
};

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

struct SdlPlatform::Impl {
    explicit Impl(SdlPlatform& owner) : Owner(owner) { Event.Text.reserve(TextCapacity); }

    SdlPlatform& Owner;
    // What the command line asked for: written by Open only, read through Options.
    PlatformOptions Given;
    const PlatformOptions& Options = Given;
    PlatformNow Now; // what the platform does now: the options less what it gave up
    bool SdlUp = false;
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    std::unique_ptr<SdlSound> Sound;
    std::unique_ptr<WidgetRenderer> Renderer;
    bool Shown = false;
    bool Closed = false;
    bool Active = false; // the window has the keyboard focus
    int DepthBits = 16;
    std::unique_ptr<ScreenModes> OwnModes;
    std::unique_ptr<ModeKeeper> Keeper;
    OffscreenPicture Picture; // the desktop full screen's
    Gamepads Pads;
    // The width last asked of the display in a full-screen run. The game compares it with the width it wants, so
    // a display that gives a larger mode than asked (SDL's fallback) does not make it switch again every frame.
    int ModeWidth = FirstModeWidth;
    int ModeHeight = FirstModeHeight;
    long Presented = 0;
    long Between = 0;
    // Set by whatever may leave the screen other than the last step's picture, cleared by the next one shown.
    bool PictureStale = true;
    int Interval = 0; // the swap interval the driver took
    double Refresh = 1000.0 / FallbackRefreshRate;
    BetweenSchedule Schedule; // the pictures between steps
    PictureWatch Watch;       // gives them up, then the sharp picture, when they fall behind
    LoopTimers Timers;
    InputEvent Event; // reused for every event: nothing is allocated during play

    bool CreateWindowAndContext(std::string& error);
    void ChooseSwapInterval();
    void ReadRefreshRate();
    bool Sharp() const { return Now.Sharp && Picture.Ready(); }
    double Scale() const { return Sharp() ? static_cast<double>(Picture.Width()) / ModeWidth : 1.0; }
    void FitSharpPicture();
    void LeaveSharp();
    void Present(bool step);
    void TimedFrame(EventSink& sink);
    double NextStepAt(double now) const;
    uint32_t BetweenWait() const;
    void DrawBetweenIfDue();
    void Watched(double durationMs, bool step);
    bool PrepareOffscreen(std::string& error);
    bool TakeDesktop();
    void KeepDesignWindow();
    void Resized();
    void TakeScreenshots(int width, int height);
    bool FramesRun() const { return Active || Options.TickWithoutFocus; }
    bool Over(const EventSink& sink) const { return Closed || sink.Finished(); }
    void Deliver(EventSink& sink, EventKind kind);
    void DeliverFrame(EventSink& sink);
    void SyncTextInput(const EventSink& sink);
    void Dispatch(const SDL_Event& event, EventSink& sink);
    void DispatchWindowEvent(const SDL_WindowEvent& event, EventSink& sink);
    void DispatchPadButton(const SDL_ControllerButtonEvent& event, bool down, EventSink& sink);
    void DeliverPendingEnter(EventSink& sink);
};

SdlPlatform::SdlPlatform() : Self(std::make_unique<Impl>(*this)) {}

SdlPlatform::~SdlPlatform() { Close(); }

bool SdlPlatform::Impl::CreateWindowAndContext(std::string& error) {
    AskForContext();
    // Hidden until the first showing, so that an error box of start-up comes before the window, as designed.
    Window = SDL_CreateWindow("FrmGL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DesignWidth, DesignHeight,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (Window == nullptr) return Fail(error, "Cannot create the window");
    Context = SDL_GL_CreateContext(Window);
    if (Context == nullptr) return Fail(error, "Cannot create the OpenGL context");
    if (SDL_GL_MakeCurrent(Window, Context) != 0) return Fail(error, "Cannot make the OpenGL context current");
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &DepthBits) != 0 || DepthBits < 16) {
        error = "The OpenGL context has no depth buffer of at least 16 bits";
        return false;
    }
    ChooseSwapInterval();
    return true;
}

// Against tearing: adaptive vsync (a picture that comes late is shown at once rather than a whole period
// later), else vsync, else none where the driver refuses both (as Xvfb does). The steps keep the loop's own
// 33 ms clock whatever the swap waits for: a swap waits at most one period of the display.
void SdlPlatform::Impl::ChooseSwapInterval() {
    if (!Options.Vsync || (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0))
        SDL_GL_SetSwapInterval(0);
    Interval = SDL_GL_GetSwapInterval();
}

// SDL's refresh rate of the window's display (60 where it gives none), and the pacing that follows from it.
void SdlPlatform::Impl::ReadRefreshRate() {
    SDL_DisplayMode mode;
    int rate = 0;
    if (Window != nullptr && SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(Window), &mode) == 0)
        rate = mode.refresh_rate;
    Refresh = 1000.0 / (rate > 0 ? rate : FallbackRefreshRate);
    Schedule.Configure(Refresh, Interval != 0);
    Watch.SetRefreshPeriod(Refresh);
}

bool SdlPlatform::Open(const PlatformOptions& options, std::string& error) {
    Close();
    Self->Given = options;
    Self->Now.Start(options);
    Self->Closed = false;
    // SDL would minimise a full-screen window, and so give the desktop its mode back, at every loss of the focus,
    // the error box's included: the game is then minimised under its own error box and comes back only by hand.
    // So SDL is told not to, and the ModeKeeper does it instead, for a loss that lasts (Alt-Tab), not for the box.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return Fail(error, "Cannot start SDL");
    Self->SdlUp = true;
    if (DrawsNowhereUnasked()) {
        const char* display = SDL_getenv("DISPLAY");
        error = std::string("No display to open the window on (") +
                (display != nullptr && *display != '\0' ? "cannot reach DISPLAY " + std::string(display)
                                                        : std::string("DISPLAY is not set")) +
                "); --headless --replay FILE runs without one";
        Close();
        return false;
    }
    bool ready = Self->CreateWindowAndContext(error);
    std::string missing;
    if (ready && !LoadGl(gl, missing)) {
        error = "OpenGL functions missing: " + missing;
        ready = false;
    }
    if (!ready) {
        Close();
        return false;
    }
    if (options.Modes == nullptr) Self->OwnModes = std::make_unique<SdlScreenModes>(Self->Window);
    Self->Keeper = std::make_unique<ModeKeeper>(options.Modes != nullptr ? *options.Modes : *Self->OwnModes);
    WindowToRestore = Self->Window;
    PreviousTerminate = std::set_terminate(&RestoreDesktopAndTerminate);
    std::string offscreenError;
    if (options.DesktopFullscreen && !Self->PrepareOffscreen(offscreenError)) {
        // Played as designed instead: the display mode is switched.
        ShowError(offscreenError);
        Self->Now.DesktopFullscreen = false;
    }
    // Without its fonts the widget set still draws panels, shape and gauge: an error to show, not to stop for.
    Self->Renderer = std::make_unique<WidgetRenderer>();
    std::string fontError;
    if (!Self->Renderer->Initialise(fontError)) ShowError(fontError);
    Self->Sound = std::make_unique<SdlSound>();
    SDL_ShowCursor(SDL_DISABLE);
    // SDL starts with text input on; it is on only while the name box has the focus.
    SDL_StopTextInput();
    // The game never looks at the mouse's movement: do not wake the loop for it.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    // Without controller support the game is played from the keyboard, as designed: nothing to report.
    std::string padError;
    Self->Pads.Initialise(padError);
    Self->ModeWidth = FirstModeWidth;
    Self->Timers.Start(SDL_GetTicks64());
    return true;
}

bool SdlPlatform::Impl::PrepareOffscreen(std::string& error) {
    std::string missing;
    if (!HasFramebufferObjects(gl, missing)) {
        error = "The desktop full screen needs OpenGL framebuffer objects (" + missing + ")";
        return false;
    }
    return Picture.Resize(FirstModeWidth, FirstModeHeight, DepthBits, error);
}

bool SdlPlatform::Impl::TakeDesktop() {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(Window), &desktop) != 0) return false;
    CoverDisplay(Window, desktop.w, desktop.h);
    return SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void SdlPlatform::Impl::KeepDesignWindow() {
    SDL_SetWindowFullscreen(Window, 0);
    SDL_SetWindowSize(Window, DesignWidth, DesignHeight);
    SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlPlatform::Impl::Resized() {
    PictureStale = true;
    if (Sharp()) FitSharpPicture();
    // Every size report runs it, as every resize of the window runs the game's resize handling; setting the
    // viewport and projection once more for a size already seen changes nothing.
    if (Owner.OnResize) Owner.OnResize(Owner.ClientWidth(), Owner.ClientHeight());
}

// The sharp picture fills the largest area of the design's shape on the screen.
void SdlPlatform::Impl::FitSharpPicture() {
    int screenWidth = 0, screenHeight = 0;
    SDL_GL_GetDrawableSize(Window, &screenWidth, &screenHeight);
    const PixelRect fit = FitPicture(ModeWidth, ModeHeight, screenWidth, screenHeight);
    if (fit.Width <= 0 || (fit.Width == Picture.Width() && fit.Height == Picture.Height())) return;
    std::string error;
    if (Picture.Resize(fit.Width, fit.Height, DepthBits, error)) return;
    std::fprintf(stderr, "shoals: %s: the %d x %d picture is scaled to the screen instead\n", error.c_str(),
                 ModeWidth, ModeHeight);
    LeaveSharp();
}

// Back to the design's size, scaled to the screen as without --sharp.
void SdlPlatform::Impl::LeaveSharp() {
    Now.Sharp = false;
    std::string error;
    if (!Picture.Resize(ModeWidth, ModeHeight, DepthBits, error)) Owner.ShowError(error);
    if (Owner.OnResize) Owner.OnResize(Owner.ClientWidth(), Owner.ClientHeight());
}

void SdlPlatform::FirstShowing() {
    if (Self->Window == nullptr) return;
    SDL_ShowWindow(Self->Window);
    SDL_RaiseWindow(Self->Window);
    Self->Shown = true;
    if (Self->Now.DesktopFullscreen) {
        // The picture keeps being drawn off screen, scaled into whatever the window is.
        if (!Self->TakeDesktop()) {
            ShowError(SDL_GetError());
            Self->KeepDesignWindow();
        }
    } else if (!Self->Options.Windowed && !Self->Keeper->Take(FirstModeWidth, FirstModeHeight, 16)) {
        ShowError(SDL_GetError());
        Self->Keeper->Forget();
        Self->KeepDesignWindow();
    }
    // The window is black until the first frame.
    if (Self->Picture.Ready()) gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(Self->Window);
    Self->Picture.Bind();
    Self->Resized();
    Self->ReadRefreshRate();
}

void SdlPlatform::SetDisplayMode(int width, int height, int bitsPerPixel) {
    if (Self->Window == nullptr) return;
    Self->PictureStale = true;
    if (Self->Options.Windowed) {
        SDL_SetWindowSize(Self->Window, width, height);
        SDL_SetWindowPosition(Self->Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else if (Self->Now.DesktopFullscreen) {
        // The picture takes the mode's size (a sharp one keeps the screen's, and the widgets the mode's
        // places); the display keeps the desktop's.
        Self->ModeWidth = width;
        Self->ModeHeight = height;
        std::string error;
        if (!Self->Sharp() && !Self->Picture.Resize(width, height, Self->DepthBits, error))
            throw GameError(error);
    } else {
        // Noted before the attempt: a failing mode is reported once, not again in every frame the key is held.
        Self->ModeWidth = width;
        Self->ModeHeight = height;
        if (!Self->Keeper->Take(width, height, bitsPerPixel)) throw GameError(SDL_GetError());
    }
    Self->Resized();
    Self->ReadRefreshRate();
}

int SdlPlatform::DisplayWidth() const {
    if (Self->Options.Windowed && Self->Window != nullptr) {
        int width = 0, height = 0;
        SDL_GetWindowSize(Self->Window, &width, &height);
        return width;
    }
    return Self->ModeWidth;
}

// The game's picture: the off-screen one in the desktop full screen, else the window's client area.
int SdlPlatform::ClientWidth() const {
    if (Self->Picture.Ready()) return Self->Picture.Width();
    int width = DesignWidth, height = DesignHeight;
    if (Self->Window != nullptr) SDL_GL_GetDrawableSize(Self->Window, &width, &height);
    return width;
}

int SdlPlatform::ClientHeight() const {
    if (Self->Picture.Ready()) return Self->Picture.Height();
    int width = DesignWidth, height = DesignHeight;
    if (Self->Window != nullptr) SDL_GL_GetDrawableSize(Self->Window, &width, &height);
    return height;
}

bool SdlPlatform::DrawsOffscreen() const { return Self->Picture.Ready(); }

bool SdlPlatform::DrawsBetween() const {
    return Self->Now.Between;
}

bool SdlPlatform::DrawsSharp() const {
    return Self->Sharp();
}

int SdlPlatform::SwapInterval() const {
    return Self->Interval;
}

double SdlPlatform::RefreshPeriod() const {
    return Self->Refresh;
}

double SdlPlatform::PictureScale() const {
    return Self->Scale();
}

int SdlPlatform::GamepadCount() const { return Self->Pads.OpenCount(); }

// ---- presenting ----

void SdlPlatform::Impl::TakeScreenshots(int width, int height) {
    for (const ScreenshotRequest& request : Options.Screenshots) {
        if (request.Frame != Presented) continue;
        std::string error;
        if (!SaveScreenshot(request.Path, width, height, error)) Owner.ShowError(error);
    }
}

void SdlPlatform::SwapBuffers() {
    Self->Present(true);
}

void SdlPlatform::PresentBetween() {
    Self->Present(false);
}

// A step's picture or one between steps: the widgets over it, the screenshots of steps, the scaling to the
// screen.
void SdlPlatform::Impl::Present(bool step) {
    if (Window == nullptr) return;
    int width = Owner.ClientWidth(), height = Owner.ClientHeight();
    // The widgets are part of the game's picture: off screen they are drawn into it and scale with it.
    if (Owner.Ui != nullptr && Renderer) Renderer->Draw(*Owner.Ui, width, height, Scale());
    if (step) {
        ++Presented;
        // Read before the swap (afterwards the back buffer's content is undefined), and before the scaling:
        // the game's own picture.
        TakeScreenshots(width, height);
    } else {
        ++Between;
    }
    if (Picture.Ready()) {
        int screenWidth = 0, screenHeight = 0;
        SDL_GL_GetDrawableSize(Window, &screenWidth, &screenHeight);
        Picture.Present(screenWidth, screenHeight);
    }
    if (Options.FinishEachFrame) gl.glFinish();
    SDL_GL_SwapWindow(Window);
    Picture.Bind();
    PictureStale = !step;
}

bool SdlPlatform::MayKeepPicture() const {
    if (Self->Window == nullptr || Self->PictureStale) return false;
    for (const ScreenshotRequest& request : Self->Options.Screenshots)
        if (request.Frame == Self->Presented + 1) return false;
    return true;
}

void SdlPlatform::KeepPicture() { ++Self->Presented; }

long SdlPlatform::PresentedFrames() const { return Self->Presented; }

long SdlPlatform::BetweenPictures() const {
    return Self->Between;
}

// ---- the main loop ----

void SdlPlatform::Impl::SyncTextInput(const EventSink& sink) {
    bool wanted = sink.WantsTextInput();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// An error escaping an event ends that event only: it is shown and the loop goes on with the next one.
void SdlPlatform::Impl::Deliver(EventSink& sink, EventKind kind) {
    Event.Kind = kind;
    try {
        sink.Deliver(Event);
    } catch (const std::exception& failure) {
        Owner.ShowError(failure.what());
    }
    Event.Text.clear();
    Event.Gained = false;
    SyncTextInput(sink);
}

void SdlPlatform::Impl::DeliverFrame(EventSink& sink) {
    // Keys read as up while the window is in the background (a replay may run its frames there). The controllers
    // hold the same keys as the keyboard, so a replay records them as keys.
    if (Active) {
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        Event.Keys = SampleKeyboard(state, count);
        Pads.AddToSample(Event.Keys);
        if (Pads.Start.TakeSample()) Event.Keys.Down[VkSpace] = true;
    } else {
        Event.Keys = KeyboardSample{};
    }
    Deliver(sink, EventKind::Frame);
    DeliverPendingEnter(sink);
}

// Start's Enter goes the way of the Enter key's, and is recorded as one.
void SdlPlatform::Impl::DeliverPendingEnter(EventSink& sink) {
    if (!Over(sink) && Pads.Start.TakeEnter()) Deliver(sink, EventKind::Enter);
}

void SdlPlatform::Impl::DispatchPadButton(const SDL_ControllerButtonEvent& event, bool down, EventSink& sink) {
    if (!Active) return;
    if (event.button == SDL_CONTROLLER_BUTTON_BACK && down) Deliver(sink, EventKind::Escape);
    if (event.button != SDL_CONTROLLER_BUTTON_START) return;
    if (down) {
        Pads.Start.Press();
    } else {
        Pads.Start.Release();
        DeliverPendingEnter(sink);
    }
}

void SdlPlatform::Impl::DispatchWindowEvent(const SDL_WindowEvent& event, EventSink& sink) {
    // Uncovered, resized, shown again, refocused: the next step draws its picture whatever it is.
    PictureStale = true;
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Active = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        if (!Active) Pads.Start.Reset();
        if (!Keeper->FocusChanged(Active, SDL_GetTicks64())) {
            // The game's mode could not be had again: it goes on in a window.
            Keeper->Forget();
            Owner.ShowError(SDL_GetError());
        }
        Event.Gained = Active;
        Deliver(sink, EventKind::Focus);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: Resized(); break;
    default: break;
    }
}

void SdlPlatform::Impl::Dispatch(const SDL_Event& event, EventSink& sink) {
    EventKind kind = EventKind::Frame;
    switch (event.type) {
    case SDL_QUIT:
        Deliver(sink, EventKind::Close);
        // Closing by the window system always ends the run, whatever the sink made of it.
        Closed = true;
        break;
    case SDL_KEYDOWN:
        // Repeats count too: a held key repeats its key-down and key-press as the window system sends them.
        if (KeyDownEvent(event.key.keysym.scancode, SDL_IsTextInputActive() == SDL_TRUE, kind))
            Deliver(sink, kind);
        break;
    case SDL_TEXTINPUT:
        if (SDL_IsTextInputActive() == SDL_TRUE) {
            Event.Text.assign(event.text.text);
            Deliver(sink, EventKind::Text);
        }
        break;
    case SDL_WINDOWEVENT: DispatchWindowEvent(event.window, sink); break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && Owner.OnClick) Owner.OnClick();
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: Pads.HandleDeviceEvent(event); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        DispatchPadButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN, sink);
        break;
    default: break;
    }
}

// ---- the pictures between steps ----

// A step: its event (which draws and presents the step's picture), timed from its start to its swap's return.
void SdlPlatform::Impl::TimedFrame(EventSink& sink) {
    const double start = PreciseMs();
    DeliverFrame(sink);
    const double end = PreciseMs();
    if (Now.Between) Schedule.StepDrawn(start, end);
    Watched(end - start, true);
}

// When the next step is due on the precise clock: the loop's deadline, a millisecond early for its whole-ms
// ticks.
double SdlPlatform::Impl::NextStepAt(double now) const {
    return now + (static_cast<double>(Timers.Frame.Next) - static_cast<double>(SDL_GetTicks64())) - 1.0;
}

// How long the loop may sleep before a picture between steps is due (UINT32_MAX: none before the next step).
uint32_t SdlPlatform::Impl::BetweenWait() const {
    if (!Now.Between || !FramesRun() || !Owner.DrawBetween) return UINT32_MAX;
    const double next = Schedule.NextAt();
    if (next < 0) return UINT32_MAX;
    const double now = PreciseMs();
    if (next > now) return static_cast<uint32_t>(std::ceil(next - now));
    return Schedule.Due(now, NextStepAt(now)) ? 0 : UINT32_MAX;
}

void SdlPlatform::Impl::DrawBetweenIfDue() {
    if (!Now.Between || !FramesRun() || !Owner.DrawBetween) return;
    const double start = PreciseMs();
    const std::optional<double> fraction = Schedule.Due(start, NextStepAt(start));
    if (!fraction) return;
    bool drawn = false;
    try {
        drawn = Owner.DrawBetween(*fraction);
    } catch (const std::exception& failure) {
        // Shown once; the game goes on with one picture per step.
        std::fprintf(stderr,
                     "shoals: a picture between steps failed (%s): one picture per step from now on\n",
                     failure.what());
        Now.Between = false;
        return;
    }
    if (!drawn) {
        Schedule.Skipped(start);
        return;
    }
    Present(false);
    const double end = PreciseMs();
    Schedule.Drawn(start, end);
    if (Owner.AfterBetween) Owner.AfterBetween();
    Watched(end - start, false);
}

// Gives up what the watch finds falling behind, with one line on standard error.
void SdlPlatform::Impl::Watched(double durationMs, bool step) {
    switch (Watch.Record(durationMs, step)) {
    case Giving::Nothing:
        break;
    case Giving::BetweenPictures:
        Now.Between = false;
        std::fprintf(
            stderr,
            "shoals: pictures take %.1f ms (median), more than the display's %.1f ms allow: one picture per "
            "step from now on\n",
            Watch.LastMedian(), Refresh);
        break;
    case Giving::SharpPicture:
        if (!Sharp()) break; // given up already (the screen's size could not be drawn)
        std::fprintf(
            stderr,
            "shoals: the sharp picture makes a step take %.1f ms (median), more than %.1f ms: the %d x %d "
            "picture is scaled to the screen from now on\n",
            Watch.LastMedian(), Watch.Budget(), ModeWidth, ModeHeight);
        LeaveSharp();
        break;
    }
}

void SdlPlatform::RunLoop(EventSink& sink) {
    Impl& s = *Self;
    if (s.Window == nullptr) return;
    s.Active = (SDL_GetWindowFlags(s.Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    s.Keeper->FocusChanged(s.Active, SDL_GetTicks64());
    s.SyncTextInput(sink);
    s.Watch.Configure(s.Now.Between && !s.Options.KeepPictures, s.Sharp() && !s.Options.KeepPictures,
                      s.Refresh);
    while (!s.Over(sink)) {
        // Sleep until an event comes or the nearer deadline is reached; never spin.
        SDL_Event event;
        uint64_t now = SDL_GetTicks64();
        int wait = static_cast<int>(
            std::min({s.Timers.SleepTime(now, s.FramesRun()), s.Keeper->WakeIn(now), s.BetweenWait()}));
        if (SDL_WaitEventTimeout(&event, wait) != 0) {
            s.Dispatch(event, sink);
            while (!s.Over(sink) && SDL_PollEvent(&event) != 0) s.Dispatch(event, sink);
        }
        if (!s.Over(sink) && s.Sound && s.Sound->TakeTrackEnded()) s.Deliver(sink, EventKind::MusicEnd);
        if (s.Over(sink)) break;
        s.Keeper->Update(SDL_GetTicks64());
        DueTicks due = s.Timers.Take(SDL_GetTicks64(), s.FramesRun());
        if (due.Clock) s.Deliver(sink, EventKind::Clock);
        if (due.Frame && !s.Over(sink))
            s.TimedFrame(sink);
        else if (!s.Over(sink))
            s.DrawBetweenIfDue();
    }
}

void SdlPlatform::CloseWindow() { Self->Closed = true; }

bool SdlPlatform::WindowClosed() const { return Self->Closed; }

// ---- errors and the end ----

void SdlPlatform::ShowError(const std::string& text) {
    std::string shown = text;
    if (shown.empty() || shown.back() != '.') shown += '.';
    std::fprintf(stderr, "shoals: %s\n", shown.c_str());
    if (Self->Options.SkipErrorBox) return;
    {
        ErrorBoxSignals endClosesTheBox;
        // Before the first showing the window is hidden: the box stands on its own then.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "shoals", shown.c_str(), Self->Shown ? Self->Window : nullptr);
    }
    // The box had the focus while it was shown: the game keeps its screen.
    if (Self->Keeper) Self->Keeper->ErrorBoxClosed(SDL_GetTicks64());
}

SoundDevice& SdlPlatform::Sound() { return *Self->Sound; }

MusicDevice& SdlPlatform::Music() { return *Self->Sound; }

void SdlPlatform::Close() {
    Impl& s = *Self;
    // The desktop's display mode first, whatever else may fail.
    if (s.Keeper) s.Keeper->Exit();
    s.Keeper.reset();
    s.OwnModes.reset();
    // The widgets' textures and the off-screen picture go while their context is still current; the sound and the
    // controllers before SDL itself.
    if (s.Renderer && s.Context != nullptr) s.Renderer->ReleaseTextures();
    if (s.Context != nullptr) s.Picture.Release();
    s.Renderer.reset();
    s.Sound.reset();
    s.Pads.CloseAll();
    if (s.Context != nullptr) {
        SDL_GL_MakeCurrent(s.Window, nullptr);
        SDL_GL_DeleteContext(s.Context);
        s.Context = nullptr;
        // Nothing may reach a deleted context through the table.
        FillNullGl(gl);
    }
    // Destroying a full-screen window gives the desktop its own display mode back.
    if (s.Window != nullptr) {
        if (WindowToRestore == s.Window) {
            WindowToRestore = nullptr;
            std::set_terminate(PreviousTerminate);
        }
        SDL_DestroyWindow(s.Window);
    }
    s.Window = nullptr;
    if (s.SdlUp) SDL_Quit();
    s.SdlUp = false;
    s.Shown = false;
}

} // namespace shoals
