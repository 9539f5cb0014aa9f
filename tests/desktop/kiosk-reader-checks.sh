#!/usr/bin/env bash
# Runs a kiosk session's installed Exec line, with the screen reader switched
# on, in the display session it is given, and listens to Orca through its
# debug log, hearing only what an operator would hear:
#   x11      the X11 session on a bare Xvfb;
#   wayland  the Wayland session, cage's output a window filling the bare
#            Xvfb, so that xdotool's keys reach cage as a keyboard's.
# The checks, in one session:
#   - Orca says the window's name and, after Tab, the first marker, and shows
#     both on its braille line;
#   - ROUNDS times (STREVONA_KIOSK_ROUNDS, 3 unless given): the console is
#     killed (SIGKILL) under the running Orca; Orca says the new window's
#     name and, after Tab, the first marker; the silence between the kill and
#     the window's name is printed;
#   - Orca faulting in its main thread (SIGSEGV): it ends at once and a new
#     Orca speaks; Orca stopped (SIGSTOP), and Orca whose main loop is stuck
#     while its threads still answer a ping: the session's log says it was
#     ended within 15 s, a new Orca speaks, and Tab is heard again;
#   - the accessibility bus (its launcher, dbus-daemon and registry) killed:
#     within 10 s of the bus coming back, Tab is heard again.
# With "starts N" instead, it starts the session N times in a row and checks
# each time that Orca says the window's name within 10 s of the start; with
# "restarts N", it kills the console N times, each as soon as the last was
# heard, and stops there.
#   kiosk-reader-checks.sh x11|wayland <install prefix> <tools folder> <output folder> [starts|restarts N]
set -uo pipefail
mode=$1 prefix=$2 tools=$3 out=$4
what=${5:-checks} count=${6:-0}
rounds=${STREVONA_KIOSK_ROUNDS:-3}
[ "$what" = restarts ] && rounds=$count
. "$tools/screen-check.sh"
. "$tools/orca-log.sh"

session=
fail() {
    echo "FAIL: $*"
    echo "--- session output"; cat "$out/session.log"
    [ -f "$out/orca.log" ] && { echo "--- Orca's debug log, its events and speech (end)"; \
        grep -E "EVENT MANAGER: (Dequeued|Ignoring|Not)|FOCUS MANAGER|SPEECH OUTPUT|BRAILLE LINE|Screen reader" \
            "$out/orca.log" | tail -60; }
    exit 1
}
end_session() {
    [ -n "$session" ] || return 0
    kill -TERM "$session" 2>/dev/null
    wait "$session" 2>/dev/null
    session=
}
trap end_session EXIT

case $mode in
x11) entry=$prefix/share/xsessions/strevona-kiosk-x11.desktop ;;
wayland) entry=$prefix/share/wayland-sessions/strevona-kiosk.desktop ;;
*) echo "usage: kiosk-reader-checks.sh x11|wayland <prefix> <tools> <out> [starts N]"; exit 2 ;;
esac
read -ra command <<<"$(sed -n 's/^Exec=//p' "$entry")"
[ -x "${command[0]}" ] || fail "the Exec line's program ${command[0]} is not there"
orca_switched_on "$out" || fail "orca or dconf is missing or dconf failed (scripts/install-deps installs them)"
# A stuck main loop on demand: when the file hang-orca appears, the Orca that
# sees it first blocks its main loop (its threads go on); when fault-orca
# appears, it reads memory at address 0, a segmentation fault in its main
# thread, as libatspi's is.
cat >>"$out/data/orca/orca-customizations.py" <<EOF
import ctypes, os, time
from gi.repository import GLib
def _block_when_asked():
    if os.path.exists('$out/hang-orca'):
        os.remove('$out/hang-orca')
        time.sleep(3600)
    if os.path.exists('$out/fault-orca'):
        os.remove('$out/fault-orca')
        ctypes.string_at(0)
    return True
GLib.timeout_add(200, _block_when_asked)
EOF

now() { cut -d' ' -f1 /proc/uptime; }
# logged_since <line> <text>: whether the session's log has the text after
# its first <line> lines (grep reads it all, as in orca-log.sh).
logged_since() { tail -n +"$(($1 + 1))" "$out/session.log" | grep -F "$2" >/dev/null; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

start_session() {
    : >"$out/session.log"
    case $mode in
    x11)
        env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS "${orca_env[@]}" "${command[@]}" \
            >>"$out/session.log" 2>&1 &
        session=$!
        ;;
    wayland)
        env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS "${orca_env[@]}" \
            WLR_BACKENDS=x11 WLR_RENDERER=pixman TMPDIR="$out" "${command[@]}" >>"$out/session.log" 2>&1 &
        session=$!
        cage_output_fills_screen || fail "cage's output window did not take the whole X screen and its focus"
        ;;
    esac
}

