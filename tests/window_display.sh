# Sourced by the window tests. window_display SCRIPT ARGS...: skips (77) where
# there is no xvfb-run or xdotool, and runs SCRIPT again inside a virtual X
# display unless it already is inside one. await PATTERN [SECONDS]: waits for
# a line of the game's $log (its process $pid), else the script's own fail.
window_display() {
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || {
    echo "skipped: xvfb-run or xdotool missing (scripts/install-deps)"
    exit 77
  }
  if [ -z "${WINDOW_TEST_INSIDE:-}" ]; then
    export WINDOW_TEST_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  fi
}

# Waits up to $2 seconds (default 10) for a line of the log matching $1.
await() {
  local until=$((SECONDS + ${2:-10}))
  while ! grep -qE "$1" "$log"; do
    kill -0 "$pid" 2>/dev/null || fail "the game stopped while waiting for: $1"
    [ $SECONDS -ge $until ] && fail "never saw: $1"
    sleep 0.1
  done
}
