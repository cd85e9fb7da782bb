// The two sound effects: the motor, restarted every frame while the throttle is held, and the pickup chime.
#pragma once
#include <vector>

namespace shoals::sounds {

inline constexpr int EffectRate = 44100;
// The game starts a new engine voice in every 33 ms frame while Up is held.
inline constexpr double FrameSeconds = 0.033;
inline constexpr double EngineSeconds = 0.5;
// About fifteen copies sound at once; even if they all add up in step the sum stays below full scale.
inline constexpr double EnginePeak = 0.07;
// Two pickups in one frame play two chimes together over the engine: still no clipping.
inline constexpr double ShotPeak = 0.35;

std::vector<double> RenderEngine(int rate);
std::vector<double> RenderShot(int rate);

} // namespace shoals::sounds
