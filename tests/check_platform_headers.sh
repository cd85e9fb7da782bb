#!/usr/bin/env bash
# Fails when a file outside src/platform includes an SDL or OpenGL header.
set -eu
src=$1
hits=$(grep -rnE '#\s*include\s*[<"](SDL|GL/|GLES|gl\.h|glu\.h|fontconfig)' "$src" --include='*.cpp' --include='*.h' \
       | grep -v "^$src/platform/" || true)
if [ -n "$hits" ]; then
  echo "SDL or GL headers outside src/platform:"; echo "$hits"; exit 1
fi
echo "1 passed, 0 failed"
