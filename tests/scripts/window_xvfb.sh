#!/usr/bin/env bash
# The window build on a real X server: the game opens its window, draws the gallery, and real
# mouse clicks open the quit question and answer it. Skipped where no Xvfb is installed.
set -u
bin="$1"
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
  echo "window on Xvfb: skipped (no Xvfb or xdotool)"
  exit 0
fi
dir=$(mktemp -d)
# The server picks a free display itself, so runs side by side never share one, and writes its
# number only once it takes connections.
Xvfb -displayfd 3 -screen 0 600x1000x24 3>"$dir/display" >/dev/null 2>&1 &
xpid=$!
cleanup() { kill "$gpid" 2>/dev/null; kill "$xpid" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
display=""
for i in $(seq 1 100); do
  n=$(tr -dc 0-9 <"$dir/display" 2>/dev/null)
  [ -n "$n" ] && { display=":$n"; break; }
  sleep 0.1
done
[ -n "$display" ] || { echo "window on Xvfb: skipped (the X server did not start here)"; exit 0; }

DISPLAY="$display" SDL_AUDIODRIVER=dummy "$bin" --scene-gallery --data-dir "$dir/data" >"$dir/out" 2>&1 &
gpid=$!
# Wait for the window, then click "Quit question" (the top button of the gallery) in it.
win=""
for i in $(seq 1 100); do
  win=$(DISPLAY="$display" xdotool search --name menagerie 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { cat "$dir/out"; echo "FAIL: no window appeared"; exit 1; }
sleep 2
# The window is 540x960 showing the 1080x1920 design area at half size: "Quit question" is the
# top button; its dialog's "Yes" sits right of centre. A real click on each quits the game.
DISPLAY="$display" xdotool mousemove --window "$win" 270 220 click 1
sleep 2
DISPLAY="$display" xdotool mousemove --window "$win" 371 579 click 1
for i in $(seq 1 100); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$gpid" 2>/dev/null; then
  cat "$dir/out"; echo "FAIL: the clicks did not reach the quit question"; exit 1
fi
wait "$gpid"
status=$?
gpid=""
[ $status -eq 0 ] || { cat "$dir/out"; echo "FAIL: the game exited $status"; exit 1; }
grep -q "Window: cannot" "$dir/out" && { cat "$dir/out"; echo "FAIL: no window"; exit 1; }
grep -q "Showing screen dialogs" "$dir/out" || { cat "$dir/out"; echo "FAIL: the gallery did not start"; exit 1; }
echo "window on Xvfb: ok"
