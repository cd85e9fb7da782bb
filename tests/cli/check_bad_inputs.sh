#!/usr/bin/env bash
# Every bad command line and bad input file gets a clear, bounded answer: an exit code and one short line on
# standard error, never an abort. Each case below is: expected exit code, a piece of the message, the arguments.
# Usage: check_bad_inputs.sh SHOALS DATA_DIR
set -uo pipefail
shoals=$(realpath "$1") data=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No run may touch the high-score table of whoever runs the tests.
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share

# A data folder of its own for every run, so that no "highscore.dat" reaches the shared one.
fresh_data() { # folder
  rm -rf "$1"; mkdir -p "$1"
  for entry in "$data"/*; do [[ "$(basename "$entry")" == highscore.dat* || "$(basename "$entry")" == kept-games ]] || ln -s "$entry" "$1/"; done
}
fresh_data "$work/game"
mkdir -p "$work/empty" "$work/badtable"
fresh_data "$work/badtable"; printf 'abc' >"$work/badtable/highscore.dat"

# Fixtures: replays good and bad.
f=$work/files; mkdir -p "$f"
printf 'shoals-replay 1\nseed 5\nframe\nframe space\nclock\n' >"$f/good.replay"
printf 'shoals-replay 1000\nseed 5\nframe\n' >"$f/version1000.replay"
printf 'shoals-replay 1 \nseed 5\nframe\n' >"$f/trailing_space.replay"
printf 'seed 5\nframe\n' >"$f/no_magic.replay"
printf 'shoals-replay 1\nseed -1\nframe\n' >"$f/negative_seed.replay"
printf 'shoals-replay 1\nframe\n' >"$f/no_seed.replay"
printf 'shoals-replay 1\nseed 5\nframe\nwobble\nframe\n' >"$f/unknown_line.replay"
printf 'shoals-replay 1\nseed 5\nframe\nframe jump\n' >"$f/unknown_key.replay"
{ printf 'shoals-replay 1\nseed 5\nframe\ntext '; head -c 1000000 /dev/zero | tr '\0' A; printf '\nframe\n'; } \
  >"$f/megabyte_line.replay"
{ printf 'shoals-replay 1\nseed 5\nframe\n'; head -c 4000 /dev/zero | tr '\0' B; printf '\n'; } >"$f/long_word.replay"
printf 'shoals-replay 1\nseed 5\nframe\nwob\xff\xfeble\n' >"$f/broken_utf8_line.replay"
printf 'shoals-replay 1\nseed 5\nframe\ntext \xff\xc3(\nframe\n' >"$f/broken_utf8_text.replay"
zeros=$(printf '0%.0s' {1..224})
printf 'shoals-replay 1\nseed 5\nhighscores %s\nframe\nframe space\nclock\n' "$zeros" >"$f/good_table.replay"
printf 'shoals-replay 1\nseed 5\nhighscores 00ff\nframe\n' >"$f/table_short.replay"
printf 'shoals-replay 1\nseed 5\nhighscores %sg\nframe\n' "${zeros:1}" >"$f/table_bad_digit.replay"
printf 'shoals-replay 1\nseed 5\nhighscores %s\nhighscores %s\nframe\n' "$zeros" "$zeros" >"$f/table_twice.replay"
printf 'shoals-replay 1\nseed 5\nframe\nhighscores %s\nframe\n' "$zeros" >"$f/table_late.replay"
{ printf 'shoals-replay 1\nseed 5\nhighscores '; head -c 1000000 /dev/zero | tr '\0' 0; printf '\nframe\n'; } \
  >"$f/table_megabyte.replay"
printf 'shoals-replay 1\nseed 5\nlang en\nframe\nframe space\nclock\n' >"$f/good_lang.replay"
printf 'shoals-replay 1\nseed 5\nlang english\nframe\n' >"$f/lang_bad.replay"
printf 'shoals-replay 1\nseed 5\nlang en\nlang ru\nframe\n' >"$f/lang_twice.replay"
printf 'shoals-replay 1\nseed 5\nframe\nlang en\nframe\n' >"$f/lang_late.replay"
long_arg=$(head -c 100000 /dev/zero | tr '\0' 9)

passed=0 failed=0 time_limit=60
report() { # ok|FAIL text
  if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $2"; fi
}

# expect CODE FRAGMENT [--in FOLDER] ARGS...: runs the game on data FOLDER (default: the private one), checks
# the exit code, that the fragment is in its standard error (an empty one: that nothing is), that every line there
# is short, and that a refused command line gets exactly one line.
expect() {
  local code=$1 fragment=$2 folder=$work/game
  shift 2
  if [ "$1" = --in ]; then folder=$2; shift 2; fi
  local err=$work/stderr got
  (cd "$work" && timeout "$time_limit" "$shoals" --no-error-box --data "$folder" "$@" >/dev/null 2>"$err")
  got=$?
  local shown="$*"
  shown=${shown:0:120}
  if [ "$got" != "$code" ]; then
    report FAIL "[$shown] exit code $got, expected $code; stderr: $(head -c 300 "$err")"
  elif [ -z "$fragment" ] && [ -s "$err" ]; then
    report FAIL "[$shown] expected no message, got: $(head -c 300 "$err")"
  elif [ -n "$fragment" ] && ! grep -qF -- "$fragment" "$err"; then
    report FAIL "[$shown] no '$fragment' in: $(head -c 300 "$err")"
  elif [ "$(awk 'length($0) > 300' "$err" | wc -l)" != 0 ]; then
    report FAIL "[$shown] a message line over 300 bytes: $(head -c 300 "$err")..."
  elif [ "$code" = 2 ] && [ "$(wc -l <"$err")" != 1 ]; then
    report FAIL "[$shown] expected one line, got $(wc -l <"$err"): $(head -c 300 "$err")"
  else
    report ok
  fi
}

# Option values
expect 2 "--seed: expects a non-negative whole number, got '-5'"      --seed -5
expect 2 "--seed: expects a non-negative whole number, got 'abc'"     --seed abc
expect 2 "--seed: expects a non-negative whole number, got '+7'"      --seed +7
expect 2 "--seed: expects a non-negative whole number, got '1e9'"     --seed 1e9
expect 2 "got '$(printf '9%.0s' {1..60})...'"                        --seed "${long_arg}x"
expect 2 "--screenshot: expects FRAME:FILE"                           --screenshot abc:x.png
expect 2 "--screenshot: expects FRAME:FILE"                           --screenshot 5
expect 2 "--screenshot: expects FRAME:FILE"                           --screenshot 5:
expect 2 "--screenshot: expects FRAME:FILE"                           --screenshot -1:x.png
expect 2 "--screenshot: expects FRAME:FILE"                           --screenshot 0:x.png
expect 2 "--screenshot: expects FRAME:FILE"                           --screenshot 99999999999:x.png
expect 2 "--bench: Value 0 not in range 1 to 1000000"                 --bench 0 --headless
expect 2 "--bench: Value -3 not in range"                             --bench -3 --headless
expect 2 "--bench: Value abc not in range"                            --bench abc --headless
expect 2 "--bench: Value 2000000000 not in range"                     --bench 2000000000 --headless
expect 2 "--bench-warmup: Value -10 not in range 0 to 1000000"        --bench 5 --bench-warmup -10 --headless
expect 2 "--bench-level: Value 0 not in range"                        --bench 5 --bench-level 0 --headless
expect 2 "--bench-size: expects WIDTHxHEIGHT, each from 64 to 4096"   --bench 5 --bench-size 99999x99999
expect 2 "--bench-size: expects WIDTHxHEIGHT"                         --bench 5 --bench-size 640x480junk
expect 2 "--bench-size: expects WIDTHxHEIGHT"                         --bench 5 --bench-size -640x480
expect 2 "--bench-size: expects WIDTHxHEIGHT"                         --bench 5 --bench-size 0x0
expect 2 "--bench-size: expects WIDTHxHEIGHT"                         --bench 5 --bench-size big
# The sharp picture is the desktop full screen's: on its own it is a mistake, said before anything starts.
expect 2 "--sharp requires --desktop-fullscreen"                      --sharp --headless
expect 2 "--sharp requires --desktop-fullscreen"                      --windowed --sharp --smooth
expect 2 "The following argument was not expected: --nosuch"          --nosuch
expect 2 "--seed: 1 required"                                         --seed
expect 2 "--headless needs --replay FILE"                             --headless
expect 2 "--lang: expects auto or a language code such as en or ru, got 'english'"  --lang english
expect 2 "--lang: the game has no texts in 'de' (it has en, ru)"       --lang de
expect 2 "--lang excludes --replay"                                   --headless --replay "$f/good.replay" --lang en
expect 2 "--data: no folder $work/none"                               --in "$work/none"
# Output files that cannot be written are reported at start
expect 2 "cannot write the replay $work/none/run.replay"     --headless --replay "$f/good.replay" --record "$work/none/run.replay"
expect 2 "cannot write the replay $f: Is a directory"        --headless --replay "$f/good.replay" --record "$f"
expect 2 "cannot write the frame times $work/none/times.txt" --headless --replay "$f/good.replay" --frame-times "$work/none/times.txt"
expect 2 "cannot write the state dump $work/none/state.json: No such file or directory" \
  --headless --replay "$f/good.replay" --dump-state "$work/none/state.json"
expect 2 "cannot write the screenshot $work/none/shot.png: No such file or directory" \
  --headless --replay "$f/good.replay" --screenshot "1:$work/none/shot.png"
# Recording over the replay being played would destroy it as it is read: refused, the file left as it was
cp "$f/good.replay" "$work/played.replay"
expect 2 "cannot write the replay $work/played.replay: the replay being played" \
  --headless --replay "$work/played.replay" --record "$work/played.replay"
expect 2 "cannot write the state dump $work/played.replay: the replay being played" \
  --headless --replay "$work/played.replay" --dump-state "$work/played.replay"
# A refused run leaves the files it was to write as they were: an old one not emptied, a new one not made
echo "an old replay" >"$work/old.replay"
expect 2 "cannot write the frame times $work/none/times.txt" --headless --replay "$f/good.replay" \
  --record "$work/old.replay" --dump-state "$work/new.json" --frame-times "$work/none/times.txt"
expect 2 "cannot write the frame times $work/none/times.txt" --headless --replay "$f/good.replay" \
  --record "$work/new.replay" --frame-times "$work/none/times.txt"
if [ "$(cat "$work/old.replay")" = "an old replay" ] && [ ! -e "$work/new.replay" ] && [ ! -e "$work/new.json" ]; then
  report ok
else
  report FAIL "a refused run changed or left files: $(ls "$work")"
fi
# Replay files
expect 0 ""                                                   --headless --replay "$f/good.replay"
expect 2 "cannot open replay $work/none.replay"               --headless --replay "$work/none.replay"
expect 2 "is not a shoals replay"                             --headless --replay "$f/version1000.replay"
expect 2 "is not a shoals replay"                             --headless --replay "$f/trailing_space.replay"
expect 2 "is not a shoals replay"                             --headless --replay "$f/no_magic.replay"
expect 2 "bad seed '-1'"                                      --headless --replay "$f/negative_seed.replay"
expect 2 "the second line must be 'seed N'"                   --headless --replay "$f/no_seed.replay"
expect 2 "replay line 4: not an event: 'wobble'"              --headless --replay "$f/unknown_line.replay"
expect 2 "replay line 4: unknown key 'jump'"                  --headless --replay "$f/unknown_key.replay"
expect 2 "replay line 4: longer than 4096 bytes: 'text AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...'" \
  --headless --replay "$f/megabyte_line.replay"
expect 2 "replay line 4: not an event: 'BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB...'" \
  --headless --replay "$f/long_word.replay"
# The table a replay carries: read strictly before the run, never written to the data folder
fresh_data "$work/tabled"
expect 0 ""                                                   --in "$work/tabled" --headless --replay "$f/good_table.replay"
if [ -e "$work/tabled/highscore.dat" ]; then report FAIL "a replay with its table wrote one"; else report ok; fi
expect 2 "replay line 3: the table must be 224 hex digits, not 4: 'highscores 00ff'" \
  --headless --replay "$f/table_short.replay"
expect 2 "replay line 3: not a hex digit at column 235 of the table: 'g'" --headless --replay "$f/table_bad_digit.replay"
expect 2 "replay line 4: a second table line"                 --headless --replay "$f/table_twice.replay"
expect 2 "replay line 4: a start-up line after the first event: 'highscores ${zeros:0:49}...'" \
  --headless --replay "$f/table_late.replay"
expect 2 "replay line 3: longer than 4096 bytes: 'highscores 0000000000" --headless --replay "$f/table_megabyte.replay"
# The language a replay carries: read strictly before the run
expect 0 ""                                                   --headless --replay "$f/good_lang.replay"
expect 2 "replay line 3: not a language (such as en or ru): 'lang english'" --headless --replay "$f/lang_bad.replay"
expect 2 "replay line 4: a second language line"              --headless --replay "$f/lang_twice.replay"
expect 2 "replay line 4: a start-up line after the first event: 'lang en'" --headless --replay "$f/lang_late.replay"
# Recorded again, a replay keeps its language: its own, else the original texts'
expect 0 ""                                    --headless --replay "$f/good_lang.replay" --record "$work/again_en.replay"
expect 0 ""                                    --headless --replay "$f/good.replay" --record "$work/again_ru.replay"
if [ "$(sed -n 3p "$work/again_en.replay")" = "lang en" ] && [ "$(sed -n 3p "$work/again_ru.replay")" = "lang ru" ]; then
  report ok
else
  report FAIL "a replay recorded again says $(sed -n 3p "$work/again_en.replay") and $(sed -n 3p "$work/again_ru.replay")"
fi
# The state dump stays valid JSON whatever bytes the run met
expect 2 "replay line 4: not an event: 'wob"                  --headless --replay "$f/broken_utf8_line.replay" \
  --dump-state "$work/broken_line.json"
expect 0 ""                                                   --headless --replay "$f/broken_utf8_text.replay" \
  --dump-state "$work/broken_text.json"
for dump in broken_line broken_text; do
  if python3 -c 'import json, sys; json.load(open(sys.argv[1], encoding="utf-8"))' "$work/$dump.json" 2>/dev/null; then
    report ok
  else
    report FAIL "$dump.json is not valid UTF-8 JSON"
  fi
done
# Special files in the place of every file the command line names: each refused at once with exit code 2, the
# path and the reason, never waiting for a pipe's other end and never reading or writing without end (a run that
# takes longer than 10 s is a hang, and fails here). Each probe prints a line: the file, the option, the exit
# code, the time and the message.
sp=$work/special
mkdir -p "$sp/folder"
mkfifo "$sp/pipe"              # nobody at the other end
mkfifo "$sp/pipe_held"         # held open both ways by this script: it has a writer and a reader
exec 7<>"$sp/pipe_held"
ln -s "$sp/nothing" "$sp/dangling"
ln -s "$sp/loop_b" "$sp/loop_a"
ln -s "$sp/loop_a" "$sp/loop_b"
# probe FILE OPTION CODE FRAGMENT ARGS...: expect, timed, and its line in the table.
probe() {
  local file=$1 option=$2 code=$3 fragment=$4 start end
  shift 4
  start=$(date +%s%N)
  expect "$code" "$fragment" "$@"
  end=$(date +%s%N)
  printf 'probe %-14s %-14s exit %s  %5d ms  %s\n' "${file#"$sp/"}" "$option" "$code" \
    $(((end - start) / 1000000)) "$(head -c 160 "$work/stderr" | head -1)"
}
time_limit=10
for file in "$sp/folder" "$sp/pipe" "$sp/pipe_held" /dev/zero /dev/urandom "$sp/dangling" "$sp/loop_a"; do
  case $file in
  */folder) input="not a regular file" output="Is a directory" folder= ;;
  */dangling) input="No such file or directory" output="a link to a file that does not exist"
    folder="No such file or directory" ;;
  */loop_a) input="Too many levels of symbolic links" output=$input folder=$input ;;
  *) input="not a regular file" output="not a regular file" folder="not a folder" ;;
  esac
  probe "$file" --replay 2 "cannot open replay $file: $input" --headless --replay "$file"
  probe "$file" --record 2 "cannot write the replay $file: $output" --headless --replay "$f/good.replay" \
    --record "$file"
  probe "$file" --frame-times 2 "cannot write the frame times $file: $output" --headless --replay "$f/good.replay" \
    --frame-times "$file"
  probe "$file" --dump-state 2 "cannot write the state dump $file: $output" --headless --replay "$f/good.replay" \
    --dump-state "$file"
  probe "$file" --screenshot 2 "cannot write the screenshot $file: $output" --headless --replay "$f/good.replay" \
    --screenshot "1:$file"
  # A folder is what --data asks for: an empty one plays without the game's data, as a missing picture does.
  if [ -n "$folder" ]; then
    probe "$file" --data 2 "--data: no folder $file: $folder" --in "$file" --headless --replay "$f/good.replay"
  else
    probe "$file" --data 0 "Cannot open file TEXTURES\\logotip.bmp" --in "$file" --headless --replay "$f/good.replay"
  fi
