#!/usr/bin/env bash
# The game as a player gets it, twice: installed (cmake --install with a prefix and DESTDIR) and unpacked from the
# Debian package (cpack -G DEB, dpkg-deb -x). Each tree is made read-only and run by an ordinary user, from an
# unrelated folder, with a home of its own and no display: a headless replay to game over stores a Cyrillic name
# in the table it plays with, the boat and the music must have loaded from the read-only data, and nothing may
# change under the tree nor in the player's home (a replay never writes a player's table). Then a headless bench
# run, which keeps the player's own table as a live game does, must leave that table in the player's data folder
# with the exact bytes. The package also brings an old table in its data folder, which the replay must leave
# alone and the bench run must copy over once, leaving it where it was.
# Usage: check_installed.sh BUILD_DIR REPLAY
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/shoals-install-XXXXXX)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$2" "$work/game.replay"
chmod 644 "$work/game.replay"

fail() { echo "FAIL: $*" >&2; echo "0 passed, 1 failed"; exit 1; }

# Root plays as an ordinary user, so that the read-only trees bind; anyone else plays as themselves.
player=$(id -un)
if [ "$(id -u)" = 0 ]; then
  player=shoals-test
  id "$player" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$player"
fi
as_player() { if [ "$player" = "$(id -un)" ]; then "$@"; else runuser -u "$player" -- "$@"; fi; }

empty_entry=00000000000000000000000000000000
# An older version's table in the data folder: "Old" with 500 points.
old_entry=034f6c640000000000000000f4010000

entries() { local hex=""; for entry in "$@"; do hex+=$entry; done; echo "$hex"; }
listing() { find "$1" -printf '%p %y %s %m %T@\n' | sort; }

# play LABEL TREE EXPECTED_TABLE_HEX: one headless game in TREE (holding bin/shoals) as the player, then a
# bench run that keeps the player's table.
play() {
  local label=$1 tree=$2 expected=$3
  local home=$work/home-$label elsewhere=$work/elsewhere-$label dumps=$work/dumps-$label
  mkdir -p "$home" "$elsewhere" "$dumps"
  chown "$player" "$home" "$elsewhere" "$dumps"
  chmod -R a-w "$tree"
  local before
  before=$(listing "$tree")
  (cd "$elsewhere" && as_player env -i PATH=/usr/bin:/bin HOME="$home" "$tree/bin/shoals" --headless \
    --replay "$work/game.replay" --dump-state "$dumps/state.json" >"$work/$label.out" 2>&1) ||
    { cat "$work/$label.out" >&2; fail "$label: the game failed"; }
  [ -z "$(ls -A "$home")" ] || fail "$label: the replay wrote into the player's home: $(find "$home")"
  python3 - "$dumps/state.json" "$label" <<'EOF' || fail "$label: state dump"
import json, sys
state = json.load(open(sys.argv[1]))
problems = []
if not state["BoatMesh"]["StatusText"].startswith("Файл загружен:"):
    problems.append("boat: " + state["BoatMesh"]["StatusText"])
if not state["Music"]["Enabled"]:
    problems.append("the music switch is off")
if state["Errors"]:
    problems.append("errors: %r" % state["Errors"])
# The replay starts from an empty table (never the player's, nor the old one in the data folder).
if [entry["Name"] for entry in state["Highscores"][:2]] != ["ЁВася", ""]:
    problems.append("table: %r" % state["Highscores"][:2])
for problem in problems:
    print(sys.argv[2] + ": " + problem, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF
  (cd "$elsewhere" && as_player env -i PATH=/usr/bin:/bin HOME="$home" "$tree/bin/shoals" --headless \
    --bench 1 --bench-warmup 0 >"$work/$label-bench.out" 2>&1) ||
    { cat "$work/$label-bench.out" >&2; fail "$label: the bench run failed"; }
  local table=$home/.local/share/shoals/highscore.dat
  [ -f "$table" ] || { cat "$work/$label-bench.out" >&2; fail "$label: no table in $table"; }
  [ "$(xxd -p "$table" | tr -d '\n')" = "$expected" ] || fail "$label: the table's bytes: $(xxd -p "$table")"
  [ "$(listing "$tree")" = "$before" ] || fail "$label: something changed under $tree"
  [ -z "$(ls -A "$elsewhere")" ] || fail "$label: files left in the folder it ran from: $(ls -A "$elsewhere")"
}

# 1. cmake --install with a prefix and DESTDIR; the tree then runs from where DESTDIR put it.
DESTDIR=$work/dest cmake --install "$build" --prefix /opt/shoals >/dev/null
installed=$work/dest/opt/shoals
for file in bin/shoals share/shoals/seeman.qze share/shoals/TEXTURES/logotip.bmp share/shoals/music/track1.wav \
  share/applications/io.github.shoals.Shoals.desktop share/metainfo/io.github.shoals.Shoals.metainfo.xml \
  share/icons/hicolor/16x16/apps/io.github.shoals.Shoals.png \
  share/icons/hicolor/256x256/apps/io.github.shoals.Shoals.png share/man/man6/shoals.6 \
  share/locale/en/LC_MESSAGES/shoals.mo; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
play installed "$installed" "$(entries $empty_entry $empty_entry $empty_entry $empty_entry $empty_entry $empty_entry $empty_entry)"

# An English replay finds the installed catalog beside the installed data, wherever the tree was put.
cp "$(dirname "$2")/name_box_english.replay" "$work/english.replay"
chmod 644 "$work/english.replay"
(cd "$work" && env -i PATH=/usr/bin:/bin HOME="$work" "$installed/bin/shoals" --headless --replay "$work/english.replay" \
  --dump-state "$work/english.json" 2>"$work/english.err") || fail "English replay: $(cat "$work/english.err")"
[ ! -s "$work/english.err" ] || fail "English replay: $(cat "$work/english.err")"
python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["Widgets"]["ScoreTable"]["Caption"] != "Score:76")' \
  "$work/english.json" || fail "English replay: not in English: $(grep -A1 '"ScoreTable"' "$work/english.json")"

