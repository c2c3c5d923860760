#!/usr/bin/env bash
# The bonus-word wheel of the word game played by script as a finger would: the letters' places
# are read from a dump, then one drag along the path s-l-a-m spells "slam", which counts as a
# bonus word; the same word again and a drag that spells no word leave the count as it is.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

open_wheel() {
  cat <<SCRIPT
set pref firstLaunch 1
frames 30
press Word game
wait 1.5
press Play
wait 1.5
tap WordsButton
wait 0.5
expect text 0
SCRIPT
}

{ open_wheel; echo dump; } > "$dir/look.script"
play "wheel (look)" "$dir/look.script" --data-dir "$dir/look"
# Each wheel letter: the LetterUI line, then its Text line with the letter and the rectangle.
declare -A at
while read -r letter x y; do at[$letter]="$x $y"; done < <(
  awk '/ LetterUI\(Clone\) /{s=1; next}
       s && / Text /{ match($0, /"[^"]*"/); l = substr($0, RSTART + 1, RLENGTH - 2)
                      match($0, /\[[^]]*\]/); split(substr($0, RSTART + 1, RLENGTH - 2), r, /[ ,x]/)
                      printf "%s %.1f %.1f\n", l, r[1] + r[3] / 2, r[2] + r[4] / 2 }
       {s=0}' "$dir/look.script.out")
path() { local out="" c; for c in "$@"; do [ -n "${at[$c]:-}" ] || { echo "FAIL: no letter $c on the wheel" >&2; exit 1; }; out+="${at[$c]} "; done; echo "$out"; }
slam=$(path s l a m) || exit 1
nonword=$(path d m l) || exit 1

{ open_wheel; cat <<SCRIPT
drag $slam 1.2
wait 0.1
expect text slam
shot $shots/wheel_slam.png
wait 1.5
expect text 1
drag $slam 1.2
wait 1.5
drag $nonword 0.8
wait 1.5
dump
SCRIPT
} > "$dir/play.script"
play "wheel (play)" "$dir/play.script" --data-dir "$dir/play"
count=$(awk '/ Count eng::ui::Text /{match($0, /"[^"]*"/); print substr($0, RSTART + 1, RLENGTH - 2)}' "$dir/play.script.out")
if [ "$count" != "1" ]; then
  echo "FAIL: the bonus-word count is \"$count\" after slam, slam again and a non-word (want 1)"
  exit 1
fi
echo "wheel drag: ok"
