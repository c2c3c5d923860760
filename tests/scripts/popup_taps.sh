#!/usr/bin/env bash
# A popup is modal from the frame it starts to show: a tap on the screen behind it while it fades
# in, and while it stands open, changes nothing; once it has closed the screen takes taps again.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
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
play "popup taps" "$dir/script" --scene-gallery --data-dir "$dir/data"
echo "popup taps: ok"
