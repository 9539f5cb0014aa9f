# Shell functions for the kiosk tests that listen to the console through
# Orca's debug log, with no speech synthesizer.

# waits_for <tenths of a second> <command...>: runs the command every 0.1 s
# until it succeeds; returns 1 when it has not within that time.
waits_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# orca_settings <config home> <data home> <log>: switches the screen reader
# on in a user's own dconf database (under <config home>, as
# XDG_CONFIG_HOME or ~/.config), and has Orca write its debug log to <log>
# line by line from its customizations (under <data home>, as XDG_DATA_HOME
# or ~/.local/share): its --debug-file writes in blocks. The log is added
# to, so that it goes on across Orca's restarts. Returns 1 when dconf fails.
orca_settings() {
    local keys status
    mkdir -p "$1/dconf" "$2/orca"
    keys=$(mktemp -d) || return 1
    printf '[org/gnome/desktop/a11y/applications]\nscreen-reader-enabled=true\n' >"$keys/a11y"
    dconf compile "$1/dconf/user" "$keys"
    status=$?
    rm -rf "$keys"
    echo "import orca.debug; orca.debug.debugFile = open('$3', 'a', buffering=1)" \
        >"$2/orca/orca-customizations.py"
    return "$status"
}

# orca_switched_on <folder>
# The screen reader switched on and Orca's log in <folder>/orca.log
# (orca_settings), and orca_env set to the environment that gives a session
# both. Returns 1 when orca or dconf is missing or dconf fails.
orca_switched_on() {
    local folder=$1
    command -v orca >/dev/null && command -v dconf >/dev/null || return 1
    orca_settings "$folder/config" "$folder/data" "$folder/orca.log" || return 1
    orca_env=(XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data"
        STREVONA_ORCA_OPTIONS="--debug-file $folder/orca-start.log")
}

# orca_spoke_since <folder> <line> <text>: whether Orca has said something
# beginning so since that line of its log. grep reads it all: grep -q would
# end the pipe early, and pipefail fail it.
orca_spoke_since() {
    tail -n +"$2" "$1/orca.log" 2>/dev/null | grep "SPEECH OUTPUT: '$3" >/dev/null
}

# orca_spoke <folder> <text>: whether Orca has said something beginning so.
orca_spoke() {
    orca_spoke_since "$1" 1 "$2"
}

# orca_waits_to_speak_since <folder> <line> <text> [tenths of a second, 100
# unless given]
orca_waits_to_speak_since() {
    waits_for "${4:-100}" orca_spoke_since "$1" "$2" "$3"
}

# orca_waits_to_speak <folder> <text> [tenths of a second, 100 unless given]
orca_waits_to_speak() {
    orca_waits_to_speak_since "$1" 1 "$2" "${3:-100}"
}

# orca_said <folder> [line]: what Orca has said (since that line of its
# log), a line each, without its details.
orca_said() {
    tail -n +"${2:-1}" "$1/orca.log" 2>/dev/null | grep "SPEECH OUTPUT: '" | sed 's/{.*//'
}

# orca_restart <folder>: ends the session's Orca (the one started with its
# start-up log in <folder>), which its supervisor starts again, and waits (up
# to 15 s) until the new one has said it is on. The new Orca writes its log
# afresh: the old one's is kept beside it as orca-before.log.
orca_restart() {
    mv "$1/orca.log" "$1/orca-before.log"
    # Orca is the child of the supervisor started with its options; Debian
    # 13's Orca rewrites its own command line, so it is found by its parent.
    local supervisor
    for supervisor in $(pgrep -f -- "kiosk-supervise [^ ]*orca --debug-file $1/orca-start.log"); do
        pkill -KILL -P "$supervisor"
    done
    orca_waits_to_speak "$1" "Screen reader on" 150
}

# orca_lines <folder>: how many lines Orca's log has; the next one is a mark
# for the *_since functions.
orca_lines() {
    wc -l <"$1/orca.log" 2>/dev/null || echo 0
}

# orca_brailled_since <folder> <line> <text>: whether Orca has shown a
# braille line containing the text since that line of its log.
orca_brailled_since() {
    tail -n +"$2" "$1/orca.log" 2>/dev/null | grep "BRAILLE LINE:  '.*$3" >/dev/null
}

# orca_braille <folder> [line]: the braille lines Orca has shown (since that
# line of its log).
orca_braille() {
    tail -n +"${2:-1}" "$1/orca.log" 2>/dev/null | grep "BRAILLE LINE:  '" | sed 's/^.*BRAILLE LINE:  //'
}

# orca_waits_to_braille_since <folder> <line> <text> [tenths of a second, 100
# unless given]
orca_waits_to_braille_since() {
    waits_for "${4:-100}" orca_brailled_since "$1" "$2" "$3"
}

# orca_ready <folder>: whether the Orca that started last (its "Screen
# reader on") has gone into its main loop, which it logs as it does (Orca
# 43: "Starting ATSPI registry", 48: "Starting Atspi main event loop"): a
# key pressed before then may be missed.
orca_ready() {
    local started
    started=$(grep -n "SPEECH OUTPUT: 'Screen reader on" "$1/orca.log" 2>/dev/null | tail -n 1 | cut -d: -f1)
    [ -n "$started" ] && tail -n +"$started" "$1/orca.log" \
        | grep -E "ORCA: Starting (ATSPI registry|Atspi main event loop)" >/dev/null
}

# orca_waits_until_ready <folder> [tenths of a second, 100 unless given]
orca_waits_until_ready() {
    waits_for "${2:-100}" orca_ready "$1"
}
