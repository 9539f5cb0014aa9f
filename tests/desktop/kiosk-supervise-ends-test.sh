#!/usr/bin/env bash
# Ends kiosk-supervise in every way a session can end it, at the moments
# where a supervisor loses track of what it started, and checks that it ends
# and leaves no process behind: a TERM that comes while no console runs (the
# display check of the back-off, through a stand-in xset that sends it); a
# console that ignores TERM, sent TERM and then HUP (one killer, ended with
# the console); TERM during the back-off's sleep; SIGKILL to the supervisor
# with its bus, Orca's supervisor and Orca running. Also that INT ends the
# console and Orca's supervisor, and that Orca's options are split but
# never expanded as file patterns.
#
# Every process the supervisor starts inherits a mark in its environment,
# which finds them wherever they are, their parent gone or not.
#   kiosk-supervise-ends-test.sh <kiosk-supervise> <kiosk-orca-watch> <kiosk-orca>
set -uo pipefail
work=$(mktemp -d)
mark=$work
supervisor=
finish() {
    [ -n "$supervisor" ] && kill -KILL "$supervisor" 2>/dev/null
    for pid in $(marked); do kill -KILL "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap finish EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The processes that carry the mark, one "pid command line" a line.
marked() {
    grep -lsx "STREVONA_SUPERVISE_MARK=$mark" -z /proc/[0-9]*/environ | cut -d/ -f3
}
describe() {
    local pid
    for pid in "$@"; do echo "    $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"; done
}
# Fails the case when a marked process is still there 1 s later (a moment
# for the kernel's parent-death signals; less than any sleep or killer of
# the supervisor has left to run).
nothing_left() {
    local left
    wait_until 10 none_marked
    left=$(marked)
    [ -z "$left" ] || { fail "$1: left behind:"; describe $left; }
    for pid in $left; do kill -KILL "$pid" 2>/dev/null; done
}

# The supervisor, as installed beside Orca's watch and Orca's starter: the
# watch starts Orca's supervisor as the same script.
cp "$1" "$work/kiosk-supervise"
cp "$2" "$work/kiosk-orca-watch"
cp "$3" "$work/kiosk-orca"
chmod +x "$work/kiosk-supervise" "$work/kiosk-orca-watch" "$work/kiosk-orca"
mkdir -p "$work/bin"
# The stand-in console: start N does what line N of the plan says.
cat >"$work/console" <<'EOF'
#!/bin/sh
work=${0%/*}
echo $$ >>"$work/starts"
case $(sed -n "$(wc -l <"$work/starts")p" "$work/plan") in
exit:*) exit 1 ;;
deaf) trap '' TERM HUP; exec sleep 600 ;;
hold) exec sleep 600 ;;
esac
EOF
# Stand-ins for what the screen reader needs: the switch on, and an Orca
# that notes its options and its supervisor.
cat >"$work/bin/gsettings" <<'EOF'
#!/bin/sh
echo true
EOF
cat >"$work/bin/orca" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$work/orca-options"
echo \$PPID >"$work/orca-supervisor"
exec sleep 600
EOF
chmod +x "$work/console" "$work/bin/"*

starts() { [ -f "$work/starts" ] && wc -l <"$work/starts" || echo 0; }
running() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }
# wait_until <tenths of a second> <command...>
wait_until() {
    local limit=$1
    shift
    for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
    return 1
}
logged() { grep -q "$1" "$work/log"; }
# Starts the supervisor on a fresh plan, with the console as its program,
# as a display manager starts a session (INT not ignored); the assignments
# in extra_env and the options in reader_option added.
extra_env=() reader_option=()
start_console() {
    rm -f "$work/starts" "$work/log"
    printf '%s\n' "$@" >"$work/plan"
    (cd "$work" && exec env --default-signal=INT -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
        STREVONA_SUPERVISE_MARK="$mark" "${extra_env[@]}" \
        sh "$work/kiosk-supervise" "${reader_option[@]}" "$work/console" 2>"$work/log") &
    supervisor=$!
    echo "$supervisor" >"$work/supervisor"
}
started() { [ "$(starts)" -ge "$1" ]; }
stopped() { ! running "$1"; }
none_marked() { [ -z "$(marked)" ]; }
# Waits up to the given tenths of a second for the supervisor to end.
ends_within() {
    wait_until "$1" stopped "$supervisor" || return 1
    wait "$supervisor" 2>/dev/null
    supervisor=
}
section() { echo "--- $*"; }

section "a TERM while no console runs, between the back-off and the next start, is not lost"
# The display check of the back-off runs xset: this one sends the TERM, and
# tells the display is still there.
cat >"$work/bin/xset" <<EOF
#!/bin/sh
kill -TERM "\$(cat "$work/supervisor")"
EOF
chmod +x "$work/bin/xset"
extra_env=(DISPLAY=:99 PATH="$work/bin:$PATH")
start_console exit:1 hold
ends_within 30 || fail "the supervisor still runs 3 s after a TERM during its display check"
[ "$(starts)" -eq 1 ] || fail "the console was started again after the TERM"
logged "ending with the session (SIGTERM)" || fail "the end with the session was not logged"
nothing_left "TERM during the display check"
rm "$work/bin/xset"
cat "$work/log"

section "TERM, then HUP, to a console that ignores both: KILL 5 s after the first, and no killer left"
extra_env=()
start_console deaf
wait_until 20 started 1 || fail "the console was not started"
sleep 0.3
kill -TERM "$supervisor"
sleep 3
kill -HUP "$supervisor"
ends_within 60 || fail "the supervisor still runs 7 s after its TERM"
logged "ending with the session (SIGTERM); console was ended by signal SIGKILL" \
    || fail "the console was not ended by KILL, with the first signal's end logged"
nothing_left "TERM and HUP to a console that ignores them"
cat "$work/log"

section "TERM to a console that ends on it: no killer left"
extra_env=()
start_console hold
wait_until 20 started 1 || fail "the console was not started"
sleep 0.3
kill -TERM "$supervisor"
ends_within 20 || fail "the supervisor still runs 2 s after its TERM"
nothing_left "TERM to a console that ends on it"

section "TERM during the back-off's sleep: the sleep goes with the supervisor"
# Five quick failures: the sixth waits 2 s.
extra_env=()
start_console exit:1 exit:1 exit:1 exit:1 exit:1 hold
wait_until 50 logged "starting it again in 2 s" || fail "no back-off of 2 s"
kill -TERM "$supervisor"
ends_within 10 || fail "the supervisor still runs 1 s after a TERM in its back-off"
nothing_left "TERM during the back-off"

section "INT ends the console (started again) and Orca's supervisor; Orca's options are not file patterns"
touch "$work/orca-start.log"
reader_option=(--screen-reader)
extra_env=(PATH="$work/bin:$PATH" STREVONA_ORCA_OPTIONS="--debug-file $work/orca-*.log")
start_console hold hold
wait_until 30 test -s "$work/orca-supervisor" || fail "Orca was not started"
wait_until 20 started 1 || fail "the console was not started"
printf -- '--debug-file\n%s\n' "$work/orca-*.log" | cmp -s - "$work/orca-options" \
    || { fail "Orca's options are not as given:"; cat "$work/orca-options"; }
kill -INT "$(sed -n 1p "$work/starts")"
wait_until 20 started 2 || fail "the console was not started again after SIGINT"
logged "console was ended by signal SIGINT; starting it again" || fail "the console's end by SIGINT was not logged"
orca_supervisor=$(cat "$work/orca-supervisor")
kill -INT "$orca_supervisor"
wait_until 20 stopped "$orca_supervisor" || fail "Orca's supervisor still runs 2 s after SIGINT"
logged "kiosk-supervise\[kiosk-orca\]: ending with the session (SIGINT)" || fail "Orca's supervisor did not end with SIGINT"
kill -TERM "$supervisor"
ends_within 20 || fail "the supervisor still runs 2 s after its TERM"
nothing_left "INT"
cat "$work/log"

section "SIGKILL to the supervisor: its bus, Orca's supervisor, Orca and the console go with it"
rm -f "$work/orca-supervisor"
extra_env=(PATH="$work/bin:$PATH")
start_console hold
wait_until 30 test -s "$work/orca-supervisor" || fail "Orca was not started"
wait_until 20 started 1 || fail "the console was not started"
sleep 0.3
echo "started:"
describe $(marked)
killed=$(cut -d' ' -f1 /proc/uptime)
kill -KILL "$supervisor"
wait "$supervisor" 2>/dev/null
supervisor=
wait_until 20 none_marked
echo "all gone $(awk -v a="$killed" -v b="$(cut -d' ' -f1 /proc/uptime)" 'BEGIN { printf "%.2f", b - a }') s after SIGKILL"
nothing_left "SIGKILL to the supervisor"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
