// When the main loop draws a picture between two steps (--smooth), and when it gives up pictures that do not
// keep up with the display. Plain arithmetic on times in milliseconds, so that tests can feed it any times
// they like.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "core/Game.h"

namespace shoals {

// The pictures between two steps: at the display's rate after the step's own picture, each only when it will
// be done before the next step is due, so that a step never waits for one.
class BetweenSchedule {
  public:
    static constexpr double StepPeriod = StepMs;

    // refreshPeriod: the display's, in ms. With vsync the swap waits for the display, so the pictures need
    // only be kept from running ahead of it; without, they are spaced by the period themselves.
    void Configure(double refreshPeriod, bool vsync);
    double RefreshPeriod() const { return Refresh; }

    // A step was taken at start and its picture presented at end.
    void StepDrawn(double start, double end);
    // The fraction of a step at which to draw a picture now, or none: none is due yet, or it would not be
    // done before nextStep, or no step has been drawn yet.
    std::optional<double> Due(double now, double nextStep) const;
    // An in-between picture was drawn from start to end (its swap's return).
    void Drawn(double start, double end);
    // A picture between steps was due but had nothing to draw: the next is due a period on.
    void Skipped(double now) { Next = now + Spacing; }
    // When the next in-between picture may be drawn (none before a first step: -1).
    double NextAt() const { return StepAt < 0 ? -1 : Next; }
    // How long an in-between picture is expected to take, from the last few pictures, the steps' too (a
    // step draws the same scene, and steps keep coming when pictures between them no longer fit).
    double Expected() const;

  private:
    double Refresh = 1000.0 / 60;
    double Spacing = 1000.0 / 60;
    double StepAt = -1;
    double Next = 0;
    std::array<double, 8> Recent{};
    int RecentAt = 0;
    void Took(double duration);
};

// What the loop gives up when the pictures do not keep up: first the pictures between steps, then (desktop
// full screen) the picture at the screen's own resolution for the scaled one.
enum class Giving { Nothing, BetweenPictures, SharpPicture };

// Watches how long pictures take, from the start of their drawing to the return of their swap (a step's
// includes the step). Looked at over a window of recent pictures, after the first ones of a run (start-up,
// the first uploads) are left out:
// - with pictures between steps, the median picture against the display's period (a quarter more, for a swap
// that
//   waits for the display a little longer than the drawing took);
// - with one picture per step, the median step against three quarters of the step's 33 ms, which leaves the
// rest
//   to the events and to the machine's other work.
class PictureWatch {
  public:
    static constexpr int Window = 60;
    static constexpr int Warmup = 30;

    void Configure(bool smooth, bool sharp, double refreshPeriod);
    void SetRefreshPeriod(double refreshPeriod) { Refresh = refreshPeriod; }
    // One picture was drawn in durationMs; step: it was a step's. Returns what to give up now, if anything
    // (once: the watch then looks at what is left, with a fresh window).
    Giving Record(double durationMs, bool step);
    // The median of the window that made the last decision.
    double LastMedian() const { return Median; }
    double Budget() const;

  private:
    bool Smooth = false, Sharp = false;
    double Refresh = 1000.0 / 60;
    int Skipped = 0;
    std::array<double, Window> Samples{};
    int Count = 0;
    double Median = 0;
};

} // namespace shoals
