#!/usr/bin/env bash
# A live game in a real window keeps its game: played to game over (seed 20 with the throttle held runs aground in
# level 1, and the clock drains the rest of its life in level 2: over well within 100 s however the frames fall), a
# name typed and stored, Esc. The table it starts from holds seven scores of -1 (all 0xFF bytes, an older table
# without kept games), so that even a score of 0 takes the first place. Its recording is then beside the table
# in kept-games/, byte for byte what --record wrote up to the name's storing, it is the last game too, and
# --verify says the score is verified.
source "$(dirname "$0")/lib.sh"

older_table_of_minus_ones
start_game --windowed --seed 20 --record "$WORK/run.replay" --dump-state "$WORK/window.json"
play_seed20_and_store_name Kept
# The title shows the table with the new entry: Esc hides it, and Esc again quits.
xdotool key Escape
sleep 0.5
xdotool key Escape
wait_exit 20
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
score=$(json_field "$WORK/window.json" Score)
[ "$(json_field "$WORK/window.json" GameState)" = 0 ] || fail "the game did not end at the title (state $(json_field "$WORK/window.json" GameState), level $(json_field "$WORK/window.json" Level), life $(json_field "$WORK/window.json" Life), score $score, $(grep -c "^frame" "$WORK/run.replay") frames; $(grep -v "^frame\|^clock" "$WORK/run.replay" | tail -n 5 | tr "\n" " "))"
grep -q '^text ' "$WORK/run.replay" || fail "no name was typed at game over"

index=$WORK/kept-games/index
[ -s "$index" ] || { cat "$WORK/stderr" >&2; fail "no index of kept games"; }
file=$(awk '$1 == "place" {print $7; exit}' "$index")
[ -n "$file" ] || fail "no place in the index: $(cat "$index")"
kept=$WORK/kept-games/$file
# The kept game is the recording up to the Enter that stored the name.
size=$(stat -c %s "$kept")
cmp -s "$kept" <(head -c "$size" "$WORK/run.replay") || fail "the kept game is not the start of the recording"
[ "$(tail -n 1 "$kept")" = enter ] || fail "the kept game does not end with the name's Enter"
grep -q "^last [0-9]* $score [0-9a-f]* $size $file\$" "$index" || fail "the last game is not this one: $(cat "$index")"

# The six older scores have no games: not verified, and so the exit code is 1.
code=0
"$SHOALS" --data "$WORK" --lang en --verify >"$WORK/verify.out" 2>"$WORK/verify.err" || code=$?
[ "$code" = 1 ] || { cat "$WORK/verify.out" "$WORK/verify.err" >&2; fail "--verify did not end with 1"; }
grep -qx "1. Kept $score: verified" "$WORK/verify.out" || { cat "$WORK/verify.out" >&2; fail "not verified"; }
grep -qx "2. яяяяяяяяяя -1: not verified: no game is kept for it" "$WORK/verify.out" ||
  { cat "$WORK/verify.out" >&2; fail "an older score without a game"; }
grep -qx "1 of 7 verified" "$WORK/verify.out" || { cat "$WORK/verify.out" >&2; fail "the count"; }
echo "kept $file ($size bytes) for Kept $score"
pass
