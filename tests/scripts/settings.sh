#!/usr/bin/env bash
# The word game's settings as a player meets them: the flag of the current language, the music
# and sound switches (still off after a restart), the language screen, and the reset, which
# brings back 1000 coins, level 1 of the first world and, on the start menu, the terms dialog.
# Then the how-to-play tutorial plays its four steps on their timetable and closes with OK, and
# the start menu's consent popup comes and goes.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"
data="$dir/data"

cat > "$dir/switches.script" <<SCRIPT
set pref firstLaunch 1
frames 30
press Word game
wait 1.5
expect scene WordGame
# Level 1 solved, so the next Play would open level 2.
press Play
wait 1.5
expect text Level 1
$(spell TIGER 0.3)
wait 1.5
expect pref TP 1
key back
wait 1.5
key back
wait 1
press Settings
wait 1
expect visible SettingsScreen
expect log [SettingController] flag language_eng
expect visible Flag
shot $shots/settings.png
press Music
wait 0.3
press Sound
wait 0.3
expect text Off
quit
SCRIPT
play "settings switches" "$dir/switches.script" --data-dir "$data"

cat > "$dir/reset.script" <<SCRIPT
frames 30
press Word game
wait 1.5
press Settings
wait 1
# Both switches are still off after the restart.
expect text Off
press Music
wait 0.3
expect text On
press Music
wait 0.3
press Language
wait 1
expect visible LanguageScreen
press Русский
wait 1
expect visible SettingsScreen
expect log [SettingController] flag language_rus
expect pref numberLanguae 13
press Язык
wait 1
press English
wait 1
expect log [SettingController] flag language_eng
press Reset progress
wait 0.6
expect dialog 13
shot $shots/settings_reset.png
press Yes
wait 0.6
expect text Success!
expect pref TP none
expect pref firstLaunch none
expect pref numberLanguae 0
key back
wait 0.6
expect dialog none
key back
wait 1
expect text 1000
press Play
wait 1.5
expect text Level 1
key back
wait 1.5
expect visible PlayButton
key back
wait 1.5
expect scene StartMenu
expect dialog 15
SCRIPT
play "settings reset" "$dir/reset.script" --data-dir "$data"

cat > "$dir/tutorial.script" <<SCRIPT
set pref firstLaunch 1
frames 30
press Word game
wait 1.5
press How to play
expect log start animate
expect visible TutorialPanel
wait 1
shot $shots/tutorial_step1.png
wait 4.4
expect text 1
wait 0.3
expect text 2
shot $shots/tutorial_step2.png
wait 2.2
expect text 4
wait 1.3
shot $shots/tutorial_step3.png
wait 2.3
expect text 100
shot $shots/tutorial_step4.png
press OK
wait 0.5
expect visible PlayButton
# Opened again, the back key closes it and stays on the menu.
press How to play
wait 0.5
key back
wait 0.5
expect scene WordGame
expect visible PlayButton
SCRIPT
play "tutorial" "$dir/tutorial.script" --data-dir "$dir/data-tutorial"

# The start menu's privacy button: the consent popup, closed by its back button and by the
# back key (which asks nothing else), storing no answer.
cat > "$dir/consent.script" <<SCRIPT
set pref firstLaunch 1
frames 30
press Privacy
wait 0.5
expect visible GDPRpopup
press Yes
wait 0.2
press No
wait 0.2
press Back
wait 0.3
expect dialog none
press Privacy
wait 0.5
expect visible GDPRpopup
key back
wait 0.5
expect dialog none
expect scene StartMenu
# The picture quiz's information panel opens the same reset dialog here.
press Info
wait 0.5
press Reset progress
wait 0.6
expect dialog 13
press No
wait 0.6
expect dialog none
key back
wait 0.5
# Nothing covers the menu any more.
press Word game
wait 1.5
expect scene WordGame
SCRIPT
play "consent" "$dir/consent.script" --data-dir "$dir/data-consent"
echo "settings: ok"
