#!/usr/bin/env bash
# The Wayland kiosk session's launcher, installed under a prefix with a
# space in it, with a stand-in cage that runs its client and, as cage does,
# an X server (Xwayland) of its own beside it, and that when told to end
# waits for its client: the console starts; TERM to the launcher, early
# (before cage has started its client) or late, ends the session with the
# supervisor's end logged; and the launcher signals only the supervisor,
# never cage's Xwayland.
#   kiosk-wayland-launcher-test.sh <kiosk-wayland.in> <kiosk-supervise.in>
set -uo pipefail
launcher_in=$1 supervise_in=$2
work=$(mktemp -d)
prefix="$work/pre fix"
session=
finish() {
    [ -n "$session" ] && kill -KILL "$session" 2>/dev/null
    for pid in $(marked); do
        kill -KILL "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap finish EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$prefix/libexec" "$prefix/bin" "$work/fake" "$work/runtime"
chmod 700 "$work/runtime"
for name in kiosk-wayland kiosk-supervise; do
    in=$launcher_in
    [ "$name" = kiosk-supervise ] && in=$supervise_in
    sed -e "s|@KIOSK_LIBEXECDIR@|$prefix/libexec|g" -e "s|@KIOSK_BINDIR@|$prefix/bin|g" "$in" \
        >"$prefix/libexec/$name"
    chmod +x "$prefix/libexec/$name"
done
# The console: notes that it started, and runs until it is ended.
cat >"$prefix/bin/strevona" <<EOF
#!/bin/sh
echo \$$ >>"$work/console-starts"
exec sleep 600
EOF
# cage: runs the program after "--" as its client, and an Xwayland that notes
# every signal it gets; told to end, it waits for its client (cage 0.2
# does), then ends its Xwayland with KILL and itself. CAGE_DELAY holds the
# client back, as a slow compositor start does.
cat >"$work/fake/cage" <<EOF
#!/bin/sh
while [ "\$1" != -- ]; do shift; done
shift
sh -c 'for signal in TERM HUP INT; do trap "echo \$signal >>\\"$work/xwayland-signals\\"" \$signal; done
    while :; do setpriv --pdeathsig KILL sleep 600 & wait \$!; done' &
xwayland=\$!
trap 'told=yes' TERM
sleep "\${CAGE_DELAY:-0}"
"\$@" &
client=\$!
while ! wait "\$client"; do kill -0 "\$client" 2>/dev/null || break; done
kill -KILL "\$xwayland"
EOF
# The screen reader is off.
printf '#!/bin/sh\necho false\n' >"$work/fake/gsettings"
chmod +x "$prefix/bin/strevona" "$work/fake/"*

running() { [ -n "$1" ] && kill -0 "$1" 2>/dev/null; }
starts() { [ -f "$work/console-starts" ] && wc -l <"$work/console-starts" || echo 0; }
started() { [ "$(starts)" -ge 1 ]; }
stopped() { ! running "$1"; }
wait_until() {
    local limit=$1
    shift
    for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
    return 1
}

marked() { grep -lsx "STREVONA_LAUNCHER_MARK=$work" -z /proc/[0-9]*/environ | cut -d/ -f3; }

# try <name> <cage's delay> <seconds before TERM> <console starts: 1, or at most 1>
try() {
    echo "--- $1"
    rm -f "$work/console-starts" "$work/xwayland-signals" "$work/log"
    env -u WAYLAND_DISPLAY -u DISPLAY STREVONA_LAUNCHER_MARK="$work" PATH="$work/fake:$PATH" \
        XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent CAGE_DELAY="$2" \
        sh "$prefix/libexec/kiosk-wayland" 2>"$work/log" &
    session=$!
    sleep "$3"
    kill -TERM "$session"
    wait_until 50 stopped "$session" || { fail "$1: the session still runs 5 s after TERM"; kill -KILL "$session"; }
    wait "$session" 2>/dev/null
    session=
    if [ "$4" = 1 ]; then
        [ "$(starts)" -eq 1 ] || fail "$1: the console was started $(starts) times, not once"
        grep -q "kiosk-supervise\[strevona\]: ending with the session (SIGTERM)" "$work/log" \
            || fail "$1: the supervisor did not end with the session"
    else
        [ "$(starts)" -le 1 ] || fail "$1: the console was started $(starts) times"
    fi
    [ -f "$work/xwayland-signals" ] && fail "$1: cage's Xwayland was sent $(tr '\n' ' ' <"$work/xwayland-signals")by the launcher"
    [ -z "$(ls -A "$work/runtime")" ] || fail "$1: left in the runtime folder: $(ls -A "$work/runtime")"
    sleep 0.3
    left=$(marked)
    [ -z "$left" ] || fail "$1: left behind: $(for pid in $left; do tr '\0' ' ' <"/proc/$pid/cmdline"; echo; done)"
    cat "$work/log"
}
# Told before its client runs, the session ends without a console or with
# one that the supervisor ends: either way, nothing is left.
try "TERM once the console runs" 0 1 1
try "TERM before cage has started its client" 0.5 0.1 "at most 1"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
