#!/usr/bin/env bash
# The picture level from the world map: world 1, level 1, "Picture quiz"; the emoji menu's play,
# the two pictures and the letter board, one letter bought and the rest spelled from the tiles,
# the coins of the win panel, next to level 2; the progress and balance kept for the next start; a chosen level
# outside the world and a completed fortieth level both land on the world map; the level in
# Greek, Japanese and Hindi chosen in the language menu, with a screenshot each.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

run() { play "picture level $1" "$dir/$1.script" --data-dir "$dir/data-${2:-$1}"; }  # script name [data folder name]

# From the world map, and from the start menu, to the game chooser of world 1's level N, by the
# buttons' names: the language runs change their texts.
map_to_chooser() { printf 'tap World1\nwait 1\ntap OpenLevels\nwait 1.5\ntap Level%s\nwait 1\n' "$1"; }
to_chooser() { printf 'tap WorldMapButton\nwait 1.5\n'; map_to_chooser "$1"; }

cat > "$dir/english.script" <<SCRIPT
set pref firstLaunch 1
frames 30
$(to_chooser 1)
tap PictureQuiz
wait 2.5
expect scene PictureLevel
tap buttonPlay
wait 1.5
expect visible e1
expect visible e2
expect visible lettersBoard
expect text 100
shot $shots/picture_level_en.png
tap HintsButton
wait 0.5
expect visible hintsPopup
shot $shots/picture_level_hints.png
tap RevealButton
wait 0.5
expect text 20
$(spell IGER 0.2)
wait 1
expect visible winPopup
expect text TIGER
expect log coins amount is
expect pref levelToSave1 1
shot $shots/picture_level_win.png
press Next
wait 2.5
expect scene PictureLevel
tap buttonPlay
wait 1.5
expect text 2
expect visible lettersBoard
# The pause panel opens over the level and its back-to-game button closes it.
tap MenuButton
wait 0.5
expect visible menuPopup
shot $shots/picture_level_pause.png
tap backToGame
wait 0.5
tap HintsButton
wait 0.5
expect visible hintsPopup
SCRIPT
run english

# The balance and the progress come back: 100 at the start, 80 for the letter, the level's
# 45 to 54 coins; the second level is open on the world map's level list.
cat > "$dir/again.script" <<SCRIPT
frames 30
$(to_chooser 2)
tap PictureQuiz
wait 2.5
expect scene PictureLevel
expect log [LevelManager] level 2 set up
SCRIPT
run again english
grep -q '"coinsCount": \(6[5-9]\|7[0-4]\)' "$dir/data-english/saves.json" ||
  { echo "FAIL: saves.json does not hold the balance"; cat "$dir/data-english/saves.json"; exit 1; }

# A chosen level outside 1..40 and the fortieth level's next both lead to the world map.
cat > "$dir/roads.script" <<SCRIPT
set pref firstLaunch 1
frames 30
$(to_chooser 1)
set level 1 41
tap PictureQuiz
wait 2.5
expect log is no level; back to the world map
expect scene WorldSelection
$(map_to_chooser 1)
tap PictureQuiz
wait 2.5
tap buttonPlay
wait 1.5
$(spell TIGER)
wait 1
set level 1 40
press Next
wait 2.5
expect scene WorldSelection
SCRIPT
run roads

for lang in Greek:el Japanese:ja Hindi:hi; do
  name=${lang%%:*}
  code=${lang#*:}
  cat > "$dir/$code.script" <<SCRIPT
set pref firstLaunch 1
frames 30
$(pick_language "$name")
expect pref eng.languageCode $code
key back
wait 1.5
expect scene StartMenu
$(to_chooser 1)
tap PictureQuiz
wait 2.5
expect scene PictureLevel
tap buttonPlay
wait 1.5
expect visible lettersBoard
shot $shots/picture_level_$code.png
tap HintsButton
wait 0.5
shot $shots/picture_level_hints_$code.png
SCRIPT
  run "$code"
done
perl "$(dirname "$0")/png_pixels.pl" --drawn "$shots"/picture_level_{en,win,hints,pause,el,ja,hi}.png || exit 1
echo "picture level: ok"
