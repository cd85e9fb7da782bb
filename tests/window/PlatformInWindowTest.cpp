// The platform in a real window under Xvfb: a virtual game controller plays (its run recorded and replayed
// headless to the same state), and the display mode follows the focus and the end of the run, seen through a
// recorder in place of SDL's display modes (Xvfb has one mode only).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/NullPlatform.h"
#include "game/Startup.h"
#include "game/StateDump.h"
#include "gl/GlTable.h"
#include "picture/WindowPictures.h"
#include "platform/ScreenModes.h"
#include "platform/SdlPlatform.h"
#include "../unit/ScratchFolder.h"
#include "PlatformInWindow.h"

namespace shoals {
namespace {

using testing::Calls;
using testing::InWindowModes;
using testing::ScratchFolder;
using testing::ScriptedServices;

// A folder of the test's own with the game's data linked in (its "highscore.dat" stays there), the game's data
// folder.
class DataFolder : public ScratchFolder {
  public:
    DataFolder() : ScratchFolder("shoals-window") {
        for (const auto& entry : std::filesystem::directory_iterator(SHOALS_DATA_DIR))
            if (!entry.path().filename().string().starts_with("highscore.dat"))
                std::filesystem::create_symlink(entry.path(), Path() / entry.path().filename());
    }
};

// ---- a virtual game controller plays ----

// A controller that SDL takes for a game controller: the standard layout of buttons and axes.
int AttachVirtualPad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "shoals test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

struct PadPlay {
    bool PluggedInBeforeStart;
};

class InWindowGamepad : public ::testing::TestWithParam<PadPlay> {
  protected:
    // The pad's controls as the script moves them; each takes effect at SDL's next look at the joysticks.
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(Pad, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(Pad, axis, static_cast<Sint16>(value));
    }
    void OpenPad(int device) {
        ASSERT_GE(device, 0) << SDL_GetError();
        Pad = SDL_JoystickOpen(device);
        ASSERT_NE(Pad, nullptr) << SDL_GetError();
        // Triggers rest at the bottom of the joystick's range.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    }
    SDL_Joystick* Pad = nullptr;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int CountLines(const std::vector<std::string>& lines, const std::string& wanted) {
    int count = 0;
    for (const std::string& line : lines)
        if (line == wanted) ++count;
    return count;
}

TEST_P(InWindowGamepad, StartsAGameAndSteersTheBoatAndItsRecordingReplaysTheSame) {
    const bool before = GetParam().PluggedInBeforeStart;
    DataFolder folder;
    const std::filesystem::path replay = folder.Path() / "pad.replay";
    if (before) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        OpenPad(AttachVirtualPad());
    }

    SdlPlatform platform;
    RunConfig config;
    config.Chosen.Display = DisplayChoice::Window;
    config.NoErrorBox = true;
    config.DataFolder = folder.Path().string();
    std::string error;
    ASSERT_TRUE(platform.Open(config, error)) << error;
    WindowDisplay display(platform);
    auto owned = std::make_unique<Game>();
    Game& game = *owned;
    RecordedMusic recordedMusic(platform.Music());
    PrepareGame(game, Services{&display, &platform.Sound(), &recordedMusic,
                               [&platform](const std::string& text) { platform.ShowError(text); }});
    game.HighscoreFile = (folder.Path() / "highscore.dat").string();
    auto pictures = std::make_unique<WindowPictures>(platform.Texts());
    std::string liveDump;
    {
        ReplayWriter writer;
        ASSERT_TRUE(writer.Open(replay.string(), 77));
        Assets loaded;
        StartUpGame(game, 77, {folder.Path().string(), &loaded});
        pictures->Prepare(game, loaded);
        platform.FirstShowing();
        Session session(game, recordedMusic, &writer, nullptr);
        ScriptedServices script(platform, display, 400, 30000);
        bool over = false;
        int base = -1; // the frame at which the pad was seen open
        script.AfterFrame = [&](int frame) {
            if (!before && frame == 3) OpenPad(AttachVirtualPad());
            if (base < 0) {
                if (platform.GamepadCount() == 1) base = frame;
                return;
            }
            switch (frame - base) {
            case 5: Button(SDL_CONTROLLER_BUTTON_START, true); break; // Space: the title starts a game
            case 8: Button(SDL_CONTROLLER_BUTTON_START, false); break; // Enter, which play ignores
            case 15: // throttle with A, the stick hard left
                Button(SDL_CONTROLLER_BUTTON_A, true);
                Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
                break;
            case 45: // throttle with the trigger, the D-pad right
                Button(SDL_CONTROLLER_BUTTON_A, false);
                Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
                Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
                Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
                break;
            case 75: // all let go, the stick drifting inside its dead zone
                Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
                Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
                Axis(SDL_CONTROLLER_AXIS_LEFTX, 5000);
                break;
            case 105:
                if (before) {
                    Button(SDL_CONTROLLER_BUTTON_BACK, true); // Esc: the end
                } else {
                    // Pulled out with the throttle held: nothing stays held.
                    Button(SDL_CONTROLLER_BUTTON_A, true);
                    SDL_JoystickClose(Pad);
                    Pad = nullptr;
                    SDL_JoystickDetachVirtual(0);
                }
                break;
            case 135: over = true; break;
            default: break;
            }
        };
        script.Until = [&] { return over; };
        RunConfig runConfig;
        Runner(script, display, session, game, pictures.get(), runConfig).Run();
        ASSERT_GE(base, 0) << "the controller was never opened";
        EXPECT_EQ(platform.GamepadCount(), before ? 1 : 0);
        ShutDownGame(game);
        liveDump = DumpState(game);
    }
    pictures->ReleaseTextures();
    platform.Close();

    EXPECT_EQ(game.GameState, PlayingState) << "Start did not start a game";
    EXPECT_NE(game.Heading, 0.0f);
    EXPECT_NE(game.BoatX, 2.225f);
    const std::vector<std::string> lines = Lines(ReadAll(replay));
    // The controller's input is recorded as the keyboard's keys and events (keys in the file's order).
    EXPECT_GE(CountLines(lines, "frame space"), 1);
    EXPECT_EQ(CountLines(lines, "enter"), 1);
    EXPECT_GE(CountLines(lines, "frame left up"), 25);
    EXPECT_GE(CountLines(lines, "frame right up"), 25);
    EXPECT_EQ(CountLines(lines, "frame left") + CountLines(lines, "frame right") + CountLines(lines, "frame up"), 0)
        << "a control held longer than the script held it";
    // After the last throttle, only plain frames: the dead zone, or the pulled-out pad.
    auto lastKeys = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
        return line.rfind("frame ", 0) == 0;
    });
    ASSERT_NE(lastKeys, lines.rend());
    EXPECT_EQ(*lastKeys, "frame right up");
    EXPECT_GE(std::count(lines.rbegin(), lastKeys, "frame"), 25);
    if (before) {
        EXPECT_EQ(lines.back(), "esc");
    }

