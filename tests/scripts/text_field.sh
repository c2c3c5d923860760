#!/usr/bin/env bash
# The text field of the gallery by script: typing needs a focused field, a tap gives the focus,
# typed letters of several bytes and a backspace edit it as a player would, and the character
# limit holds.
set -u
bin="$1"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

# refused NAME MESSAGE WHAT: the script NAME on the gallery must end with status 1 and log
# MESSAGE; otherwise the test fails, saying WHAT went wrong.
refused() {
  "$bin" --headless --scene-gallery --data-dir "$dir/data" --script "$dir/$1.script" 2>"$dir/$1.err" >/dev/null
  if [ $? -ne 1 ] || ! grep -q "$2" "$dir/$1.err"; then
    cat "$dir/$1.err"
    echo "FAIL: $3"
    exit 1
  fi
}

cat > "$dir/unfocused.script" <<SCRIPT
frames 30
type hello
SCRIPT
refused unfocused "script line 2: no text field has focus" "typing without a focused field did not fail as it should"

cat > "$dir/edit.script" <<SCRIPT
frames 30
press Screens and popups
wait 0.5
expect text Your name
tap NameField
type Żółw 🦊
expect text Żółw 🦊
key backspace
key backspace
expect text Żółw
type ik z Łodzi
expect text Żółwik z Łodzi
shot $shots/text_field.png
type , która pływa daleko
expect text Żółwik z Łodzi, która pł
key backspace
expect text Żółwik z Łodzi, która p
SCRIPT
play "text field" "$dir/edit.script" --scene-gallery --data-dir "$dir/data"

# A tap beside the field takes its focus away: typing then fails on exactly that line.
cat > "$dir/leave.script" <<SCRIPT
frames 30
press Screens and popups
wait 0.5
tap NameField
type ok
expect text ok
tap 40 300
type more
SCRIPT
refused leave "script line 8: no text field has focus" "a tap beside the field did not take its focus away"
echo "text field: ok"
