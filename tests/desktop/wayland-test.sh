#!/usr/bin/env bash
# Runs the console on a real Wayland compositor: weston, headless, with its
# own socket and runtime folder, drawing in software. Passes when a
# screenshot taken through weston shows the window maximised and drawn.
#   wayland-test.sh <strevona> <console_screenshot_check>
set -uo pipefail
console=$1 checker=$2
here=$(dirname "$0")
. "$here/screen-check.sh"

for tool in weston weston-screenshooter dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done
# The whole test runs in a D-Bus session of its own, as a desktop session has one.
[ -n "${STREVONA_SESSION_BUS:-}" ] || STREVONA_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"

work=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=strevona-test
# --debug lets clients take screenshots; --idle-time=0 keeps the screen from
# fading to black while the test waits.
weston --backend=headless-backend.so --socket="$socket" --use-pixman --debug \
    --width=1280 --height=1024 --idle-time=0 --log="$work/weston.log" &
pids+=($!)
for _ in $(seq 50); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.2
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "FAIL: weston did not start"; cat "$work/weston.log"; exit 1; }

env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$console" >"$work/console.log" 2>&1 &
pids+=($!)

# weston-screenshooter writes wayland-screenshot-<time>.png into its folder.
shoot() {
    rm -f "$work"/shots/*.png
    mkdir -p "$work/shots"
    (cd "$work/shots" && WAYLAND_DISPLAY=$socket weston-screenshooter) >/dev/null 2>&1 || return 1
    mv "$work"/shots/wayland-screenshot-*.png "$1" 2>/dev/null
}

if wait_for_console "$checker" "$work" shoot; then
    [ -n "${STREVONA_KEEP_SCREENSHOT:-}" ] && cp "$work/screen.png" "$STREVONA_KEEP_SCREENSHOT"
    exit 0
fi
echo "FAIL: the console was not seen maximised and drawn on weston"
kill -0 "${pids[1]}" 2>/dev/null || echo "the console ended early"
echo "--- console output"; cat "$work/console.log"
echo "--- weston log (end)"; tail -20 "$work/weston.log"
[ -n "${STREVONA_KEEP_SCREENSHOT:-}" ] && cp "$work/screen.png" "$STREVONA_KEEP_SCREENSHOT"
exit 1
