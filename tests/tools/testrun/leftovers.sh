#!/usr/bin/env bash
# rb_testrun passes the command's exit status on, gives it an X server when asked, and ends what
# the command left running: a process that outlived its parent, and the X server.
set -euo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A detached sleeper that outlives the shell that started it.
set +e
env -u DISPLAY "$runner" --xserver -- bash -c '
  (sleep 300 & echo $! > "$1/sleeper") &
  wait
  echo "$DISPLAY" > "$1/display"
  exit 3' _ "$work"
status=$?
set -e
[ "$status" -eq 3 ] || { echo "exit status $status, want the command's 3"; exit 1; }

sleeper=$(cat "$work/sleeper")
if kill -0 "$sleeper" 2>/dev/null; then
  echo "the sleeper $sleeper still runs"
  exit 1
fi
display=$(cat "$work/display")
[ -n "$display" ] || { echo "no DISPLAY given to the command"; exit 1; }
socket=/tmp/.X11-unix/X${display#:}
if [ -e "$socket" ]; then
  echo "the X server of $display is still there ($socket)"
  exit 1
fi
echo "ok"
