#!/usr/bin/env bash
# The files that tell the desktop and the software centres about the game: the desktop entry and the AppStream
# metainfo must pass their validators, the metainfo's release must be the program's version, and the manual
# page must describe every option the program takes and the option the desktop entry starts it with.
# Usage: check_metadata.sh SHOALS DESKTOP_FILE METAINFO_FILE MAN_PAGE
set -euo pipefail
shoals=$1 desktop=$2 metainfo=$3 manpage=$4
fail() { echo "FAIL: $*" >&2; echo "0 passed, 1 failed"; exit 1; }

desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"

version=$("$shoals" --version)
grep -qF "<release version=\"${version#shoals }\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -qF "\"shoals ${version#shoals }\"" "$manpage" || fail "the manual page is not for $version"

# The manual page with roff's escaped hyphens made plain.
page=$(sed 's/\\-/-/g' "$manpage")
exec_options=$(sed -n 's/^Exec=shoals//p' "$desktop")
for option in $("$shoals" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u) $exec_options; do
  grep -qF -- "$option" <<<"$page" || fail "the manual page does not describe $option"
done
echo "1 passed, 0 failed"
