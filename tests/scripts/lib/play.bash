# Sourced by the end-to-end scripts once `bin` is set: a temporary folder `dir`, removed on exit,
# and
#   play WHAT SCRIPT [GAME OPTION...]
# which runs the game headless on the script file SCRIPT (its output kept in SCRIPT.out, its log
# in SCRIPT.err) and, when the script fails, prints the script's own "script line" messages and
# ends the test with status 1, and
#   spell WORD [SECONDS]
# which prints the script lines that tap WORD's letter tiles one by one (`press any`), with a
# wait of SECONDS between them when given, and
#   to_level WORLD LEVEL [SECONDS]
# which prints the script lines that go from the start menu through the world map and WORLD's
# card to LEVEL's game chooser, waiting SECONDS (1 when not given) for the map and for the level
# list to come in, and
#   pick_language NAME
# which prints the script lines that go from the start menu into the word game and its language
# list and pick NAME ("Greek"), by the buttons' names, which every language keeps. (This folder is
# not globbed as tests.)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

play() {
  local what="$1" script="$2"
  shift 2
  "$bin" --headless "$@" --script "$script" 2>"$script.err" >"$script.out"
  local status=$?
  if [ $status -ne 0 ]; then
    grep 'script line' "$script.err"
    echo "FAIL: $what script exited $status"
    exit 1
  fi
}

spell() {
  local word="$1" pause="${2:-}" i
  for ((i = 0; i < ${#word}; i++)); do
    [ -n "$pause" ] && [ $i -gt 0 ] && echo "wait $pause"
    echo "press any ${word:i:1}"
  done
}

to_level() {
  local world="$1" level="$2" settle="${3:-1}"
  cat <<SCRIPT
press World map
wait $settle
tap World$world
wait 1
press Open levels
wait $settle
tap Level$level
wait 1
SCRIPT
}

pick_language() {
  cat <<SCRIPT
tap WordGameButton
wait 1.5
tap LanguageButton
wait 1
tap Switch_to_$1
wait 1
SCRIPT
}
