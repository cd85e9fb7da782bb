#!/usr/bin/env bash
# A whole game in a real window, driven by a recorded replay: play with the HUD, game over, a Cyrillic name typed
# and stored with Enter; "highscore.dat" then holds it in Windows-1251, and the next start shows it in the table.
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)

start_game --windowed --replay "$FIXTURES/game_over_name.replay" --dump-state "$WORK/first.json" \
  --screenshot "200:$SHOTS/play.png" --screenshot "721:$SHOTS/name_typed.png"
wait_exit 120
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
[ -f "$SHOTS/play.png" ] && [ -f "$SHOTS/name_typed.png" ] || fail "the screenshots were not taken"

# Play: the HUD strip's green edge and a drawn scene under it (the picture is the client area, 640 x 480).
read -r r g b <<<"$(region_rgb "$SHOTS/play.png" 100 37 150 3)"
[ "$g" -ge 120 ] && [ "$r" -le 60 ] || fail "no HUD strip in play ($r $g $b)"
[ "$(region_detail "$SHOTS/play.png" 0 60 632 380)" -ge 5 ] || fail "no scene in play"
# Game over: the picture band is drawn, and the name box (ScoreTable at 215,345; NameEdit 70 px down) has text.
[ "$(region_detail "$SHOTS/name_typed.png" 20 90 592 110)" -ge 8 ] || fail "no game-over picture"
[ "$(region_detail "$SHOTS/name_typed.png" 215 415 185 31)" -ge 8 ] || fail "the name box shows nothing"

score=$(json_field "$WORK/first.json" Score)
[ "$score" -gt 0 ] || fail "the scripted game scored nothing"
# "Вася" in Windows-1251 is C2 E0 F1 FF; the first entry is its length, the name and the score, little-endian.
expected=$(printf '04c2e0f1ff' ; python3 -c "import struct,sys; sys.stdout.write(struct.pack('<i', $score).hex())")
entry=$(xxd -p -s 0 -l 16 "$WORK/highscore.dat" | tr -d '\n')
[ "${entry:0:10}" = "${expected:0:10}" ] || fail "first entry name bytes ${entry:0:10}, expected ${expected:0:10}"
[ "${entry:24:8}" = "${expected:10:8}" ] || fail "first entry score bytes ${entry:24:8}, expected ${expected:10:8}"
[ "$(stat -c %s "$WORK/highscore.dat")" = 112 ] || fail "highscore.dat is not 112 bytes"

# The next start: another game over shows the stored name at the top of the table.
start_game --windowed --replay "$FIXTURES/game_over_again.replay" --dump-state "$WORK/second.json" \
  --screenshot "723:$SHOTS/table.png"
wait_exit 120
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE of the second run"
line=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["Widgets"]["Label1"]["Caption"])' "$WORK/second.json")
[ "$line" = "Вася - $score" ] || fail "the table's first line is '$line'"
# The table lines (Memo at 215,230, 181 x 106) are drawn.
[ "$(region_detail "$SHOTS/table.png" 215 230 181 106)" -ge 8 ] || fail "the table lines are not drawn"
pass
