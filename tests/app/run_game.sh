#!/usr/bin/env bash
# Starts the game program in a real X window for a few frames and checks that it ran, wrote its
# screenshot and created its settings file. The display comes from the caller (rb_testrun).
set -euo pipefail
binary=$1
work=$2
shift 2
if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: run under rb_testrun --xserver"
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy
"$binary" --frames 90 --software --screenshot "$work/frame.png" "$@"
test -s "$work/frame.png" || { echo "no screenshot written"; exit 1; }
test -s "$work/data/ringbound/settings.db" || { echo "no settings file under XDG_DATA_HOME"; exit 1; }
echo "ok"
