#!/usr/bin/env bash
# Renews the expected state of every replay after an intended change of the game. Review the diff before committing.
set -euo pipefail
cd "$(dirname "$0")/../.."
for replay in tests/replays/*.replay; do
  tests/replays/check_replay.sh build/release/shoals "$replay" build/release/data --renew
done
git diff --stat tests/replays
