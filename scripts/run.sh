#!/usr/bin/env bash
# Sets up, builds and starts the tracker.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${EVIDEZU_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Dozazur Evidezu needs a graphical desktop and none was found (DISPLAY is not set):" \
       "run this command from a desktop session, or inside a virtual display with" \
       "\"xvfb-run -a bash scripts/run.sh\"." >&2
  exit 1
fi

exec "$build_dir/src/dozazur-evidezu" "$@"
