#!/usr/bin/env bash
# The pause in a real window. P on the title changes nothing. In play P pauses: no step and no clock tick while it
# lasts, the picture stands still with the word for pause over it (Up held all the while), and the Pause key
# resumes. With pause-when-away the window losing the focus pauses too, and the focus coming back does not resume.
# Each recording replays headless to the state its live game ended in.
source "$(dirname "$0")/lib.sh"

# This test's own settings file (lib.sh points XDG_CONFIG_HOME into $WORK).
settings() {
  mkdir -p "$XDG_CONFIG_HOME/shoals"
  printf '%s\n' "$@" >"$XDG_CONFIG_HOME/shoals/shoals.ini"
}

now_ms() { date +%s%3N; }

# The gaps of more than a second between the steps' pictures of a --frame-times file, in ms, one a line.
long_gaps() {
  awk '$2 == "step" { if (last != "" && $1 - last > 1000) printf "%d\n", $1 - last; last = $1 }' "$1"
}

# The clock ticks a recording has after its game started (Space held in a frame).
clocks_in_play() {
  awk '/^frame.*space/ { playing = 1 } playing && $1 == "clock" { n++ } END { print n + 0 }' "$1"
}

# Pixels that differ between two screenshots within the game's window.
window_differs() { # first second
  compare -metric AE -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$1" "$2" null: 2>&1 || true
}

# White letters where the word for pause stands: across the middle, a third of the way down.
word_white() { # file
  count_pixels "$1" $((X + WIDTH / 2 - 160)) $((Y + HEIGHT / 3 - 40)) 320 80 white
}

# The recording replayed headless ends in the state the live game ended in.
replays_the_same() { # label
  mkdir "$WORK/again-$1"
  for entry in "$DATA"/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/again-$1/"; done
  "$SHOALS" --headless --replay "$WORK/$1.replay" --dump-state "$WORK/$1.again.json" --data "$WORK/again-$1"
  diff -u "$WORK/$1.json" "$WORK/$1.again.json" || fail "$1: the headless replay ends in another state"
}

# ---- P pauses, Pause resumes ----
start_game --windowed --seed 31 --record "$WORK/keys.replay" --frame-times "$WORK/keys.times" \
  --dump-state "$WORK/keys.json"
WIN=$(xdotool search --name '^Shoals$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$WIN")"
sleep 1
xdotool key p # the title has no clock to stop: it goes on
sleep 1.5
xdotool keydown space; sleep 0.3; xdotool keyup space
play_from=$(now_ms)
sleep 1
xdotool keydown Up
sleep 1
shot playing
pause_from=$(now_ms)
xdotool key p
sleep 0.7
shot paused
sleep 3
shot still_paused
xdotool key Pause
pause_to=$(now_ms)
sleep 1
shot resumed
xdotool keyup Up
sleep 0.3
play_to=$(now_ms)
xdotool key Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

[ "$(window_differs "$SHOTS/paused.png" "$SHOTS/still_paused.png")" = 0 ] ||
  fail "the paused picture changed while paused"
[ "$(window_differs "$SHOTS/playing.png" "$SHOTS/paused.png")" != 0 ] || fail "P changed nothing on screen"
[ "$(window_differs "$SHOTS/still_paused.png" "$SHOTS/resumed.png")" != 0 ] || fail "Pause did not resume"
word=$(word_white "$SHOTS/paused.png")
before=$(word_white "$SHOTS/playing.png")
after=$(word_white "$SHOTS/resumed.png")
echo "white pixels where the word stands: $before playing, $word paused, $after resumed"
[ "$word" -ge $((before + 300)) ] && [ "$word" -ge $((after + 300)) ] || fail "no word for pause"

gaps=$(long_gaps "$WORK/keys.times")
paused_for=$((pause_to - pause_from))
echo "paused for $paused_for ms; gaps of over a second between steps: $(echo $gaps)"
[ "$(echo "$gaps" | grep -c .)" = 1 ] || fail "not one long gap between steps: '$gaps' (P on the title paused?)"
[ "$gaps" -ge $((paused_for - 300)) ] || fail "steps ran while paused (gap $gaps ms, paused $paused_for ms)"

# The clock ticked for the time played less the pause, not the whole time.
clocks=$(clocks_in_play "$WORK/keys.replay")
played=$((play_to - play_from - paused_for))
echo "clock ticks in play: $clocks for $played ms played, $((play_to - play_from)) ms in all"
[ $((clocks * 1000)) -ge $((played - 1500)) ] && [ $((clocks * 1000)) -le $((played + 1500)) ] ||
  fail "the clock did not stand still while paused ($clocks ticks for $played ms played)"
echo "time left at the end: $(json_field "$WORK/keys.json" TimeLeft)"
replays_the_same keys

# ---- pause-when-away: the focus lost pauses, the focus back does not resume ----
settings "pause-when-away = yes"
start_game --windowed --seed 32 --record "$WORK/away.replay" --frame-times "$WORK/away.times" \
  --dump-state "$WORK/away.json"
WIN=$(xdotool search --name '^Shoals$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$WIN")"
ROOT=$(xwininfo -root | awk '/Window id:/ { print $4 }')
sleep 1
xdotool keydown space; sleep 0.3; xdotool keyup space
sleep 1.5
away_from=$(now_ms)
xdotool windowfocus "$ROOT" # no window manager: the focus goes where it is put
sleep 0.7
shot away
xdotool windowfocus "$WIN"
sleep 2
shot back
xdotool key p
away_to=$(now_ms)
sleep 1
shot going_on
xdotool key Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
grep -q '^focus' "$WORK/away.replay" || fail "the window never lost the focus (the recording has no focus line)"
[ "$(window_differs "$SHOTS/away.png" "$SHOTS/back.png")" = 0 ] || fail "the focus coming back resumed the game"
[ "$(window_differs "$SHOTS/back.png" "$SHOTS/going_on.png")" != 0 ] || fail "P did not resume"
word=$(word_white "$SHOTS/away.png")
after=$(word_white "$SHOTS/going_on.png")
echo "white pixels where the word stands: $word away, $after going on"
[ "$word" -ge $((after + 300)) ] || fail "no word for pause while away"
gaps=$(long_gaps "$WORK/away.times")
echo "away for $((away_to - away_from)) ms; gaps of over a second between steps: $(echo $gaps)"
[ "$(echo "$gaps" | grep -c .)" = 1 ] && [ "$gaps" -ge $((away_to - away_from - 300)) ] ||
  fail "steps ran before P (gaps '$gaps')"
replays_the_same away
pass