# The session's processes named so (Debian 13's Orca runs as python3, so
# Orca is found as the child of its supervisor).
descendants() {
    ps -eo pid=,ppid=,comm=,args= | awk -v root="$session" -v name="$1" '
        { parent[$1] = $2; command[$1] = $3; line[$1] = $0 }
        END {
            for (pid in parent) {
                up = pid
                while (up != root && up in parent && up > 1) up = parent[up]
                if (up == root && (command[pid] == name || (name == "orca" && line[parent[pid]] ~ /kiosk-supervise [^ ]*orca / && command[pid] != "sleep")))
                    print pid
            }
        }'
}
console_pid() { descendants strevona; }
orca_pid() { descendants orca; }
session_bus() { tr '\0' '\n' <"/proc/$(console_pid)/environ" | sed -n 's/^DBUS_SESSION_BUS_ADDRESS=//p'; }

# hear <what> <speech> [braille]: waits (10 s) for Orca to say it since the
# mark, and to show the braille text too when given; prints what it said.
hear() {
    orca_waits_to_speak_since "$out" "$mark" "$2" || fail "Orca did not say '$2' ($1); it said: $(orca_said "$out" "$mark" | head -5)"
    if [ -n "${3:-}" ]; then
        orca_waits_to_braille_since "$out" "$mark" "$3" 20 \
            || fail "Orca's braille line did not show '$3' ($1); it showed: $(orca_braille "$out" "$mark" | head -5)"
    fi
}

# tab_heard <when> [marker]: Tab, once Orca has said the window's name, and
# Orca says the marker it goes to: in a new console the first, else the
# next one (a marker's name, its number first).
tab_heard() {
    orca_waits_until_ready "$out" || fail "Orca did not go into its main loop within 10 s of its start ($1)"
    mark=$(($(orca_lines "$out") + 1))
    xdotool key Tab
    hear "$1, after Tab" "${2:-1} Telecamera" "${2:-1} Telecamera"
}

# Kills the console and waits for the next one, noting when it started: 10 s
# at the most, or, where kills come one after another ("restarts"), 35 s,
# beyond the supervisor's longest back-off.
back_within=10
[ "$what" = restarts ] && back_within=35
console_replaced() {
    new=$(console_pid)
    [ -n "$new" ] && [ "$new" != "$1" ]
}
console_back_after_kill() {
    kill -KILL "$1"
    waits_for $((back_within * 10)) console_replaced "$1" \
        || fail "the console was not started again within $back_within s of SIGKILL"
    restarted=$(now)
}

if [ "$what" = starts ]; then
    for run in $(seq "$count"); do
        mark=$(($(orca_lines "$out") + 1))
        began=$(now)
        start_session
        orca_waits_to_speak_since "$out" "$mark" "Strevona" 100 \
            || fail "start $run: Orca did not say the window's name within 10 s"
        echo "start $run: the window's name after $(since "$began") s"
        end_session
    done
    echo "PASS: $count of $count session starts spoke the window's name within 10 s"
    exit 0
fi

mark=1
start_session
hear "the session's start" "Strevona" "Strevona"
echo "Orca $(orca --version) at the start: $(orca_said "$out" | grep -m1 Strevona)"
tab_heard "the first console"
echo "  braille: $(orca_braille "$out" "$mark" | grep -m1 Telecamera)"

# The console restarted under the running Orca. Kills come no closer than
# STREVONA_KIOSK_ROUND_GAP seconds apart (0 unless given): the supervisor
# waits longer and longer to start a console that ended 5 times within a
# minute, and longer runs pace their kills to stay below that.
for round in $(seq "$rounds"); do
    [ "$round" -eq 1 ] || sleep "${STREVONA_KIOSK_ROUND_GAP:-0}"
    mark=$(($(orca_lines "$out") + 1))
    killed=$(now)
    console_back_after_kill "$(console_pid)"
    hear "console restart $round" "Strevona" "Strevona"
    silence="$(since "$killed") s after SIGKILL, $(since "$restarted") s after the new console started"
    tab_heard "console restart $round"
    echo "console restart $round: the window's name $silence, then Tab: $(orca_said "$out" "$mark" | grep -m1 Telecamera) ($(since "$killed") s after SIGKILL)"
done
grep 'kiosk-orca-watch' "$out/session.log" | tail -3
if [ "$what" = restarts ]; then
    grep 'kiosk-supervise\[kiosk-orca\]' "$out/session.log" | tail -3
    echo "PASS: Orca spoke each of $rounds console restarts"
    exit 0
fi

# Orca faulting in its main thread: it must end at once (Orca 43's own
# SIGSEGV handler would leave it spinning), and a new Orca speak.
orca=$(orca_pid)
mark=$(($(orca_lines "$out") + 1))
logged=$(wc -l <"$out/session.log")
faulted=$(now)
touch "$out/fault-orca"
waits_for 50 logged_since "$logged" "kiosk-orca was ended by signal SIGSEGV" \
    || fail "5 s after a fault in Orca's main thread, Orca had not ended: $(tail -n +"$((logged + 1))" "$out/session.log")"
