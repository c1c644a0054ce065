#!/usr/bin/env bash
# The game program's --screenshot in a real X window (Xvfb): a screenshot that cannot be written
# fails the run with the reason, and without --frames the last frame is written when the window
# closes (SDL turns SIGTERM into the same quit event as the window's close button).
set -euo pipefail
binary=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
export XDG_DATA_HOME="$work/data"
export XDG_CONFIG_HOME="$work/config"
export SDL_AUDIODRIVER=dummy
screen=(-a -s "-screen 0 1280x1280x24")

set +e
xvfb-run "${screen[@]}" "$binary" --frames 3 --software --screenshot /dev/full 2>"$work/full.err"
code=$?
set -e
if [ "$code" -ne 1 ]; then
  echo "exit $code for a screenshot to /dev/full, expected 1"
  cat "$work/full.err"
  exit 1
fi
grep -q "Failed to write screenshot '/dev/full': No space left on device" "$work/full.err" ||
  { echo "no reason given"; cat "$work/full.err"; exit 1; }
if grep -q "Wrote screenshot" "$work/full.err"; then
  echo "a failed screenshot is reported as written"
  exit 1
fi

xvfb-run "${screen[@]}" bash -c '
  "$1" --software --screenshot "$2/closed.png" &
  game=$!
  for _ in $(seq 1 600); do
    xwininfo -root -tree 2>/dev/null | grep -q "\"Ringbound\"" && break
    sleep 0.1
  done
  sleep 1
  kill -TERM "$game"
  wait "$game"' _ "$binary" "$work"
test -s "$work/closed.png" || { echo "no screenshot when the window closed"; exit 1; }
echo "ok"
