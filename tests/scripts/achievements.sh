#!/usr/bin/env bash
# The achievements as a new player meets them: the journal first shows 0/25 with every
# achievement locked; three word levels solved reach two achievements, so the journal shows
# 2/25, their rewards and the others' progress; collecting one reward adds 50 coins to the
# picture quiz's balance once (a second visit offers it no more and pays nothing); the
# leaderboard's score icon opens the avatar chooser, which the back key leaves open.
# Screenshots of the journal when new, the achievements after progress and after the grab, the
# leaderboard with a chosen avatar and the avatar chooser.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"
data="$dir/data"
screen="JournalCanvas/Journal/Achievements/AcScreen"
list="$screen/Scroll/Viewport/AchievementList"

cat > "$dir/new.script" <<SCRIPT
set pref firstLaunch 1
frames 40
tap JournalButton
wait 0.5
expect text 0/25
expect text 0/1
expect text Solve word levels: 1
shot $shots/achievements_new.png
tap JournalCanvas/Journal/CloseButton
wait 0.3
press Word game
wait 1.5
expect scene WordGame
press Play
wait 1.5
expect text Level 1
$(spell TIGER)
wait 1.5
expect text TIGER
press Next
wait 1.5
expect text Level 2
$(spell QUAIL)
wait 1.5
press Next
wait 1.5
expect text Level 3
$(spell BEAR)
wait 1.5
expect text BEAR
expect pref TP 3
expect pref ac1 1
expect pref ac2 1
expect pref ac3 none
expect pref NoGrabedAc 2
quit
SCRIPT
play "achievements: three word levels" "$dir/new.script" --data-dir "$data"

cat > "$dir/journal.script" <<SCRIPT
frames 40
expect visible Addition
tap JournalButton
wait 0.5
expect text 2/25
expect text 3/5
expect visible $list/Achievement1/Reward/CollectButton
expect visible $list/Achievement2/Reward/CollectButton
# The picture quiz's balance, which starts at 100.
expect text 100
shot $shots/achievements_progress.png
tap $list/Achievement1/Reward/CollectButton
wait 1.5
expect text 150
expect pref NoGrabedAc 1
expect pref acGrabed1 1
expect visible $list/Achievement1/Reward/Collected
expect visible $list/Achievement2/Reward/CollectButton
shot $shots/achievements_collected.png
tap LeaderboardTabOff
wait 0.3
tap JournalCanvas/Journal/Leaderboard/myScoreZone/icon
wait 0.5
expect dialog 18
shot $shots/avatar_list.png
key back
wait 0.5
expect dialog 18
tap AvatarListDialog(Clone)/Panel/Avatar3
expect log ---REFRESH AVATAR
tap AvatarListDialog(Clone)/Panel/CloseButton
wait 0.5
expect dialog none
shot $shots/leaderboard_avatar.png
quit
SCRIPT
play "achievements: the journal after progress" "$dir/journal.script" --data-dir "$data"

# The next visit: the reward stays collected and the balance holds the 50 coins once.
cat > "$dir/again.script" <<SCRIPT
frames 40
tap JournalButton
wait 0.5
expect text 2/25
expect text 150
expect visible $list/Achievement1/Collected
expect visible $list/Achievement2/Reward/CollectButton
SCRIPT
play "achievements: the next visit" "$dir/again.script" --data-dir "$data"

perl "$(dirname "$0")/png_pixels.pl" --drawn "$shots"/{achievements_new,achievements_progress,achievements_collected,avatar_list,leaderboard_avatar}.png ||
  exit 1
echo "achievements: ok"
