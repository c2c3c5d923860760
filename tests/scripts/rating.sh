#!/usr/bin/env bash
# The rating prompt as a new player meets it: nothing in the first two sessions, the prompt 15 s
# into the third (with a reachable network); 5 stars lead to the store page and the thank-you
# scene, whose two grabs credit 50 coins once and go back to the start menu, and the prompt
# stays away until the version changes; 2 stars lead to the feedback scene, whose support button
# opens an encoded mail link; "later" holds the prompt for an hour and "never" ends it for good.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"
reach=https://reach.test/

# play NAME DATA: one session on data folder DATA, the script read from standard input.
session() {
  local name="$1" data="$2"
  { echo "http reply $reach 200 <html/>"; cat; echo quit; } > "$dir/$name.script"
  play "rating $name" "$dir/$name.script" --data-dir "$dir/$data" --host reachability=$reach --host store=store.test
}
# No prompt view in the tree the session dumped.
no_prompt() {
  if grep -q RateBoxUI "$dir/$1.script.out"; then echo "FAIL: $1 shows the prompt"; exit 1; fi
}
# The clock value the prompt stores for "later", moved back by $1 minutes.
minutes_ago() { echo $(( $(date +%s) + $(date +%z | awk '{s=substr($0,1,1)=="-"?-1:1; print s*(substr($0,2,2)*3600+substr($0,4,2)*60)}') + 62135596800 - $1 * 60 )); }

# ---- five stars ----
session first high <<'S'
set pref firstLaunch 1
wait 20
expect pref SessionCount 1
dump
S
no_prompt first
session second high <<'S'
wait 20
expect pref SessionCount 2
dump
S
no_prompt second
session third high <<SCRIPT
wait 14
dump
wait 2
expect visible RateBoxUI01(Clone)
expect text Enjoying the game?
shot $shots/rating_prompt.png
tap Star5
tap RateButton
wait 1.5
expect scene BadReviewHandlerScene
expect pref Rated 1
expect url https://store.test/store/apps/details?id=
expect text 100
shot $shots/rating_thank_you.png
tap GrabButton
wait 1.2
expect text 150
expect text Вернуться к игре
shot $shots/rating_thank_you_paid.png
tap GrabButton
wait 1.5
expect scene StartMenu
SCRIPT
no_prompt third
coins=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["coinsCount"], [e["currentLevel"] for e in d["levelsInfo"] if e["directoryName"]=="money"])' "$dir/high/saves.json")
[ "$coins" = "150 [50]" ] || { echo "FAIL: saves.json after the reward: $coins"; exit 1; }

# Rated on this version: the controller is gone, nothing counts and nothing shows.
for n in 1 2 3; do
  session rated-$n high <<'S'
wait 20
expect pref SessionCount 3
dump
S
  no_prompt rated-$n
done
# A new version asks again, counting from session 1.
session update high <<'S'
set pref AppVersion 0.0.1
S
session updated high <<'S'
wait 1
expect pref Rated 0
expect pref SessionCount 1
S

# ---- two stars ----
session low low <<SCRIPT
set pref firstLaunch 1
set pref SessionCount 2
wait 16
tap Star2
tap RateButton
wait 1.5
expect scene RateFeedback
expect pref Rated none
expect url none
shot $shots/rating_feedback.png
tap SupportButton
expect url mailto:support@menagerie.example?subject=Menagerie%3A%20feedback&body=Hello%21%20Here%20is%20what
tap BackButton
wait 1.5
expect scene StartMenu
SCRIPT

# ---- later, then never ----
session later later <<'S'
set pref firstLaunch 1
set pref SessionCount 2
wait 16
tap LaterButton
wait 1
expect pref Postponed 1
set pref SessionCount 5
S
session cooling later <<SCRIPT
wait 20
expect pref SessionCount 6
expect pref Postponed 1
dump
set pref SessionCount 8
set pref PostponeTime $(minutes_ago 59)
SCRIPT
no_prompt cooling
session still-cooling later <<'S'
wait 20
expect pref Postponed 1
dump
set pref SessionCount 11
S
no_prompt still-cooling
session cooled later <<SCRIPT
set pref PostponeTime $(minutes_ago 61)
wait 16
expect pref Postponed 0
expect visible RateBoxUI01(Clone)
tap NeverButton
wait 1
expect pref OptedOut 1
set pref SessionCount 14
SCRIPT
session never later <<'S'
wait 20
expect pref SessionCount 14
dump
S
no_prompt never
echo "rating: ok"
