#!/usr/bin/env bash
# man_test.sh PAGE PROGRAM: the manual page renders without a warning and names
# every subcommand and long option that PROGRAM's help lists.
set -uo pipefail
page=$1
program=$2
here=$(dirname "$0")
. "$here/help_words.sh"

"$here/validate.sh" man "$page" || exit 1

words=$(long_options "$program")
for command in $(subcommands "$program"); do
    words+=$'\n'"$command"$'\n'"$(long_options "$program" "$command")"
done
[ -n "$words" ] || { echo "nothing in the help of $program"; exit 1; }

# The page's source with roff's escaped hyphens as plain ones, without font changes.
text=$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$page")
missing=0
for word in $words; do
    if ! grep -qw -- "$word" <<<"$text"; then
        echo "$page does not mention $word"
        missing=1
    fi
done
exit $missing
