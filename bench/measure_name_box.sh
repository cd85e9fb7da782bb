#!/usr/bin/env bash
# The cost of editing a long name in a real window under Xvfb: a replay plays to game over, types a name of LENGTH
# characters (default 5000) in chunks of 500, then types 20 characters at its end and 20 at its start, one a frame.
# Prints the interval between frames (33 ms is the frame timer's own pace) for plain frames and for the edits.
# Usage: bench/measure_name_box.sh [BUILD_DIR] [LENGTH]
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
length=${2:-5000}
if [ -z "${SHOALS_IN_XVFB:-}" ]; then
  exec env SHOALS_IN_XVFB=1 "$(dirname "$0")/../tests/window/own_x_server.sh" 1024x768 -- "$0" "$build" "$length"
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "$build"/data/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$work/"; done
# The replay, and the frame numbers (0-based) of its edits.
python3 - "$here/../tests/replays" "$length" "$work/name.replay" "$work/edits" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import make_replays
length, replay, edits = int(sys.argv[2]), sys.argv[3], sys.argv[4]
lines = ["shoals-replay 1", "seed 38"] + make_replays.sail(38) + ["frame"] * 5
for start in range(0, length, 500):
    lines += ["text " + "Вася"[start % 4] * min(500, length - start), "frame"]
lines += ["frame"] * 5
frames = sum(1 for line in lines if line.startswith("frame"))
typed = []
for k in range(20):
    lines += ["text ж", "frame"]
    typed.append(frames)
    frames += 1
lines += ["caret-home", "frame"]
frames += 1
for k in range(20):
    lines += ["text ж", "frame"]
    typed.append(frames)
    frames += 1
lines += ["frame"] * 5 + ["esc"]
open(replay, "w", encoding="utf-8").write("\n".join(lines) + "\n")
open(edits, "w").write("\n".join(map(str, typed)) + "\n")
PY
SDL_AUDIODRIVER=dummy "$build/shoals" --windowed --no-error-box --data "$work" --replay "$work/name.replay" \
  --frame-times "$work/times" --dump-state "$work/state.json"
python3 - "$work/times" "$work/edits" "$work/state.json" <<'PY'
import json, statistics, sys
times = [float(line.split()[0]) for line in open(sys.argv[1])]
edits = [int(line) for line in open(sys.argv[2])]
name = json.load(open(sys.argv[3]))["Widgets"]["NameEdit"]["Text"]
gaps = {k: times[k] - times[k - 1] for k in range(1, len(times))}
plain = [gaps[k] for k in range(1, edits[0] - 30)]
at_end, at_start = [gaps[k] for k in edits[:20]], [gaps[k] for k in edits[20:]]
print("name box holds %d characters at the end" % len(name))
for label, values in (("plain frames", plain), ("typed at the end", at_end), ("typed at the start", at_start)):
    print("%-18s %4d intervals: median %8.2f ms, max %8.2f ms" % (
        label, len(values), statistics.median(values), max(values)))
PY
