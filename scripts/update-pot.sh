#!/usr/bin/env bash
# Writes the template of the game's texts, po/shoals.pot, from src/core/GameTexts.h (the texts marked N_), and
# merges it into every po/LANG.po. With --check it changes nothing and fails when the template is not the one the
# sources give, or a catalog lacks a text of it (po/en.po must translate every one).
set -euo pipefail
cd "$(dirname "$0")/.."

write_template() { # OUTPUT
  xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=N_ --add-comments=TRANSLATORS: \
    --add-location=file --package-name=shoals --msgid-bugs-address="dev@shoals.invalid" \
    --copyright-holder="The shoals developers" --output="$1" src/core/GameTexts.h
}

# The template without its creation date, which changes with every run.
dateless() { grep -v '^"POT-Creation-Date: ' "$1"; }

if [ "${1:-}" = --check ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  write_template "$work/shoals.pot"
  diff -u <(dateless po/shoals.pot) <(dateless "$work/shoals.pot") ||
    { echo "FAIL: po/shoals.pot is not the template of the sources: run scripts/update-pot.sh"; exit 1; }
  for po in po/*.po; do
    if [ "$(basename "$po")" = en.po ]; then
      msgcmp "$po" po/shoals.pot || { echo "FAIL: $po does not translate every text"; exit 1; }
    else
      msgcmp --use-untranslated "$po" po/shoals.pot || { echo "FAIL: $po lacks texts: run scripts/update-pot.sh"; exit 1; }
    fi
  done
  echo "1 passed, 0 failed"
  exit 0
fi

write_template po/shoals.pot
for po in po/*.po; do
  [ -e "$po" ] && msgmerge --quiet --update --backup=none --add-location=file "$po" po/shoals.pot
done
