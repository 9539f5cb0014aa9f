#!/usr/bin/env bash
# Installs this build into a folder of its own and runs a kiosk session there
# as a display manager would, through its installed Exec line, in a display
# session of the session helper (kiosk-session.sh says what is checked):
#   wayland  in cage, nested in a headless weston, where cage's output is a
#            1280 x 720 window on weston's 1280 x 1024 screen (wherever weston
#            puts it); as an ordinary user, since cage refuses to run as root;
#   x11      on a bare Xvfb, with no window manager, with xdotool for the keys;
#   keys     the Wayland session again, cage's output a window filling a
#            bare 1280 x 1024 Xvfb, where keys are sent it (kiosk-keys.sh
#            says what is checked); as an ordinary user too.
#   kiosk-test.sh wayland|x11|keys <build dir> <console_screenshot_check> <x_window_probe> <console_places> <sanitizers ON|OFF>
set -uo pipefail
mode=$1 build=$2 checker=$3 probe=$4 places=$5 sanitizers=${6:-OFF}
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

case "$sanitizers" in ON | on | TRUE | true | 1)
    skip "this is a sanitizer build; the sessions are tried with the console as it is shipped" ;;
esac
case $mode in
wayland) tools=(cage weston weston-screenshooter) ;;
x11) tools=(Xvfb import xdotool) ;;
keys) tools=(cage Xvfb import compare xwininfo xdotool) ;;
*) echo "usage: kiosk-test.sh wayland|x11|keys <build dir> <console_screenshot_check> <x_window_probe> <console_places> [sanitizers]"; exit 2 ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done

# cage refuses root: as root, the session runs as an unprivileged user of the
# tests (made here the first time); as anyone else, as that user.
user=
if [ "$mode" != x11 ] && [ "$(id -u)" -eq 0 ]; then
    user=strevona-kiosk-test
    id -u "$user" >/dev/null 2>&1 || useradd --system --user-group --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin "$user" >/dev/null 2>&1 || id -u "$user" >/dev/null 2>&1 \
        || skip "cannot make the unprivileged user $user for cage"
fi

work=$(mktemp -d)
finish() { rm -rf "$work"; }
trap finish EXIT
# Everything the session's user runs is copied here, readable by all,
# wherever the build and the sources are.
chmod 755 "$work"
mkdir -p "$work/tools" "$work/out"
[ -z "$user" ] || chown "$user:" "$work/out"

cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }
cp "$here/kiosk-session.sh" "$here/kiosk-keys.sh" "$here/screen-check.sh" "$here/orca-log.sh" "$here/kiosk-checks.sh" \
    "$here/../../tools/session/run-in-session" "$checker" "$probe" "$places" "$work/tools/"
chmod -R a+rX "$work/usr" "$work/tools"

case $mode in
wayland) session=(--weston=1280x1024 ${user:+--user=$user}) test=(kiosk-session.sh wayland) ;;
x11) session=(--x=1280x1024) test=(kiosk-session.sh x11) ;;
keys) session=(--x=1280x1024 ${user:+--user=$user}) test=(kiosk-keys.sh) ;;
esac
"$work/tools/run-in-session" "${session[@]}" --timeout=150 -- "$work/tools/${test[0]}" "${test[@]:1}" \
    "$work/usr" "$work/tools" "$work/out"
status=$?
[ -n "${STREVONA_KEEP_SCREENSHOT:-}" ] && [ -f "$work/out/screen.png" ] && cp "$work/out/screen.png" "$STREVONA_KEEP_SCREENSHOT"
exit "$status"
