#!/usr/bin/env bash
# Every screen a player reaches today, on a 20:9 phone (1080x2400), a 4:3 tablet (1536x2048), a
# 16:10 tablet (1200x1920, narrower than the tablet's letter cells need) and the 16:9 design shape
# (1080x1920): the start menu with the terms and the quit question, the world map with its shop
# card and world-1 card, the level list and the game chooser, the locked world, and the word
# game's main menu, language list, worlds, level list, level, bonus-word wheel, level-complete
# popup and not-enough-coins popup. On each, every button shown must lie inside the screen (a
# scrolled list's items only across the list, as they scroll along it); a screenshot of each is
# kept in SHOTS_DIR when it is set, to be looked at.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
source "$(dirname "$0")/lib/screen_check.bash"
shots="${SHOTS_DIR:-$dir}"

# The screens in the order the script below dumps them.
screens=(terms start_menu quit_question world_map shop_card world1_card level_list game_chooser locked_world
  wordgame_main wordgame_language wordgame_worlds wordgame_levels wordgame_level bonus_words level_complete
  not_enough_coins)

failed=0
for size in 1080x2400 1536x2048 1200x1920 1080x1920; do
  w=${size%x*}
  h=${size#*x}
  s="$shots/shape_$size"
  cat > "$dir/$size.script" <<SCRIPT
frames 40
expect dialog 15
shot ${s}_terms.png
dump
press I agree
wait 0.5
shot ${s}_start_menu.png
dump
key back
wait 0.5
expect dialog 0
shot ${s}_quit_question.png
dump
press No
wait 0.5
press World map
wait 1
expect scene WorldSelection
shot ${s}_world_map.png
dump
press Shop
wait 0.5
expect visible ShopCanvas
shot ${s}_shop_card.png
dump
key back
wait 0.5
tap World1
wait 1
expect visible OpenLevels
shot ${s}_world1_card.png
dump
press Open levels
wait 1
expect scene LevelSelection
shot ${s}_level_list.png
dump
tap Level1
wait 1
expect visible PictureQuiz
shot ${s}_game_chooser.png
dump
key back
wait 1
key back
wait 1
tap World3
wait 1
expect scene LockedWorld
shot ${s}_locked_world.png
dump
key back
wait 1
key back
wait 1
press Word game
wait 1.5
expect visible PlayButton
shot ${s}_wordgame_main.png
dump
tap LanguageButton
wait 1
expect visible Switch_to_English
shot ${s}_wordgame_language.png
dump
key back
wait 1
press Worlds
wait 1
shot ${s}_wordgame_worlds.png
dump
tap CategoryItem(Clone)
wait 1.5
expect visible LevelListContainer
shot ${s}_wordgame_levels.png
dump
tap LevelItem(Clone)
wait 1.5
expect visible LettersBoard
expect text Level 1
shot ${s}_wordgame_level.png
dump
tap WordsButton
wait 0.5
expect visible CloseWheelButton
shot ${s}_bonus_words.png
dump
tap CloseWheelButton
wait 0.5
$(spell TIGER 0.3)
wait 1.5
expect text TIGER
shot ${s}_level_complete.png
dump
press Next
wait 1.5
expect text Level 2
tap SolveButton
wait 2
press Next
wait 1.5
tap SolveButton
wait 2
press Next
wait 1.5
tap SolveButton
wait 1
expect visible NotEnoughCoinsPopup
shot ${s}_not_enough_coins.png
dump
SCRIPT
  play "screen shapes at $size" "$dir/$size.script" --size "$size" --data-dir "$dir/data-$size"
  report=$(outside "$w" "$h" "$dir/$size.script.out" "${screens[@]}")
  if [ -n "$report" ]; then
    echo "$report"
    failed=1
  fi
  # One frame per shape read back (decoding every one would take minutes): the level draws.
  perl "$(dirname "$0")/png_pixels.pl" --drawn "${s}_wordgame_level.png" || failed=1
done
if [ $failed -ne 0 ]; then
  echo "FAIL: screen shapes"
  exit 1
fi
echo "screen shapes: ok"
