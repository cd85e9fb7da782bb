#!/usr/bin/env bash
# Two games open at once on one table: each plays a recorded game to its end and stores a name of its own. Both
# read the table at start-up and save at exit, so without the save's lock and its merge the second to close would
# write back the table it read and lose the first one's name. Three rounds: on no table, on an empty one, and on
# one that is full of better scores but for two places.
# Usage: test_two_games_one_table.sh SHOALS DATA_DIR REPLAY
set -euo pipefail
SHOALS=$(realpath "$1")
DATA=$(cd "$2" && pwd)
REPLAY=$(realpath "$3")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; echo "0 passed, 1 failed"; exit 1; }

# The recorded game types "Вася" and edits it into "ЁВася"; the second game types "Петя" instead ("ЁПетя").
cp "$REPLAY" "$WORK/vasya.replay"
sed 's/^text Вася$/text Петя/' "$REPLAY" >"$WORK/petya.replay"
grep -qx 'text Петя' "$WORK/petya.replay" || fail "the replay no longer types the name this test changes"
# Each entry as one line of hex: the length byte and the name's Windows-1251 bytes start it.
VASYA=05a8c2e0f1ff
PETYA=05a8cfe5f2ff

mkdir "$WORK/table"
for entry in "$DATA"/*; do
  [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/table/"
done

score_entry() { # name-hex score: 16 bytes, the name's characters and the score little-endian
  printf '%s' "$1" | xxd -r -p
  head -c $((12 - ${#1} / 2)) /dev/zero
  printf '%08x' "$2" | sed 's/\(..\)\(..\)\(..\)\(..\)/\4\3\2\1/' | xxd -r -p
}

for round in missing empty nearly-full; do
  rm -f "$WORK/table/highscore.dat"
  case $round in
    empty) head -c 112 /dev/zero >"$WORK/table/highscore.dat" ;;
    nearly-full) for i in 1 2 3 4 5; do score_entry 03414141 1000000; done >"$WORK/table/highscore.dat"
                 head -c 32 /dev/zero >>"$WORK/table/highscore.dat" ;;
  esac
  pids=()
  for name in vasya petya; do
    SDL_AUDIODRIVER=dummy "$SHOALS" --headless --replay "$WORK/$name.replay" --data "$WORK/table" \
      2>"$WORK/$name.stderr" &
    pids+=($!)
  done
  for i in 0 1; do
    wait "${pids[$i]}" || { cat "$WORK"/*.stderr >&2; fail "a game failed in round $round"; }
  done
  # With no table the first game to start leaves an empty one, which the other may read as it always has: as a
  # table cut short ("I/O error 100"). Nothing else may go wrong.
  allowed='^shoals: (/.*/highscore\.dat: 0 bytes, not 112|I/O error 100\.)$'
  [ "$round" = missing ] || allowed='^$'
  ! grep -hvE "$allowed" "$WORK/vasya.stderr" "$WORK/petya.stderr" | grep -q . || {
    cat "$WORK"/*.stderr >&2; fail "errors in round $round"; }
  table="$WORK/table/highscore.dat"
  [ "$(stat -c %s "$table")" = 112 ] || fail "the table is not 112 bytes after round $round"
  entries=$(xxd -p -c 16 "$table")
  grep -q "^$VASYA" <<<"$entries" || { echo "$entries" >&2; fail "the first game's name is lost in round $round"; }
  grep -q "^$PETYA" <<<"$entries" || { echo "$entries" >&2; fail "the second game's name is lost in round $round"; }
  if [ "$round" = nearly-full ]; then
    [ "$(grep -c '^03414141' <<<"$entries")" = 5 ] || { echo "$entries" >&2; fail "a better score was lost"; }
  fi
  [ -z "$(find "$WORK/table" -name '*.tmp*')" ] || fail "a temporary file was left in round $round"
done
echo "1 passed, 0 failed"
