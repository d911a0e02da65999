#!/usr/bin/env bash
# Runs one command on a fresh virtual X server of its own with a session bus of its own, as the program
# has on a desktop, then stops the server:
#   bench/xsession.sh COMMAND [ARGUMENT...]
# The command sees DISPLAY; its exit status is this script's.
set -uo pipefail
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "xsession: $tool is not installed" >&2; exit 77; }
done

fifo=$(mktemp -u) && mkfifo "$fifo"
# The server picks a free display number and tells it on a pipe, so parallel runs never collide.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$fifo" >/dev/null 2>&1 &
xvfb=$!
number=""
read -r -t 10 number <"$fifo"
rm -f "$fifo"
[ -n "$number" ] || { echo "xsession: Xvfb did not start" >&2; kill "$xvfb" 2>/dev/null; exit 1; }
# A desktop session also has a private runtime folder; without one Qt warns at every start.
runtime=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$runtime"' EXIT

export DISPLAY=":$number" XDG_RUNTIME_DIR="$runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
dbus-run-session -- "$@"
