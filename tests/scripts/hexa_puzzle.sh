#!/usr/bin/env bash
# The hexa puzzle as a new player meets it, over several launches of the game on one data
# folder: world 1's first level solved by dragging each piece onto the field (positions read
# from `dump`), the completion dialog and the next level opened on the level list; a level left
# half done and found as it was after a restart; a hint's ghost; pause and replay; level 3's
# gift, given once; the hint shop when no hint is left, and a purchase. A late level is shown
# through a copy of the content whose first level is world 6's last.
# Screenshots: early and late level with the tray, hint ghost, pause, completion, gift, shop.
set -u
bin="$1"
src="$2"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"
helper="$src/tests/scripts/lib/hexa_drags.py"
levels="$src/assets/resources/Levels/World_1"
data="$dir/data"
fail() { echo "FAIL: $*"; exit 1; }

# From the start menu to a level's puzzle (the terms were agreed on the first launch).
to_puzzle() {
  cat <<SCRIPT
frames 40
$(to_level 1 "$1")
press Hexa puzzle
wait 1.2
expect scene HexaPuzzle
expect text Level $1
SCRIPT
}

# 1. First launch: level 1 as it opens.
{ cat <<SCRIPT
frames 40
expect dialog 15
press I agree
wait 0.5
SCRIPT
  to_puzzle 1 | tail -n +2
  echo "shot $shots/hexa_early.png"
  echo "dump"; echo "quit"; } > "$dir/s1"
play "first level" "$dir/s1" --data-dir "$data"
[ "$(python3 "$helper" "$dir/s1.out" "$levels/Level_1.json" counts)" = "0 3" ] || fail "level 1 does not start with 3 pieces in the tray"

# 2. Solve it piece by piece, go next, look at the list, and open level 2.
{ to_puzzle 1
  python3 "$helper" "$dir/s1.out" "$levels/Level_1.json" drags
  cat <<SCRIPT
wait 1.2
expect dialog 7
shot $shots/hexa_complete.png
press Next
wait 1.2
expect scene LevelSelection
expect visible LevelList
SCRIPT
  echo "tap Level2"; echo "wait 1"; echo "press Hexa puzzle"; echo "wait 1.2"
  echo "expect text Level 2"; echo "dump"; echo "quit"; } > "$dir/s2"
play "solve level 1" "$dir/s2" --data-dir "$data"
grep -q '"Level 2"' "$dir/s2.out" || fail "level 2 did not open after level 1"

# 3. Level 2 half done: one piece on the field, then the game ends.
{ to_puzzle 2
  python3 "$helper" "$dir/s2.out" "$levels/Level_2.json" drags 0
  echo "quit"; } > "$dir/s3"
play "half done" "$dir/s3" --data-dir "$data"

# 4. After the restart the piece is where it was; a hint shows a ghost; pause and replay send
#    everything back to the tray; level 2 is solved, and level 3 gives its gift once.
{ to_puzzle 2
  cat <<SCRIPT
dump
tap HintButton
wait 0.6
shot $shots/hexa_hint.png
dump
tap PauseButton
wait 0.5
expect dialog 1
shot $shots/hexa_pause.png
press Replay
wait 1.5
expect dialog none
dump
SCRIPT
  python3 "$helper" "$dir/s2.out" "$levels/Level_2.json" drags
  cat <<SCRIPT
wait 1.2
expect dialog 7
press Next
wait 1.2
expect scene LevelSelection
tap Level3
wait 1
press Hexa puzzle
wait 1.2
expect dialog 9
press Open
wait 1.6
shot $shots/hexa_gift.png
tap CloseButton
wait 0.5
expect dialog none
key back
wait 1.2
tap Level3
wait 1
press Hexa puzzle
wait 1.5
expect dialog none
dump
quit
SCRIPT
} > "$dir/s4"
play "restart, hint, pause, gift" "$dir/s4" --data-dir "$data"
# The output holds four dumps; split them to read each.
awk -v d="$dir/s4." '/^0 ScreenFaderCanvas/{n++} {print > (d n ".dump")}' "$dir/s4.out"
[ "$(python3 "$helper" "$dir/s4.1.dump" "$levels/Level_2.json" counts)" = "1 2" ] || fail "the half-done level did not come back"
[ "$(python3 "$helper" "$dir/s4.2.dump" "$levels/Level_2.json" ghosts)" = "1" ] || fail "the hint showed no ghost"
[ "$(python3 "$helper" "$dir/s4.3.dump" "$levels/Level_2.json" counts)" = "0 3" ] || fail "replay left pieces on the field"
hints=$(python3 "$helper" "$dir/s4.4.dump" "$levels/Level_3.json" hints)
[ "$hints" -ge 5 ] || fail "the gift gave no hints (hint count $hints)"

# 5. Spend every hint on level 1 (three pieces a visit, replay for fresh ones), then the shop.
{ to_puzzle 1
  left=$hints
  while [ "$left" -gt 0 ]; do
    echo "tap ReplayButton"; echo "wait 0.5"; echo "expect dialog 3"; echo "press Yes"; echo "wait 1.5"
    for _ in 1 2 3; do
      [ "$left" -gt 0 ] || break
      echo "tap HintButton"; echo "wait 0.4"; left=$((left - 1))
    done
  done
  cat <<SCRIPT
expect text Hint (0)
tap HintButton
wait 0.6
expect dialog 5
expect text 5 hints
expect text 0.99\$
shot $shots/hexa_shop.png
press any Buy
wait 0.6
expect dialog none
expect text Hint (5)
quit
SCRIPT
} > "$dir/s5"
play "hint shop" "$dir/s5" --data-dir "$data"

# 6. A late level: the content with world 6's last level in the first one's place.
late="$dir/assets"
mkdir -p "$late/resources/Levels/World_1"
# Resources are read through real folders only, so the copy is a real one.
for f in "$src"/assets/resources/*; do
  [ "$(basename "$f")" = Levels ] || cp -r "$f" "$late/resources/"
done
cp "$src/assets/resources/Levels/World_6/Level_40.json" "$late/resources/Levels/World_1/Level_1.json"
{ echo "frames 40"; echo "press I agree"; echo "wait 0.5"; to_puzzle 1 | tail -n +2
  echo "shot $shots/hexa_late.png"; echo "dump"; echo "quit"; } > "$dir/s6"
MENAGERIE_ASSETS="$late" play "late level" "$dir/s6" --data-dir "$dir/data6"
[ "$(python3 "$helper" "$dir/s6.out" "$late/resources/Levels/World_1/Level_1.json" counts)" = "0 19" ] ||
  fail "the late level does not start with its 19 pieces in the tray"
