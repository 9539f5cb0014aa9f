#!/usr/bin/env bash
# Runs the console on a real Wayland compositor: weston, headless, drawing in
# software, started by the session helper (run-in-session --weston). Passes
# when a screenshot taken through weston shows the window maximised and drawn.
#   wayland-test.sh <strevona> <console_screenshot_check>
set -uo pipefail
checker=$2
here=$(dirname "$0")
. "$here/screen-check.sh"

command -v weston-screenshooter >/dev/null || { echo "SKIP: weston-screenshooter is not installed (scripts/install-deps installs it)"; exit 77; }
[ -n "${WAYLAND_DISPLAY:-}" ] || { echo "wayland-test.sh: run it in tools/session/run-in-session --weston"; exit 2; }

work=$(mktemp -d)
console=
finish() {
    [ -n "$console" ] && kill "$console" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

env -u DISPLAY QT_QPA_PLATFORM=wayland "$1" >"$work/console.log" 2>&1 &
console=$!

# weston-screenshooter writes wayland-screenshot-<time>.png into its folder.
shoot() {
    rm -f "$work"/shots/*.png
    mkdir -p "$work/shots"
    (cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
    mv "$work"/shots/wayland-screenshot-*.png "$1" 2>/dev/null
}

if wait_for_console "$checker" "$work" shoot; then
    [ -n "${STREVONA_KEEP_SCREENSHOT:-}" ] && cp "$work/screen.png" "$STREVONA_KEEP_SCREENSHOT"
    exit 0
fi
echo "FAIL: the console was not seen maximised and drawn on weston"
kill -0 "$console" 2>/dev/null || echo "the console ended early"
echo "--- console output"; cat "$work/console.log"
[ -n "${STREVONA_KEEP_SCREENSHOT:-}" ] && cp "$work/screen.png" "$STREVONA_KEEP_SCREENSHOT"
exit 1
