#!/usr/bin/env bash
# What the Orca screen reader speaks as a keyboard user goes through every screen: the real program and
# Orca on a real X server under openbox, with the session and accessibility buses, speech-dispatcher
# with espeak-ng to a null audio sink, and Orca's own log of each utterance. orca_speech.py types the
# keys and reads what was said.
set -uo pipefail
program="$1"
shift
here=$(cd "$(dirname "$0")" && pwd)
bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool dbus-run-session openbox orca pulseaudio speech-dispatcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x "$bus_launcher" ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }

. "$here/xvfb.sh"
work=$(mktemp -d)
cleanup() {
  [ -f "$work/pids" ] && kill $(cat "$work/pids") 2>/dev/null
  # Orca starts the speech server, which outlives it.
  pkill -f -- "--socket-path $work/" 2>/dev/null
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
xvfb_start 1280x1024x24 || { echo "FAIL: no X server"; exit 1; }

# A home and a runtime folder of the test's own: Orca's settings, speech-dispatcher's socket and the
# sound server start from nothing and never meet the caller's.
mkdir -m 700 "$work/home" "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
# No browser or mailer starts from a link.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

dbus-run-session -- bash -c '
  work=$1 here=$3 program=$4
  "$2" --launch-immediately >/dev/null 2>&1 &
  echo $! >>"$work/pids"
  pulseaudio --daemonize=no --exit-idle-time=-1 -n --load="module-null-sink sink_name=quiet" \
    --load=module-native-protocol-unix >/dev/null 2>&1 &
  echo $! >>"$work/pids"
  openbox >/dev/null 2>&1 &
  echo $! >>"$work/pids"
  shift 4
  /usr/bin/python3 -u "$here/orca_speech.py" "$program" "$work" "$@"
' _ "$work" "$bus_launcher" "$here" "$program" "$@" 2> >(grep -v -e "Failed to set fd limit" -e "XDG_RUNTIME_DIR" -e "Activating service" -e "Successfully activated" -e "SpiRegistry daemon" >&2)
