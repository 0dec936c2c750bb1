#!/usr/bin/env bash
# A fresh start in a real window on a virtual X display, every press a real key
# from xdotool: the splash, the tutorial stage (the bot drives it), Tab and Enter
# on its result's button into the garage, then the garage's first visit (its
# continue button, the fuel card, the buy button). The game's input trace tells
# where the focus is. About a minute, run by hand (./test leaves it out). Skips
# (77) where there is no xvfb-run or xdotool.
set -uo pipefail
game=${1:?usage: window_fresh_start_test.sh HILLHORDE}
source "$(dirname "$0")/window_display.sh"
window_display "$0" "$game"

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
log=$work/log
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HILLHORDE_LOG_LEVEL=info
"$game" --data-dir "$work/data" --trace-input --autoplay >"$log" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $1"
  echo "--- what the game logged:"
  grep -E '^\[Input\]|Scene loaded|Tutorial finished' "$log"
  exit 1
}
lines() { grep -cE "$1" "$log"; }
focused() { grep -E '^\[Input\] focus on ' "$log" | tail -1 | sed -E 's/^\[Input\] focus on (.*) at .*$/\1/'; }
# Tabs the focus onto the button named $1 and presses it with Enter, again
# until the log shows $2 (a button may still be sliding in and ignore a press),
# for up to $3 seconds (default 20).
press() {
  local until=$((SECONDS + ${3:-20}))
  until grep -qE "$2" "$log"; do
    [ $SECONDS -ge $until ] && fail "pressing $1 never led to: $2 (last focus: $(focused))"
    if [ "$(focused)" != "$1" ]; then
      xdotool key Tab
      sleep 0.25
      continue
    fi
    xdotool key Return
    sleep 1
  done
}

await 'Scene loaded: splash' 60
win=$(xdotool search --sync --name '^Hill Horde$' | head -1)
[ -n "$win" ] || fail "no window named Hill Horde"
xdotool windowfocus --sync "$win" 2>/dev/null || true
await 'Scene loaded: lvl_tutorial' 30
await 'Tutorial finished' 120
press Garage 'Scene loaded: menu' 40
press Continue '^\[Input\] click Continue by pointer -3$' 30
press Upgrade4 '^\[Input\] click Upgrade4 by pointer -3$'
press BuyButton '^\[Input\] click BuyButton by pointer -3$'
echo "the keys took a fresh start into the garage and bought its fuel upgrade in $SECONDS s"
grep -E '^\[Input\] (click|focus)' "$log"
exit 0
