#!/usr/bin/env bash
# expect_output.sh EXPECTED COMMAND [ARG...]: COMMAND ends with 0 and prints
# exactly the line EXPECTED on standard output.
set -uo pipefail
expected=$1
shift
out=$("$@")
status=$?
if [ "$status" -ne 0 ] || [ "$out" != "$expected" ]; then
  echo "'$*' exited with $status and printed:"
  echo "$out"
  echo "expected: $expected"
  exit 1
fi