    // The recording replayed headless ends in the same state.
    FillNullGl(gl);
    NullDisplay nullDisplay;
    NullSoundDevice sound;
    sound.DataFolder = folder.Path().string();
    NullMusicDevice music;
    RecordedMusic replayedMusic(music);
    auto again = std::make_unique<Game>();
    PrepareGame(*again, Services{&nullDisplay, &sound, &replayedMusic, nullptr});
    again->HighscoreFile = game.HighscoreFile;
    ReplayReader reader;
    ASSERT_FALSE(reader.Open(replay.string()).has_value());
    StartUpGame(*again, reader.Seed(), {folder.Path().string()});
    Session replayed(*again, replayedMusic, nullptr, &reader);
    replayed.RunWholeReplay();
    ShutDownGame(*again);
    EXPECT_EQ(DumpState(*again), liveDump);
}

INSTANTIATE_TEST_SUITE_P(Plugging, InWindowGamepad, ::testing::Values(PadPlay{true}, PadPlay{false}),
                         [](const ::testing::TestParamInfo<PadPlay>& info) {
                             return std::string(info.param.PluggedInBeforeStart ? "BeforeTheStart"
                                                                                : "DuringPlay");
                         });

// ---- the display mode, the focus and the end ----

TEST_F(InWindowModes, FocusLostGivesTheDesktopItsModeAndFocusGainedTakesTheGamesAgain) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(Modes.Calls, Calls{"take 640x480x16"});
    RunFrames(3);

