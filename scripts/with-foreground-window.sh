#!/usr/bin/env bash
# Runs a command while a window of its own holds the foreground of the current display, and
# closes that window afterwards. For benchmarks and demos that read the active window.
set -euo pipefail

xmessage -geometry 640x200+100+100 -title "Evidezu foreground" "Stands in for the user's window" &
window_pid=$!
trap 'kill "$window_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  if xdotool getactivewindow >/dev/null 2>&1; then
    break
  fi
  sleep 0.05
done
xdotool search --sync --name "Evidezu foreground" windowactivate --sync >/dev/null 2>&1 || true
"$@"
