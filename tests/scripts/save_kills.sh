#!/usr/bin/env bash
# Saves survive a kill at any moment: twenty runs that play the next word-game level (a letter
# bought, the rest spelled, then the pause and the quit that save) are each killed (SIGKILL) at
# a random moment. After each kill a clean run opens the word game and quits, and the files must
# hold either the state before the killed run or the state after it: "TP" one completion per
# marked level and never more than one up, every level the save file completed marked, the
# balance never up and at most one hint down, no file kept aside as corrupt, no temp file left.
set -u
bin="$1"
src="$2"
dir=$(mktemp -d)
[ -n "${SAVE_KILLS_KEEP:-}" ] || trap 'rm -rf "$dir"' EXIT
data="$dir/data"
# The game runs on the shipped assets with one change: every English answer is "tiger", so each
# level is spelled by pressing its letters once (an answer with a repeated letter would need the
# second press to skip the slot that already shows it).
game="$dir/game"
mkdir -p "$game/assets/resources/answers"
for f in "$src"/assets/*; do [ "$(basename "$f")" = resources ] || ln -s "$f" "$game/assets/"; done
for f in "$src"/assets/resources/*; do [ "$(basename "$f")" = answers ] || ln -s "$f" "$game/assets/resources/"; done
for f in "$src"/assets/resources/answers/*; do [ "$(basename "$f")" = english.json ] || ln -s "$f" "$game/assets/resources/answers/"; done
answers="$game/assets/resources/answers/english.json"
python3 -c 'import json, sys; json.dump(["tiger"] * 200, open(sys.argv[1], "w"))' "$answers"
export MENAGERIE_ASSETS="$game/assets"

fail() { echo "FAIL: save kills: $*"; exit 1; }

# Prints "TP marks completed coins reveals-of-next-level next-level letters-of-next-level",
# or fails when the files break a rule of a clean state.
state() {
  python3 - "$data" "$answers" <<'PY'
import json, os, sys
data, answers = sys.argv[1], sys.argv[2]
names = os.listdir(data) if os.path.isdir(data) else []
bad = [n for n in names if ".corrupt-" in n or n.startswith(".tmp-")]
if bad: sys.exit("left behind: " + ", ".join(bad))
plain = {}
if "prefs.json" in names:
    plain = json.load(open(os.path.join(data, "prefs.json")))["plain"]
def pint(k): return plain.get(k, {}).get("int", 0)
marks = {k[len("completed_"):] for k, v in plain.items() if k.startswith("completed_") and v.get("int") == 1}
completed, coins = set(), 1000
if "save.json" in names:
    save = json.load(open(os.path.join(data, "save.json")))
    coins = save.get("coins", 0)
    completed = {l["id"] for l in save.get("levels", []) if l.get("data", {}).get("completed")}
if pint("TP") != len(marks): sys.exit("TP %d but %d levels marked" % (pint("TP"), len(marks)))
if not completed <= marks: sys.exit("completed but never counted: " + ", ".join(sorted(completed - marks)))
level = len(completed) + 1
letters = [c for c in json.load(open(answers))[level - 1].upper() if c not in " ,/"]
print(pint("TP"), len(marks), len(completed), coins, pint("reveal%d_0" % level), level, " ".join(letters))
PY
}

play_script() {  # balance reveals-already-bought letters...
  local coins=$1 bought=$2; shift 2
  echo "set pref firstLaunch 1"
  echo "frames 30"
  echo "press Word game"
  echo "wait 1.5"
  echo "press Play"
  echo "wait 1.5"
  local skip=$bought
  # One letter bought while the balance pays it (a reveal costs 170 here).
  if [ "$bought" -eq 0 ] && [ "$coins" -ge 200 ]; then echo "tap RevealButton"; echo "wait 0.3"; skip=1; fi
  shift "$skip"
  for c in "$@"; do echo "press any $c"; echo "wait 0.3"; done
  echo "wait 1.5"
  echo "pause"
  echo "frames 2"
  echo "resume"
  echo "frames 2"
  echo "quit"
}

printf 'set pref firstLaunch 1\nframes 30\npress Word game\nwait 1.5\nquit\n' > "$dir/check.script"
check_run() {
  "$bin" --headless --data-dir "$data" --script "$dir/check.script" >/dev/null 2>"$dir/check.err" ||
    fail "clean run after a kill: $(grep 'script line' "$dir/check.err")"
}

read -r tp marks done coins bought level letters <<<"$(state)" || fail "initial state"
start=$(date +%s%N)
play_script "$coins" "$bought" $letters > "$dir/play.script"
"$bin" --headless --data-dir "$dir/timing" --script "$dir/play.script" >/dev/null 2>&1
span=$(( ($(date +%s%N) - start) / 1000 ))  # microseconds of one whole run
[ "$span" -gt 0 ] || span=500000

for i in $(seq 1 20); do
  play_script "$coins" "$bought" $letters > "$dir/play.script"
  "$bin" --headless --data-dir "$data" --script "$dir/play.script" >/dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v s="$span" -v r="$RANDOM" 'BEGIN { printf "%.6f", s * (0.3 + r / 32767.0) / 1e6 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check_run
  after=$(state) || fail "after kill $i: $after"
  read -r tp2 marks2 done2 coins2 bought2 level2 letters2 <<<"$after"
  [ "$tp2" -eq "$tp" ] || [ "$tp2" -eq $((tp + 1)) ] || fail "kill $i: TP went from $tp to $tp2"
  [ "$coins2" -le "$coins" ] && [ "$coins2" -ge $((coins - 400)) ] || fail "kill $i: coins went from $coins to $coins2"
  [ "$done2" -ge "$done" ] || fail "kill $i: completed levels went from $done to $done2"
  [ -n "${SAVE_KILLS_VERBOSE:-}" ] && echo "kill $i: TP $tp2, completed $done2, coins $coins2"
  tp=$tp2 done=$done2 coins=$coins2 bought=$bought2 level=$level2 letters=$letters2
done

# Unkilled, the next run still completes its level exactly once.
play_script "$coins" "$bought" $letters > "$dir/play.script"
"$bin" --headless --data-dir "$data" --script "$dir/play.script" >/dev/null 2>"$dir/play.err" ||
  fail "final run: $(grep 'script line' "$dir/play.err")"
final=$(state) || fail "final state: $final"
read -r tp3 _ done3 _ _ _ _ <<<"$final"
[ "$tp3" -eq $((tp + 1)) ] || [ "$done" -lt "$tp" -a "$tp3" -eq "$tp" ] || fail "final run: TP $tp then $tp3"
[ "$done3" -eq $((done + 1)) ] || fail "final run: completed $done then $done3"
echo "save kills: ok (TP $tp3 after 20 kills)"
