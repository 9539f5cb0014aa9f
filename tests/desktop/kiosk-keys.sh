#!/usr/bin/env bash
# Runs the Wayland kiosk session's installed Exec line with cage drawing its
# output as a window on the X server it is given (wlroots' X11 backend), so
# that keys pressed on that server (xdotool, through XTEST) reach cage as a
# keyboard's, and the console gets them as it would from a real one. With
# the screen reader switched on for the session's user, it checks that Orca
# (from its debug log) says the window's name, then after Tab the first
# marker's name with the highlight drawn around that marker (screenshot),
# then after the Menu key the routing menu on the screen, and the outputs as
# Down goes through them; and that Escape closes the menu again.
#   kiosk-keys.sh <install prefix> <tools folder> <output folder>
# The session's user must be one that cage accepts (not root).
set -uo pipefail
prefix=$1 tools=$2 out=$3
. "$tools/screen-check.sh"
. "$tools/orca-log.sh"

session=
fail() {
    echo "FAIL: $*"
    echo "--- what Orca said"; orca_said "$out"
    echo "--- session output"; cat "$out/session.log"
    # What the screen showed last, for a failure that a log alone leaves
    # unexplained: cage's output window and the screenshot's main colours.
    [ -z "${cage_output:-}" ] || { echo "--- cage's output window"; xwininfo -id "$cage_output" | grep -E 'Width|Height|Map State'; }
    [ -f "$out/screen.png" ] && { echo "--- the last screenshot's commonest colours (pixels: colour)"; \
        /usr/bin/convert "$out/screen.png" -format %c histogram:info:- | sort -rn | head -5; }
    exit 1
}
finish() {
    [ -n "$session" ] || return
    kill -TERM "$session" 2>/dev/null
    wait "$session" 2>/dev/null
}
trap finish EXIT

exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/wayland-sessions/strevona-kiosk.desktop")
read -ra command <<<"$exec_line"
[ -x "${command[0]}" ] || fail "the Exec line's program ${command[0]} is not there"
if ! orca_switched_on "$out"; then
    [ "${CI:-}" = true ] && fail "orca or dconf is missing or dconf failed (scripts/install-deps installs them)"
    echo "SKIP: orca or dconf is missing"
    exit 77
fi

# cage draws in software (no GPU here) on the X server in DISPLAY; its own
# clients are given its Wayland socket and, for X clients, its Xwayland.
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS "${orca_env[@]}" \
    WLR_BACKENDS=x11 WLR_RENDERER=pixman TMPDIR="$out" "${command[@]}" >"$out/session.log" 2>&1 &
session=$!

cage_output_fills_screen || fail "cage's output window did not take the whole X screen and its focus"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)

check() { "$tools/console_screenshot_check" --client-area="0,0,${screen_width}x$screen_height" "$1"; }
shoot() { cage_output_resized && import -window root "$1" 2>/dev/null; }
wait_for_console check "$out" shoot || fail "the console was not seen drawn on the whole of cage's output"
orca_waits_to_speak "$out" "Strevona" 150 || fail "Orca did not speak the window's name"
orca_waits_until_ready "$out" || fail "Orca did not go into its main loop within 10 s of its start"

# shoot_until <file> <test...>: screenshots for up to 2 s, until the test
# holds (given the screenshot's file after its own arguments).
shoot_until() {
    local file=$1
    shift
    for _ in $(seq 20); do
        shoot "$file" && "$@" "$file" && return 0
        sleep 0.1
    done
    return 1
}
# How many pixels two screenshots differ in.
changed() { compare -metric AE "$1" "$2" null: 2>&1; }
differs_from() { [ "$(changed "$1" "$2")" -gt 0 ]; }
same_as() { [ "$(changed "$1" "$2")" -eq 0 ]; }

# The highlight's dark band, 2 px wide, stands 1 px outside the control all
# round, within a 1 px white edge: so many pixels of its colour around it.
read -r _ left top width height < <("$tools/console_places" Image1)
band() {
    /usr/bin/convert "$1" -crop "$((width + 6))x$((height + 6))+$((left - 3))+$((top - 3))" +repage \
        -fill black +opaque 'rgb(0,60,140)' -fill white -opaque 'rgb(0,60,140)' \
        -format '%[fx:round(mean*w*h)]' info:
}
full_band=$((2 * 2 * (width + 4) + 2 * 2 * (height + 4) - 4 * 4))
highlighted() { [ "$(band "$1")" -eq "$full_band" ]; }
[ "$(band "$out/screen.png")" -eq 0 ] || fail "the highlight was drawn before any key"

xdotool key Tab
orca_waits_to_speak "$out" "1 Telecamera" || fail "Orca did not speak the marker Tab went to"
shoot_until "$out/tab.png" highlighted
echo "after Tab: $(band "$out/tab.png") of the highlight's $full_band dark pixels around the first marker"
highlighted "$out/tab.png" || fail "Tab did not draw the highlight around the first marker"

# The menu opens with no item chosen; Down goes through the outputs.
xdotool key Menu
shoot_until "$out/menu.png" differs_from "$out/tab.png" || fail "the Menu key showed no menu on the screen"
echo "after Menu: $(changed "$out/tab.png" "$out/menu.png") pixels changed on the screen"
# (Debian 12's cage 0.1.4 repaints only an 18 x 13 corner of the menu as
# Down moves its highlight, where Debian 13's cage 0.2 repaints the item:
# the screen is not asked which output is chosen.)
for output in "Monitor plasma" "Acquisizione"; do
    xdotool key Down
    orca_waits_to_speak "$out" "$output" || fail "Orca did not speak the output $output after Down in the menu"
done

xdotool key Escape
shoot_until "$out/closed.png" same_as "$out/tab.png" \
    || fail "Escape did not close the menu, leaving the screen as it was after Tab"
echo "--- what Orca said"
orca_said "$out"
echo "PASS: through cage, Tab highlighted the first marker and Orca named it; the Menu key opened the routing menu, and Orca spoke its outputs"