    PushFocus(false);
    uint64_t start = SDL_GetTicks64();
    const auto away = Run(1000, 3000, [this](ScriptedServices& services) {
        services.Until = [this] { return Modes.Has("give back minimised"); };
    });
    EXPECT_EQ(Modes.Calls, (Calls{"take 640x480x16", "give back minimised"}));
    EXPECT_GE(SDL_GetTicks64() - start, ModeKeeper::LossGrace - 5) << "given back at once, not after the grace";
    EXPECT_EQ(away.Frames, 0) << "frames ran in the background";

    PushFocus(true);
    RunFrames(1);
    EXPECT_EQ(Modes.Calls, (Calls{"take 640x480x16", "give back minimised", "take 640x480x16"}));

    // F12, then the end: the desktop's mode comes back once.
    Platform->SetDisplayMode(800, 600, 32);
    EXPECT_EQ(Platform->DisplayWidth(), 800);
    Platform->Close();
    Platform->Close();
    EXPECT_EQ(Modes.Calls, (Calls{"take 640x480x16", "give back minimised", "take 640x480x16", "take 800x600x32",
                                  "give back"}));
}

TEST_F(InWindowModes, SigtermEndsTheLoopAndTheDesktopGetsItsModeBack) {
    ASSERT_TRUE(Open());
    RunFrames(2);
    // SDL turns SIGINT and SIGTERM into a request to quit, which closes the window as the window system would.
    std::raise(SIGTERM);
    const auto ran = Run(1000, 5000);
    ASSERT_FALSE(ran.Lines.empty());
    EXPECT_EQ(ran.Lines.back(), "close") << "the game heard of it last";
    EXPECT_LT(ran.Frames, 1000);
    Platform->Close();
    EXPECT_EQ(Modes.Calls, (Calls{"take 640x480x16", "give back"}));
}

TEST_F(InWindowModes, APlatformDestroyedWithoutClosingGivesTheModeBack) {
    // As when an exception unwinds the program past the platform.
    ASSERT_TRUE(Open());
    Platform.reset();
    EXPECT_EQ(Modes.Calls, (Calls{"take 640x480x16", "give back"}));
}

TEST_F(InWindowModes, TheDesktopFullScreenNeverChangesTheDisplayMode) {
    Config.Chosen.Display = DisplayChoice::Desktop;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Platform->DrawsOffscreen());
    EXPECT_EQ(Platform->Picture(), (PictureFrame{640, 480}));
    EXPECT_EQ(Platform->DisplayWidth(), 640);
    RunFrames(2);
    // F12 and F11 size the picture, as the display mode would.
    Platform->SetDisplayMode(800, 600, 32);
    EXPECT_EQ(Platform->DisplayWidth(), 800);
    EXPECT_EQ(Platform->Picture(), (PictureFrame{800, 600}));
    Platform->SetDisplayMode(640, 480, 16);
    EXPECT_EQ(Platform->Picture(), (PictureFrame{640, 480}));
    PushFocus(false);
    Run(1000, ModeKeeper::LossGrace + 200);
    Platform->Close();
    EXPECT_EQ(Modes.Calls, Calls{});
}

// ---- pictures between steps, and the picture at the screen's own resolution ----

// In the real window, on Xvfb's refresh: the game's pictures between its steps are drawn and presented, none of
// them counted as a step's, and none given up (clearing and drawing a small scene takes far less than a refresh).
// Where each goes is the runner's, tested on a scripted clock.
TEST_F(InWindowModes, PicturesBetweenStepsAreDrawnInARealWindowAndAreNoSteps) {
    Config.Chosen.Display = DisplayChoice::Window;
    Config.Chosen.Smooth = true;
    Config.KeepPictures = true;
    ASSERT_TRUE(Open());
    WindowPictures pictures(Platform->Texts());
    const auto ran = Run(45, 10000, {}, true, &pictures);
    pictures.ReleaseTextures();
    ASSERT_EQ(ran.Frames, 45);
    EXPECT_GT(ran.BetweenPictures, 0);
    EXPECT_EQ(ran.StepPictures, 45);
    EXPECT_EQ(ran.Presents, 45 + ran.BetweenPictures);
    EXPECT_TRUE(ran.DrawsBetween);
}

