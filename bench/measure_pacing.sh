#!/usr/bin/env bash
# Frame pacing and idle cost in a real window under Xvfb: the game shows its title for SECONDS (default 12);
# prints the time to the first frame, the median and 99th percentile of the interval between steps, how many
# pictures were drawn between steps, and the CPU time the process used per second. Further options go to the game
# (--smooth, --no-vsync, ...). Usage: bench/measure_pacing.sh [BUILD_DIR] [SECONDS] [OPTIONS...]
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
seconds=${2:-12}
shift $(($# < 2 ? $# : 2))
if [ -z "${SHOALS_IN_XVFB:-}" ]; then
  exec env SHOALS_IN_XVFB=1 "$(dirname "$0")/../tests/window/own_x_server.sh" 1024x768 -- "$0" "$build" "$seconds" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "$build"/data/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$work/"; done
SDL_AUDIODRIVER=dummy "$build/shoals" --windowed --no-error-box --data "$work" --frame-times "$work/times" "$@" \
  2>"$work/stderr" &
pid=$!
sleep 2 # start-up and fade-in, outside the measured span
ticks=$(getconf CLK_TCK)
cpu_before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep "$seconds"
cpu_after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
xdotool key Escape
wait "$pid"
cat "$work/stderr" >&2
python3 - "$work/times" "$seconds" "$cpu_before" "$cpu_after" "$ticks" <<'PY'
import statistics, sys
lines = [line.split() for line in open(sys.argv[1])]
# Builds before pictures between steps were drawn wrote steps only, unmarked.
marked = any(fields[1:] == ["step"] for fields in lines)
times = [float(fields[0]) for fields in lines if fields[1:] == ["step"] or not marked]
between = [float(fields[0]) for fields in lines if marked and len(fields) == 1 and float(fields[0]) > 2000]
seconds, before, after, ticks = float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
gaps = sorted(b - a for a, b in zip(times, times[1:]) if a > 2000)  # steps after the first two seconds
p99 = gaps[min(len(gaps) - 1, int(0.99 * (len(gaps) - 1) + 0.5))]
print("first frame %.1f ms after start" % times[0])
print("%d intervals between steps: median %.2f ms, p99 %.2f ms, max %.2f ms" % (
    len(gaps), statistics.median(gaps), p99, gaps[-1]))
print("%d pictures between steps (%.1f a step)" % (len(between), len(between) / max(1, len(gaps))))
print("CPU on the title: %.1f ms per second (%.1f %% of one core)" % (
    (after - before) * 1000.0 / ticks / seconds, (after - before) * 100.0 / ticks / seconds))
PY
