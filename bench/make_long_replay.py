#!/usr/bin/env python3
"""Writes a long replay of play for timing headless runs: games started from the title, sailed with the throttle and
the arrows in turns, the one-second clock every 30 frames, and at intervals a name typed and Enter (which store it
at a game over and do nothing elsewhere), then Space on the title again. The same file every time.
Usage: bench/make_long_replay.py FRAMES OUTPUT (for example 60000 /tmp/long.replay)."""
import sys


def steering(frame):
    # Long turns to the left and to the right, throttle all the while, and a short coast.
    phase = frame % 400
    if phase < 150:
        return "frame left up"
    if phase < 300:
        return "frame right up"
    if phase < 370:
        return "frame up"
    return "frame"


def main():
    frames, output = int(sys.argv[1]), sys.argv[2]
    lines = ["shoals-replay 1", "seed 20261217"]
    for frame in range(frames):
        if frame % 30 == 29:
            lines.append("clock")
        # Every 1,200 frames: a name and Enter (game over: stored, back to the title), then Space to play again.
        cycle = frame % 1200
        if cycle == 1100:
            lines += ["text Long", "enter"]
        if cycle in (1110, 1111) or frame in (20, 21):
            lines.append("frame space")
            continue
        lines.append(steering(frame))
    lines.append("esc")
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
