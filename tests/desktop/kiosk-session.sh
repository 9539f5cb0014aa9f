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
    settings=$(xset q)
    echo "$settings" | sed -n '/Screen Saver:/,/DPMS is/p'
    echo "$settings" | grep -Eq '^ +timeout: +0 +cycle' || fail "the screen saver's timeout is not 0"
    # A server whose screens cannot power down (Xorg's dummy driver) has no DPMS at all.
echo "$settings" | grep -Eq 'DPMS is Disabled|Server does not have the DPMS Extension' || fail "DPMS is not disabled"
    echo "$settings" | grep -Eq 'prefer blanking: +no' || fail "the X server still prefers blanking"
else
    runtime=$(sed -n 's/^kiosk-wayland: no usable XDG_RUNTIME_DIR (unset); using //p' "$out/session.log")
    [ -d "$runtime" ] || fail "the launcher made no runtime folder of its own"
    [ "$(stat -c %a "$runtime")" = 700 ] || fail "the runtime folder $runtime is not private (mode 0700)"
    echo "the session's runtime folder: $runtime"
fi

now() { cut -d' ' -f1 /proc/uptime; }
# Kills the console with a signal and waits for another console drawn on
# the screen, printing how long that took.
kill_and_wait_back() {
    local old=$1 signal=$2 killed new
    killed=$(now)
    kill "-$signal" "$old"
    for _ in $(seq 50); do
        new=$(descendants strevona)
        if [ -n "$new" ] && [ "$new" != "$old" ] && shoot "$out/back.png" && check "$out/back.png" >/dev/null; then
            echo "$new $(awk -v a="$killed" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }')"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
for signal in KILL TERM; do
    back=$(kill_and_wait_back "$console" "$signal") || fail "the console was not back within 10 s of SIG$signal"
    console=${back% *}
    echo "SIG$signal to the console: back, drawn, after ${back#* } s"
    awk -v t="${back#* }" 'BEGIN { exit !(t < 2) }' || fail "the console took 2 s or more to come back after SIG$signal"
done
grep 'kiosk-supervise' "$out/session.log"

# A console started while Orca runs opens its window, which becomes the
# active one (cage activates it; on X11 the console itself), and Orca says
# the window's name. On X11 Tab then goes to a marker, which Orca names
# (kiosk-keys.sh hears the keys in cage, on X).
if [ ${#orca_env[@]} -gt 0 ]; then
    orca_waits_to_speak "$out" "Screen reader on" 150 || fail "Orca did not start"
    # Orca 43 now and then hangs as it starts in a session with no window
    # manager (its log stops; the console's key events to it go unanswered),
    # about once in seven runs here, whatever the console does. A console
    # that opens while it hangs is not heard, so Orca is then ended, and
    # the supervisor starts it again, twice at the most; the count is said.
    for attempt in 1 2 3; do
        orca_settles "$out"
        mark=$(($(wc -l <"$out/orca.log") + 1))
        back=$(kill_and_wait_back "$console" KILL) || fail "the console was not back after SIGKILL"
        console=${back% *}
        orca_waits_to_speak_since "$out" "$mark" "Strevona" && break
        [ "$attempt" -lt 3 ] || break
        echo "NOTE: Orca said nothing of the console's new window; it is started again"
        orca_restart "$out"
    done
    echo "Orca $(orca --version), after SIGKILL to the console:"
    orca_said "$out" "$mark" | head -3
    orca_spoke_since "$out" "$mark" "Strevona" || fail "Orca did not speak the window's name"
    if [ "$mode" = x11 ]; then
        # Tab to a marker, heard by an Orca started with the console
        # running: Orca 48 keeps the objects it saw vanish by a hash that
        # follows where they lay in its memory, and objects of a console
        # started again take the old one's places, so that it may take the
        # marker for gone and say nothing.
        orca_restart "$out" || fail "Orca did not start again"
        orca_settles "$out"
        mark=$(($(wc -l <"$out/orca.log") + 1))
        xdotool key Tab
        orca_waits_to_speak_since "$out" "$mark" "1 Telecamera"
        echo "Orca, started again, after Tab:"
        orca_said "$out" "$mark" | head -3
        orca_spoke_since "$out" "$mark" "1 Telecamera" || fail "Orca did not speak the marker Tab went to"
    fi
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
