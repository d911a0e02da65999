# A virtual X server of the caller's own, for the shell scripts that drive the real program. Sourced:
#   . tests/xvfb.sh
#   xvfb_start || exit 1     # DISPLAY now names it; QT_QPA_PLATFORM is unset so Qt uses it
#   ...
#   xvfb_stop                # from the caller's EXIT trap; safe to call twice or before a start
# The server picks a free display number itself and tells it on a pipe, so parallel runs never
# collide; xvfb_start returns once a client can talk to it.

XVFB_PID=""

# Starts the server (screen size optional, 1280x1024x24 by default) and exports DISPLAY.
xvfb_start() {
  local screen="${1:-1280x1024x24}" dir fifo number=""
  dir=$(mktemp -d) || return 1
  fifo="$dir/displayfd"
  mkfifo "$fifo" || { rm -rf "$dir"; return 1; }
  # -noreset: by default the server resets when its last client leaves (the readiness probe below
  # is one), and a client that connects during that reset is dropped unanswered.
  Xvfb -displayfd 5 -screen 0 "$screen" -nolisten tcp -noreset 5>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  read -r -t 10 number <"$fifo"
  rm -rf "$dir"
  if [ -z "$number" ]; then
    echo "xvfb: Xvfb did not start" >&2
    xvfb_stop
    return 1
  fi
  export DISPLAY=":$number"
  unset QT_QPA_PLATFORM
  # The number comes once the server listens; a request answered shows it also serves.
  if command -v xdpyinfo >/dev/null; then
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    echo "xvfb: Xvfb on $DISPLAY does not answer" >&2
    xvfb_stop
    return 1
  fi
  return 0
}

xvfb_stop() {
  [ -n "$XVFB_PID" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
}
