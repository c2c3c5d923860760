#!/usr/bin/env bash
# The scripted driver end to end: preferences persist across runs with one data folder, a
# corrupt preferences file gives defaults with one log line and status 0, and failures report
# "script line N:" with status 1.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() { "$bin" --headless --data-dir "$dir/data" --script - 2>"$dir/err"; }

# A value written in one run is seen by the next.
printf 'frames 3\nset pref TP 50\nset pref nickname Greek\nexpect pref TP 50\nquit\n' | run || fail "first run: $(cat "$dir/err")"
printf 'expect pref TP 50\nexpect pref nickname Greek\nexpect pref nothing none\nexpect scene 0\nexpect scene StartMenu\n' | run || fail "second run: $(cat "$dir/err")"

# Failed expectation: line number, what was found, status 1.
printf 'frames 1\n\nexpect pref TP 7\n' | run
[ $? -eq 1 ] || fail "a failed expect must exit 1"
grep -q 'script line 3: expected pref TP = 7, found 50' "$dir/err" || fail "message was: $(cat "$dir/err")"

# Unknown command.
printf 'jump around\n' | run
[ $? -eq 1 ] || fail "an unknown command must exit 1"
grep -q 'script line 1: unknown command' "$dir/err" || fail "message was: $(cat "$dir/err")"

# A drag takes a path of points; a path with a loose coordinate is refused.
printf 'frames 2\ndrag 100 300 500 700 900 300 0.2\n' | run || fail "path drag: $(cat "$dir/err")"
printf 'drag 100 300 500 0.2\n' | run
[ $? -eq 1 ] || fail "a drag with a loose coordinate must exit 1"
grep -q 'script line 1: usage: drag X1 Y1 X2 Y2' "$dir/err" || fail "message was: $(cat "$dir/err")"

# Logs and the tree dump.
out=$(printf 'frames 2\nexpect log no UNGRABED achievements\ndump\n' | run) || fail "dump run: $(cat "$dir/err")"
echo "$out" | grep -q '^0 StartMenuCanvas .*eng::ui::Canvas' || fail "dump printed: $out"
echo "$out" | grep -q '^1 WorldMapButton .*\[180,1315 720x170\]' || fail "dump rectangles: $out"

# The back key reaches the scene: with the terms agreed, it asks the quit question; Yes quits.
printf 'set pref firstLaunch 1\nframes 10\nkey back\nwait 0.5\nexpect dialog 0\npress Yes\nwait 0.5\nexpect dialog 1\n' | run
[ $? -eq 0 ] || fail "quit question: $(cat "$dir/err")"

# A corrupt preferences file: defaults, the bad file kept aside, one log line, status 0.
printf '{"version":1,"plain":{"TP":' > "$dir/data/prefs.json"
printf 'expect pref TP none\nexpect log prefs.json\nset pref TP 3\n' | run || fail "corrupt run: $(cat "$dir/err")"
ls "$dir/data" | grep -q '^prefs.json.corrupt-' || fail "the corrupt file was not kept aside: $(ls "$dir/data")"
printf 'expect pref TP 3\n' | run || fail "after recovery: $(cat "$dir/err")"

# Version and help.
"$bin" --version | grep -q '^menagerie ' || fail "--version"
"$bin" --help >/dev/null || fail "--help"
echo "driver basics: ok"
