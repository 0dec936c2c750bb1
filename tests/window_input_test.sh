#!/usr/bin/env bash
# Plays a stage in a real window on a virtual X display: real key events and a
# real mouse click from xdotool, a gamepad plugged in through SDL's virtual
# joystick, and the game's input trace to see each one arrive. Skips (77)
# where there is no xvfb-run or xdotool.
set -uo pipefail
game=${1:?usage: window_input_test.sh HILLHORDE}
source "$(dirname "$0")/window_display.sh"
window_display "$0" "$game"

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkfifo "$work/pad"
log=$work/log
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HILLHORDE_LOG_LEVEL=info
"$game" --scene lvl_1_1 --data-dir "$work/data" --trace-input --virtual-gamepad "$work/pad" >"$log" 2>&1 &
pid=$!
exec 3>"$work/pad"

fail() {
  echo "FAIL: $1"
  echo "--- what the game logged:"
  grep -E '^\[(Input|VirtualGamepad)\]|Scene loaded' "$log"
  exit 1
}
# Waits up to $3 seconds for more than $2 lines matching $1.
await_more() {
  local until=$((SECONDS + $3))
  while [ "$(lines "$1")" -le "$2" ]; do
    [ $SECONDS -ge $until ] && fail "no new line: $1"
    sleep 0.1
  done
}
pad() { echo "$*" >&3; }
lines() { grep -cE "$1" "$log"; }

await 'Scene loaded: lvl_1_1' 60
await 'gamepad connected: Virtual Controller'
win=$(xdotool search --sync --name '^Hill Horde$' | head -1)
[ -n "$win" ] || fail "no window named Hill Horde"
xdotool windowfocus --sync "$win" 2>/dev/null || true
sleep 1

# A held key drives: the right arrow is the gas.
xdotool keydown Right
sleep 0.4
xdotool keyup Right
await '^\[Input\] action Gas'

# A mouse click on the pause button, top left, once the stage's start lets it be pressed.
for _ in $(seq 20); do
  xdotool mousemove --window "$win" 64 64 click 1
  sleep 0.5
  grep -qE '^\[Input\] click PauseButton by pointer -1$' "$log" && break
done
await '^\[Input\] click PauseButton by pointer -1$' 1

# The keyboard in the pause window: the first key shows the focus, Enter presses it.
xdotool key Return
await '^\[Input\] focus on '
loads=$(lines '^Scene loaded: ')
xdotool key Return
await '^\[Input\] click .* by pointer -3$'
# The focused button may start the stage again: let it.
for _ in $(seq 100); do
  [ "$(lines '^Scene loaded: ')" -gt "$loads" ] && break
  sleep 0.1
done
sleep 1

# The pad: start pauses again, the stick brings up and moves the cursor, south presses under it.
paused=$(lines '^\[Input\] action Pause')
moves=$(lines '^\[Input\] cursor at ')
for _ in $(seq 10); do
  pad button start 1
  sleep 0.2
  pad button start 0
  sleep 0.8
  [ "$(lines '^\[Input\] cursor at ')" -gt "$moves" ] && break # the pause window is up, with the pad's cursor
done
await_more '^\[Input\] action Pause' "$paused" 1
await_more '^\[Input\] cursor at ' "$moves" 1
moves=$(lines '^\[Input\] cursor at ')
# Steer onto the button the keys pressed (the trace tells where it is), as a
# player does: towards it until the cursor is on it.
focus=$(grep -E '^\[Input\] focus on .* at -?[0-9]+,-?[0-9]+$' "$log" | head -1)
target=$(sed -E 's/^\[Input\] focus on (.*) at .*$/\1/' <<<"$focus")
goal=${focus##* at }
tx=${goal%,*} ty=${goal#*,}
for _ in $(seq 300); do
  at=$(grep -E '^\[Input\] cursor at ' "$log" | tail -1)
  at=${at##* at }
  dx=$((tx - ${at%,*})) dy=$((ty - ${at#*,}))
  [ ${dx#-} -le 25 ] && [ ${dy#-} -le 25 ] && break
  sx=0 sy=0
  [ "$dx" -gt 25 ] && sx=0.4
  [ "$dx" -lt -25 ] && sx=-0.4
  [ "$dy" -gt 25 ] && sy=-0.4 # the stick's y is up, the screen's down
  [ "$dy" -lt -25 ] && sy=0.4
  pad axis leftx $sx
  pad axis lefty $sy
  sleep 0.05
done
pad axis leftx 0
pad axis lefty 0
[ "$(lines '^\[Input\] cursor at ')" -gt "$moves" ] || fail "the stick did not move the cursor"
sleep 0.3
pad button south 1
sleep 0.2
pad button south 0
await "^\\[Input\\] click $target by pointer -100\$"
echo "keys, mouse and pad reach the game"
grep -E '^\[Input\]' "$log"
exit 0
