#!/usr/bin/env bash
# shoals --verify as a player runs it: the kept games of a table played and each place said verified, differing
# or not verified, in the run's language, with the exit code saying whether all are verified; --verify FILE for
# one shared recording; bad files refused in one line; nothing written by checking, and nothing kept by a replay.
# Usage: check_verify.sh SHOALS DATA_DIR REPLAY_DIR
set -uo pipefail
shoals=$(realpath "$1") data=$(cd "$2" && pwd) replays=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
# No run may touch the high-score table or the settings of whoever runs the tests.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=dummy
passed=0 failed=0
report() { # ok|FAIL text
  if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $2"; fi
}

fresh_data() { # folder
  rm -rf "$1"; mkdir -p "$1"
  for entry in "$data"/*; do
    case "$(basename "$entry")" in highscore.dat* | kept-games) ;; *) ln -s "$entry" "$1/" ;; esac
  done
}

# keep FOLDER: a table of two 76-point entries, each tied to a recording that reaches it: "ЁВася" at place 1 (the
# recorded game that stores it on an empty table) and "Name" at place 2 (the English game that stores it at
# place 3 of the table it carries). The index is what the game writes: each place's score, name and file, with
# the recording's size and FNV-1a hash.
keep() {
  python3 - "$1" "$replays" <<'EOF'
import os, shutil, struct, sys
folder, replays = sys.argv[1], sys.argv[2]
def entry(name, score):
    raw = name.encode("cp1251")
    return bytes([len(raw)]) + raw.ljust(11, b"\0") + struct.pack("<i", score)
def fnv(data):
    h = 0xcbf29ce484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001b3) & 0xffffffffffffffff
    return h
games = [("ЁВася", 76, "game_over_and_name.replay", "a.replay"), ("Name", 76, "name_box_english.replay", "b.replay")]
table = b"".join(entry(name, score) for name, score, _, _ in games).ljust(112, b"\0")
open(os.path.join(folder, "highscore.dat"), "wb").write(table)
os.makedirs(os.path.join(folder, "kept-games"), exist_ok=True)
lines = ["shoals-kept-games 1"]
for place, (name, score, source, kept) in enumerate(games, 1):
    recording = open(os.path.join(replays, source), "rb").read()
    open(os.path.join(folder, "kept-games", kept), "wb").write(recording)
    raw = name.encode("cp1251")
    lines.append("place %d %d %s %016x %d %s" % (place, score, (bytes([len(raw)]) + raw).hex(), fnv(recording),
                                                 len(recording), kept))
open(os.path.join(folder, "kept-games", "index"), "w").write("\n".join(lines) + "\n")
EOF
}

# verify CODE EXPECTED-STDOUT [ARGS...]: runs --verify, checks the exit code and the whole of standard output.
verify() {
  local code=$1 expected=$2 got out=$work/stdout
  shift 2
  (cd "$work" && timeout 60 "$shoals" --no-error-box --verify "$@" >"$out" 2>"$work/stderr")
  got=$?
  if [ "$got" != "$code" ]; then
    report FAIL "[--verify $*] exit code $got, expected $code; stderr: $(head -c 300 "$work/stderr")"
  elif [ "$(cat "$out")" != "$expected" ]; then
    report FAIL "[--verify $*] printed:
$(cat "$out")
expected:
$expected"
  else
    report ok
  fi
}

empties() { for place in 3 4 5 6 7; do echo "$place. ${1:-empty}"; done; }

d=$work/game
fresh_data "$d"; keep "$d"
verify 0 "1. ЁВася 76: verified
2. Name 76: verified
$(empties)
2 of 2 verified" --data "$d" --lang en
verify 0 "1. ЁВася 76: проверено
2. Name 76: проверено
$(empties пусто)
проверено 2 из 2" --data "$d" --lang ru

# Checking writes nothing: neither the table, nor the index, nor anything beside them.
before=$(cd "$d" && find . \( -type f -o -type d \) -printf '%p %s %T@\n' | sort | md5sum)
verify 0 "1. ЁВася 76: verified
2. Name 76: verified
$(empties)
2 of 2 verified" --data "$d" --lang en
after=$(cd "$d" && find . \( -type f -o -type d \) -printf '%p %s %T@\n' | sort | md5sum)
[ "$before" = "$after" ] && report ok || report FAIL "checking changed the data folder"

# A recording edited by hand: differs, even where the game goes the same way.
printf '# mine\n' >>"$d/kept-games/b.replay"
verify 1 "1. ЁВася 76: verified
2. Name 76: differs: its recording was changed after it was kept; its game reaches 76 and stores the name \"Name\" at place 3
$(empties)
1 of 2 verified" --data "$d" --lang en

# Another name typed into the recording: differs, and says what it reaches.
keep "$d"; sed -i 's/^text Вася$/text Петя/' "$d/kept-games/a.replay"
verify 1 "1. ЁВася 76: differs: its recording was changed after it was kept; its game reaches 76 and stores the name \"ЁПетя\" at place 1
2. Name 76: verified
$(empties)
1 of 2 verified" --data "$d" --lang en

# Damaged, missing, and a folder in a recording's place: not verified, never a crash, the other place still checked.
keep "$d"; printf 'garbage\n' >"$d/kept-games/a.replay"
verify 1 "1. ЁВася 76: not verified: its kept game cannot be played: $d/kept-games/a.replay is not a shoals replay (its first line must be 'shoals-replay 1')
2. Name 76: verified
$(empties)
1 of 2 verified" --data "$d" --lang en
keep "$d"; rm "$d/kept-games/b.replay"
verify 1 "1. ЁВася 76: verified
2. Name 76: not verified: no game is kept for it ($d/kept-games/b.replay: No such file or directory)
$(empties)
1 of 2 verified" --data "$d" --lang en
keep "$d"; rm "$d/kept-games/a.replay"; mkdir "$d/kept-games/a.replay"
verify 1 "1. ЁВася 76: not verified: its kept game cannot be played: cannot open replay $d/kept-games/a.replay: not a regular file
2. Name 76: verified
$(empties)
1 of 2 verified" --data "$d" --lang en
rmdir "$d/kept-games/a.replay"

# A table from before kept games, and a damaged index: every score not verified; the index's fault on stderr.
keep "$d"; rm "$d/kept-games/index"
verify 1 "1. ЁВася 76: not verified: no game is kept for it
2. Name 76: not verified: no game is kept for it
$(empties)
0 of 2 verified" --data "$d" --lang en
printf 'shoals-kept-games 9\n' >"$d/kept-games/index"
verify 1 "1. ЁВася 76: not verified: no game is kept for it
2. Name 76: not verified: no game is kept for it
$(empties)
0 of 2 verified" --data "$d" --lang en
grep -q "kept-games/index: not an index of kept games" "$work/stderr" && report ok ||
  report FAIL "the damaged index is not named on stderr: $(cat "$work/stderr")"

# No table yet: seven empty places, nothing to verify. A table that cannot be read: said, exit code 1.
fresh_data "$work/new"
verify 0 "$(for place in 1 2; do echo "$place. empty"; done)
$(empties)
0 of 0 verified" --data "$work/new" --lang en
[ ! -e "$work/new/highscore.dat" ] && [ ! -e "$work/new/kept-games" ] && report ok ||
  report FAIL "checking made a table or a folder"
mkdir "$work/new/highscore.dat"
verify 1 "" --data "$work/new" --lang en
grep -q "cannot read the high-score table .*highscore.dat: not a plain file" "$work/stderr" && report ok ||
  report FAIL "the unreadable table is not said: $(cat "$work/stderr")"

# The player's own table and kept games, without --data.
mkdir -p "$XDG_DATA_HOME/shoals"; keep "$XDG_DATA_HOME/shoals"
verify 0 "1. ЁВася 76: verified
2. Name 76: verified
$(empties)
2 of 2 verified" --lang en

# One shared recording: what it reaches, and bad files refused as --replay refuses them (exit code 2, one line).
verify 0 "$replays/name_box_english.replay: its game reaches 76 and stores the name \"Name\" at place 3" \
  "$replays/name_box_english.replay" --lang en
verify 0 "$replays/title_then_quit.replay: the recording plays no game" "$replays/title_then_quit.replay" --lang en
printf 'shoals-replay 1\nseed 5\nframe\nwobble\n' >"$work/bad_line.replay"
printf 'not a replay\n' >"$work/not.replay"
for bad in "$work/missing.replay:No such file or directory" "$work:not a regular file" \
           "/dev/zero:not a regular file" "$work/not.replay:is not a shoals replay" \
           "$work/bad_line.replay:replay line 4: not an event"; do
  file=${bad%%:*} said=${bad#*:}
  verify 2 "" "$file" --lang en
  { grep -qF -- "$said" "$work/stderr" && [ "$(wc -l <"$work/stderr")" = 1 ]; } && report ok ||
    report FAIL "[--verify $file] expected one line with '$said': $(cat "$work/stderr")"
done
(cd "$work" && "$shoals" --verify x --replay "$replays/first_level.replay" 2>/dev/null); [ $? = 2 ] && report ok ||
  report FAIL "--verify with --replay is no usage error"

# A replay never keeps a game: nothing is made beside the table it writes.
fresh_data "$work/replayed"
"$shoals" --headless --replay "$replays/game_over_and_name.replay" --data "$work/replayed" 2>/dev/null
[ -s "$work/replayed/highscore.dat" ] && [ ! -e "$work/replayed/kept-games" ] && report ok ||
  report FAIL "a replay kept a game"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
