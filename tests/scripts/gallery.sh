#!/usr/bin/env bash
# The framework gallery end to end: open and close every dialog by taps and the back key, switch
# screens, open and close a popup, and save screenshots of what a player would see.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
cat > "$dir/script" <<SCRIPT
frames 30
expect scene Gallery
expect dialog none
expect text Dialogs
shot $dir/home.png
press Quit question
wait 0.5
expect dialog 0
expect text Do you really want to quit?
shot $dir/quit.png
press No
wait 0.5
expect dialog none
press Pause
wait 0.5
expect dialog 1
key back
wait 0.5
expect dialog none
press Yes or no
wait 0.5
expect dialog 3
press Yes
wait 0.5
expect dialog none
press Message
wait 0.5
expect dialog 4
key back
wait 0.5
press Level complete
wait 0.5
expect dialog 7
key back
wait 0.5
press Gift
wait 0.5
expect dialog 9
shot $dir/gift.png
key back
wait 0.5
expect dialog none
press Screens and popups
wait 1
expect text Screens and popups
expect visible OpenPopup
expect text Page 1
drag 800 1100 200 1100 0.3
wait 1.5
expect text Page 2
press >
wait 1.5
expect text Page 3
shot $dir/pages.png
press Open a popup
wait 0.5
expect visible SamplePopup
shot $dir/popup.png
press Close
wait 0.5
press Back
wait 1
expect visible ToPieces
SCRIPT
play gallery "$dir/script" --scene-gallery --data-dir "$dir/data"
perl "$(dirname "$0")/png_pixels.pl" --drawn "$dir"/{home,quit,gift,pages,popup}.png || exit 1
echo "gallery: ok"
