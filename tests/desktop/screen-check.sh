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
