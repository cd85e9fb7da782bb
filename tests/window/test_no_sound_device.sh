#!/usr/bin/env bash
# No sound device: a whole game in a real window with SDL's audio pointed at a driver that does not exist. The error
# is shown, yet the game plays on silently in high quality, the name typed at game over reaches "highscore.dat", and
# the recording of the run replays headless to the very same state.
export SDL_AUDIODRIVER=no-such-driver
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)

start_game --windowed --replay "$FIXTURES/game_over_name.replay" --record "$WORK/run.replay" \
  --dump-state "$WORK/window.json" --screenshot "200:$SHOTS/play.png"
wait_exit 120
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
grep -q "^shoals: Audio target 'no-such-driver' not available\.$" "$WORK/stderr" || {
  cat "$WORK/stderr" >&2; fail "the missing sound device was not reported"; }

python3 - "$WORK/window.json" <<'PY' || fail "the game did not run on as it should without sound"
import json, sys
s = json.load(open(sys.argv[1]))
print("HighQuality", s["HighQuality"], "Level", s["Level"], "Music", s["Music"], "Errors", s["Errors"])
assert s["HighQuality"] == 1
assert s["Errors"] == ["Audio target 'no-such-driver' not available"]
assert s["Music"]["Enabled"] is False
assert s["Voices"] == {"Engine": 0, "Shot": 0}
assert s["Highscores"][0]["Name"] == "Вася" and s["Highscores"][0]["Score"] == s["Score"] > 0
PY
[ "$(stat -c %s "$WORK/highscore.dat")" = 112 ] || fail "highscore.dat is not 112 bytes"
[ "$(xxd -p -l 5 "$WORK/highscore.dat")" = 04c2e0f1ff ] || fail "the name did not reach highscore.dat"
# In high quality the sea is a grid of moving ripples, drawn under the HUD strip.
[ "$(region_detail "$SHOTS/play.png" 0 60 632 380)" -ge 5 ] || fail "no scene in play"

grep -q "^startup sound Audio target 'no-such-driver' not available$" "$WORK/run.replay" ||
  fail "the recording does not say that there was no sound"
# The recording replayed headless, on a machine with sound or without, in a folder with no table of its own: it
# starts from the table it carries and writes none.
mkdir "$WORK/again"
for entry in "$DATA"/*; do
  [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/again/"
done
SDL_AUDIODRIVER=dummy "$SHOALS" --headless --replay "$WORK/run.replay" --dump-state "$WORK/headless.json" \
  --data "$WORK/again" 2>"$WORK/headless.stderr" || { cat "$WORK/headless.stderr" >&2; fail "headless replay failed"; }
diff -u "$WORK/window.json" "$WORK/headless.json" || fail "the headless replay ends in another state"
grep -q '^highscores 0\{224\}$' "$WORK/run.replay" || fail "the recording does not carry the empty table it began with"
[ ! -e "$WORK/again/highscore.dat" ] || fail "the headless replay wrote a table"
pass
