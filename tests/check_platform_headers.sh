#!/usr/bin/env bash
# Keeps the layers of src/ apart: SDL and OpenGL headers only in src/platform; the GL table only where pictures are
# drawn (src/picture, src/platform); src/core includes nothing of the game above it; nothing but src/app includes
# src/platform or src/run; nothing but src/app and the runner (src/run) includes src/picture; and no two folders
# include each other.
set -eu
src=$1
failed=0
fail() { echo "$1"; failed=$((failed + 1)); }

hits=$(grep -rnE '#\s*include\s*[<"](SDL|GL/|GLES|gl\.h|glu\.h|fontconfig)' "$src" --include='*.cpp' --include='*.h' \
       | grep -v "^$src/platform/" || true)
[ -z "$hits" ] || fail "SDL or GL headers outside src/platform:
$hits"

# Every include of one folder of src/ by another, as "from to" pairs.
edges=$(grep -rnoE '#\s*include\s*"[a-z]+/' "$src" --include='*.cpp' --include='*.h' \
        | sed -E "s#^$src/([a-z]+)/[^:]*:[0-9]+:\#\s*include\s*\"([a-z]+)/#\1 \2#" | awk '$1 != $2' | sort -u)

core_up=$(echo "$edges" | awk '$1 == "core"' || true)
[ -z "$core_up" ] || fail "src/core includes folders above it: $(echo $core_up)"

into_platform=$(echo "$edges" | awk '$2 == "platform" && $1 != "app"' || true)
[ -z "$into_platform" ] || fail "only src/app may include src/platform: $(echo $into_platform)"

into_run=$(echo "$edges" | awk '$2 == "run" && $1 != "app"' || true)
[ -z "$into_run" ] || fail "only src/app may include src/run: $(echo $into_run)"

into_picture=$(echo "$edges" | awk '$2 == "picture" && $1 != "app" && $1 != "run"' || true)
[ -z "$into_picture" ] || fail "only src/app and src/run may include src/picture: $(echo $into_picture)"

# The rules draw nothing: only the picture and the platform reach the GL table.
into_gl=$(echo "$edges" | awk '$2 == "gl" && $1 != "picture" && $1 != "platform"' || true)
[ -z "$into_gl" ] || fail "only src/picture and src/platform may reach the GL table: $(echo $into_gl)"
gl_calls=$(grep -rnE '\bgl\.(gl|glu)[A-Z]' "$src" --include='*.cpp' --include='*.h' \
           | grep -vE "^$src/(gl|picture|platform)/" || true)
[ -z "$gl_calls" ] || fail "GL calls outside src/picture and src/platform:
$gl_calls"

while read -r from to; do
  [ -n "$from" ] || continue
  if echo "$edges" | grep -qx "$to $from"; then
    [[ "$from" < "$to" ]] && fail "src/$from and src/$to include each other"
  fi
done <<< "$edges"

if [ "$failed" -gt 0 ]; then echo "0 passed, 1 failed"; exit 1; fi
echo "1 passed, 0 failed"
