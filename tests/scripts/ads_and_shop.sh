#!/usr/bin/env bash
# Ads and the coin shop as a new player meets them, with scripted network replies: the country
# lookup picks the ad network (Russia: the second; another country or a failed lookup: the
# first), an interstitial follows the third completed level, a hint video watched to its end
# grants a letter while one closed early grants nothing and leaves no request open, a video
# from the gift boxes buys another round, and a
# 2,500-coin pack bought in the word game's shop and one bought on the world map both reach the
# balance; free coins for a video come with the shop's success dialog.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

run() { play "ads and shop $1" "$dir/$1.script" --data-dir "$dir/data-$1"; }

# The lookup: IP echo, then the geolocation document for that address.
lookup() {
  cat <<SCRIPT
set host ip_echo https://ip.test
set host geolocation https://geo.test
http reply https://ip.test/ 200 5.6.7.8
http reply https://geo.test/5.6.7.8/json/ $1
SCRIPT
}

{ lookup '200 {"country_name":"Russia"}'; cat <<SCRIPT
set pref firstLaunch 1
frames 30
wait 2.5
expect log network chosen: ru
expect ad B load interstitial
expect ad B load rewarded
expect banner B
press Word game
wait 1.5
press Play
wait 1.5
press Free letter
wait 0.3
expect ad B show rewarded
expect pref revealUsed 1
expect pref fromGame 0
expect ad A none
SCRIPT
} > "$dir/russia.script"
run russia

for case in 'germany:200 {"country_name":"Germany"}' 'lowercase:200 {"country_name":"russia"}' \
            'geo-error:503 {"country_name":"Russia"}' 'not-json:200 Russia'; do
  name=${case%%:*}
  { lookup "${case#*:}"; cat <<SCRIPT
frames 30
wait 2.5
expect log network chosen: en
expect ad A initialize
expect ad B none
SCRIPT
  } > "$dir/$name.script"
  run "$name"
done

# A failed echo and no configured hosts at all: the first network too.
cat > "$dir/echo-fails.script" <<SCRIPT
set host ip_echo https://ip.test
http fail https://ip.test/ connection reset
frames 30
wait 2.5
expect log network chosen: en
SCRIPT
run echo-fails
cat > "$dir/no-hosts.script" <<SCRIPT
frames 30
wait 2.5
expect log network chosen: en
expect ad A load banner
SCRIPT
run no-hosts

# The word game: a pack from its shop, three levels solved with the coins (an interstitial after
# the third), then the hint videos.
cat > "$dir/word-game.script" <<SCRIPT
set pref firstLaunch 1
frames 30
press Word game
wait 2.5
expect text 1000
expect banner A
shot $shots/ads_banner.png
tap ShopButton
wait 1
expect visible ShopScreen
shot $shots/shop_word_game.png
tap Buy2500
wait 0.6
expect dialog 16
expect text 2 500
expect pref buyOption 2
shot $shots/shop_success.png
press OK
wait 0.6
expect dialog none
expect text 3500
key back
wait 1
press Play
wait 1.5
expect text Level 1
tap SolveButton
wait 1.5
expect pref TP 1
press Next
wait 1.5
tap SolveButton
wait 1.5
expect pref TP 2
press Next
wait 1.5
ad show A interstitial closed 120
tap SolveButton
wait 1.2
expect pref TP 3
expect ad A show interstitial
shot $shots/ads_interstitial.png
wait 2
press Next
wait 1.5
expect text Level 4
press Free letter
wait 0.3
expect pref revealUsed 1
expect pref fromGame 0
ad show A rewarded closed
press Free letter
wait 0.3
expect pref revealUsed 1
expect pref fromGame 0
# Level 4 ends with the gift boxes; a video watched after the gift buys one more round.
ad show A rewarded earned
tap SolveButton
wait 4
tap Box1
wait 4
press Watch video
wait 0.5
expect log will start second time
expect pref fromBoxGame 0
SCRIPT
run word-game

# Free coins for a video from the word game's menu: 150 at once, the shop's success dialog next.
cat > "$dir/video-coins.script" <<SCRIPT
set pref firstLaunch 1
frames 30
press Word game
wait 2.5
press Watch video
wait 0.5
expect text 1150
expect dialog 16
expect text 150
expect pref buyOption 100
press OK
wait 0.5
expect dialog none
expect pref fromShop 0
SCRIPT
run video-coins

# A watched video opens a locked world's level list.
cat > "$dir/locked-world.script" <<SCRIPT
set pref firstLaunch 1
frames 30
wait 2.5
press World map
wait 1.5
tap World3
wait 1.5
expect scene LockedWorld
press Watch video
wait 1.5
expect scene LevelSelection
expect pref fromLockedWorld 0
SCRIPT
run locked-world

# The world map's shop: no game is running, so the pack goes to the word game's saved balance.
cat > "$dir/world-map.script" <<SCRIPT
set pref firstLaunch 1
frames 30
press World map
wait 1.5
expect scene WorldSelection
press Shop
wait 0.5
expect visible ShopCanvas
shot $shots/shop_world_map.png
tap Buy2500
wait 0.6
expect dialog 16
expect text 2 500
press OK
wait 0.6
key back
wait 0.5
key back
wait 1.5
expect scene StartMenu
press Word game
wait 2
expect scene WordGame
expect text 3500
SCRIPT
run world-map

perl "$(dirname "$0")/png_pixels.pl" --drawn "$shots"/{ads_banner,shop_word_game,shop_success,ads_interstitial,shop_world_map}.png ||
  exit 1
echo "ads and shop: ok"
