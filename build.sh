#!/usr/bin/env bash
# Sets up a Debian 12 machine for Varnok Station and builds it.
#   bash build.sh run    install what is missing, build, and start the program
#   bash build.sh test   install what is missing, build, and run every test
#   bash build.sh sanitize   the same test suite in a second build with address and undefined-behaviour checks
#   bash build.sh package    build, then make the Debian package build/varnok-station_*.deb
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the program need: the compiler, CMake and Ninja, Qt with its Wayland
# plugin, fontconfig, the desktop's opener and the fonts that stand in for the screens' own.
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev libxkbcommon-dev
  libfontconfig-dev libxcb1-dev qt6-wayland
  xdg-utils fonts-dejavu-core fonts-dejavu-extra
)
# A virtual X server, for a machine with no display to start the program on.
NO_DISPLAY_PACKAGES=(xvfb xauth)
# What the tests, the benchmarks and the package add.
TEST_PACKAGES=(
  xvfb xauth libbenchmark-dev libxcb-damage0-dev xdotool dbus imagemagick fonts-urw-base35
  at-spi2-core python3-pyatspi
  # a desktop's fonts, for the tests on them: Noto Sans as the default sans-serif, and faces for Han
  # letters, which the program's own fonts lack, for text from outside the program
  fonts-noto-core fonts-noto-cjk
  desktop-file-utils appstream file dpkg-dev clang-format-14
  # the window managers and the compositor the end-to-end test runs under, and what drives them
  openbox kwin-x11 kwin-style-breeze sway wtype grim wmctrl x11-utils python3
  # the primary selection's owners that the middle-click tests make
  xclip
  # a screen reader, its speech server and a sound server with a silent output, for the speech test
  orca speech-dispatcher speech-dispatcher-espeak-ng pulseaudio
  # two more window managers for the desktop test, GNOME's compositor, which leaves the title bar to
  # the program, and the X server that sway runs X programs on (not among sway's own dependencies)
  xfwm4 icewm mutter xwayland
)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Runs every test of the current build folder. A test that skips because a tool is missing fails the
# run: everything the tests need is installed above, so a skip means a check silently did not happen.
run_tests() {
  local log
  log=$(mktemp)
  QT_QPA_PLATFORM=offscreen LANG=en_US.UTF-8 ctest --output-on-failure --timeout "$1" 2>&1 | tee "$log"
  if grep -q '(Skipped)' "$log"; then
    echo "Some tests were skipped; every test must run." >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
}

# Everything: the program, the tests, the picture generator and the benchmarks.
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOK_BUILD_TESTS=ON
  cmake --build build --parallel "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing "${RUN_PACKAGES[@]}"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      install_missing "${NO_DISPLAY_PACKAGES[@]}"
    fi
    # A fresh folder is configured as a release build without the tests (debugging information would
    # add a third to the time to the splash); one configured before keeps what it has, and the program
    # and its companion items alone are built either way.
    fresh=()
    [ -f build/CMakeCache.txt ] || fresh=(-DCMAKE_BUILD_TYPE=Release -DVARNOK_BUILD_TESTS=OFF)
    cmake -S . -B build -G Ninja "${fresh[@]}"
    cmake --build build --parallel "$(nproc)" --target varnok-station
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: starting the program on a virtual X server (xvfb-run)."
      exec xvfb-run -a build/varnok-station
    fi
    exec build/varnok-station
    ;;
  test)
    install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    # One format for every C++ file; a file that strays fails the run before anything is built.
    bash tools/check-format.sh
    build
    cd build
    run_tests 300
    ;;
  sanitize)
    install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOK_SANITIZE=ON -DVARNOK_BUILD_TESTS=ON
    cmake --build build-sanitize --parallel "$(nproc)"
    cd build-sanitize
    run_tests 600
    ;;
  package)
    install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build
    cd build
    cpack -G DEB
    ;;
  *)
    echo "usage: bash build.sh run|test|sanitize|package" >&2
    exit 2
    ;;
esac
