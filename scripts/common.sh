# Shared steps of start.sh and test.sh: install what the build needs, then
# configure and build one build folder. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# ccache keys on paths relative to the checkout, so another clone of the
# same sources (CI's) reuses what an earlier build compiled.
export CCACHE_BASEDIR="$ROOT"

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config libglib2.0-dev
  qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins libgl-dev libxcb1-dev xvfb
  qt6-translations-l10n openbox libxcb-xtest0-dev
  libsqlite3-dev googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  shared-mime-info fp-utils
  fonts-noto-cjk fonts-arphic-ukai
  python3 desktop-file-utils appstream groff-base dpkg-dev file xdotool x11-utils
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# build_tree DIR [cmake options...]: configure (once) and build.
build_tree() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$(nproc)"
}
