#!/usr/bin/env bash
# `press any` on the word game's first level (TIGER, with two E tiles): once one E fills a slot,
# the second press takes the other free E tile instead of tapping the filled slot, which would
# give the first E back.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"

cat > "$dir/script" <<SCRIPT
set pref firstLaunch 1
frames 30
press Word game
wait 1.5
press Play
wait 1.5
press any E
wait 0.3
press any E
wait 0.3
dump
SCRIPT
play "press any" "$dir/script" --data-dir "$dir/data"
# The slot texts in board order: the "Text" lines one level under the LetterSlot lines.
slots=$(awk '/ LetterSlot\(Clone\) /{s=$1 + 1; next} s && $1 == s && $2 == "Text" {match($0, /"[^"]*"/); print substr($0, RSTART + 1, RLENGTH - 2); s=0; next} {s=0}' "$dir/script.out" | tr '\n' ' ')
if [ "$slots" != "E E    " ]; then
  echo "FAIL: the slots read \"$slots\" after pressing E twice (want \"E E\" and three empty)"
  exit 1
fi
echo "press any: ok"