ended=$(since "$faulted")
hear "a new Orca after the one that faulted" "Strevona"
echo "Orca faulted: ended by SIGSEGV after $ended s, its successor said the window's name after $(since "$faulted") s"
tab_heard "a new Orca after the one that faulted" "[0-9]*"

# Orca hung: stopped, then its main loop stuck.
for hang in stopped stuck; do
    orca=$(orca_pid)
    [ -n "$orca" ] || fail "no Orca runs in the session"
    # An Orca that was running: the session has heard it answer.
    waits_for 100 logged_since 0 "kiosk-orca-watch: Orca (pid $orca) answers" \
        || fail "the session did not hear Orca (pid $orca) answer within 10 s"
    mark=$(($(orca_lines "$out") + 1))
    logged=$(wc -l <"$out/session.log")
    hung=$(now)
    if [ "$hang" = stopped ]; then
        kill -STOP "$orca"
    else
        touch "$out/hang-orca"
        waits_for 50 test ! -e "$out/hang-orca" || fail "Orca's main loop did not take up the request to block"
        # Its threads still answer a ping on the session bus.
        pinged=no
        for name in $(dbus-send --bus="$(session_bus)" --print-reply=literal --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.ListNames); do
            case $name in :*) ;; *) continue ;; esac
            owner=$(dbus-send --bus="$(session_bus)" --print-reply=literal --dest=org.freedesktop.DBus / \
                org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '{ print $2 }')
            [ "$owner" = "$orca" ] && dbus-send --bus="$(session_bus)" --print-reply --reply-timeout=1000 \
                --dest="$name" / org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 && pinged=yes
        done
        echo "Orca's main loop stuck; a ping on the session bus is answered: $pinged"
    fi
    waits_for 150 logged_since "$logged" "kiosk-orca-watch: Orca (pid $orca) runs but has not answered" \
        || fail "15 s after Orca was $hang, the session had not ended it"
    ended=$(since "$hung")
    hear "a new Orca after the $hang one" "Screen reader on"
    words=$(since "$hung")
    hear "a new Orca after the $hang one" "Strevona"
    echo "Orca $hang: ended by the session after $ended s, its successor's first words after $words s: $(orca_said "$out" "$mark" | head -2 | tr '\n' ' ')"
    tab_heard "a new Orca after the $hang one" "[0-9]*"
    echo "  then Tab: $(orca_said "$out" "$mark" | grep -m1 Telecamera)"
done
tail -n +"$((logged + 1))" "$out/session.log" | grep kiosk-

# The accessibility bus killed under the console and Orca.
bus=$(session_bus)
launcher=$(dbus-send --bus="$bus" --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '{ print $2 }')
a11y=$(dbus-send --bus="$bus" --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')
registry=$(dbus-send --bus="$a11y" --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry | awk '{ print $2 }')
daemon=$(ps -o pid=,comm= --ppid "$launcher" | awk '$2 ~ /^dbus-/ { print $1 }')
[ -n "$launcher" ] && [ -n "$registry" ] && [ -n "$daemon" ] || fail "the accessibility bus's processes were not found"
mark=$(($(orca_lines "$out") + 1))
logged=$(wc -l <"$out/session.log")
owner() {
    dbus-send --bus="$bus" --print-reply=literal --reply-timeout=500 --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.GetNameOwner string:org.a11y.Bus 2>/dev/null | tr -d ' '
}
old_owner=$(owner)
kill -KILL "$launcher" "$daemon" "$registry"
killed=$(now)
back=
for _ in $(seq 150); do
    new_owner=$(owner)
    [ -n "$new_owner" ] && [ "$new_owner" != "$old_owner" ] && { back=$(now); break; }
    sleep 0.1
done
[ -n "$back" ] || fail "15 s after the accessibility bus was killed, nobody had started it again"
echo "the accessibility bus killed; back after $(awk -v a="$killed" -v b="$back" 'BEGIN { printf "%.1f", b - a }') s"
hear "after the bus came back" "Strevona"
tab_heard "after the bus came back" "[0-9]*"
heard_after=$(awk -v a="$back" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }')
echo "after the bus came back: Tab heard $heard_after s later ($(since "$killed") s after the kill): $(orca_said "$out" "$mark" | tail -1)"
awk -v t="$heard_after" 'BEGIN { exit !(t <= 10) }' || fail "Tab was heard only $heard_after s after the bus came back"
tail -n +"$((logged + 1))" "$out/session.log" | grep kiosk-
echo "PASS: Orca spoke every console restart, came back from a hang, and the console was heard again on a new bus"
