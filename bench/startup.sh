#!/usr/bin/env bash
# Start-up times of the program against the empty window, each launched fresh on a virtual X server of
# its own with a session bus:
#   bench/startup.sh [--pairs N] [--warmup N] [--quiet MS] [--timeout MS] PROGRAM EMPTY
#   bench/startup.sh build/varnok-station build/bench/varnok-emptywindow
# The measuring program, varnok-startup, is built beside the empty window; VARNOK_STARTUP names another.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -ge 2 ] || { echo "usage: $0 [--pairs N] [--warmup N] [--quiet MS] [--timeout MS] PROGRAM EMPTY" >&2; exit 2; }
empty="${*: -1}"
tool="${VARNOK_STARTUP:-$(dirname "$empty")/varnok-startup}"
[ -x "$tool" ] || { echo "startup: $tool is not built (it needs libxcb-damage0-dev)" >&2; exit 1; }
exec "$here/xsession.sh" "$tool" "$@"
