#!/bin/sh
# The Wayland kiosk's launcher where cage cannot show the console: cage not
# installed, cage crashing or failing as it starts; and the renderer it gives
# cage (wlroots' software renderer unless the installer chose one). A
# stand-in cage, first on PATH, records its renderer and ends as each case
# asks; each case checks the launcher's exit code and the reason it logs.
#   kiosk-wayland-cage-test.sh <kiosk-wayland.in>
set -u
launcher=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/strevona-kiosk-wayland-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
mkdir -p "$work/with-cage" "$work/without-cage" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/with-cage/cage" <<'CAGE'
#!/bin/sh
echo "${WLR_RENDERER:-unset}" >"$CAGE_RECORD"
case $CAGE_ENDS in
segv) kill -SEGV $$ ;;
code) exit 1 ;;
esac
exit 0
CAGE
chmod +x "$work/with-cage/cage"
# Without cage: only what the launcher needs before it looks for cage.
ln -s "$(command -v sleep)" "$work/without-cage/sleep"

failures=0
# case <name> <PATH> <WLR_RENDERER or -> <how cage ends> <exit code> <renderer cage got or -> <log line or ->
case_() {
    name=$1 path=$2 renderer=$3 ends=$4 want_status=$5 want_renderer=$6 want_log=$7
    rm -f "$work/record"
    status=0
    if [ "$renderer" = - ]; then
        env -u WLR_RENDERER PATH="$path" XDG_RUNTIME_DIR="$work/runtime" CAGE_RECORD="$work/record" \
            CAGE_ENDS="$ends" /bin/sh "$launcher" 2>"$work/log" || status=$?
    else
        env WLR_RENDERER="$renderer" PATH="$path" XDG_RUNTIME_DIR="$work/runtime" CAGE_RECORD="$work/record" \
            CAGE_ENDS="$ends" /bin/sh "$launcher" 2>"$work/log" || status=$?
    fi
    got_renderer=$(cat "$work/record" 2>/dev/null || echo -)
    problem=
    [ "$status" = "$want_status" ] || problem="exit code $status, not $want_status"
    [ "$got_renderer" = "$want_renderer" ] || problem="$problem; cage's renderer $got_renderer, not $want_renderer"
    if [ "$want_log" = - ]; then
        grep -q 'kiosk-wayland:' "$work/log" && problem="$problem; it logged a failure"
    else
        grep -qF "$want_log" "$work/log" || problem="$problem; no log line '$want_log'"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL $name: $problem"
        sed 's/^/    /' "$work/log"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
with=$work/with-cage:/usr/bin:/bin
case_ "no cage installed"          "$work/without-cage" - normal 1 - "kiosk-wayland: cage is not installed"
case_ "software renderer chosen"   "$with" - normal 0 pixman -
case_ "installer's renderer kept"  "$with" gles2 normal 0 gles2 -
case_ "cage crashes"               "$with" - segv 139 pixman "kiosk-wayland: cage ended by signal SIGSEGV (renderer pixman)"
case_ "cage fails"                 "$with" - code 1 pixman "kiosk-wayland: cage ended with code 1 (renderer pixman)"
[ "$failures" -eq 0 ]
