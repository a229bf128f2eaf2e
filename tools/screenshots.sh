#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's screenshots: opens the built example album in a real
# window (Xvfb with openbox), goes to a page as a reader would, with the
# keyboard, and saves the viewer's window as a PNG.
#
# Usage: tools/screenshots.sh [OUTDIR]
#   OUTDIR   where the PNGs go; a new temporary folder when not given. The
#            README's pictures are made with: tools/screenshots.sh docs/screenshots
# Environment: MAVOVIEW (the viewer, default build/src/app/mavoview),
#              ALBUM (default build/examples/album/Example.alp),
#              SIZE (the window's size, default 1024x720).
# Needs xvfb, openbox, xdotool and imagemagick (tools/install-deps.sh).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
viewer=${MAVOVIEW:-$repo/build/src/app/mavoview}
album=${ALBUM:-$repo/build/examples/album/Example.alp}
size=${SIZE:-1024x720}
out=${1:-$(mktemp -d "${TMPDIR:-/tmp}/mavo-screenshots-XXXXXX")}

# The shots, one line each: shot NAME PAGE [KEY...]
# NAME.png shows page PAGE (0 is the cover) after pressing the keys, if any
# (xdotool key names, e.g. ctrl+i), once the page is shown.
shots() {
  shot picture-page 7
  shot text-page 9
}

for tool in Xvfb openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (run tools/install-deps.sh)" >&2; exit 1; }
done
[ -x "$viewer" ] || { echo "screenshots: no viewer at $viewer (build it first)" >&2; exit 1; }
[ -f "$album" ] || { echo "screenshots: no album at $album (build the example-album target)" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# A display of our own, and a settings folder of our own so that the user's
# settings neither change the pictures nor are changed by them.
display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/config XDG_DATA_HOME=$tmp/home/data
export XDG_CACHE_HOME=$tmp/home/cache XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Branot"
chmod 700 "$XDG_RUNTIME_DIR"
# The pictures show pages, not the quick help that greets a first start.
printf 'ShowViewingHelp=False\n' >"$XDG_CONFIG_HOME/Branot/Mavo Album.ini"
openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
sleep 1

"$viewer" "$album" >"$tmp/viewer.log" 2>&1 &
viewer_pid=$!
pids+=("$viewer_pid")
win=""
for _ in $(seq 1 60); do
  win=$(xdotool search --pid "$viewer_pid" --onlyvisible --name . 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.5
done
if [ -z "$win" ]; then
  echo "screenshots: no window appeared within 30 s" >&2
  cat "$tmp/viewer.log" >&2
  exit 1
fi
xdotool windowsize --sync "$win" "${size%x*}" "${size#*x}" 2>/dev/null || true
xdotool windowmove --sync "$win" 0 0 2>/dev/null || true
sleep 2
xdotool windowactivate --sync "$win" 2>/dev/null || true

# The page is reached from the cover with Page Down; each turn waits for the
# page-turn effect to end.
turn() { xdotool key --clearmodifiers "$1"; sleep 1.5; }

made=0
shot() {
  local name=$1 page=$2
  shift 2
  turn Home
  for _ in $(seq 1 "$page"); do turn Next; done
  for key in "$@"; do turn "$key"; done
  sleep 0.5
  import -window "$win" "$out/$name.png"
  echo "$name: $(xdotool getwindowname "$win") -> $out/$name.png"
  made=$((made + 1))
}
shots

echo "screenshots: $made written to $out"
