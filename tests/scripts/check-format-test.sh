#!/usr/bin/env bash
# scripts/check-format on a small checkout of its own: it must fail on a
# tracked and on a new file that clang-format would change, name exactly
# those two (not the formatted one, not an ignored one), and pass once the
# command it prints has formatted them.
#   check-format-test.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/src"
cp "$source/scripts/check-format" "$work/scripts/"
cp "$source/.clang-format" "$work/"
# Installing packages is the machine's business, not this test's.
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/install-deps"
chmod +x "$work/scripts/install-deps"
cd "$work"
git init -q .

formatted='int Answer()\n{\n    return 42;\n}\n'
unformatted='int  Answer( ) { return 42; }\n'
printf "$formatted" >src/Formatted.cpp
printf "$unformatted" >src/Tracked.h
printf "$unformatted" >src/Ignored.cpp
echo src/Ignored.cpp >.gitignore
git add .gitignore src/Formatted.cpp src/Tracked.h
printf "$unformatted" >src/New.cpp

status=0
scripts/check-format >out 2>&1 || status=$?
if grep -q '^SKIPPED' out; then
    cat out
    exit 77
fi
cat out
listed=$(sed -n 's/^  //p' out | paste -sd ' ')
[ "$status" -eq 1 ] || { echo "FAILED: exit code $status on unformatted files, not 1"; exit 1; }
[ "$listed" = "src/New.cpp src/Tracked.h" ] || { echo "FAILED: listed '$listed', not 'src/New.cpp src/Tracked.h'"; exit 1; }

# The command it prints formats them.
command=$(sed -n 's/^Format them with: //p' out)
[ -n "$command" ] || { echo "FAILED: no command to format them"; exit 1; }
$command
scripts/check-format || { echo "FAILED: the files it formatted still fail"; exit 1; }
echo "PASSED"
