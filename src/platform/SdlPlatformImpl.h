// What the SDL platform's files share: SdlPlatform::Impl, made of parts that each hold their own fields.
#pragma once
#include <SDL.h>
#include <memory>

#include "platform/DisplayModes.h"
#include "platform/PlatformInput.h"
#include "platform/PlatformNow.h"
#include "platform/PlatformWindow.h"
#include "platform/SdlPlatform.h"
#include "platform/SdlSound.h"
#include "platform/SdlTextSetter.h"

namespace shoals {

struct SdlPlatform::Impl {
    explicit Impl(SdlPlatform& owner) : Owner(owner) {}

    SdlPlatform& Owner;
    PlatformSetup Setup; // what Open was asked for
    PlatformNow Now;     // what the platform does now: that less what it gave up
    PlatformWindow Window;
    DisplayModes Modes{Window, Setup, Now};
    PlatformInput Input;
    std::unique_ptr<SdlSound> Sound;
    std::unique_ptr<SdlTextSetter> Texts;

    // The window's size and the sharp picture (SdlPlatform.cpp).
    void Resized();
    void FitSharpPicture();
    void FitScaledPicture();

    // Presenting (Presenting.cpp).
    void PresentBlack();

    // The window system's events as the run takes them (PlatformInput.cpp).
    void Translate(const SDL_Event& from, PlatformEvent& to);
    void TranslateWindowEvent(const SDL_WindowEvent& from, PlatformEvent& to);
    void TranslatePadButton(const SDL_ControllerButtonEvent& from, bool down, PlatformEvent& to);
};

} // namespace shoals
