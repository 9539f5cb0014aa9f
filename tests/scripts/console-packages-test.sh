#!/usr/bin/env bash
# What scripts/start installs (scripts/install-deps --console) must bring no
# display manager, window manager, compositor or other display server, screen
# reader or test tool onto a developer's desktop, with everything those
# packages depend on. apt simulates the install as on a machine with no
# package installed (an empty dpkg status), so the answer does not depend on
# what this machine has.
#   console-packages-test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/status"

apt-cache show --no-all-versions qt6-base-dev >/dev/null 2>&1 \
    || { echo "SKIPPED: apt knows no qt6-base-dev (run apt-get update)"; exit 77; }

# Packages that pull a display manager or window manager provide one of these.
providers() {
    apt-cache showpkg "$1" | sed -n '/^Reverse Provides:/,$p' | sed 1d | cut -d' ' -f1
}
{
    providers x-display-manager
    providers x-window-manager
    # Compositors and display servers, screen readers, test tools.
    printf '%s\n' weston mutter cage sway labwc xwayland xserver-xorg-core xvfb xdotool \
        orca speech-dispatcher python3-pyatspi \
        libgtest-dev googletest libbenchmark-dev lintian imagemagick pipewire
} | sort -u >"$work/unwanted"

# The packages apt would install for these, one a line.
simulate() {
    apt-get -s -o Dir::State::status="$work/status" install --no-install-recommends "$@" >"$work/out" 2>&1 \
        || { cat "$work/out"; echo "FAILED: apt cannot install $*"; exit 1; }
    sed -n 's/^Inst \([^ ]*\) .*/\1/p' "$work/out" | sort -u
}

mapfile -t console < <("$source/scripts/install-deps" --console --print)
mapfile -t everything < <("$source/scripts/install-deps" --print)
[ ${#console[@]} -gt 0 ] && [ ${#console[@]} -lt ${#everything[@]} ] \
    || { echo "FAILED: the console lists (${#console[@]} packages) are not a part of the whole (${#everything[@]})"; exit 1; }

simulate "${console[@]}" >"$work/console"
found=$(comm -12 "$work/console" "$work/unwanted" | paste -sd ' ')
echo "scripts/start: $(wc -l <"$work/console") packages from an empty system"
[ -z "$found" ] || { echo "FAILED: scripts/start would install $found"; exit 1; }

# A check that reads nothing cannot fail: the simulation must have listed
# the console's own packages, and the providers a display manager.
grep -qx qt6-base-dev "$work/console" || { echo "FAILED: the simulation did not list qt6-base-dev"; exit 1; }
grep -qx lightdm "$work/unwanted" || { echo "FAILED: apt named no provider of x-display-manager"; exit 1; }
