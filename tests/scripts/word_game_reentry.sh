#!/usr/bin/env bash
# The word game's first level entered three times through Play, going back to the main screen
# in between: each time the game screen holds one board, 16 tiles and the 5 slots of "tiger".
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

{
  echo "set pref firstLaunch 1"
  echo "frames 30"
  echo "press Word game"
  echo "wait 1.5"
  for visit in 1 2 3; do
    echo "expect visible PlayButton"
    echo "press Play"
    echo "wait 1.5"
    echo "expect text Level 1"
    echo "dump"
    echo "key back"
    echo "wait 1"
  done
  echo "press Play"
  echo "wait 1.5"
  echo "shot $shots/wordgame_reentered.png"
} > "$dir/script"

play "word game re-entry" "$dir/script" --data-dir "$dir/data"

# One dump per visit; each starts again at the tree's first root.
counts=$(awk 'NR == 1 { first = $2 }
  $1 == 0 && $2 == first { visit++ }
  / Letter( |$)/ { tiles[visit]++ }
  / LetterField( |$)/ { slots[visit]++ }
  END { for (v = 1; v <= visit; v++) printf "%d:%d ", tiles[v], slots[v] }' "$dir/script.out")
if [ "$counts" != "16:5 16:5 16:5 " ]; then
  echo "FAIL: tiles:slots on the three visits were $counts, expected 16:5 each time"
  exit 1
fi
perl "$(dirname "$0")/png_pixels.pl" --drawn "$shots/wordgame_reentered.png" || exit 1
echo "word game re-entry: ok"
