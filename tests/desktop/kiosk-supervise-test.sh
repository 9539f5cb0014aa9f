#!/usr/bin/env bash
# Runs the kiosk sessions' kiosk-supervise with a stand-in console that ends
# as it is told to on each start (an exit code, a signal of its own, or held
# until the test kills it), and checks from its log and the stand-in's start
# times that every way of ending brings it back within 2 s with the reason
# logged; that TERM or HUP to the supervisor, or the display going, ends it
# with nothing started again; that a console failing at once every time
# is started less and less often; and that a console ended on request
# (USR1, as Orca's watch asks) is started again at once, ten times running,
# with its own failures still backing off.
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

echo "--- fresh starts asked (USR1) count toward no back-off; the console's own ends still do"
# Ten runs ended on request, a moment after each start, then five that fail
# at once: had the ten been counted, the fifth would already wait 2 s. A
# request during the back-off's 2 s changes nothing; one more end on
# request inside the back-off is started again in 0.5 s.
# Asks for a fresh start 0.2 s after the held console began to run.
end_on_request() {
    for _ in $(seq 100); do held && break; sleep 0.05; done
    held || fail "the console did not start running"
    sleep 0.2
    now >>"$work/ends"
    rm -f "$work/holding"
    kill -USR1 "$supervisor"
}
rm -f "$work/display"
start $(printf 'hold %.0s' $(seq 10)) exit:1 exit:1 exit:1 exit:1 exit:1 hold hold hold
for run in $(seq 10); do
    wait_for_starts "$run" || fail "start $run did not come"
    end_on_request
done
wait_for_starts 15 10 || fail "the five failing starts did not come"
sleep 1
kill -USR1 "$supervisor"
wait_for_starts 16 5 || fail "not started again after the back-off"
end_on_request
wait_for_starts 17 || fail "not started again after the end asked in the back-off"
stop_supervisor TERM
delays=$(sed -n 's/.*starting it again in \(.*\) s$/\1/p' "$work/log" | tr '\n' ' ')
echo "logged delays: $delays"
[ "$delays" = "$(printf '0.5 %.0s' $(seq 14))2 0.5 " ] || fail "ends on request were counted, or failures were not: $delays"
asked=$(grep -c "console was ended by signal SIGKILL, as asked (SIGUSR1), which counts toward no back-off; starting it again in 0.5 s" "$work/log")
[ "$asked" -eq 11 ] || fail "$asked of the 11 ends on request were logged as asked"
# The gaps: the ten asked, then the test's last, by the ends the test noted;
# the failures' by their own.
gaps | head -10 | awk '$1 >= 1 { bad = 1 } END { exit bad }' || fail "an end on request took 1 s or more to start again"
echo "back after ends on request:" $(gaps | head -10)
gaps | sed -n 15p | awk '$1 < 2 { bad = 1 } END { exit bad }' || fail "a request cut the back-off short"
gaps | sed -n 16p | awk '$1 >= 1 { bad = 1 } END { exit bad }' || fail "an end on request in the back-off took 1 s or more"
echo "the back-off's gap $(gaps | sed -n 15p) s; the end on request after it: $(gaps | sed -n 16p) s"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
