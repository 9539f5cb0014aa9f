# Shell functions for the tests that look at the console on a real screen.

# wait_for_console <checker> <folder> <command that writes a screenshot to $1>
# Takes a screenshot every second, for up to 30 seconds, until the checker
# finds the console maximised and drawn in it; keeps the last one in
# <folder>/screen.png and prints the checker's report.
wait_for_console() {
    local checker=$1 folder=$2 shoot=$3 report
    for _ in $(seq 30); do
        sleep 1
        "$shoot" "$folder/screen.png" || continue
        if report=$("$checker" "$folder/screen.png"); then
            echo "$report"
            return 0
        fi
    done
    echo "$report"
    return 1
}

# cage_output_fills_screen: once cage, drawing through wlroots' X11 backend,
# has put its output window on the X server and mapped it, makes it the size
# of the screen (it opens at 1024 x 768, too small for the whole site plan)
# and gives it the X server's focus, where XTEST keys go. A window resized
# before wlroots has finished setting it up (it maps it last) is sized back
# to 1024 x 768. The window is left in $cage_output.
cage_output_fills_screen() {
    cage_output=
    for _ in $(seq 50); do
        cage_output=$(xwininfo -root -children | awk '/^ +0x/ { print $1; exit }')
        [ -n "$cage_output" ] && xwininfo -id "$cage_output" | grep -q 'Map State: IsViewable' && break
        sleep 0.1
    done
    [ -n "$cage_output" ] || return 1
    cage_output_resized && xdotool windowfocus --sync "$cage_output"
}

# cage_output_resized: makes cage's output window the size of the screen,
# where it is not (again, should cage have sized it back).
cage_output_resized() {
    local width height size
    read -r width height < <(xdotool getdisplaygeometry)
    size=$(xwininfo -id "$cage_output" | awk '/^ +Width:/ { w = $2 } /^ +Height:/ { h = $2 } END { print w "x" h }')
    [ "$size" = "${width}x$height" ] || xdotool windowsize --sync "$cage_output" "$width" "$height"
}
