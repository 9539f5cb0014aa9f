#!/usr/bin/env bash
# Installs this build into a folder of its own and runs a kiosk session's
# installed Exec line there with the screen reader on, on a bare Xvfb of
# the session helper, to hear it through Orca (kiosk-reader-checks.sh says
# what is checked). As root, both run as an unprivileged user of their own
# (made here the first time): cage refuses root, and Orca does not start
# while another Orca of the same user runs anywhere on the machine, as
# other tests' Orcas, run as root, may.
#   kiosk-reader-test.sh x11|wayland <build dir> <sanitizers ON|OFF> [starts N]
set -uo pipefail
mode=$1 build=$2 sanitizers=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)

skip() { echo "SKIP: $*"; exit 77; }
case "$sanitizers" in ON | on | TRUE | true | 1)
    skip "this is a sanitizer build; the sessions are tried with the console as it is shipped" ;;
esac
tools=(Xvfb xdotool xprop dbus-send orca dconf)
[ "$mode" = wayland ] && tools+=(cage xwininfo)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps installs it)"
done

user=
if [ "$(id -u)" -eq 0 ]; then
    user=strevona-reader-test
    id -u "$user" >/dev/null 2>&1 || useradd --system --user-group --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin "$user" >/dev/null 2>&1 || id -u "$user" >/dev/null 2>&1 \
        || skip "cannot make the unprivileged user $user for cage"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/tools" "$work/out"
[ -z "$user" ] || chown "$user:" "$work/out"
cmake --install "$build" --prefix "$work/usr" >"$work/install.log" 2>&1 || { cat "$work/install.log"; echo "FAIL: cmake --install failed"; exit 1; }
cp "$here/kiosk-reader-checks.sh" "$here/screen-check.sh" "$here/orca-log.sh" \
    "$here/../../tools/session/run-in-session" "$work/tools/"
chmod -R a+rX "$work/usr" "$work/tools"
"$work/tools/run-in-session" --x=1280x1024 ${user:+--user=$user} --timeout=900 -- \
    "$work/tools/kiosk-reader-checks.sh" "$mode" "$work/usr" "$work/tools" "$work/out" "$@"
