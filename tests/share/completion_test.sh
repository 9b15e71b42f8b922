#!/usr/bin/env bash
# completion_test.sh SCRIPT TRELLIS_CLI: the bash completion SCRIPT offers the
# right words for partial command lines, and every subcommand and option that
# trellis-cli's help lists.
set -uo pipefail
script=$(realpath "$1")
cli=$(realpath "$2")
. "$(dirname "$0")/help_words.sh"
. "$script"

failures=0

# The candidates for a command line typed up to its end, sorted, one line.
candidates()
{
    local line=$1
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    _trellis_cli trellis-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd ' '
}

expect()
{
    local line=$1 expected=$2 got
    got=$(candidates "$line")
    if [ "$got" != "$expected" ]; then
        echo "'$line': expected '$expected', got '$got'"
        failures=$((failures + 1))
    fi
}

scratch=$(mktemp -d) && cd "$scratch" || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir folder other
touch a.htm b.html notes.txt folder/inner.htm

expect 'trellis-cli ' '--help --version browsers check check-url export-favorites import-browser import-favorites merge show sync'
expect 'trellis-cli ch' 'check check-url'
expect 'trellis-cli --' '--help --version'
expect 'trellis-cli show --' '--dump --help --json'
expect 'trellis-cli check --j' '--jobs --json'
expect 'trellis-cli merge -' '--help --output -o'
expect 'trellis-cli show ' 'a.htm b.html folder other'
expect 'trellis-cli show a.htm f' 'folder'
expect 'trellis-cli show folder/' 'folder/inner.htm'
expect 'trellis-cli merge a.htm -o ' 'a.htm b.html folder other'
expect 'trellis-cli sync --favorites ' 'folder other'
expect 'trellis-cli import-favorites --favorites o' 'other'
expect 'trellis-cli check --jobs ' ''
expect 'trellis-cli check-url ' ''
expect 'trellis-cli frobnicate ' ''
expect 'trellis-cli import-browser --from f' 'firefox:'
expect 'trellis-cli import-browser --from chromium:o' 'chromium:other'
expect 'trellis-cli browsers ' ''

# Nothing the program has is missing from the completion.
commands=$(subcommands "$cli")
[ -n "$commands" ] || { echo "no subcommands in the help of $cli"; exit 1; }
for command in $commands; do
    grep -qw -- "$command" <<<"$(candidates 'trellis-cli ')" || {
        echo "subcommand '$command' is not offered"
        failures=$((failures + 1))
    }
    for option in $(long_options "$cli" "$command"); do
        grep -qw -- "$option" <<<"$(candidates "trellis-cli $command --")" || {
            echo "option '$option' of '$command' is not offered"
            failures=$((failures + 1))
        }
    done
done

exit $((failures > 0))
