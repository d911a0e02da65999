#!/usr/bin/env bash
# Every screen as a screen reader meets it (or, given atspi_fuzz.py, as random requests reach it): the real program on a real X server, with a session bus and
# the accessibility bus, walked through AT-SPI by atspi_walk.py.
set -uo pipefail
program="$1"
script="${2:-atspi_walk.py}" # or atspi_fuzz.py
here=$(cd "$(dirname "$0")" && pwd)
bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x "$bus_launcher" ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

. "$here/xvfb.sh"
work=$(mktemp -d)
cleanup() { xvfb_stop; rm -rf "$work"; }
trap cleanup EXIT
xvfb_start || { echo "FAIL: no X server"; exit 1; }

# A stand-in for the desktop's opener records what a link hands it, so no browser or mailer starts.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# The accessibility bus lives and ends with the session bus.
dbus-run-session -- bash -c '
  "$1" --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  /usr/bin/python3 "$2/$5" "$3" "$4"
  status=$?
  kill "$launcher" 2>/dev/null
  exit $status
' _ "$bus_launcher" "$here" "$program" "$work/opened" "$script" 2> >(grep -v -e "Failed to set fd limit" -e "XDG_RUNTIME_DIR" -e "Activating service" -e "Successfully activated" -e "SpiRegistry daemon" >&2)
