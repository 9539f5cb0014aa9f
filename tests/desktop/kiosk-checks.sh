# The steps that the kiosk session tests (kiosk-session.sh, and
# lightdm-test.sh under a real display manager) share. They call the test's
# own fail, and, to find and look at the console:
#   consoles    prints the process id of the session's console
#   shoot FILE  writes a screenshot of the whole screen to FILE
#   check FILE  whether the console fills the screen, drawn, in FILE
# with the screenshots kept in the folder $shots. The console's process id
# is in $console; the steps that end it leave the new one's there.

now() { cut -d' ' -f1 /proc/uptime; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

# console_back <old> <since> [tries, 50 unless given]: waits for a console
# other than <old>, drawn on the whole screen, looking every 0.1 s; prints
# its process id and the seconds since <since> (an uptime).
console_back() {
    local old=$1 from=$2 new
    for _ in $(seq "${3:-50}"); do
        new=$(consoles)
        if [ -n "$new" ] && [ "$new" != "$old" ] && shoot "$shots/back.png" && check "$shots/back.png" >/dev/null; then
            echo "$new $(since "$from")"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# kill_and_wait_back <signal>: ends the console with that signal, and waits
# for another one drawn (console_back), printing the same.
kill_and_wait_back() {
    local killed
    killed=$(now)
    kill "-$1" "$console"
    console_back "$console" "$killed"
}

# console_comes_back <signal...>: the console, ended with each signal in
# turn, is back, drawn, within 2 s each time.
console_comes_back() {
    local signal back
    for signal in "$@"; do
        back=$(kill_and_wait_back "$signal") || fail "the console was not seen back after SIG$signal"
        console=${back% *}
        echo "SIG$signal to the console: back, drawn, after ${back#* } s"
        awk -v t="${back#* }" 'BEGIN { exit !(t < 2) }' || fail "the console took 2 s or more to come back after SIG$signal"
    done
}

# restarts_logged <session log> <signal...>: the supervisor logged a restart,
# with its reason, after each of those signals to the console.
restarts_logged() {
    local log=$1 signal line
    shift
    for signal in "$@"; do
        line="kiosk-supervise[strevona]: strevona was ended by signal SIG$signal; starting it again in 0.5 s"
        grep -qF "$line" "$log" || fail "the session's log ($log) lacks: $line"
    done
    echo "the session's log has the restarts after SIG$*"
}

# x_never_blanks: the X server's screen saver, its blanking and DPMS are off
# (xset q), as the X11 kiosk session sets them.
x_never_blanks() {
    local settings
    settings=$(xset q) || fail "xset q failed"
    echo "$settings" | sed -n '/Screen Saver:/,/DPMS/p'
    echo "$settings" | grep -Eq '^ +timeout: +0 +cycle' || fail "the screen saver's timeout is not 0"
    # A server whose screens cannot power down (Xorg's dummy driver) has no DPMS at all.
    echo "$settings" | grep -Eq 'DPMS is Disabled|Server does not have the DPMS Extension' || fail "DPMS is not disabled"
    echo "$settings" | grep -Eq 'prefer blanking: +no' || fail "the X server still prefers blanking"
}

# orca_hears_new_window <folder>: a console started while Orca runs opens
# its window, which becomes the active one (cage activates it; on a bare X
# server the console itself), and Orca says the window's name (its log in
# <folder>, see orca-log.sh). Orca 43 now and then hangs as it starts in a
# session with no window manager (its log stops; the console's key events
# to it go unanswered), about once in seven runs, whatever the console does.
# A console that opens while it hangs is not heard, so Orca is then ended,
# and its supervisor starts it again, twice at the most; the count is said.
orca_hears_new_window() {
    local folder=$1 attempt back mark
    for attempt in 1 2 3; do
        orca_waits_until_ready "$folder" || fail "Orca did not go into its main loop within 10 s of its start"
        mark=$(($(wc -l <"$folder/orca.log") + 1))
        back=$(kill_and_wait_back KILL) || fail "the console was not seen back after SIGKILL"
        console=${back% *}
        orca_waits_to_speak_since "$folder" "$mark" "Strevona" && break
        [ "$attempt" -lt 3 ] || break
        echo "NOTE: Orca said nothing of the console's new window; it is started again"
        orca_restart "$folder"
    done
    echo "Orca $(orca --version), after SIGKILL to the console:"
    orca_said "$folder" "$mark" | head -3
    orca_spoke_since "$folder" "$mark" "Strevona" || fail "Orca did not speak the window's name"
}

# orca_hears_tab_to_marker <folder>: Tab goes to a marker, and Orca says its
# name. The Orca that hears it is started with the console running: Orca 48
# keeps the objects it saw vanish by a hash that follows where they lay in
# its memory, and objects of a console started again take the old one's
# places, so that it may take the marker for gone and say nothing.
orca_hears_tab_to_marker() {
    local folder=$1 mark
    orca_restart "$folder" || fail "Orca did not start again"
    orca_waits_until_ready "$folder" || fail "Orca, started again, did not go into its main loop within 10 s"
    mark=$(($(wc -l <"$folder/orca.log") + 1))
    xdotool key Tab
    orca_waits_to_speak_since "$folder" "$mark" "1 Telecamera"
    echo "Orca, started again, after Tab:"
    orca_said "$folder" "$mark" | head -3
    orca_spoke_since "$folder" "$mark" "1 Telecamera" || fail "Orca did not speak the marker Tab went to"
}
