#!/usr/bin/env bash
# The LightDM lines that the kiosk guide (docs/kiosk.md) shows an installer
# are, line for line, those of docs/kiosk-lightdm.conf, the file the LightDM
# test logs its user in with.
#   kiosk-guide-test.sh <docs folder>
set -uo pipefail
docs=$1
# The ini block of the guide's LightDM item, without the item's indent.
shown=$(awk '/^- LightDM/ { on = 1 } on && /```ini/ { block = 1; next } block && /```/ { exit } block { sub(/^ +/, ""); print }' \
    "$docs/kiosk.md")
[ -n "$shown" ] || { echo "FAIL: docs/kiosk.md shows no LightDM lines (an ini block in its \"- LightDM\" item)"; exit 1; }
echo "$shown"
diff -u <(echo "$shown") "$docs/kiosk-lightdm.conf" \
    || { echo "FAIL: docs/kiosk.md's LightDM lines and docs/kiosk-lightdm.conf differ"; exit 1; }
echo "PASS"
