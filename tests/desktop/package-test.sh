#!/usr/bin/env bash
# Makes the Debian package from a build, installs it with apt into this
# machine, checks the installed program and its files, then removes the
# package and checks that nothing of it is left. It changes the machine, so
# it runs only as root (CI runs on a throwaway machine) and skips otherwise.
#   package-test.sh <build dir> <console_screenshot_check> <sanitizers ON|OFF> <x_window_probe>
set -uo pipefail
build=$1 checker=$2 sanitizers=${3:-OFF} probe=$4
here=$(dirname "$0")
. "$here/screen-check.sh"

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

case "$sanitizers" in ON | on | TRUE | true | 1)
    skip "this is a sanitizer build; its instrumented program is not what the package ships" ;;
esac
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root (CI runs this test as root on a throwaway machine)"
command -v apt-get >/dev/null && command -v dpkg >/dev/null || skip "apt is not available on this machine"
for tool in cpack dpkg-shlibdeps Xvfb openbox import xprop desktop-file-validate appstreamcli man lintian; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

# Builds sharing this machine take turns.
exec 9>/tmp/strevona-package-test.lock
flock 9
if dpkg-query -W -f='${Status}' strevona 2>/dev/null | grep -q 'ok installed'; then
    skip "strevona is already installed on this machine; this test would remove it"
fi

work=$(mktemp -d)
installed=
finish() {
    [ -n "$installed" ] && apt-get remove --purge -y -q strevona >/dev/null 2>&1
    rm -rf "$work"
}
trap finish EXIT
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 -y -q "$@"; }

echo "--- making the package"
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb=$(ls "$work"/package/strevona_*.deb 2>/dev/null)
[ -f "$deb" ] || { cat "$work/cpack.log"; fail "no .deb was made"; }
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

echo "--- lintian"
lintian --fail-on error "$deb" || fail "lintian finds errors"

echo "--- installing"
installed=yes
apt_get install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt could not install the package"; }
dpkg-query -W -f='${Status}\n' strevona | grep -q '^install ok installed$' || fail "the package is not installed"
files=$(dpkg -L strevona)
echo "$files"

echo "--- installed files"
[ -x /usr/bin/strevona ] || fail "/usr/bin/strevona is missing"
# The icon at each size assets/ holds it (the sizes of WindowLayout.h, as asset_tests checks).
for drawn in "$here"/../../assets/strevona-*.png; do
    size=${drawn##*/strevona-} size=${size%.png}
    icon=/usr/share/icons/hicolor/${size}x${size}/apps/strevona.png
    file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size × $size PNG"
done
output=$(desktop-file-validate /usr/share/applications/strevona.desktop 2>&1) || { echo "$output"; fail "the desktop entry is not valid"; }
echo "desktop-file-validate: ${output:-no remark}"
grep -qx 'Exec=strevona' /usr/share/applications/strevona.desktop || fail "the desktop entry does not start strevona"
# The kiosk sessions that display managers list: valid, each running its
# launcher, which keeps the installed console running.
for entry in /usr/share/wayland-sessions/strevona-kiosk.desktop /usr/share/xsessions/strevona-kiosk-x11.desktop; do
    output=$(desktop-file-validate "$entry" 2>&1) || { echo "$output"; fail "$entry is not valid"; }
    echo "desktop-file-validate $entry: ${output:-no remark}"
    launcher=$(sed -n 's/^Exec=//p' "$entry")
    [ -x "$launcher" ] || fail "$entry runs $launcher, which is not an installed program"
    grep -q '/usr/libexec/strevona/kiosk-supervise"* --screen-reader "*/usr/bin/strevona' "$launcher" \
        || fail "$launcher does not keep /usr/bin/strevona running with kiosk-supervise"
done
output=$(appstreamcli validate --no-net /usr/share/metainfo/strevona.metainfo.xml 2>&1)
echo "appstreamcli: $output"
echo "$output" | grep -q '^E:' && fail "the AppStream metadata has errors"
page=/usr/share/man/man1/strevona.1.gz
if [ ! -e "$page" ] && grep -qs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
    # Slimmed machines (container images) tell dpkg to leave manual pages out.
    echo "dpkg leaves manual pages out on this machine; rendering the packaged one"
    dpkg-deb -x "$deb" "$work/unpacked"
    page=$work/unpacked$page
fi
manual=$(man --warnings -l "$page" 2>"$work/man.err") || fail "the manual page does not render"
[ -s "$work/man.err" ] && { cat "$work/man.err"; fail "the manual page renders with warnings"; }
echo "$manual" | grep -q 'strevona - operator console' || fail "the manual page lacks its NAME line"

echo "--- the installed program under Xvfb, with a window manager as on a desktop"
"$here/../../tools/session/run-in-session" --x --wm=openbox --probe="$probe" -- bash -c '
    . "$1"
    checker=$2 work=$3
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY /usr/bin/strevona >"$work/console.log" 2>&1 &
    console=$!
    shoot() { import -window root "$1" 2>/dev/null; }
    wait_for_console "$checker" "$work" shoot || { echo "FAIL: the window was not seen"; cat "$work/console.log"; kill $console; exit 1; }
    # Docks and task bars tie the window to strevona.desktop by its class.
    window=$(xwininfo -root -tree | awk "/\"Strevona\"/ { print \$1; exit }")
    xprop -id "$window" WM_CLASS | tee "$work/class"
    grep -q "= \"strevona\", \"strevona\"" "$work/class" || { echo "FAIL: WM_CLASS is not the entry name"; kill $console; exit 1; }
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (16 x 16)" || { echo "FAIL: the window has no icon"; kill $console; exit 1; }
    [ -n "${STREVONA_KEEP_SCREENSHOT:-}" ] && cp "$work/screen.png" "$STREVONA_KEEP_SCREENSHOT.xvfb.png"
    kill $console
' bash "$here/screen-check.sh" "$checker" "$work" || fail "the installed program did not open its window"

echo "--- removing"
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|')
apt_get remove --purge strevona >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt could not remove the package"; }
installed=
dpkg-query -W -f='${Status}' strevona 2>/dev/null | grep -q 'ok installed' && fail "the package is still installed"
# Every file of ours and our own folders must be gone; shared folders
# (/usr/share/icons/hicolor/...) stay.
left=$(while read -r path; do
    case "$path" in
    */) [[ "$path" == *strevona* ]] && [ -d "$path" ] && echo "$path" ;;
    *) [ -e "$path" ] && echo "$path" ;;
    esac
done <<<"$packaged")
[ -z "$left" ] || fail "left behind after removal: $left"
echo "PASS: installed, opened, validated and removed without a trace"
