#!/usr/bin/env bash
# The word game from the start menu: level 1 in English, one letter bought and the rest spelled
# from its letter tiles, the level-complete popup, the next level, back to the menus, and the
# progress and balance kept for the next start; then world 1 level 1 in Greek, Japanese, Hindi
# and Vietnamese chosen in the language menu, with a screenshot each.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

run() { play "word game $1" "$dir/$1.script" --data-dir "$dir/data-${2:-$1}"; }  # script name [data folder name]

cat > "$dir/english.script" <<SCRIPT
set pref firstLaunch 1
frames 30
press Word game
wait 1.5
expect scene WordGame
expect visible PlayButton
press Play
wait 1.5
expect text Level 1
shot $shots/wordgame_level1.png
tap RevealButton
wait 0.3
expect text 830
press any I
wait 0.3
press any G
wait 0.3
press any E
wait 0.3
press any R
wait 1.5
expect text TIGER
expect pref TP 1
expect pref worldProgress1 1
shot $shots/wordgame_complete.png
press Next
wait 1.5
expect visible LettersBoard
expect text Level 2
# The back key on the level-complete popup goes on as Next does.
press any Q
wait 0.3
press any U
wait 0.3
press any A
wait 0.3
press any I
wait 0.3
press any L
wait 1.5
expect text QUAIL
key back
wait 1.5
expect visible LettersBoard
expect text Level 3
key back
wait 1
expect visible PlayButton
key back
wait 1
expect scene StartMenu
SCRIPT
run english

# The progress and the balance come back with the next start: a lost save would show the
# 1000 coins of a first start instead of what is left after the reveal.
cat > "$dir/again.script" <<SCRIPT
frames 30
press Word game
wait 1.5
expect text 830
press Play
wait 1.5
expect text Level 3
SCRIPT
run again english

for lang in Greek:el:2 Japanese:ja:19 Hindi:hi:26 Vietnamese:vi:1; do
  name=${lang%%:*}
  rest=${lang#*:}
  code=${rest%%:*}
  number=${rest##*:}
  cat > "$dir/$code.script" <<SCRIPT
set pref firstLaunch 1
frames 30
$(pick_language "$name")
expect pref eng.languageCode $code
expect pref numberLanguae $number
expect visible PlayButton
tap PlayButton
wait 1.5
expect visible LettersBoard
shot $shots/wordgame_level1_$code.png
SCRIPT
  run "$code"
done

perl "$(dirname "$0")/png_pixels.pl" --drawn "$shots"/wordgame_{level1,complete,level1_el,level1_ja,level1_hi,level1_vi}.png ||
  exit 1
echo "word game: ok"
