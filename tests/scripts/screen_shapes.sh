#!/usr/bin/env bash
# Every screen a player reaches today, on a 20:9 phone (1080x2400), a 4:3 tablet (1536x2048), a
# 16:10 tablet (1200x1920, narrower than the tablet's letter cells need) and the 16:9 design shape
# (1080x1920): the start menu with the terms and the quit question, the world map with its shop
# card and world-1 card, the level list and the game chooser, the locked world, and the word
# game's main menu, language list, worlds, level list, level, bonus-word wheel, level-complete
# popup and not-enough-coins popup. On each, every button shown must lie inside the screen (a
# scrolled list's items only across the list, as they scroll along it); a screenshot of each is
# kept in SHOTS_DIR when it is set, to be looked at. The script names each screen with `look NAME`.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
source "$(dirname "$0")/lib/screen_check.bash"
shots="${SHOTS_DIR:-$dir}"

cat > "$dir/body" <<SCRIPT
frames 40
expect dialog 15
look terms
press I agree
wait 0.5
look start_menu
key back
wait 0.5
expect dialog 0
look quit_question
press No
wait 0.5
press World map
wait 1
expect scene WorldSelection
look world_map
press Shop
wait 0.5
expect visible ShopCanvas
look shop_card
key back
wait 0.5
tap World1
wait 1
expect visible OpenLevels
look world1_card
press Open levels
wait 1
expect scene LevelSelection
look level_list
tap Level1
wait 1
expect visible PictureQuiz
look game_chooser
key back
wait 1
key back
wait 1
tap World3
wait 1
expect scene LockedWorld
look locked_world
key back
wait 1
key back
wait 1
press Word game
wait 1.5
expect visible PlayButton
look wordgame_main
tap LanguageButton
wait 1
expect visible Switch_to_English
look wordgame_language
key back
wait 1
press Worlds
wait 1
look wordgame_worlds
tap CategoryItem(Clone)
wait 1.5
expect visible LevelListContainer
look wordgame_levels
tap LevelItem(Clone)
wait 1.5
expect visible LettersBoard
expect text Level 1
look wordgame_level
tap WordsButton
wait 0.5
expect visible CloseWheelButton
look bonus_words
tap CloseWheelButton
wait 0.5
$(spell TIGER 0.3)
wait 1.5
expect text TIGER
look level_complete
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
look not_enough_coins
SCRIPT

failed=0
for size in 1080x2400 1536x2048 1200x1920 1080x1920; do
  w=${size%x*}
  h=${size#*x}
  s="$shots/shape_$size"
  looks "$dir/body" "${s}_" > "$dir/$size.script"
  play "screen shapes at $size" "$dir/$size.script" --size "$size" --data-dir "$dir/data-$size"
  report=$(outside "$w" "$h" "$dir/$size.script.out" $(look_names "$dir/body"))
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
