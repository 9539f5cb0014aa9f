#!/usr/bin/env bash
# kiosk-supervise when the console's process id is taken by another process
# the moment the console has ended: the supervisor must start the console
# again, not take the newcomer for its console (and, waiting for it, spin
# with no pause).
#
# The moment is made, not raced for: the supervisor runs under strace, which
# holds each of its wait4 calls back for 0.3 s after it returned, and
# meanwhile a process is started with the ended console's id, in a PID
# namespace of the test's own where the next id can be chosen
# (ns_last_pid). As root only (CI runs it so); it changes nothing on the
# machine.
#   kiosk-supervise-reused-pid-test.sh <kiosk-supervise>
set -uo pipefail
skip() {
    [ "${CI:-}" = true ] && { echo "FAIL: $*"; exit 1; }
    echo "SKIP: $*"
    exit 77
}
if [ "${1:-}" != --inside ]; then
    [ "$(id -u)" -eq 0 ] || skip "choosing the next process id needs root (CI runs this test as root)"
    command -v strace >/dev/null || skip "strace is missing (scripts/install-deps installs it)"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$1" "$work/kiosk-supervise"
    cp "$0" "$work/test.sh"
    unshare --pid --fork --kill-child --mount --mount-proc --propagation private \
        bash "$work/test.sh" --inside "$work"
    exit $?
fi

# ---- inside the PID namespace, as its first process
work=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# The console: notes its id and ends a moment later, the first time; stays
# the second.
cat >"$work/console" <<'EOF'
#!/bin/sh
work=${0%/*}
echo $$ >>"$work/starts"
[ "$(wc -l <"$work/starts")" -eq 1 ] && exec sleep 0.3
exec sleep 600
EOF
chmod +x "$work/console"
starts() { [ -f "$work/starts" ] && wc -l <"$work/starts" || echo 0; }

strace -qq -o /dev/null -e trace=wait4 -e inject=wait4:delay_exit=300000 \
    env -u DISPLAY -u WAYLAND_DISPLAY sh "$work/kiosk-supervise" "$work/console" 2>"$work/log" &
tracer=$!
for _ in $(seq 50); do [ "$(starts)" -ge 1 ] && break; sleep 0.1; done
console=$(sed -n 1p "$work/starts")
[ -n "$console" ] || { echo "FAIL: the console was not started"; exit 1; }
# Its id, once it is free, to a newcomer.
while [ -d "/proc/$console" ] && [ "$(cut -d' ' -f3 "/proc/$console/stat" 2>/dev/null)" != Z ]; do sleep 0.01; done
while [ -d "/proc/$console" ]; do :; done
echo $((console - 1)) >/proc/sys/kernel/ns_last_pid
sleep 600 &
newcomer=$!
[ "$newcomer" -eq "$console" ] || fail "the newcomer got id $newcomer, not the console's $console"
echo "the console ($console) ended; its id now belongs to a sleep"
supervisor=$(pgrep -x -P "$tracer" sh)
for _ in $(seq 100); do [ "$(starts)" -ge 2 ] && break; sleep 0.1; done
[ "$(starts)" -ge 2 ] || fail "the console was not started again within 10 s"
# How busy it was meanwhile, for the log: a spin takes all it can.
echo "the supervisor used $(awk '{ print $14 + $15 }' "/proc/$supervisor/stat") ticks of processor time" \
    "(of $(getconf CLK_TCK) a second)"
cat "$work/log"
kill -KILL "$newcomer"
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
