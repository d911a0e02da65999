#!/usr/bin/env bash
# Runs one command on a fresh virtual X server of its own with a session bus of its own, as the program
# has on a desktop, then stops the server:
#   bench/xsession.sh COMMAND [ARGUMENT...]
# The command sees DISPLAY; its exit status is this script's.
set -uo pipefail
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "xsession: $tool is not installed" >&2; exit 77; }
done

. "$(dirname "${BASH_SOURCE[0]}")/../tests/xvfb.sh"
# A desktop session also has a private runtime folder; without one Qt warns at every start.
runtime=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$runtime"' EXIT
xvfb_start || exit 1

export XDG_RUNTIME_DIR="$runtime"
unset WAYLAND_DISPLAY
dbus-run-session -- "$@"
