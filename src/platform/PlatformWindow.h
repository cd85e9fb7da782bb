// The window "FrmGL" with its OpenGL context: SDL's video, the swap interval the driver took, the display's
// refresh period, the window's size and place, and the desktop's mode given back at an uncaught exception.
#pragma once
#include <SDL.h>
#include <string>

namespace shoals {

class PlatformWindow {
  public:
    static constexpr int DesignWidth = 632;
    static constexpr int DesignHeight = 453;
    // A window that stays one (--windowed) opens at the size the first showing gives the full-screen one.
    static constexpr int FirstWindowWidth = 640;
    static constexpr int FirstWindowHeight = 480;

    PlatformWindow() = default;
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // Starts SDL's video and timers. False with a message when SDL cannot start, or when it could only draw
    // nowhere and was not asked to (Close then ends SDL).
    bool StartSdl(std::string& error);
    // The borderless window, hidden until Show (at the design's size, or 640 x 480 when it stays a window), with a
    // double-buffered context made current, the swap interval chosen (vsync: asked for) and the GL table filled.
    // False with a message; Close then releases what was made.
    bool Create(bool vsync, bool windowed, std::string& error);
    // From now until Close, a C++ exception that ends the program uncaught gives the desktop its mode back.
    void GuardDesktopAtTerminate();
    void Show();
    // Releases the context (the GL table then does nothing), the window and SDL.
    void Close();

    bool IsOpen() const { return Window != nullptr; }
    bool HasContext() const { return Context != nullptr; }
    bool IsShown() const { return Shown; }
    bool HasFocus() const;
    SDL_Window* Handle() const { return Window; }
    int DepthBits() const { return Depth; }
    // The swap interval the driver took: -1 adaptive vsync, 1 vsync, 0 none.
    int SwapInterval() const { return Interval; }
    // The display's refresh period in ms, as ReadRefreshRate last found it.
    double RefreshPeriod() const { return Refresh; }
    // SDL's refresh rate of the window's display (60 Hz where it gives none).
    void ReadRefreshRate();
    // "RENDERER, OpenGL VERSION" of the context ("unknown" for what the driver does not say, or without one).
    std::string RendererName() const;

    // The size of the window's own framebuffer; width and height stay as they are without a window.
    void DrawableSize(int& width, int& height) const;
    int Width() const;
    void Swap() { SDL_GL_SwapWindow(Window); }

    // Full screen at the desktop's own mode. False (SDL's error) when it cannot be had.
    bool TakeDesktop();
    // A normal window of the given size, centred.
    void SizeCentred(int width, int height);
    // Out of full screen, at the design size, centred.
    void KeepDesignSize();
    // Sized to width x height at the corner of its display, ready to be made full screen there.
    void CoverDisplay(int width, int height);

  private:
    void ChooseSwapInterval(bool vsync);

    bool SdlUp = false;
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    int Depth = 16;
    int Interval = 0;
    double Refresh = 1000.0 / 60;
    bool Shown = false;
};

} // namespace shoals
