#!/usr/bin/env bash
# The emoji start menu of the picture level, tapped as a player does: the level opens on the
# world-space menu; the language box (found by its collider in the scene dump) opens the list of
# the other languages, one of them is picked, its texts show, and play pans to the letter board.
# Screenshots of the menu, its open list, the menu in the picked language and the board.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

to_emoji_menu="set pref firstLaunch 1
frames 30
$(to_level 1 1 1.5)
press Picture quiz
wait 1.5
expect scene 4"

# The centre, in screenshot pixels, of the named object's collider in a dump.
centre() {
  awk -v name="$2" '$2 == name && /screen \[/ {
      s = $0; sub(/.*screen \[/, "", s); sub(/\].*/, "", s)
      split(s, p, /[ ,x]/); printf "%d %d\n", p[1] + p[3] / 2, p[2] + p[4] / 2; exit }' "$1"
}

# First run: where the box is, and where the list puts its buttons once open.
{
  echo "$to_emoji_menu"
  echo "expect text PLAY"
  echo "expect pref language English"
  echo "shot $shots/emoji_menu.png"
  echo "dump"
} > "$dir/look"
play "emoji menu look" "$dir/look" --data-dir "$dir/data1"
box=$(centre "$dir/look.out" LanguagesContainer)
[ -n "$box" ] || { echo "FAIL: the dump lists no collider for LanguagesContainer"; exit 1; }

{
  echo "$to_emoji_menu"
  echo "tap $box"
  echo "frames 3"
  echo "dump"
} > "$dir/open"
play "emoji menu list" "$dir/open" --data-dir "$dir/data2"
spanish=$(centre "$dir/open.out" buttonLanguageSpanish)
[ -n "$spanish" ] || { echo "FAIL: the open list has no Spanish button"; exit 1; }
if grep -q ' buttonLanguageEnglish ' "$dir/open.out"; then
  echo "FAIL: the current language got a button"
  exit 1
fi

# The player's run: open the list, pick Spanish, play.
{
  echo "$to_emoji_menu"
  echo "tap $box"
  echo "frames 3"
  echo "expect visible ObscureBackground(Clone)"
  echo "shot $shots/emoji_menu_list.png"
  echo "tap $spanish"
  echo "frames 3"
  echo "expect pref language Spanish"
  echo "expect pref numberLanguae 5"
  echo "expect text JUGAR"
  echo "shot $shots/emoji_menu_spanish.png"
  echo "tap buttonPlay"
  echo "wait 1.6"
  echo "expect visible lettersBoard"
  echo "shot $shots/emoji_menu_board.png"
} > "$dir/pick"
play "emoji menu pick and play" "$dir/pick" --data-dir "$dir/data3"

for shot in emoji_menu emoji_menu_list emoji_menu_spanish emoji_menu_board; do
  perl "$(dirname "$0")/png_pixels.pl" --drawn "$shots/$shot.png" || exit 1
done
