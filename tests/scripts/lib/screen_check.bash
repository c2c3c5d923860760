# Sourced by the screen-shape scripts, whose scripts name each screen they reach with `look NAME`:
#   looks BODY PREFIX
# prints the script file BODY with each `look NAME` made a screenshot PREFIXNAME.png and a dump,
#   look_names BODY
# prints the names BODY looks at, in order, and
#   outside W H OUT NAME...
# reads the dumps in OUT (each starts at the screen fader's canvas, the first root of every
# scene), names them NAME... in order, and prints one line per button that leaves the W x H
# screen, and one when the count of dumps differs from the count of names. Under a scroll view
# the items scroll along it: a vertical list's items are held to the screen across, a paged
# (snap) list's up and down; the scroll view itself must lie inside the screen.
looks() {
  awk -v s="$2" '$1 == "look" { print "shot " s $2 ".png"; print "dump"; next } { print }' "$1"
}

look_names() {
  awk '$1 == "look" { print $2 }' "$1"
}

outside() {
  local w=$1 h=$2 out=$3
  shift 3
  awk -v W="$w" -v H="$h" -v names="$*" '
    BEGIN { split(names, screen, " ") }
    /^0 ScreenFaderCanvas / { n++ }
    {
      d = $1
      axis[d] = d > 0 ? axis[d - 1] : "both"
      if (!match($0, /\[[-0-9.e]+,[-0-9.e]+ [-0-9.e]+x[-0-9.e]+\]$/)) {
        if (/ SnapScrollRect/) axis[d] = "y"; else if (/ eng::ui::ScrollView/) axis[d] = "x"
        next
      }
      box = substr($0, RSTART + 1, RLENGTH - 2)
      split(box, p, /[, x]/)
      x = p[1]; y = p[2]; bw = p[3]; bh = p[4]
      check = axis[d]
      scroll = / eng::ui::ScrollView/
      if (/ eng::ui::Button/ || scroll) {
        bad = 0
        if (check != "y" && (x < -0.5 || x + bw > W + 0.5)) bad = 1
        if (check != "x" && (y < -0.5 || y + bh > H + 0.5)) bad = 1
        if (bad) print screen[n] ": " $2 " at [" box "] leaves the " W "x" H " screen"
      }
      if (/ SnapScrollRect/) axis[d] = "y"; else if (scroll) axis[d] = "x"
    }
    END { if (n != length(screen)) print "expected " length(screen) " dumps, found " n }
  ' "$out"
}
