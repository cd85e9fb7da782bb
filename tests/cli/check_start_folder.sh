#!/usr/bin/env bash
# The program stays in the folder it was started in: the game's files are read from the data folder it is given
# (named relative to the start folder or not) and never from the current folder, its table is kept in that data
# folder, and the files named on the command line are taken relative to where it was started.
# Usage: check_start_folder.sh SHOALS DATA_DIR REPLAY_DIR
set -uo pipefail
shoals=$(realpath "$1") data=$(cd "$2" && pwd) replays=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No run may touch the high-score table of whoever runs the tests.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share SDL_AUDIODRIVER=dummy

passed=0 failed=0
report() { # ok|FAIL text
  if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $2"; fi
}

# The data folder: the game's files linked in, no table yet.
mkdir -p "$work/game/data" "$work/empty"
for entry in "$data"/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$work/game/data/"; done
# The start folder looks like a data folder of broken files: a run that read them would fail at start-up, and
# one that kept its table there would change its "highscore.dat".
start=$work/start
mkdir -p "$start/TEXTURES" "$start/Sound" "$start/music" "$start/out"
decoys="TEXTURES/logotip.bmp Sound/engine.wav Sound/shot.wav music/track1.wav seeman.qze highscore.dat"
for decoy in $decoys; do printf 'not a file of the game' >"$start/$decoy"; done
decoys_now() { (cd "$start" && md5sum $decoys); }
before=$(decoys_now)

# A recorded game to its game over, a name stored, with --data relative to the start folder.
(cd "$start" && "$shoals" --headless --no-error-box --data ../game/data \
  --replay "$replays/game_over_and_name.replay" --dump-state out/state.json --record out/again.replay \
  2>"$work/stderr")
code=$?
if [ "$code" = 0 ] && [ ! -s "$work/stderr" ]; then report ok; else
  report FAIL "the run on a data folder named relative to the start ended with $code: $(cat "$work/stderr")"; fi
if diff -q "$replays/game_over_and_name.expected.json" "$start/out/state.json" >/dev/null; then report ok; else
  report FAIL "the state dump in the start folder is not the recorded game's"; fi
if [ "$(head -n 1 "$start/out/again.replay" 2>/dev/null)" = "shoals-replay 1" ]; then report ok; else
  report FAIL "the recording was not written in the start folder"; fi
if [ "$(stat -c %s "$work/game/data/highscore.dat" 2>/dev/null)" = 112 ]; then report ok; else
  report FAIL "the table was not kept in the data folder"; fi
if [ "$(decoys_now)" = "$before" ]; then report ok; else report FAIL "a file of the start folder changed"; fi

# Started inside a whole data folder, the game reads only the one it is given: an empty one has no pictures.
(cd "$work/game/data" && "$shoals" --headless --no-error-box --data "$work/empty" --bench 3 --bench-warmup 0 \
  >/dev/null 2>"$work/stderr")
if grep -qF 'Cannot open file TEXTURES\logotip.bmp' "$work/stderr" &&
  grep -qF "$work/empty/TEXTURES/logotip.bmp: No such file or directory" "$work/stderr"; then report ok; else
  report FAIL "the pictures were not looked for in the data folder given: $(cat "$work/stderr")"; fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
