#!/usr/bin/env bash
# The include check on a small tree with two wrong-way includes: it must fail and name exactly
# those, each with the including and the included module.
set -uo pipefail
check=$1
fixture=$2

out=$(bash "$check" "$fixture" "$fixture/include_map.txt")
rc=$?
if [ "$rc" -ne 1 ]; then
  echo "expected the check to fail with exit code 1, got $rc; its output:"
  echo "$out"
  exit 1
fi
if ! diff -u "$fixture/expected.txt" <(echo "$out"); then
  echo "the check's report differs from $fixture/expected.txt (above)"
  exit 1
fi
echo "the check failed as expected, naming both wrong-way includes"
