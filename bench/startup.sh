#!/usr/bin/env bash
# Start-up times of the program against the empty window, each launched fresh on a virtual X server of
# its own with a session bus:
#   bench/startup.sh [--fonts bare|desktop] [--pairs N] [--warmup N] [--quiet MS] [--timeout MS] PROGRAM EMPTY
#   bench/startup.sh --fonts desktop build/varnok-station build/bench/varnok-emptywindow
# --fonts picks the fonts both run with (bench/fontprofile.sh).
# The measuring program, varnok-startup, is built beside the empty window; VARNOK_STARTUP names another.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/fontprofile.sh"
usage="usage: $0 [--fonts bare|desktop] [--pairs N] [--warmup N] [--quiet MS] [--timeout MS] PROGRAM EMPTY"
rest=()
while [ $# -gt 0 ]; do
  if [ "$1" = --fonts ]; then
    [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
    use_font_profile "$2" || exit 2
    shift 2
  else
    rest+=("$1")
    shift
  fi
done
set -- "${rest[@]}"
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
empty="${*: -1}"
tool="${VARNOK_STARTUP:-$(dirname "$empty")/varnok-startup}"
[ -x "$tool" ] || { echo "startup: $tool is not built (it needs libxcb-damage0-dev)" >&2; exit 1; }
exec "$here/xsession.sh" "$tool" "$@"
