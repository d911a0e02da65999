#!/usr/bin/env bash
# The real program started with --find and --open on a real X server: each opens the window it names
# over the main menu, with no splash; a place it does not know ends it at once with
# status 2 and names the place.
#   find_options_xvfb.sh PROGRAM
set -uo pipefail
program="$1"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; xvfb_stop; }
trap cleanup EXIT
xvfb_start || { echo "FAIL: no X server"; exit 1; }

passed=0 failed=0
check() { # NAME ARGUMENT... -- the caption of the window that must be mapped
  local name="$1" caption="$2"; shift 2
  "$program" "$@" >/dev/null 2>&1 &
  pid=$!
  local found=""
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  local splash
  splash=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -1)
  if [ -n "$found" ] && [ -z "$splash" ] && xdotool search --onlyvisible --name '^VARNOK 3S: WOV$' >/dev/null; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "PASS: $name"
    passed=$((passed + 1))
  else
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "FAIL: $name: no '$caption' over the main menu (splash shown: ${splash:-no})"
    failed=$((failed + 1))
  fi
  pid=""
}

check "--find opens the Find window" "FIND ANYTHING" --find drakmoor
check "--open a screen" '"VARNOK 3 SOVRANE: WAR OF VARNOK" - WORLDS AND TERRIAN' --open worlds
check "--open a house's details" '"VARNOK 3 SOVRANE: WAR OF VARNOK" - HOUSE MAJOR' --open houses-major/drakmoor
check "--open the preview through Worlds" '"VARNOK 3 SOVRANE: WAR OF VARNOK" - TERRIAN PREVIEW' --open terrain

out=$("$program" --open houses-major/atreon 2>&1)
status=$?
if [ "$status" = 2 ] && [[ "$out" == *"no place called 'houses-major/atreon'"* ]]; then
  echo "PASS: an unknown place"
  passed=$((passed + 1))
else
  echo "FAIL: an unknown place: status $status, said: $out"
  failed=$((failed + 1))
fi
echo "find options: $passed passed, $failed failed"
[ "$failed" = 0 ]
