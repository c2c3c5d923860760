#!/usr/bin/env bash
# The screens of the games and panels beyond the first round, on the same four shapes as
# screen_shapes.sh (a 20:9 phone, a 4:3 tablet, a 16:10 tablet and the 16:9 design shape): the
# start menu's picture-quiz panels (information, language list, picture sets, gallery), the
# journal (achievements, leaderboard, avatar list), the consent popup and the reset dialog; the
# picture level (emoji menu and its language list, board, hints, pause menu, win panel); the
# hexa puzzle (level, pause, replay question, hint shop, completion, gift); the word game's
# settings, rate, more-games, community and shop screens and its tutorial; the world map's coin
# shop and its success dialog; the rating prompt, the thank-you scene and the feedback scene.
# On each, every button shown must lie inside the screen, and on the picture board the answer
# slots and the letter tiles keep clear of the picture card; a screenshot of each is kept in
# SHOTS_DIR when it is set, to be looked at.
set -u
bin="$1"
src="${2:-$(dirname "$0")/../..}"
source "$(dirname "$0")/lib/play.bash"
source "$(dirname "$0")/lib/screen_check.bash"
shots="${SHOTS_DIR:-$dir}"
failed=0

# session SIZE NAME [GAME OPTION...]: plays the script on standard input at SIZE on a fresh
# data folder and checks every screen it looked at.
session() {
  local size=$1 name=$2
  shift 2
  local script="$dir/$size-$name.script" names
  names=$(look_names "$dir/$name.body")
  looks "$dir/$name.body" "$shots/modes_${size}_" > "$script"
  play "$name at $size" "$script" --size "$size" --data-dir "$dir/data-$size-$name" "$@"
  local report
  report=$(outside "${size%x*}" "${size#*x}" "$script.out" $names)
  if [ -n "$report" ]; then
    echo "$report"
    failed=1
  fi
}

# The start menu's picture-quiz panels, the journal, the consent popup and the reset dialog.
cat > "$dir/menus.body" <<'SCRIPT'
set pref firstLaunch 1
set pref NoGrabedAc 2
frames 40
expect scene StartMenu
press Info
wait 0.5
look picture_info
press Reset progress
wait 0.6
expect dialog 13
look reset_dialog
press No
wait 0.6
key back
wait 0.5
tap PictureQuizCanvas/Buttons/LanguageButton
wait 0.3
expect visible LanguagePanel
look picture_languages
press ENGLISH
wait 0.3
tap PictureQuizCanvas/Buttons/PlayButton
wait 0.5
expect visible DirectoryPanel
look picture_sets
key back
wait 0.3
set pref TP 165
press World map
wait 1
tap World6
wait 1
key back
wait 1
key back
wait 1
expect scene StartMenu
tap PictureQuizCanvas/Buttons/PlayButton
wait 0.5
tap PictureSetsCanvas/DirectoryPanel/Frame/Scroll/Viewport/Directories/animals
wait 0.5
expect visible Gallery(Clone)
look picture_gallery
key back
wait 0.3
key back
wait 0.3
tap JournalButton
wait 0.5
expect visible Journal
look journal_achievements
tap LeaderboardTabOff
wait 0.3
look journal_leaderboard
tap JournalCanvas/Journal/Leaderboard/myScoreZone/icon
wait 0.5
expect dialog 18
look avatar_list
tap AvatarListDialog(Clone)/Panel/CloseButton
wait 0.5
tap JournalCanvas/Journal/CloseButton
wait 0.3
press Privacy
wait 0.5
expect visible GDPRpopup
look consent
SCRIPT

# The picture level from world 1, level 1: the emoji menu and its list, the board, the hints,
# the pause menu and the win panel.
cat > "$dir/picture.body" <<SCRIPT
set pref firstLaunch 1
frames 30
$(to_level 1 1 1.5)
press Picture quiz
wait 2.5
expect scene PictureLevel
look emoji_menu
tap LanguagesContainer
frames 3
expect visible ObscureBackground(Clone)
look emoji_languages
tap ObscureBackground(Clone)
frames 3
tap buttonPlay
wait 1.5
expect visible lettersBoard
look picture_board
tap HintsButton
wait 0.5
expect visible hintsPopup
look picture_hints
tap RevealButton
wait 0.5
tap MenuButton
wait 0.5
expect visible menuPopup
look picture_pause
tap backToGame
wait 0.5
$(spell IGER 0.2)
wait 1
expect visible winPopup
look picture_win
SCRIPT

# The hexa puzzle's level 1: pause, the hints spent (three pieces a visit, the replay question
# between) and the shop; then, from the first look's piece positions, the level solved and its
# completion, and level 3's gift.
cat > "$dir/hexa.body" <<SCRIPT
set pref firstLaunch 1
frames 40
$(to_level 1 1)
press Hexa puzzle
wait 1.2
expect scene HexaPuzzle
look hexa_level
tap PauseButton
wait 0.5
expect dialog 1
look hexa_pause
key back
wait 0.5
tap HintButton
wait 0.4
tap HintButton
wait 0.4
tap HintButton
wait 0.4
tap ReplayButton
wait 0.5
expect dialog 3
look hexa_replay
press Yes
wait 1.5
tap HintButton
wait 0.4
tap HintButton
wait 0.4
tap HintButton
wait 0.6
expect dialog 5
look hexa_shop
SCRIPT

