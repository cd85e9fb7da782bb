#!/usr/bin/env bash
# The live game speaks the first of the desktop's languages that it has (English or Russian, its own texts), else
# English, whatever locales the machine has generated (this one has none but C.UTF-8); --lang chooses. The
# recording names the language, and its replay shows the same texts wherever it is watched.
source "$(dirname "$0")/lib.sh"

# play LABEL VARIABLE=VALUE... -- OPTIONS...: a live game in a window with only these locale variables set: the
# title, Space, a moment of play, Esc; the run recorded and its state dumped.
play() {
  local label=$1
  shift
  local variables=()
  while [ "$1" != -- ]; do variables+=("$1"); shift; done
  shift
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG "${variables[@]}" "$SHOALS" --data "$WORK" --no-error-box \
    --windowed --seed 5 --record "$WORK/$label.replay" --dump-state "$WORK/$label.json" "$@" \
    >"$WORK/stdout" 2>"$WORK/stderr" &
  GAME_PID=$!
  wait_window
  xdotool getwindowgeometry --shell "$(xdotool search --name '^Shoals$' | head -1)" >"$WORK/$label.geometry"
  sleep 1
  xdotool keydown space; sleep 0.4; xdotool keyup space
  sleep 1.5
  shot "$label"
  xdotool key Escape
  wait_exit 10
  [ "$EXIT_CODE" = 0 ] || { cat "$WORK/stderr" >&2; fail "$label: exit code $EXIT_CODE"; }
  [ ! -s "$WORK/stderr" ] || fail "$label: the game said: $(head -c 300 "$WORK/stderr")"
}

# expect LABEL LANGUAGE LEVEL_CAPTION: the recording's language line and the strip's level label as shown.
expect() {
  local recorded level
  recorded=$(sed -n 3p "$WORK/$1.replay")
  [ "$recorded" = "lang $2" ] || fail "$1: the recording says '$recorded', not 'lang $2'"
  level=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["Widgets"]["Levelbar"]["Caption"])' \
    "$WORK/$1.json")
  [ "$level" = "$3" ] || fail "$1: the level label reads '$level', not '$3'"
  echo "$1: $recorded, $level"
}

play english LANG=en_GB.UTF-8 --
expect english en "<Level 1>"
play russian LANG=ru_RU.UTF-8 --
expect russian ru "<Уровень 1>"
play list LANGUAGE=de:ru LANG=de_DE.UTF-8 --
expect list ru "<Уровень 1>"
play unset --
expect unset en "<Level 1>"
play chosen LANG=ru_RU.UTF-8 -- --lang en
expect chosen en "<Level 1>"

# The strip of the English game (at the window's place on the screen) shows its texts: the level label at 270,10
# and the time at 555,5 of the design are drawn, not black.
eval "$(cat "$WORK/english.geometry")"
for region in "270 10 80 16" "555 5 70 16"; do
  read -r x y w h <<<"$region"
  detail=$(region_detail "$SHOTS/english.png" $((X + x)) $((Y + y)) "$w" "$h")
  [ "$detail" -ge 8 ] || fail "no text at $x,$y of the strip (detail $detail)"
done

# Watched on a Russian desktop, the English recording plays in English, to the same state.
mkdir "$WORK/again"
for entry in "$DATA"/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/again/"; done
LANG=ru_RU.UTF-8 LANGUAGE=ru "$SHOALS" --headless --replay "$WORK/english.replay" --dump-state "$WORK/again.json" \
  --data "$WORK/again"
diff -u "$WORK/english.json" "$WORK/again.json" || fail "the replay on a Russian desktop ends in another state"
pass
