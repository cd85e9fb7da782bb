#!/usr/bin/env bash
# A seed longer than any integer is taken mod 2^32, exactly: the recorded replay starts from that value.
source "$(dirname "$0")/lib.sh"

start_game --windowed --seed 99999999999999999999 --record "$WORK/run.replay"
sleep 1
xdotool key Escape
wait_exit 10
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
seed_line=$(sed -n 2p "$WORK/run.replay")
echo "recorded: $seed_line"
# 99999999999999999999 = 23283064365 * 2^32 + 1661992959
[ "$seed_line" = "seed 1661992959" ] || fail "expected 'seed 1661992959', got '$seed_line'"
pass
