#!/usr/bin/env bash
# Sets up, builds and starts the tracker. Unless told that a company server is configured
# (EVIDEZU_COMPANY_SERVER=1), the stand-in attendance server runs beside it on this machine, with
# the demo account, for as long as the tracker runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${EVIDEZU_BUILD_DIR:-$root/build}"
demo_port="${EVIDEZU_DEMO_PORT:-8765}"

bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "Dozazur Evidezu needs a graphical desktop and none was found (DISPLAY is not set):" \
       "run this command from a desktop session, or inside a virtual display with" \
       "\"xvfb-run -a bash scripts/run.sh\"." >&2
  exit 1
fi

if [[ "${EVIDEZU_COMPANY_SERVER:-0}" != "1" ]]; then
  state_dir="${XDG_DATA_HOME:-$HOME/.local/share}/DozazurEvidezu-demo-server"
  mkdir -p "$state_dir"
  "$build_dir/tools/devserver/evidezu-devserver" --port "$demo_port" \
    --state "$state_dir/state.json" >"$state_dir/server.log" 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true' EXIT
  echo "Stand-in attendance server: http://127.0.0.1:$demo_port/api/application/" \
       "(demo sign-in: demo@evidezu.test / demo-password / service code demo.company;" \
       "log: $state_dir/server.log)"
  # This run talks to it; the server chosen in the program stays stored for runs without it.
  export EVIDEZU_API_BASE_URL="http://127.0.0.1:$demo_port/api/application/"
fi

"$build_dir/src/dozazur-evidezu" "$@"
