#!/usr/bin/env bash
# The gallery's motion and effects page end to end: the trigger zone reports the swinging body
# coming in and going out, the pool reuses its shots, a tap aimed through the dump's collider
# list bursts particles from the world-space block, and the screenshot shows the particles and
# the movers (sampled by colour, so a blank or black frame fails).
set -u
bin="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$(dirname "$0")/lib/play.bash"
shots="${SHOTS_DIR:-$dir}"

run() { play "effects gallery $1" "$dir/$1.script" --scene-gallery --data-dir "$dir/data-$1"; }  # script name

# Where the block with the burst is: the centre of its collider's screen rectangle.
cat > "$dir/aim.script" <<SCRIPT
frames 30
press Motion and effects
wait 1
dump
SCRIPT
run aim
rect=$(grep -E '^[0-9]+ BurstButton .*\{box layer 0' "$dir/aim.script.out" | sed -E 's/.* screen \[([0-9.]+),([0-9.]+) ([0-9.]+)x([0-9.]+)\].*/\1 \2 \3 \4/')
read -r bx by bw bh <<<"$rect"
[ -n "${bh:-}" ] || { echo "FAIL: the dump lists no collider for BurstButton"; exit 1; }
tx=$(awk -v x="$bx" -v w="$bw" 'BEGIN { printf "%d", x + w / 2 }')
ty=$(awk -v y="$by" -v h="$bh" 'BEGIN { printf "%d", y + h / 2 }')

cat > "$dir/page.script" <<SCRIPT
frames 30
expect scene Gallery
press Motion and effects
wait 1
expect text Motion and effects
expect visible Swinger
expect text Outside the zone
wait 0.75
expect text Inside the zone (1)
wait 1
expect text Outside the zone
wait 1
expect text Pool: 6 made, 1 reused
# Beside the block: nothing bursts.
tap $((tx + 400)) $ty
frames 5
expect text Bursts: 0
tap $tx $ty
frames 12
expect text Bursts: 1
shot $shots/effects_gallery.png
press Back
wait 1
expect visible ToEffects
SCRIPT
run page

shot="$shots/effects_gallery.png"
[ -s "$shot" ] || { echo "FAIL: no screenshot effects_gallery.png"; exit 1; }
# Queries: distinct colours; then pixels of the particle colour above the block, the green path
# mover in the path's area, the blue orbiter in the circle's, and the orange swinger in the
# zone's row.
read -r -d '' colours particles path orbit swing < <(perl "$here/png_pixels.pl" "$shot" colours \
  $((tx - 250)) $((ty - 350)) 500 400 255 204 64 60 \
  40 280 480 440 92 184 84 30 \
  600 200 480 500 66 161 199 30 \
  0 780 1080 220 250 158 41 30; printf '\0')
: "${colours:=0}" "${particles:=0}" "${path:=0}" "${orbit:=0}" "${swing:=0}"
echo "colours $colours, particles $particles, path $path, orbit $orbit, swinger $swing"
fail=0
[ "$colours" -ge 100 ] || { echo "FAIL: the screenshot has only $colours colours (blank?)"; fail=1; }
[ "$particles" -ge 800 ] || { echo "FAIL: no particle burst above the block"; fail=1; }
for part in path:"$path" orbit:"$orbit" swinger:"$swing"; do
  [ "${part#*:}" -ge 1500 ] || { echo "FAIL: the ${part%%:*} mover is not in the screenshot"; fail=1; }
done
[ $fail -eq 0 ] || exit 1
echo "effects gallery: ok"
