#!/usr/bin/env bash
# The X server goes away (a logout, a crashed server) under the real program in each state it can be
# in: the splash, the main menu, a screen open over it (a modal loop running), a message box open.
# The program must end at once, with a failure status, and not by a signal (no crash, no core).
set -uo pipefail
program="$1"
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xvfb.sh"
work=$(mktemp -d)
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; xvfb_stop; rm -rf "$work"; }
trap cleanup EXIT

# A stand-in opener, so the galleries open nothing real.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

failed=0
wait_for() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
focus() { xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^$1\$" | head -1)"; }

for state in splash main screen message; do
  xvfb_start || { echo "FAIL: no X server"; exit 1; }
  # With the accessibility bridge on, as under a screen reader: its updates were what crashed.
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    "$1"; status=$?; kill %1 2>/dev/null; exit $status' _ "$program" >"$work/out" 2>&1 &
  app=$!
  ok=1
  wait_for Form1 || { echo "FAIL $state: the splash did not appear"; ok=0; }
  if [ "$state" != splash ] && [ $ok = 1 ]; then
    focus Form1; xdotool key Return
    wait_for "VARNOK 3S: WOV" || { echo "FAIL $state: no main menu"; ok=0; }
  fi
  if [ "$state" = screen ] && [ $ok = 1 ]; then
    focus "VARNOK 3S: WOV"; xdotool key alt+c
    wait_for "CONTACT ME" || { echo "FAIL $state: the screen did not open"; ok=0; }
  fi
  if [ "$state" = message ] && [ $ok = 1 ]; then
    focus "VARNOK 3S: WOV"; xdotool key alt+u
    for _ in $(seq 50); do
      [ "$(xdotool search --onlyvisible --name "Information Station" 2>/dev/null | wc -l)" -ge 1 ] && break
      sleep 0.1
    done
    xdotool search --onlyvisible --name "Information Station" >/dev/null || { echo "FAIL $state: no message box"; ok=0; }
  fi
  sleep 0.5
  kill -9 "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null; XVFB_PID=""
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$app" 2>/dev/null; then
    echo "FAIL $state: the program still ran 5 s after the display went"; ok=0
    kill -9 "$app"
  fi
  wait "$app"; status=$?
  app=""
  if [ "$status" -eq 0 ] || [ "$status" -ge 128 ]; then
    echo "FAIL $state: ended with status $status"; ok=0
  fi
  if grep -q -e "Sanitizer" -e "core dumped" -e "Segmentation" "$work/out"; then
    echo "FAIL $state: it crashed"; ok=0
  fi
  [ $ok = 1 ] && echo "PASS $state: ended with status $status" || { failed=1; cat "$work/out"; }
done
exit $failed
