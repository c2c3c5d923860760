#!/usr/bin/env bash
# The picture quiz's menus in the start scene, as a new player goes through them: the language
# list, then play opens the list of picture sets, a set's tile opens the picture level, its pause menu leads back to the
# main menu; with world 6 chosen on the world map every set reads as finished and its tile opens
# the gallery, paged by its arrows; the journal opens from its corner. Screenshots of the main
# menu, the set list (new and finished), the pause menu, the gallery and the journal.
#
# It plays the shipped picture-quiz content; on a tree without it (the content is generated
# separately), a stand-in with one set "animals" of 200 levels, in two languages, is made from
# the answer pictures.
set -u
bin="$1"
src="${2:-$(dirname "$0")/../..}"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

if [ -z "${MENAGERIE_ASSETS:-}" ] && [ ! -f "$src/assets/streaming/languages.json" ]; then
  stand="$dir/assets"
  mkdir -p "$stand/resources/animals" "$stand/resources/picturequiz" "$stand/streaming"
  for d in "$src"/assets/resources/*/; do ln -s "$(cd "$d" && pwd)" "$stand/resources/$(basename "$d")"; done
  n=0
  levels=""
  for p in "$src"/assets/resources/pic/*.png; do
    n=$((n + 1))
    [ $n -gt 200 ] && break
    ln -s "$(cd "$(dirname "$p")" && pwd)/$(basename "$p")" "$stand/resources/animals/$n.png"
    name=$(basename "$p" .png)
    [ $n -gt 1 ] && levels="$levels,"
    levels="$levels{\"number\":$n,\"rightAnswer\":\"$name\",\"imageText\":\"\",\"cost\":0}"
  done
  cp "$stand/resources/animals/1.png" "$stand/resources/picturequiz/default.png"
  echo '["English","Greek"]' > "$stand/streaming/languages.json"
  echo "{\"tasksData\":[{\"name\":\"animals\",\"localizedName\":\"Animals\",\"gameType\":0,\"orderNumber\":1,\"Levels\":[$levels]}],\"gameItems\":[],\"randomLetters\":[\"a\",\"e\"]}" \
    > "$stand/streaming/English.json"
  cp "$stand/streaming/English.json" "$stand/streaming/Greek.json"
  export MENAGERIE_ASSETS="$stand"
fi

list="PictureSetsCanvas/DirectoryPanel/Frame/Scroll/Viewport/Directories"
cat > "$dir/menu.script" <<SCRIPT
set pref firstLaunch 1
frames 40
expect scene StartMenu
# The quiz has several languages; the one in use only closes its list.
tap PictureQuizCanvas/Buttons/LanguageButton
wait 0.3
expect visible LanguagePanel
press ENGLISH
wait 0.3
expect pref language none
expect visible PlayButton
expect visible JournalButton
shot $shots/picture_main_menu.png
tap PictureQuizCanvas/Buttons/PlayButton
wait 0.5
expect visible DirectoryPanel
expect text ANIMALS
shot $shots/picture_directories.png
tap $list/animals
wait 1.5
expect scene PictureLevel
# The level opens on the emoji quiz's menu; play pans over to the board.
tap buttonPlay
wait 1.5
tap MenuButton
wait 0.5
expect visible menuPopup
# The back key closes the pause menu and nothing more.
key back
wait 0.5
expect scene PictureLevel
tap MenuButton
wait 0.5
expect visible menuPopup
shot $shots/picture_pause.png
tap PictureLevelCanvas/menuPopup/Card/backToMainMenu
wait 1
expect scene StartMenu
expect visible PlayButton

# World 6 on the world map: every set reads as finished.
set pref TP 165
press World map
wait 1
expect scene WorldSelection
tap World6
wait 1
expect scene LevelSelection
key back
wait 1
key back
wait 1
expect scene StartMenu
tap PictureQuizCanvas/Buttons/PlayButton
wait 0.5
shot $shots/picture_directories_finished.png
tap $list/animals
wait 0.5
expect scene StartMenu
expect visible Gallery(Clone)
shot $shots/picture_gallery.png
tap PictureSetsCanvas/Gallery(Clone)/ArrowRight
wait 0.3
shot $shots/picture_gallery_2.png
key back
wait 0.3
expect visible DirectoryPanel
key back
wait 0.3
expect visible PlayButton
expect dialog none

# Two rewards wait: the journal shows them on its achievements tab.
set pref NoGrabedAc 2
tap JournalButton
wait 0.3
expect visible Journal
expect text 2
shot $shots/picture_journal.png
key back
wait 0.3
expect visible PlayButton
expect dialog none
SCRIPT
play "picture menu" "$dir/menu.script" --data-dir "$dir/data"
echo "picture menu: ok"
