#!/bin/sh
# The kiosk's Orca watch decides, each second, whether an Orca that does not
# answer is ended: a table of cases, each named when it fails.
#   kiosk-orca-verdict-test.sh <kiosk-orca-watch>
set -u
STREVONA_ORCA_WATCH_RULES_ONLY=1
. "$1"
failures=0
check() {
    got=$(orca_verdict "$2" "$3" "$4" "$5")
    if [ "$got" != "$6" ]; then
        echo "FAIL: $1: silent $2 s, answered $3, $4 silent starts before, bus replaced $5: $got, not $6"
        failures=$((failures + 1))
    fi
}
#     case                                              silent answered starts moved verdict
check "answered, silent a moment"                       5      yes      0      no    wait
check "answered, silent 6 s"                            6      yes      0      no    end
check "answered before, then the bus was replaced"      0      yes      0      yes   end
check "starting, 9 s"                                   9      no       0      no    wait
check "never answered in 10 s"                          10     no       0      no    end
check "second start in a row, 19 s"                     19     no       1      no    wait
check "second start in a row, 20 s"                     20     no       1      no    end
check "fourth start in a row, 79 s"                     79     no       3      no    wait
check "many silent starts: no longer than 80 s"         80     no       6      no    end
[ "$failures" -eq 0 ] && echo "PASS: every verdict as expected"
exit "$failures"
