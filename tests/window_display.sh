# Sourced by the window tests. window_display SCRIPT ARGS...: skips (77) where
# there is no xvfb-run or xdotool, and runs SCRIPT again inside a virtual X
# display unless it already is inside one.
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