// On the 1024 x 768 screen the sharp picture is the screen's own size, 1.6 pixels to a pixel of the 640 x 480
// design; F12 and F11 choose the design the widgets are placed in, never the picture's size or the display
// mode.
TEST_F(InWindowModes, TheSharpPictureTakesTheScreensSizeAndF12OnlyChangesTheDesign) {
    Config.Chosen.Display = DisplayChoice::Desktop;
    Config.Chosen.Sharp = true;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Platform->DrawsSharp());
    RunFrames(2);
    EXPECT_EQ(Platform->Picture().Width, 1024);
    EXPECT_EQ(Platform->Picture().Height, 768);
    EXPECT_DOUBLE_EQ(Platform->Picture().Scale, 1.6);
    Platform->SetDisplayMode(800, 600, 32);
    EXPECT_EQ(Platform->DisplayWidth(), 800);
    EXPECT_EQ(Platform->Picture().Width, 1024);
    EXPECT_EQ(Platform->Picture().Height, 768);
    EXPECT_DOUBLE_EQ(Platform->Picture().Scale, 1024.0 / 800);
    Platform->SetDisplayMode(640, 480, 16);
    EXPECT_DOUBLE_EQ(Platform->Picture().Scale, 1.6);
    Platform->Close();
    EXPECT_EQ(Modes.Calls, Calls{});
}

// Without the desktop full screen there is no picture of its own to draw sharp: the window is the picture.
struct VsyncCase {
    const char* Name;
    bool Windowed, Vsync;
};

class InWindowVsync : public InWindowModes, public ::testing::WithParamInterface<VsyncCase> {};

// The game asks for adaptive vsync, then plain vsync, then none, in every display mode; --no-vsync asks for none.
// Xvfb grants no interval: the swap then waits for nothing, and the steps run as they always did.
TEST_P(InWindowVsync, TheSwapWaitsOnlyWhereVsyncIsAskedForAndGranted) {
    Config.Chosen.Display = GetParam().Windowed ? DisplayChoice::Window : DisplayChoice::Desktop;
    Config.Chosen.Vsync = GetParam().Vsync;
    ASSERT_TRUE(Open());
    const int interval = Platform->SwapInterval();
    if (GetParam().Vsync)
        EXPECT_TRUE(interval == -1 || interval == 1 || interval == 0) << interval;
    else
        EXPECT_EQ(interval, 0);
    EXPECT_EQ(interval, SDL_GL_GetSwapInterval()) << "the interval the platform reports is the one in force";
    RunFrames(3);
}

INSTANTIATE_TEST_SUITE_P(Modes, InWindowVsync,
                         ::testing::Values(VsyncCase{"WindowAsked", true, true},
                                           VsyncCase{"WindowNoVsync", true, false},
                                           VsyncCase{"DesktopAsked", false, true},
                                           VsyncCase{"DesktopNoVsync", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The benchmark names the renderer its figures hold for: the context's, while there is one.
TEST_F(InWindowModes, TheRendererIsNamedWhileThereIsAContext) {
    EXPECT_EQ(Platform->RendererName(), "unknown, OpenGL unknown");
    Config.Chosen.Display = DisplayChoice::Window;
    ASSERT_TRUE(Open());
    const std::string name = Platform->RendererName();
    const size_t version = name.find(", OpenGL ");
    ASSERT_NE(version, std::string::npos) << name;
    EXPECT_GT(version, 0u) << name;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[version + 9]))) << name;
    EXPECT_EQ(name.find("unknown"), std::string::npos) << name;
    Platform->Close();
    EXPECT_EQ(Platform->RendererName(), "unknown, OpenGL unknown");
}

TEST_F(InWindowModes, SharpInAWindowDrawsTheWindowAsEver) {
    Config.Chosen.Display = DisplayChoice::Window;
    Config.Chosen.Sharp = true;
    ASSERT_TRUE(Open());
    EXPECT_FALSE(Platform->DrawsSharp());
    EXPECT_DOUBLE_EQ(Platform->Picture().Scale, 1.0);
}

} // namespace
} // namespace shoals
