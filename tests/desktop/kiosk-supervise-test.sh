#!/usr/bin/env bash
# Runs the kiosk sessions' kiosk-supervise with a stand-in console that ends
# as it is told to on each start (an exit code, a signal of its own, or held
# until the test kills it), and checks from its log and the stand-in's start
# times that every way of ending brings it back within 2 s with the reason
# logged; that TERM or HUP to the supervisor, or the display going, ends it
# with nothing started again; and that a console failing at once every time
# is started less and less often.
#   kiosk-supervise-test.sh <kiosk-supervise>
set -uo pipefail
supervise=$1
work=$(mktemp -d)
supervisor=
finish() {
    [ -n "$supervisor" ] && kill -KILL "$supervisor" 2>/dev/null
    [ -f "$work/holding" ] && kill -KILL "$(cat "$work/holding")" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The stand-in: start N does what line N of the plan says, and notes when it
# started and, ending by itself, when it ended.
cat >"$work/console" <<'EOF'
#!/bin/sh
work=${0%/*}
echo "$(cut -d' ' -f1 /proc/uptime)" >>"$work/starts"
action=$(sed -n "$(wc -l <"$work/starts")p" "$work/plan")
note_end() { echo "$(cut -d' ' -f1 /proc/uptime)" >>"$work/ends"; }
case $action in
exit:*) note_end; exit "${action#exit:}" ;;
signal:*) note_end; kill -s "${action#signal:}" $$ ;;
hold) echo $$ >"$work/holding"; exec sleep 600 ;;
esac
EOF
chmod +x "$work/console"

now() { cut -d' ' -f1 /proc/uptime; }
starts() { [ -f "$work/starts" ] && wc -l <"$work/starts" || echo 0; }
wait_for_starts() {
    for _ in $(seq $((${2:-5} * 20))); do
        [ "$(starts)" -ge "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
running() { kill -0 "$1" 2>/dev/null; }
# The stand-in that is being held, if it still runs.
held() { [ -f "$work/holding" ] && running "$(cat "$work/holding")"; }

# Starts the supervisor on a fresh plan, its display a Wayland socket that
# the test can take away.
start() {
    rm -f "$work/starts" "$work/ends" "$work/log" "$work/holding"
    printf '%s\n' "$@" >"$work/plan"
    python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/display"
    env -u DISPLAY WAYLAND_DISPLAY="$work/display" sh "$supervise" "$work/console" 2>"$work/log" &
    supervisor=$!
}
# The seconds from each end to the next start (ends, when not noted by the
# stand-in itself, are the test's kills, given as arguments).
gaps() { paste -d' ' <(cat "$work/ends") <(tail -n +2 "$work/starts") | awk '{ printf "%.2f\n", $2 - $1 }'; }
stop_supervisor() {
    kill "-$1" "$supervisor"
    for _ in $(seq 40); do running "$supervisor" || break; sleep 0.05; done
    running "$supervisor" && fail "the supervisor still runs 2 s after SIG$1"
    wait "$supervisor" 2>/dev/null
    supervisor=
}

echo "--- every way of ending brings the console back, the reason logged"
# Two rounds of four ends, each fewer than the five that start the back-off.
for round in "exit:0 exit:3 signal:SEGV hold KILL" "signal:ABRT exit:0 exit:3 hold TERM"; do
    set -- $round
    [ -n "$supervisor" ] && stop_supervisor TERM
    rm -f "$work/display"
    start "$1" "$2" "$3" "$4" hold
    wait_for_starts 4 || fail "the console was not started four times"
    sleep 0.3
    now >>"$work/ends"
    kill "-$5" "$(cat "$work/holding")"
    wait_for_starts 5 || fail "not started again after SIG$5"
    gaps | awk '$1 >= 2 { bad = 1 } { print "  back after " $1 " s" } END { exit bad }' \
        || fail "a restart took 2 s or more"
    cat "$work/log" >>"$work/all.log"
done
for reason in "exited normally (code 0)" "exited with code 3" "was ended by signal SIGSEGV" \
    "was ended by signal SIGABRT" "was ended by signal SIGKILL" "was ended by signal SIGTERM"; do
    grep -q "console $reason; starting it again in 0.5 s" "$work/all.log" || fail "no restart logged as: $reason"
done
echo "--- TERM to the supervisor ends it and the console, with nothing started again"
before=$(starts)
stop_supervisor TERM
sleep 1.2
[ "$(starts)" -eq "$before" ] || fail "the console was started again after SIGTERM to the supervisor"
held && fail "the console still runs after the supervisor ended"
grep -q "ending with the session (SIGTERM)" "$work/log" || fail "the end with the session was not logged"
cat "$work/log"

echo "--- HUP likewise"
rm -f "$work/display"
start hold hold
wait_for_starts 1 || fail "the console was not started"
sleep 0.3
stop_supervisor HUP
held && fail "the console still runs after SIGHUP to the supervisor"
grep -q "ending with the session (SIGHUP)" "$work/log" || fail "the end with SIGHUP was not logged"

echo "--- the display gone: the console is not started again, and the supervisor ends"
rm -f "$work/display"
start hold hold
wait_for_starts 1 || fail "the console was not started"
sleep 0.3
rm -f "$work/display"
kill -KILL "$(cat "$work/holding")"
for _ in $(seq 40); do running "$supervisor" || break; sleep 0.05; done
running "$supervisor" && fail "the supervisor still runs 2 s after its display went"
[ "$(starts)" -eq 1 ] || fail "the console was started again without a display"
grep -q "ending: the Wayland compositor has ended" "$work/log" || fail "the display's end was not logged"
wait "$supervisor" 2>/dev/null
supervisor=
cat "$work/log"

echo "--- a console that fails at once every time: started less and less often"
rm -f "$work/display"
start $(printf 'exit:1 %.0s' $(seq 20))
wait_for_starts 8 25 || fail "not started 8 times in 25 s"
sleep 0.3
stop_supervisor TERM
delays=$(sed -n 's/.*starting it again in \(.*\) s$/\1/p' "$work/log" | head -8 | tr '\n' ' ')
echo "logged delays: $delays"
[ "$delays" = "0.5 0.5 0.5 0.5 2 4 8 16 " ] || fail "the delays do not grow after five quick failures: $delays"
echo "measured gaps:" $(gaps | head -7)
gaps | head -7 | awk 'NR > 4 && $1 < 2 ^ (NR - 4) { bad = 1 } END { exit bad }' \
    || fail "the console was started again before its logged delay"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