# The word game's screens and the world map's coin shop.
cat > "$dir/wordgame.body" <<'SCRIPT'
set pref firstLaunch 1
frames 30
press World map
wait 1.5
press Shop
wait 0.5
expect visible ShopCanvas
look map_shop
tap Buy2500
wait 0.6
expect dialog 16
look shop_success
press OK
wait 0.6
key back
wait 0.5
key back
wait 1.5
expect scene StartMenu
press Word game
wait 1.5
expect scene WordGame
press Settings
wait 1
expect visible SettingsScreen
look wordgame_settings
press Rate us
wait 1
expect visible RateScreen
look wordgame_rate
key back
wait 1
key back
wait 1
press More games
wait 1
expect visible MoreGamesScreen
look wordgame_more_games
key back
wait 1
press Community
wait 1
expect visible CommunityScreen
look wordgame_community
key back
wait 1
tap ShopButton
wait 1
expect visible ShopScreen
look wordgame_shop
key back
wait 1
press How to play
wait 1
expect visible TutorialPanel
look tutorial_start
wait 9.5
expect text 100
look tutorial_end
SCRIPT

# The rating prompt 15 s into the third session; five stars lead to the thank-you scene, two to
# the feedback scene.
reach=https://reach.test/
rating() {
  cat <<SCRIPT
http reply $reach 200 <html/>
set pref firstLaunch 1
set pref SessionCount 2
wait 16
expect visible RateBoxUI01(Clone)
SCRIPT
}
{ rating; cat <<'SCRIPT'
look rating_prompt
tap Star5
tap RateButton
wait 1.5
expect scene BadReviewHandlerScene
look rating_thank_you
SCRIPT
} > "$dir/rated.body"
{ rating; cat <<'SCRIPT'
tap Star2
tap RateButton
wait 1.5
expect scene RateFeedback
look rating_feedback
SCRIPT
} > "$dir/feedback.body"

# hexa_done SIZE: level 1 solved by the drags read from the first look of the hexa session at
# SIZE, its completion, then level 3 chosen and its gift.
hexa_done() {
  awk '/^0 ScreenFaderCanvas/ { n++ } n == 1' "$dir/$1-hexa.script.out" > "$dir/$1-hexa.level"
  { sed -n '1,/^look hexa_level/p' "$dir/hexa.body" | grep -v '^look'
    python3 "$src/tests/scripts/lib/hexa_drags.py" "$dir/$1-hexa.level" "$src/assets/resources/Levels/World_1/Level_1.json" drags
    cat <<'SCRIPT'
wait 1.2
expect dialog 7
look hexa_complete
press Next
wait 1.2
expect scene LevelSelection
tap Level1
wait 1
set level 1 3
press Hexa puzzle
wait 1.2
expect dialog 9
look hexa_gift
press Open
wait 1.6
look hexa_gift_open
SCRIPT
  } > "$dir/hexa_done.body"
  session "$1" hexa_done
}

# board_clear SIZE: on the picture board at SIZE the answer slots lie under the picture card
# and the letter tiles under the slots (a tablet raises both grids).
board_clear() {
  local report
  report=$(awk -v size="$1" '
    /^0 ScreenFaderCanvas / { n++ }
    n != 3 { next }
    { if (!match($0, /\[[-0-9.e]+,[-0-9.e]+ [-0-9.e]+x[-0-9.e]+\]/)) next
      split(substr($0, RSTART + 1, RLENGTH - 2), p, /[, x]/); top = p[2]; bottom = p[2] + p[4] }
    $1 == 1 && $2 == "taskImage" { card = bottom }
    $2 == "LetterSlot(Clone)" && slotTop == "" { slotTop = top; slotBottom = bottom }
    $2 == "LetterTile(Clone)" && tileTop == "" { tileTop = top }
    END {
      if (card == "" || slotTop == "" || tileTop == "") { print size ": the picture board has no card, slots or tiles"; exit }
      if (slotTop < card) print size ": the answer slots (top " slotTop ") overlap the picture card (bottom " card ")"
      if (tileTop < slotBottom) print size ": the letter tiles (top " tileTop ") overlap the answer slots (bottom " slotBottom ")"
    }' "$dir/$1-picture.script.out")
  if [ -n "$report" ]; then
    echo "$report"
    failed=1
  fi
}

for size in 1080x2400 1536x2048 1200x1920 1080x1920; do
  session "$size" menus
  session "$size" picture
  board_clear "$size"
  session "$size" hexa
  hexa_done "$size"
  session "$size" wordgame
  session "$size" rated --host reachability=$reach --host store=store.test
  session "$size" feedback --host reachability=$reach
done
if [ $failed -ne 0 ]; then
  echo "FAIL: screen shapes of the modes"
  exit 1
fi
echo "screen shapes of the modes: ok"
