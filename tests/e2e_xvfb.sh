#!/usr/bin/env bash
# End to end on a real X server: the program starts, Enter continues from the splash to the main menu,
# a dialog opens and closes from the keyboard, and F4 ends the program.
set -uo pipefail
program="$1"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; xvfb_stop; }
trap cleanup EXIT
xvfb_start || { echo "FAIL: no X server"; exit 1; }

log=$(mktemp)
fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
# Waits until a window with exactly this title is mapped (or, with "gone", no longer is).
wait_for() {
  local title="$1" want="${2:-shown}"
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; then
      [ "$want" = shown ] && return 0
    else
      [ "$want" = gone ] && return 0
    fi
    sleep 0.1
  done
  return 1
}
focus() { xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^$1\$" | head -1)"; }

# As on a desktop, the program gets a session bus of its own.
launcher=()
command -v dbus-run-session >/dev/null && launcher=(dbus-run-session --)
"${launcher[@]}" "$program" >/dev/null 2>"$log" &
app=$!
wait_for "Form1" || fail "the splash did not appear"
wait_for "VARNOK 3S: WOV" gone || fail "the main menu showed before Continue"
focus "Form1"
xdotool key Return
wait_for "VARNOK 3S: WOV" || fail "Enter on the splash did not show the main menu"
wait_for "Form1" gone || fail "the splash stayed after Continue"
focus "VARNOK 3S: WOV"
xdotool key alt+c
wait_for "CONTACT ME" || fail "Alt+C did not open the contact dialog"
focus "CONTACT ME"
xdotool key Tab Return
wait_for "CONTACT ME" gone || fail "<< GO BACK did not close the dialog"
focus "VARNOK 3S: WOV"
xdotool key F4
for _ in $(seq 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && fail "F4 did not end the program"
wait "$app"; status=$?
app=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "end to end: 1 passed, 0 failed"
