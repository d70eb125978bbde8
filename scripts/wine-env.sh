#!/usr/bin/env bash
# Runs one Windows program under Wine on a private X server, for the Win32 core's tests.
#
#   wine-env.sh -- program.exe [args...]
#
# The Wine prefix ($EVIDEZU_WINE_PREFIX, default ./wine-prefix) is created on first use,
# without any prompt (no Mono, no Gecko), and set up with a 1920x1080 virtual desktop, so every
# window of the run lives in one X window that xdotool can type and click into. Each run gets
# its own Xvfb (-displayfd, never a fixed number) and its own wineserver, which is ended with
# the run; runs over one prefix take turns (flock). Exits with the program's exit code.
set -euo pipefail

if [[ "${1:-}" == "--" ]]; then
  shift
fi
if (($# == 0)); then
  echo "wine-env.sh: no program given" >&2
  exit 2
fi

prefix="${EVIDEZU_WINE_PREFIX:-$PWD/wine-prefix}"
mkdir -p "$(dirname "$prefix")"
prefix="$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")"

wine_loader=/usr/lib/wine/wine64
if [[ ! -x "$wine_loader" ]]; then
  wine_loader="$(command -v wine64 || command -v wine)"
fi
wineserver_bin=/usr/lib/wine/wineserver64
if [[ ! -x "$wineserver_bin" ]]; then
  wineserver_bin="$(command -v wineserver)"
fi

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY

exec 9>"$prefix.lock"
flock 9

workdir="$(mktemp -d -t evidezu-wine-env.XXXXXX)"
xvfb_pid=""
cleanup() {
  "$wineserver_bin" -k 2>/dev/null || true
  "$wineserver_bin" -w 2>/dev/null || true
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
tries=0
until [[ -s "$workdir/display" ]]; do
  if ((tries++ > 200)); then
    echo "wine-env.sh: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
export DISPLAY=":$(head -n1 "$workdir/display")"

if [[ ! -f "$prefix/.evidezu-ready" ]]; then
  rm -rf "$prefix"
  echo "wine-env.sh: creating the Wine prefix $prefix (once)" >&2
  "$wine_loader" wineboot -i >"$workdir/wineboot.log" 2>&1 || { cat "$workdir/wineboot.log" >&2; exit 1; }
  "$wine_loader" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
  "$wine_loader" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1920x1080 /f >/dev/null
  "$wineserver_bin" -w
  touch "$prefix/.evidezu-ready"
fi

set +e
"$wine_loader" "$@"
status=$?
set -e
exit "$status"