done
# A run in a window refuses them the same way, before any window opens.
probe "$sp/folder" "--replay (window)" 2 "cannot open replay $sp/folder: not a regular file" --windowed --replay "$sp/folder"
probe "$sp/pipe" "--replay (window)" 2 "cannot open replay $sp/pipe: not a regular file" --windowed --replay "$sp/pipe"
# A file the system cannot read at all, though it calls it a regular one: the read error is a clean refusal.
probe /proc/self/mem --replay 2 "/proc/self/mem: replay line 1: cannot be read: Input/output error" \
  --headless --replay /proc/self/mem
exec 7<&-
time_limit=60
if [ ! -e "$sp/nothing" ] && cmp -s "$f/good.replay" "$work/played.replay"; then
  report ok
else
  report FAIL "a refused output made the file a link names, or changed the replay played: $(ls "$sp")"
fi

# The headless bench survives a start-up that fails: it says so and goes on
expect 0 "Cannot open file TEXTURES\\logotip.bmp"           --in "$work/empty" --bench 3 --bench-warmup 0 --headless
expect 0 "I/O error 100"                                    --in "$work/badtable" --bench 3 --bench-warmup 0 --headless

# The help names each value as it is meant, not by CLI11's types and checks.
"$shoals" --help >"$work/help" 2>&1
for shown in "--screenshot FRAME:FILE" "--bench N " "--bench-size WIDTHxHEIGHT" "--seed N " "--record FILE" \
  "--smooth " "--sharp " "--no-vsync "; do
  if grep -qF -- "$shown" "$work/help"; then report ok; else report FAIL "--help does not show '$shown'"; fi
done
if grep -qE 'TEXT:|INT:|INT in' "$work/help"; then report FAIL "--help names a value by its type"; else report ok; fi

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