# 2. A home where the table's folder cannot be made: a replay has nothing to save there and says nothing; a bench
#    run, which keeps the player's table, says that it could not.
mkdir -p "$work/home-locked"
chmod 555 "$work/home-locked"
(cd "$work" && as_player env -i PATH=/usr/bin:/bin HOME="$work/home-locked" "$installed/bin/shoals" --headless \
  --replay "$work/game.replay" 2>"$work/locked.err") || fail "locked home: the game failed: $(cat "$work/locked.err")"
[ ! -s "$work/locked.err" ] || fail "locked home: the replay said: $(cat "$work/locked.err")"
(cd "$work" && as_player env -i PATH=/usr/bin:/bin HOME="$work/home-locked" "$installed/bin/shoals" --headless \
  --bench 1 --bench-warmup 0 >/dev/null 2>"$work/locked.err") || fail "locked home: the bench run failed"
grep -qF "shutdown: I/O error" "$work/locked.err" || fail "locked home: $(cat "$work/locked.err")"

# 3. A tree without its data says where it looked and ends with status 1.
mkdir -p "$work/lonely/bin"
cp "$installed/bin/shoals" "$work/lonely/bin/"
status=0
env -i PATH=/usr/bin:/bin HOME="$work" "$work/lonely/bin/shoals" --headless --replay "$work/game.replay" \
  2>"$work/lonely.err" || status=$?
[ "$status" = 1 ] || fail "without data: status $status"
grep -qF "$work/lonely/share/shoals" "$work/lonely.err" || fail "without data: $(cat "$work/lonely.err")"

# 4. The Debian package: its dependencies filled in, unpacked, and played with an old table in its data folder.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out" >&2; fail "cpack"; }
package=$(ls "$work"/cpack/shoals_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for needed in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libgl fonts-dejavu-core; do
  [[ $depends == *$needed* ]] || fail "the package does not depend on $needed: $depends"
done
dpkg-deb -x "$package" "$work/deb"
echo "$(entries $old_entry $empty_entry $empty_entry $empty_entry $empty_entry $empty_entry $empty_entry)" |
  xxd -r -p >"$work/deb/usr/share/shoals/highscore.dat"
play package "$work/deb/usr" \
  "$(entries $old_entry $empty_entry $empty_entry $empty_entry $empty_entry $empty_entry $empty_entry)"
[ "$(xxd -p "$work/deb/usr/share/shoals/highscore.dat" | tr -d '\n')" = "$(entries $old_entry $empty_entry \
  $empty_entry $empty_entry $empty_entry $empty_entry $empty_entry)" ] || fail "the old table changed"

echo "1 passed, 0 failed"
