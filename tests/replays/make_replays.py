#!/usr/bin/env python3
"""Writes the regression replays: scripted runs that exercise the title, play, level changes and the game over.

Run once to (re)create the .replay files; renew.sh then writes their expected states.
"""
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, seed, lines, startup=()):
    with open(os.path.join(HERE, name + ".replay"), "w", encoding="utf-8") as f:
        f.write("shoals-replay 1\nseed %d\n" % seed)
        f.write("".join(line + "\n" for line in startup))
        f.write("\n".join(lines) + "\n")


def entry(name, score, length=None, behind=b""):
    """One place of the table: the length byte, ten name bytes (Windows-1251, then what an older name left behind),
    the padding byte and the score, little-endian."""
    raw = name.encode("cp1251") + behind
    return struct.pack("<B10sBi", len(name) if length is None else length, raw[:10], 0, score)


def title_then_quit():
    lines = ["frame"] * 40 + ["clock"] + ["frame"] * 40 + ["esc"]
    write("title_then_quit", 1, lines)


def first_level():
    # Start, then sail: throttle with turns, a clock tick every 30 frames, through one level change.
    lines = ["frame"] * 35 + ["frame space"]
    pattern = ["frame up", "frame up left", "frame up", "frame up right", "frame"]
    for tick in range(60):
        for f in range(30):
            lines.append(pattern[(tick * 30 + f) // 40 % len(pattern)])
        lines.append("clock")
    lines += ["frame f1"] * 10 + ["frame f2"] * 10 + ["esc"]
    write("first_level", 20261217, lines)


def sail(seed):
    """Title, Space, then 700 frames of sailing with fast clock ticks (three frames a second), so that the game
    runs through level 1 and ends in a later level; the seed picks the steering."""
    r = random.Random(seed)
    lines = ["frame"] * 12 + ["frame space"]
    keys = "up"
    for frames in range(1, 701):
        if (frames - 1) % 25 == 0:
            keys = r.choice(["up", "up left", "up right", "up", "up left"])
        lines.append("frame " + keys)
        if frames % 3 == 0:
            lines.append("clock")
    return lines


def game_over_and_name():
    # A game over with a score that enters the table; the name is typed, edited and stored.
    lines = sail(14) + ["frame"] * 5
    lines += ["text Вася", "backspace", "text я", "caret-home", "text Ё", "caret-end", "delete", "enter"]
    lines += ["frame", "frame", "esc"]
    write("game_over_and_name", 14, lines)


def crew_table():
    table = b"".join([entry("Капитан", 300), entry("Боцман", 150), entry("Юнга", 70, behind=b"-old"),
                      entry("Кок", 40), entry("Штурман123", 20, length=12), entry("Lotsman", 10),
                      entry("Matros", 5)])
    assert len(table) == 112
    return table


def game_over_with_table():
    # The same game over, recorded with a table of its own: the score (76) takes the third place, below two
    # names and above "Юнга", whose bytes behind the name stay; a length byte of 12 is read as 10.
    table = crew_table()
    lines = sail(14) + ["frame"] * 5
    lines += ["text Вася", "backspace", "text я", "caret-home", "text Ё", "caret-end", "delete", "enter"]
    lines += ["frame", "frame", "esc"]
    write("game_over_with_table", 14, lines, startup=["highscores " + table.hex()])


def name_box(name, language):
    # The same game over again, and Enter at once: the name box's first text is stored as the name. With a
    # language line the HUD, the panel and that first text are in its language; without one, the original texts.
    lines = sail(14) + ["frame"] * 5 + ["enter", "frame", "frame", "esc"]
    startup = (["lang " + language] if language else []) + ["highscores " + crew_table().hex()]
    write(name, 14, lines, startup=startup)


if __name__ == "__main__":
    title_then_quit()
    first_level()
    game_over_and_name()
    game_over_with_table()
    name_box("name_box_english", "en")
    name_box("name_box_original", None)
