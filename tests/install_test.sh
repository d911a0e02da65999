#!/usr/bin/env bash
# The installed program, as a desktop and a package manager see it.
#   install_test.sh prefix  BUILD-DIR   cmake --install into a prefix whose path holds blanks and shell
#                                       characters; the link starts the program from another folder on a
#                                       real X server, F1 hands the installed help text to the opener, and
#                                       the desktop entry and metadata validate
#   install_test.sh package BUILD-DIR   cpack builds the Debian package; its control data and contents
#                                       show the layout; as root, it installs, starts and removes cleanly
set -uo pipefail
mode="$1"
build="$(cd "$2" && pwd)"
start="$PWD"
id=org.example.VarnokStation
sizes=(16 24 32 48 64 128 256)
# Every installed path, relative to the prefix; a trailing / marks a folder.
layout=(
  "lib/varnok-station/varnok-station" "lib/varnok-station/about.txt" "lib/varnok-station/readme.txt"
  "lib/varnok-station/official art/" "lib/varnok-station/unofficial art/"
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  "share/man/man6/varnok-station.6.gz"
  "share/doc/varnok-station/copyright" "share/doc/varnok-station/changelog.gz"
)
for s in "${sizes[@]}"; do layout+=("share/icons/hicolor/${s}x${s}/apps/$id.png"); done
link_target="../lib/varnok-station/varnok-station"

. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
work=$(mktemp -d)
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
log="$work/log"
: >"$log"
fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

# Waits until a window with exactly this title is mapped.
wait_for() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
focus() { xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^$1\$" | head -1)"; }
# The program named by the desktop entry's Exec lines (the entry's own and its actions'), as a desktop
# would read them: one program, given once.
exec_program() { sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$1" | sort -u; }

# Checks the desktop files against each other and the validators, and returns what the Exec line starts.
check_desktop_files() {
  local root="$1" entry="$1/share/applications/$id.desktop" meta="$1/share/metainfo/$id.metainfo.xml"
  desktop-file-validate "$entry" >>"$log" 2>&1 || fail "desktop-file-validate rejects the desktop entry"
  [ -z "$(desktop-file-validate "$entry" 2>&1)" ] || fail "desktop-file-validate warns about the desktop entry"
  appstreamcli validate --no-net "$meta" >>"$log" 2>&1 || fail "appstreamcli rejects the metadata"
  grep -q "^Icon=$id\$" "$entry" || fail "the desktop entry's icon is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
    fail "the metadata does not launch $id.desktop"
  [ "$(exec_program "$entry")" = varnok-station ] || fail "the Exec line does not start varnok-station"
}

check_prefix() {
  need cmake Xvfb xdotool desktop-file-validate appstreamcli
  # A path a careless shell line would split, expand or run.
  local prefix="$work/P q;\$(touch pwned)'\`touch pwned2\`"
  cmake --install "$build" --prefix "$prefix" >>"$log" 2>&1 || fail "cmake --install failed"
  for item in "${layout[@]}"; do
    case "$item" in
      */) [ -d "$prefix/$item" ] || fail "no folder $item" ;;
      *) [ -f "$prefix/$item" ] || fail "no file $item" ;;
    esac
  done
  [ -x "$prefix/lib/varnok-station/varnok-station" ] || fail "the program is not executable"
  [ "$(readlink "$prefix/bin/varnok-station")" = "$link_target" ] || fail "bin/varnok-station is not a relative link to the program"
  check_desktop_files "$prefix"

  # The opener on PATH is a stand-in that writes down what it was given.
  mkdir "$work/opener" "$work/elsewhere"
  printf '#!/bin/sh\nprintf "%%s\\n" "$#" "$@" > "%s.part" && mv "%s.part" "%s"\n' \
    "$work/opened" "$work/opened" "$work/opened" >"$work/opener/xdg-open"
  chmod +x "$work/opener/xdg-open"
  xvfb_start || fail "no X server"
  cd "$work/elsewhere" || fail "no folder to start from"
  launcher=()
  command -v dbus-run-session >/dev/null && launcher=(dbus-run-session --)
  PATH="$work/opener:$prefix/bin:$PATH" "${launcher[@]}" varnok-station >/dev/null 2>>"$log" &
  app=$!
  wait_for "Form1" || fail "the installed program did not show its splash"
  focus "Form1"
  xdotool key Return
  wait_for "VARNOK 3S: WOV" || fail "Enter on the splash did not show the main menu"
  focus "VARNOK 3S: WOV"
  xdotool key F1
  for _ in $(seq 50); do [ -e "$work/opened" ] && break; sleep 0.1; done
  [ -e "$work/opened" ] || fail "F1 started no opener"
  [ "$(cat "$work/opened")" = "$(printf '1\n%s' "$prefix/lib/varnok-station/readme.txt")" ] ||
    fail "the opener got $(cat "$work/opened"), not the installed readme.txt"
  focus "VARNOK 3S: WOV"
  xdotool key F4
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "F4 did not end the program"
  wait "$app"
  local status=$?
  app=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  [ -z "$(find "$work" "$start" "$build" -maxdepth 3 -name 'pwned*')" ] || fail "a shell ran part of the prefix"
  echo "install into a prefix: passed"
}

