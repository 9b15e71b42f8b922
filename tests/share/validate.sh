#!/usr/bin/env bash
# validate.sh desktop|metainfo|man FILE: FILE passes its format's validator
# without a warning, a hint or an informational note.
set -uo pipefail
kind=$1
file=$2

case $kind in
  desktop)
    report=$(desktop-file-validate "$file" 2>&1) ;;
  metainfo)
    # Pedantic notes are left out: they find fault with the capitals of the id.
    report=$(appstreamcli validate --no-net --no-color "$file" 2>&1) || report+=$'\n'"(exit $?)"
    report=$(grep -E '^[EWI]:|^\(exit' <<<"$report") ;;
  man)
    report=$(groff -ww -z -man "$file" 2>&1; MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) ;;
  *)
    echo "validate.sh: unknown kind '$kind'"
    exit 2 ;;
esac

if [ -n "$report" ]; then
  echo "$file:"
  echo "$report"
  exit 1
fi
