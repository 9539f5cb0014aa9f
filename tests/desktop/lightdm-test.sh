#!/usr/bin/env bash
# Debian's LightDM logs a user in by itself into the X11 kiosk session, on
# Xorg's dummy driver at 1920 x 1080, with the kiosk guide's LightDM lines
# (docs/kiosk-lightdm.conf, which docs/kiosk.md shows), and
# the test checks what a control room sees: the console fills the screen;
# the X server never blanks; after KILL and after TERM to the console it is
# back, drawn, within 2 s, and no greeter was started; after the X server is
# killed, or the session's launcher is sent TERM, LightDM logs the user in
# again and the console is back. With the screen reader switched on for the
# user, Orca speaks the window's name as the console, with no window manager,
# makes its window the active one, and the marker reached with Tab (from
# Orca's debug log).
#
# Everything runs as root (as LightDM does) in namespaces of its own: mounts
# (a private /tmp, /run and LightDM's folders; the test's user exists only
# in bind-mounted copies of /etc/passwd, /etc/shadow and /etc/group), PIDs
# (everything ends with the test) and network (its X server's sockets meet
# no other display of the machine). The machine is left as it was. All it
# needs inside is copied out of the checkout first, which the private /tmp
# may hide.
#   lightdm-test.sh <build dir> <console_screenshot_check> <sanitizers ON|OFF>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

skip() {
    # CI has every prerequisite: there a missing one is a fault.
    [ "${CI:-}" = true ] && { echo "FAIL: $*"; exit 1; }
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    for log in "$work"/log/lightdm.log "$work"/log/x-0.log "$work"/home/.xsession-errors "$work"/home/orca.log; do
        [ -f "$log" ] && { echo "--- $log"; tail -40 "$log"; }
    done
    exit 1
}