check_package() {
  need cpack dpkg-deb
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >>"$log" 2>&1 || fail "cpack failed"
  local deb
  deb=$(ls "$work"/out/varnok-station_*.deb 2>/dev/null) && [ -f "$deb" ] || fail "cpack made no varnok-station_*.deb"
  local info contents
  info=$(dpkg-deb --field "$deb" Package Version Architecture Depends)
  echo "$info" >>"$log"
  grep -qx "Package: varnok-station" <<<"$info" || fail "wrong package name"
  grep -qx "Architecture: $(dpkg --print-architecture)" <<<"$info" || fail "wrong architecture"
  # Computed from the program: the Qt widgets library it links, at least the version built against.
  grep -q "^Depends: .*libqt6widgets6 (>= 6" <<<"$info" || fail "the dependencies were not computed"
  contents=$(dpkg-deb --contents "$deb")
  for item in "${layout[@]}"; do
    grep -q " \./usr/$item\$" <<<"$contents" || fail "the package lacks /usr/$item"
  done
  grep -q " \./usr/bin/varnok-station -> $link_target\$" <<<"$contents" || fail "the package lacks the link /usr/bin/varnok-station"
  grep -v " \./usr/" <<<"$contents" | grep -qv " \./\$" && fail "the package installs outside /usr"
  awk '$2 != "root/root"' <<<"$contents" | grep -q . && fail "a file in the package is not owned by root"
  dpkg-deb -x "$deb" "$work/unpacked"
  readelf -S "$work/unpacked/usr/lib/varnok-station/varnok-station" | grep -q '\.symtab\|\.debug_' &&
    fail "the packaged program is not stripped"
  echo "package layout: passed"

  if [ "$(id -u)" -ne 0 ]; then
    echo "installing the package needs root: not tried"
    return
  fi
  if dpkg-query -W -f='${Status}' varnok-station 2>/dev/null | grep -q "ok installed"; then
    echo "varnok-station is already installed on this machine: install and removal not tried"
    return
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >>"$log" 2>&1 ||
    fail "apt-get could not install the package"
  # Remove it again whatever happens below.
  trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq varnok-station >/dev/null 2>&1; cleanup' EXIT
  [ "$(readlink -f /usr/bin/varnok-station)" = /usr/lib/varnok-station/varnok-station ] ||
    fail "/usr/bin/varnok-station does not lead to the installed program"
  [ "$(command -v "$(exec_program "/usr/share/applications/$id.desktop")")" = /usr/bin/varnok-station ] ||
    fail "the desktop entry's program is not the one on PATH"
  if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    xvfb_start || fail "no X server"
    (cd / && exec "$(exec_program "/usr/share/applications/$id.desktop")") >/dev/null 2>>"$log" &
    app=$!
    wait_for "Form1" || fail "the packaged program did not show its splash"
    kill "$app"
    wait "$app" 2>/dev/null
    app=""
  fi
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq varnok-station >>"$log" 2>&1 || fail "apt-get could not remove the package"
  trap cleanup EXIT
  dpkg-query -W -f='${Status}' varnok-station 2>/dev/null | grep -q "installed" && fail "the package is still installed"
  for item in "${layout[@]}" bin/varnok-station; do
    [ -e "/usr/$item" ] || [ -L "/usr/$item" ] && fail "/usr/$item is left after removal"
  done
  [ -e /usr/lib/varnok-station ] && fail "/usr/lib/varnok-station is left after removal"
  [ -e /usr/share/doc/varnok-station ] && fail "/usr/share/doc/varnok-station is left after removal"
  echo "package install and removal: passed"
}

case "$mode" in
  prefix) check_prefix ;;
  package) check_package ;;
  *) echo "usage: install_test.sh prefix|package BUILD-DIR" >&2; exit 2 ;;
esac
