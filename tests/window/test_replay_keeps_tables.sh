#!/usr/bin/env bash
# A replay is the same game for every watcher and never writes a player's table. Player A plays live in a window
# (the recording carries A's table); player B, with another table, watches it in a window and it ends in the live
# state; B watches a recorded game over, which shows the table its replay carries and not B's; neither player's
# table nor the data folder changes. A live game whose table cannot be saved says where its scores did not go.
source "$(dirname "$0")/lib.sh"
REPLAYS=$(cd "$(dirname "$0")/../replays" && pwd)

# make_table FILE NAME SCORE ...: a table of these places in Windows-1251, the rest empty.
make_table() {
  python3 - "$@" <<'PY'
import os, struct, sys
path, args = sys.argv[1], sys.argv[2:]
table = b"".join(struct.pack("<B10sBi", len(name), name.encode("cp1251"), 0, int(score))
                 for name, score in zip(args[::2], args[1::2]))
os.makedirs(os.path.dirname(path), exist_ok=True)
open(path, "wb").write(table.ljust(112, b"\0"))
PY
}
TABLE_A=$WORK/a/shoals/highscore.dat TABLE_B=$WORK/b/shoals/highscore.dat
make_table "$TABLE_A" Аня 500 Петя 300 Bob 90
make_table "$TABLE_B" Оля 9000 Max 8000 Гость 7000 Ира 6000 Лев 5000 Zed 4000 Ник 3000
cp "$TABLE_A" "$WORK/a.before"
cp "$TABLE_B" "$WORK/b.before"
data_before=$(cd "$DATA" && find . -printf '%p %y %s %T@\n' | sort)

unchanged() { # what
  cmp -s "$TABLE_A" "$WORK/a.before" || fail "$1: A's table changed"
  cmp -s "$TABLE_B" "$WORK/b.before" || fail "$1: B's table changed"
  [ "$(cd "$DATA" && find . -printf '%p %y %s %T@\n' | sort)" = "$data_before" ] || fail "$1: the data folder changed"
}

# 1. A plays live: the title, Space, a moment of play, Esc. The recording carries A's table as it was loaded.
start_game_as_player "$WORK/a" --windowed --seed 31 --record "$WORK/live.replay" --dump-state "$WORK/live.json"
sleep 1
xdotool keydown space; sleep 0.4; xdotool keyup space
sleep 1
xdotool key Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || { cat "$WORK/stderr" >&2; fail "the live game: exit code $EXIT_CODE"; }
# After the seed: the run's language, then its table.
[ "$(sed -n 3p "$WORK/live.replay" | cut -c 1-5)" = "lang " ] ||
  fail "the recording does not carry its language: $(sed -n 3p "$WORK/live.replay" | cut -c 1-80)"
[ "$(sed -n 4p "$WORK/live.replay")" = "highscores $(xxd -p "$WORK/a.before" | tr -d '\n')" ] ||
  fail "the recording does not carry A's table: $(sed -n 4p "$WORK/live.replay" | cut -c 1-80)"
[ "$(json_field "$WORK/live.json" GameState)" = 1 ] || fail "the live game was not playing at its end"
unchanged "the live game" # no score was stored: A's table went back as it was

# 2. B watches it in a window: the live state, A's table in it, no table written.
XDG_DATA_HOME=$WORK/b timeout 60 "$SHOALS" --no-error-box --windowed --replay "$WORK/live.replay" \
  --dump-state "$WORK/watched.json" 2>"$WORK/watched.stderr" || { cat "$WORK/watched.stderr" >&2; fail "B's replay"; }
diff -u "$WORK/live.json" "$WORK/watched.json" || fail "B's replay ends in another state than the live game"
unchanged "B's replay"

# 3. B watches a recorded game over (the regression replay that carries its table): frame 718 shows the table
#    and the name box; the state at the end is the one the headless regression run gives.
XDG_DATA_HOME=$WORK/b timeout 120 "$SHOALS" --no-error-box --windowed \
  --replay "$REPLAYS/game_over_with_table.replay" --dump-state "$WORK/over.json" \
  --screenshot "718:$SHOTS/recorded_table.png" 2>"$WORK/over.stderr" || { cat "$WORK/over.stderr" >&2; fail "game over"; }
diff -u "$REPLAYS/game_over_with_table.expected.json" "$WORK/over.json" ||
  fail "the game over in a window ends in another state than headless"
python3 - "$WORK/over.json" <<'PY' || fail "the game over does not show the recorded table"
import json, sys
widgets = json.load(open(sys.argv[1]))["Widgets"]
lines = [widgets["Label%d" % k]["Caption"] for k in (1, 2, 3)]
print("table lines:", lines)
assert lines == ["Капитан - 300", "Боцман - 150", "Юнга - 70"], lines
PY
# The table lines (Memo at 215,230, 181 x 106) are drawn.
[ "$(region_detail "$SHOTS/recorded_table.png" 215 230 181 106)" -ge 8 ] || fail "the table lines are not drawn"
unchanged "the recorded game over"

# 4. A live game whose player's data folder cannot be made: the exit names the table its scores did not reach.
touch "$WORK/not-a-folder"
start_game_as_player "$WORK/not-a-folder" --windowed --seed 5
sleep 1
xdotool key Escape
wait_exit 10
grep -qF "could not be saved to $WORK/not-a-folder/shoals/highscore.dat" "$WORK/stderr" ||
  { cat "$WORK/stderr" >&2; fail "the failed save does not say where"; }
pass