if [ "${1:-}" != --inside ]; then
    build=$1 checker=$2 sanitizers=${3:-OFF}
    case "$sanitizers" in ON | on | TRUE | true | 1)
        echo "SKIP: this is a sanitizer build; the session is tried with the console as it is shipped"; exit 77 ;;
    esac
    [ "$(id -u)" -eq 0 ] || skip "LightDM runs as root (CI runs this test as root on a throwaway machine)"
    for tool in lightdm:lightdm Xorg:xserver-xorg-core xset:x11-xserver-utils import:imagemagick \
        xdotool:xdotool xwininfo:x11-utils unshare:util-linux dbus-daemon:dbus orca:orca dconf:dconf-cli; do
        command -v "${tool%%:*}" >/dev/null || skip "${tool%%:*} is missing (scripts/install-deps installs ${tool#*:})"
    done
    [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || skip "Xorg's dummy driver is missing (xserver-xorg-video-dummy)"
    [ -f /usr/share/xgreeters/lightdm-gtk-greeter.desktop ] || skip "LightDM's greeter is missing (lightdm-gtk-greeter)"
    # Builds sharing this machine take turns with their LightDM.
    exec 9>/tmp/strevona-lightdm-test.lock
    flock 9
    work=$(mktemp -d /var/tmp/strevona-lightdm-test.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    chmod 755 "$work"
    cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
    mkdir "$work/tools"
    cp "$checker" "$work/"
    cp "$0" "$here/orca-log.sh" "$here/kiosk-checks.sh" "$here/../../docs/kiosk-lightdm.conf" "$work/tools/"
    chmod -R a+rX "$work/usr"
    unshare --mount --pid --fork --kill-child --net --mount-proc --propagation private \
        "$work/tools/$(basename "$0")" --inside "$work"
    exit $?
fi

# ---- inside the namespaces
work=$2
. "$here/orca-log.sh"
. "$here/kiosk-checks.sh"
user=strevona-kiosk uid=64123
home=$work/home
mkdir -p "$home" "$work/log" "$work/etc"
for file in passwd shadow group; do cp "/etc/$file" "$work/etc/$file"; done
echo "$user:x:$uid:$uid:kiosk of the LightDM test:$home:/bin/sh" >>"$work/etc/passwd"
echo "$user:*:19000:0:99999:7:::" >>"$work/etc/shadow"
echo "$user:x:$uid:" >>"$work/etc/group"
for file in passwd shadow group; do mount --bind "$work/etc/$file" "/etc/$file"; done
for folder in /tmp /run /var/lib/lightdm /var/lib/lightdm-data /var/cache/lightdm; do
    [ -d "$folder" ] && mount -t tmpfs -o mode=755 tmpfs "$folder"
done
chmod 1777 /tmp
chown lightdm: /var/lib/lightdm

# The screen reader switched on for the user (the gsettings line, as the
# user), and Orca's debug log (the session's environment, ~/.xsessionrc).
ip link set lo up 2>/dev/null
chown "$user:" "$home"
orca_settings "$home/.config" "$home/.local/share" "$home/orca.log" || fail "dconf could not compile the user's settings"
echo "export STREVONA_ORCA_OPTIONS='--debug-file $home/orca-start.log'" >"$home/.xsessionrc"
chown -R "$user:" "$home"

# A system bus of its own, at the usual address, that lets everyone in.
mkdir -p /run/dbus
cat >"$work/system-bus.conf" <<EOF
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
EOF
dbus-daemon --config-file="$work/system-bus.conf" --fork || fail "no system bus"

# Xorg on its dummy driver: a 1920 x 1080 screen with no graphics card and
# no input devices (there is no udev to find any).
cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1920x1080"
        Virtual 1920 1080
    EndSubSection
EndSection
EOF

# The kiosk guide's LightDM lines, as an installer writes them, for this
# test's user and the X11 session; and where this test's sessions and X
# server are.
sed "s/^autologin-user=.*/autologin-user=$user/; s/^autologin-session=.*/autologin-session=strevona-kiosk-x11/" \
    "$here/kiosk-lightdm.conf" >"$work/guide-lines.conf"
grep -q "^autologin-user=$user\$" "$work/guide-lines.conf" || fail "kiosk-lightdm.conf has no autologin-user line"
{
    echo "[LightDM]"
    echo "sessions-directory=$work/usr/share/xsessions"
    echo "[Seat:*]"
    echo "xserver-command=X -config $work/xorg.conf"
    cat "$work/guide-lines.conf"
} >"$work/lightdm.conf"
echo "--- lightdm.conf"
cat "$work/lightdm.conf"

# systemd starts LightDM again whenever it exits (Restart= in its unit);
# there is no systemd here, so the test does what the unit says.
unit=$(ls /lib/systemd/system/lightdm.service /usr/lib/systemd/system/lightdm.service 2>/dev/null | head -1)
grep -qx 'Restart=always' "$unit" || fail "lightdm.service does not say Restart=always"
keep_lightdm() {
    while [ ! -e "$work/stop" ]; do
        lightdm -d -c "$work/lightdm.conf" --log-dir "$work/log" >>"$work/log/lightdm.stdout" 2>&1 &
        echo $! >"$work/lightdm.pid"
        wait $!
        echo "lightdm exited with $?; starting it again, as Restart=always in $unit says" >>"$work/restarts"
        sleep 0.1
    done
}
keep_lightdm &
keeper=$!

export DISPLAY=:0 XAUTHORITY=/var/run/lightdm/root/:0
check() { "$work/console_screenshot_check" --client-area=0,0,1920x1080 "$1"; }
shoot() { import -window root "$1" 2>/dev/null; }
consoles() { pgrep -x strevona; }
shots=$work
# A greeter that ran says so to LightDM; with the kiosk guide's lines none can.
greeters() { cat "$work"/log/lightdm.log* | grep -c 'Greeter connected'; }

started=$(now)
back=$(console_back none "$started" 300) || fail "no console was seen filling the screen within 30 s of LightDM's start"
console=${back% *}
echo "the console filled the screen ${back#* } s after LightDM started"
check "$work/back.png"
# The console's window is the root window's child named Strevona, and
# covers the whole screen (no window manager's frame around it).
window=$(xwininfo -root -children | grep '"Strevona": ')
echo "the console's window: $window"
echo "$window" | grep -Eq '^ +0x[0-9a-f]+ "Strevona": \("strevona" "strevona"\) +1920x1080\+0\+0 ' \
    || fail "no window named Strevona covering the screen is a child of the root window"

x_never_blanks
console_comes_back KILL TERM
[ "$(greeters)" -eq 0 ] || fail "LightDM started its greeter"
restarts_logged "$home/.xsession-errors" KILL TERM

echo "--- Orca"
orca_waits_to_speak "$home" "Screen reader on" 150 || fail "Orca did not start"
orca_hears_new_window "$home"
orca_hears_tab_to_marker "$home"
echo "--- TERM to the session's launcher (the supervisor, which the launcher became)"
from=$(now)
pkill -TERM -f "kiosk-supervise --screen-reader"
back=$(console_back "$console" "$from" 300) || fail "no console came back within 30 s of the session's end"
console=${back% *}
echo "the session ended: the console back, drawn, after ${back#* } s, in a new login"
# Orca's supervisor ended with the session too.
grep -q 'kiosk-supervise\[kiosk-orca\]: ending with the session (SIGTERM)' "$home/.xsession-errors.old" \
    || fail "Orca's supervisor did not end with the session"
# Its last word is its end: it started no console again.
grep 'kiosk-supervise\[strevona\]' "$home/.xsession-errors.old" | tail -1 \
    | grep -q 'ending with the session (SIGTERM)' || fail "the supervisor did not end with the session"

echo "--- the X server killed"
from=$(now)
pkill -KILL -x Xorg
back=$(console_back "$console" "$from" 300) || fail "no console came back within 30 s of the X server's end"
echo "the X server killed: the console back, drawn, after ${back#* } s"
cat "$work/restarts"
for log in "$work/log/lightdm.log.old" "$work/log/lightdm.log"; do
    echo "--- $(basename "$log")"
    grep -E 'terminated with signal|X server stopped|Sending SIGTERM|starting greeter|failed to start a greeter|Required seat|Exiting with|Starting Light|Started with service|Running command' "$log"
done
[ "$(greeters)" -eq 0 ] || fail "LightDM started its greeter"
grep -q 'kiosk-supervise\[strevona\]: ending with the session (SIGTERM)' "$home/.xsession-errors.old" \
    || fail "the first session's supervisor did not end with the session"
touch "$work/stop"
kill -TERM "$(cat "$work/lightdm.pid")"
wait "$keeper"
echo PASS
