#!/usr/bin/env bash
# Writes the seed corpora and runs fuzz targets for a while, one after the other (the machine has 2 cores).
# Usage: tests/fuzz/run_fuzz.sh [--seeds-written] BUILD_DIR [SECONDS_EACH=300] [CORPUS_DIR=fuzz-corpus] [TARGET...]
# BUILD_DIR is a build configured with clang++ and -DSHOALS_FUZZ=ON (the "fuzz" preset). TARGETs are any of
# bitmap mesh replay highscore kept_index wave catalog settings (default: all). Each target starts from
# CORPUS_DIR/seeds/TARGET and keeps what it finds new in CORPUS_DIR/TARGET; inputs that fail land in CORPUS_DIR/findings, the log in
# CORPUS_DIR/logs/TARGET/fuzz-0.log (one job, -jobs=1: the fuzzing runs in a child whose output goes there).
# Ends with one line a target (runs, runs per second, findings) and fails when a target found something.
set -u
seeds_written=0
if [ "${1:-}" = --seeds-written ]; then
    seeds_written=1
    shift
fi
build=$1
seconds=${2:-300}
corpus=${3:-fuzz-corpus}
shift $(($# < 3 ? $# : 3))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(bitmap mesh replay highscore kept_index wave catalog settings)
here=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$corpus/findings" "$corpus/logs"
# The replay, high-score and kept-index targets work in a folder of their own: every path handed over must be absolute.
corpus=$(cd "$corpus" && pwd)
build=$(cd "$build" && pwd)
if [ $seeds_written = 0 ]; then
    "$build/tests/fuzz/fuzz_seeds" "$corpus/seeds" "$build/data" "$here/../replays" || exit 1
fi

# The longest input each target tries: a bitmap or a replay of a few hundred frames; the table file with a name;
# a catalog of the game's texts a few times over; a settings file of many lines.
max_len() {
    case $1 in
    bitmap) echo 65536 ;;
    mesh | replay) echo 32768 ;;
    highscore) echo 512 ;;
    kept_index) echo 2048 ;;
    wave | catalog) echo 4096 ;;
    settings) echo 16384 ;;
    esac
}

status=0
summary=()
for target in "${targets[@]}"; do
    logs="$corpus/logs/$target"
    log="$logs/fuzz-0.log"
    mkdir -p "$corpus/$target" "$logs"
    rm -f "$log"
    # -timeout: one input running 10 s is a hang. -rss_limit_mb: the bitmap reader may allocate a 4096 x 4096 picture.
    (cd "$logs" && "$build/tests/fuzz/fuzz_$target" "$corpus/$target" "$corpus/seeds/$target" -jobs=1 \
        -max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$corpus/findings/$target-" >"$logs/main.log" 2>&1)
    result=$?
    [ -f "$log" ] || log="$logs/main.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    if [ $result -ne 0 ]; then
        status=1
        grep -E "^(==[0-9]+==ERROR|SUMMARY|fuzz_[a-z]+:|.*runtime error)" "$log" | head -5 >&2
        summary+=("$target: FAILED (exit $result) after ${runs:-?} runs; see $log and $corpus/findings")
    else
        summary+=("$target: ${runs:-?} runs, ${speed:-?} runs/s, no findings")
    fi
done
printf '%s\n' "${summary[@]}"
exit $status
