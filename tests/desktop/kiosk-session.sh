#!/usr/bin/env bash
# Runs a kiosk session's installed Exec line as a display manager would, in
# the display session it is given (tools/session/run-in-session), and checks:
# the console is drawn and its client area is the whole screen, cage's
# 1280 x 720 output or Xvfb's 1280 x 1024 screen, with no frame or title bar
# (from a screenshot); X11 also: the window is maximised and no window
# manager took it in, and the X server never blanks. Then it kills the
# console, with KILL and with TERM, and checks that it is back, drawn, within
# 2 s each time; then ends the session command (TERM, as a display manager
# does) and checks that it ends, with everything it started, and nothing
# starts again. The Wayland session is started with no XDG_RUNTIME_DIR, and
# its own runtime folder must be gone at the end. Both run with the screen
# reader switched on for their user: Orca must speak the window's name when
# a console started while it runs opens its window, and on X11 the marker
# Tab goes to (from Orca's debug log).
#   kiosk-session.sh wayland|x11 <install prefix> <tools folder> <output folder>
set -uo pipefail
mode=$1 prefix=$2 tools=$3 out=$4
. "$tools/screen-check.sh"
. "$tools/orca-log.sh"
. "$tools/kiosk-checks.sh"

fail() {
    echo "FAIL: $*"
    echo "--- session output"; cat "$out/session.log"
    # What Orca heard and did: its events, what it made of them, and its speech.
    [ -f "$out/orca.log" ] && { echo "--- Orca's debug log, its events and speech (end)"; \
        grep -E "EVENT MANAGER: (Dequeued|Ignoring|Not)|inactive|FOCUS MANAGER|SPEECH OUTPUT|KEYBOARD EVENT" \
            "$out/orca.log" | tail -80; }
    exit 1
}

case $mode in
wayland) entry=$prefix/share/wayland-sessions/strevona-kiosk.desktop ;;
x11) entry=$prefix/share/xsessions/strevona-kiosk-x11.desktop ;;
esac
exec_line=$(sed -n 's/^Exec=//p' "$entry")
echo "$entry: Exec=$exec_line"
read -ra command <<<"$exec_line"
[ -x "${command[0]}" ] || { echo "FAIL: the Exec line's program is not there"; exit 1; }

# The display manager chooses no toolkit platform. The session has no bus
# of its own here, so that the one kiosk-supervise starts is tried too (and
# the accessibility bus started from it reads the user's switch). cage finds
# weston by its socket's full path, with no runtime folder given.
orca_env=()
if ! orca_switched_on "$out"; then
    [ "${CI:-}" = true ] && fail "orca or dconf is missing or dconf failed (scripts/install-deps installs them)"
    echo "orca or dconf is missing: the session is tried without a screen reader"
fi

case $mode in
wayland)
    env -u QT_QPA_PLATFORM -u DISPLAY -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS "${orca_env[@]}" WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" \
        TMPDIR="$out" "${command[@]}" >"$out/session.log" 2>&1 &
    ;;
x11)
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS "${orca_env[@]}" "${command[@]}" \
        >"$out/session.log" 2>&1 &
    ;;
esac
session=$!

# The processes the session command started, and itself.
descendants() {
    ps -eo pid=,ppid=,comm= | awk -v root="$session" -v name="${1:-}" '
        { parent[$1] = $2; command[$1] = $3 }
        END {
            for (pid in parent) {
                up = pid
                while (up != root && up in parent && up > 1) up = parent[up]
                if (up == root && (name == "" || command[pid] == name)) print pid
            }
        }'
}

# Alive, and not only waiting to be reaped (kill -0 says yes to both).
running() {
    local state
    state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]
}

case $mode in
wayland)
    check() { "$tools/console_screenshot_check" --client-area=1280x720 "$1"; }
    # weston-screenshooter writes wayland-screenshot-<time>.png into its folder.
    shoot() {
        mkdir -p "$out/shots" && rm -f "$out"/shots/*.png
        (cd "$out/shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
        mv "$out"/shots/wayland-screenshot-*.png "$1" 2>/dev/null
    }
    ;;
x11)
    check() { "$tools/console_screenshot_check" --client-area=0,0,1280x1024 "$1"; }
    "$tools/x_window_probe" maximised Strevona 30 unmanaged || fail "the window was not shown maximised"
    shoot() { import -window root "$1" 2>/dev/null; }
    ;;
esac
wait_for_console check "$out" shoot || fail "the console was not seen drawn, its client area the whole screen"

console=$(descendants strevona)
[ -n "$console" ] || fail "no console among the session's processes"
bus=$(tr '\0' '\n' <"/proc/$console/environ" | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p')
[ -n "$bus" ] || fail "the console has no session bus"
echo "the console's session bus: $bus"
started=$(descendants)
echo "the session's processes:" $(ps -o comm= -p "$(echo $started | tr ' ' ,)")

if [ "$mode" = x11 ]; then
    x_never_blanks
else
    runtime=$(sed -n 's/^kiosk-wayland: no usable XDG_RUNTIME_DIR (unset); using //p' "$out/session.log")
    [ -d "$runtime" ] || fail "the launcher made no runtime folder of its own"
    [ "$(stat -c %a "$runtime")" = 700 ] || fail "the runtime folder $runtime is not private (mode 0700)"
    echo "the session's runtime folder: $runtime"
fi

consoles() { descendants strevona; }
shots=$out
console_comes_back KILL TERM
restarts_logged "$out/session.log" KILL TERM

# Orca hears a new window of the console, and on X11 the marker Tab goes
# to (kiosk-keys.sh hears the keys in cage, on X).
if [ ${#orca_env[@]} -gt 0 ]; then
    orca_waits_to_speak "$out" "Screen reader on" 150 || fail "Orca did not start"
    orca_hears_new_window "$out"
    [ "$mode" = x11 ] && orca_hears_tab_to_marker "$out"
fi

started=$(descendants)
kill -TERM "$session"
for _ in $(seq 100); do
    running "$session" || break
    sleep 0.1
done
running "$session" && fail "the session command still runs 10 s after SIGTERM:" \
    "$(ps -o pid=,stat=,comm= -p "$(echo $started | tr ' ' ,)")"
wait "$session"
status=$?
echo "the session command ended with $status"
sleep 1
left=$(for pid in $started; do running "$pid" && ps -o pid=,comm= -p "$pid"; done)
[ -z "$left" ] || fail "still running after the session ended: $left"
[ "$mode" = wayland ] && [ -e "$runtime" ] && fail "the session's runtime folder $runtime is still there"
echo "PASS: the console covered the screen, came back when killed, and the session ended when told to"
