#!/usr/bin/env bash
# The faults that show only for an ordinary user, since root may write any file: a read-only "highscore.dat" is read
# but never replaced (the error names the file and the reason), a writable table in a read-only folder is still
# saved (in place), and the unit tests that skip as root run. As root the checks run as a user of their own, made
# with useradd the first time.
# Usage: test_ordinary_user.sh SHOALS DATA_DIR UNIT_TESTS REPLAY_DIR
set -euo pipefail
fail() { echo "FAIL: $*" >&2; echo "0 passed, 1 failed"; exit 1; }

TESTER=shoals-tester
if [ "$(id -u)" = 0 ]; then
  id "$TESTER" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$TESTER"
  AS=(runuser -u "$TESTER" --)
  OWNER=$TESTER
else
  AS=()
  OWNER=$(id -un)
fi
WORK=$(mktemp -d)
chmod 755 "$WORK"
trap 'chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT

# The checkout may lie in a folder the user cannot enter (root's home, a private home of mode 700): the user
# plays copies of the game, the unit tests, the data and the replay, in a folder anyone may read.
mkdir "$WORK/bin" "$WORK/replays"
cp "$1" "$WORK/bin/shoals"
cp "$3" "$WORK/bin/unit-tests"
cp -RL "$2" "$WORK/data"
cp "$4/game_over_and_name.replay" "$WORK/replays/"
chmod -R a+rX "$WORK/bin" "$WORK/data" "$WORK/replays"
SHOALS=$WORK/bin/shoals
UNIT_TESTS=$WORK/bin/unit-tests
DATA=$WORK/data
REPLAYS=$WORK/replays
cd "$WORK"

# A folder for one run: the data linked in, the given table, everything owned by the user who plays.
table_folder() { # name table-bytes-file
  mkdir "$WORK/$1"
  for entry in "$DATA"/*; do
    [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$WORK/$1/"
  done
  cp "$2" "$WORK/$1/highscore.dat"
  chown -R "$OWNER" "$WORK/$1"
}
play() { # folder: the recorded game that ends with a name in the table
  "${AS[@]}" env SDL_AUDIODRIVER=dummy "$SHOALS" --headless --replay "$REPLAYS/game_over_and_name.replay" \
    --data "$WORK/$1" 2>"$WORK/$1.stderr" || fail "the run in $1 failed"
}
head -c 112 /dev/zero >"$WORK/empty-table"

# 1. The unit tests that root skips.
"${AS[@]}" env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$UNIT_TESTS" \
  --gtest_filter='*OrdinaryUser*:HighscoreFile.ReadOnly*' >"$WORK/unit.log" 2>&1 || {
  cat "$WORK/unit.log" >&2; fail "unit tests as an ordinary user"; }
grep -q '^\[  SKIPPED \]' "$WORK/unit.log" && { cat "$WORK/unit.log" >&2; fail "unit tests skipped"; }
grep -q '^\[  PASSED  \] [1-9]' "$WORK/unit.log" || fail "no unit test ran"

# 2. A read-only table: the game plays, the save fails with the error box's text and the reason on standard error,
#    and the table stays as it was.
table_folder readonly "$WORK/empty-table"
chmod 444 "$WORK/readonly/highscore.dat"
play readonly
grep -qx 'shoals: I/O error 5\.' "$WORK/readonly.stderr" || { cat "$WORK/readonly.stderr" >&2; fail "no I/O error 5"; }
grep -qE '^shoals: .*highscore\.dat: Permission denied$' "$WORK/readonly.stderr" ||
  { cat "$WORK/readonly.stderr" >&2; fail "standard error does not say which file and why"; }
cmp -s "$WORK/readonly/highscore.dat" "$WORK/empty-table" || fail "the read-only table changed"

# 3. A writable table in a read-only folder: no file can be made beside it, so it is written in place.
table_folder locked "$WORK/empty-table"
chmod 555 "$WORK/locked"
play locked
[ ! -s "$WORK/locked.stderr" ] || { cat "$WORK/locked.stderr" >&2; fail "errors in the read-only folder"; }
[ "$(stat -c %s "$WORK/locked/highscore.dat")" = 112 ] || fail "the table in the read-only folder is not 112 bytes"
# "ЁВася" in Windows-1251 with its length byte.
[ "$(xxd -p -l 6 "$WORK/locked/highscore.dat")" = 05a8c2e0f1ff ] || fail "the new name is not in the table"
[ -z "$(find "$WORK/locked" -name '*.tmp*')" ] || fail "a temporary file was left"
# No lock file could be made there: the save locked the table itself.
[ ! -e "$WORK/locked/highscore.dat.lock" ] || fail "a lock file appeared in the read-only folder"
echo "1 passed, 0 failed"
