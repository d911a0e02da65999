# The fonts a bench runs with, for bench/startup.sh and bench/memory (sourced):
#   --fonts bare      the machine without Debian's Noto families (fonts-bare.conf)
#   --fonts desktop   the machine with them, as a desktop has them; they must be installed
#   (no --fonts)      whatever the machine has
# Set in the environment of everything the bench starts, the program and the empty window alike.
use_font_profile() {
  case "$1" in
    bare)
      export FONTCONFIG_FILE
      FONTCONFIG_FILE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fonts-bare.conf"
      ;;
    desktop)
      unset FONTCONFIG_FILE
      if ! fc-list ':family=Noto Sans CJK JP' family | grep -q . || ! fc-list ':family=Noto Sans' family | grep -q .; then
        echo "the desktop profile needs fonts-noto-core, fonts-noto-extra and fonts-noto-cjk installed" >&2
        return 1
      fi
      ;;
    *)
      echo "--fonts is bare or desktop, not '$1'" >&2
      return 1
      ;;
  esac
  echo "fonts: $1 profile, $(fc-list | wc -l) faces" >&2
}
