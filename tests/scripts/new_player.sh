#!/usr/bin/env bash
# A new player's road through the shell: the terms on first launch, the world map, world 1's
# levels and the game chooser, back to the start with the back key, a locked world and the
# progress it needs, and leaving through the quit question. Screenshots of scenes 0, 2, 3 and 10.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"
cat > "$dir/script" <<SCRIPT
frames 40
expect scene StartMenu
expect dialog 15
press I agree
wait 0.5
expect dialog none
expect pref firstLaunch 1
shot $shots/scene0.png
press World map
wait 1
expect scene WorldSelection
shot $shots/scene2.png
tap World1
wait 1
expect visible OpenLevels
press Open levels
wait 1
expect scene LevelSelection
shot $shots/scene3.png
tap Level1
wait 1
expect visible PictureQuiz
expect text Picture quiz
expect text Hexa puzzle
# The picture quiz is not built yet: its stand-in leads back to the level list.
press Picture quiz
wait 1
expect scene 4
key back
wait 1
expect scene LevelSelection
tap Level1
wait 1
expect visible PictureQuiz
# The back key takes one step at a time: the chooser, the list, the world-1 card, the shop card,
# then the map itself.
key back
wait 1
expect scene LevelSelection
expect visible LevelList
key back
wait 1
expect scene WorldSelection
tap World1
wait 1
expect visible OpenLevels
key back
wait 1
expect scene WorldSelection
expect visible World1
press Shop
wait 0.5
expect visible ShopCanvas
key back
wait 0.5
expect scene WorldSelection
expect visible World1
key back
wait 1
expect scene StartMenu
press World map
wait 1
tap World3
wait 1
expect scene LockedWorld
expect text 50
shot $shots/scene10.png
key back
wait 1
expect scene WorldSelection
key back
wait 1
expect scene StartMenu
key back
wait 0.5
expect dialog 0
press Yes
wait 0.5
expect dialog 0
SCRIPT
play "the new player's" "$dir/script" --data-dir "$dir/data"
# The run ended through the quit question (the last expectation would fail had it not quit).
perl "$(dirname "$0")/png_pixels.pl" --drawn "$shots"/scene{0,2,3,10}.png || exit 1

# With progress raised, the matching worlds open and a level list shows its states.
cat > "$dir/script2" <<SCRIPT
set pref TP 50
frames 20
press World map
wait 1
tap World3
wait 1
expect scene LevelSelection
expect visible Level1
SCRIPT
play "the raised progress" "$dir/script2" --data-dir "$dir/data"
echo "new player: ok"
