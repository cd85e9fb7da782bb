#!/usr/bin/env bash
# Writes the seed corpora and runs each fuzz target for a while, one after the other (the machine has 2 cores).
# Usage: tests/fuzz/run_fuzz.sh BUILD_DIR [SECONDS_EACH=300] [CORPUS_DIR=fuzz-corpus]
# BUILD_DIR is a build configured with clang++ and -DSHOALS_FUZZ=ON. Findings land in CORPUS_DIR/findings.
set -eu
build=$1
seconds=${2:-300}
corpus=${3:-fuzz-corpus}
mkdir -p "$corpus/findings"
"$build/tests/fuzz/fuzz_seeds" "$corpus/bitmap-seeds" "$corpus/mesh-seeds"
mkdir -p "$corpus/bitmap" "$corpus/mesh"
"$build/tests/fuzz/fuzz_bitmap" "$corpus/bitmap" "$corpus/bitmap-seeds" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -artifact_prefix="$corpus/findings/bitmap-" -print_final_stats=1
"$build/tests/fuzz/fuzz_mesh" "$corpus/mesh" "$corpus/mesh-seeds" -max_total_time="$seconds" \
    -max_len=32768 -artifact_prefix="$corpus/findings/mesh-" -print_final_stats=1
