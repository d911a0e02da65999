#!/usr/bin/env bash
# Runs a test program on a real X server (the xcb platform), as a desktop runs it, rather than on
# Qt's offscreen platform, which has no primary selection and no window manager.
#   xcb_run.sh [--wm openbox] [--churn] -- PROGRAM [ARGS...]
# --wm starts that window manager first; --churn keeps other clients taking and dropping the primary
# selection (with text, with an empty text, with a picture only, or not at all) while the test runs.
set -uo pipefail
wm="" churn=0
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm="$2"; shift 2 ;;
    --churn) churn=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
for tool in Xvfb xclip ${wm}; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  pkill -P $$ xclip 2>/dev/null
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
xvfb_start || { echo "FAIL: no X server"; exit 1; }

if [ -n "$wm" ]; then
  "$wm" >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
fi

if [ "$churn" = 1 ]; then
  convert -size 4x4 xc:red "$work/p.png" 2>/dev/null || printf '\x89PNG\r\n\x1a\n' >"$work/p.png"
  (
    i=0
    while :; do
      case $((i % 4)) in
        0) printf 'Torrak Prime' | timeout 1.5 xclip -selection primary -quiet ;;
        1) printf '' | timeout 0.7 xclip -selection primary -quiet ;;
        2) timeout 1.1 xclip -selection primary -quiet -t image/png -i "$work/p.png" ;;
        3) sleep 2.5 ;; # nobody owns it, as after its owner quit
      esac
      i=$((i + 1))
    done
  ) >/dev/null 2>&1 &
  pids+=($!)
fi

# As on a desktop, with a session bus of its own.
QT_QPA_PLATFORM=xcb dbus-run-session -- "$@"
