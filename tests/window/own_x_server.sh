#!/usr/bin/env bash
# Runs a command in an X server (Xvfb) of its own: the server picks a free display number itself and says which
# (-displayfd), so two tests starting at the same moment can never share or lose one, as they could with
# xvfb-run -a. The server ends with the command, whose exit status this script returns.
# Usage: own_x_server.sh WIDTHxHEIGHT [-noreset] -- COMMAND [ARGS...]
set -euo pipefail
size=$1
shift
extra=()
while [ "$1" != -- ]; do extra+=("$1"); shift; done
shift
numbers=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "${extra[@]}" 3>"$numbers" 2>"$numbers.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numbers" "$numbers.log"' EXIT
# The number is written once the server accepts clients.
for _ in $(seq 1 300); do
  [ -s "$numbers" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$numbers.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$numbers" ] || { cat "$numbers.log" >&2; echo "Xvfb gave no display number" >&2; exit 1; }
status=0
DISPLAY=:$(head -n 1 "$numbers") "$@" || status=$?
exit "$status"
