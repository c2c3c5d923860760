#!/usr/bin/env bash
# A popup is modal from the frame it starts to show: a tap on the screen behind it while it fades
# in, and while it stands open, changes nothing; once it has closed the screen takes taps again.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/script" <<SCRIPT
frames 30
press Screens and popups
wait 1
expect visible BackToDialogs
# The gallery's Back button sits below the popup's panel, under its dim backdrop only.
press Open a popup
tap 540 1660
expect visible SamplePopup
wait 0.5
tap 540 1660
wait 1
expect visible OpenPopup
expect text Page 1
press Close
wait 0.5
tap 540 1660
wait 1
expect visible ToPieces
SCRIPT
"$bin" --headless --scene-gallery --data-dir "$dir/data" --script "$dir/script" 2>"$dir/err" >/dev/null
status=$?
if [ $status -ne 0 ]; then
  grep 'script line' "$dir/err"
  echo "FAIL: popup taps script exited $status"
  exit 1
fi
echo "popup taps: ok"
