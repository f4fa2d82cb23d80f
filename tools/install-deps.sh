#!/usr/bin/env bash
# Installs the Debian packages Wildkin builds, tests and runs with; does nothing when
# they are all present. Used by play.sh and test.sh so a fresh Debian 12 machine needs
# nothing else. With --fuzz it adds clang and its libFuzzer runtime (tools/run-fuzz.sh);
# with --contact-sheet, ImageMagick and a font for the labels (tools/contact-sheet.sh);
# with --tidy, clang, clang-tidy and clang-format (tools/check-tidy.sh, tools/check-format.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libtomlplusplus-dev libbullet-dev libopenal-dev libglm-dev
  libsdl2-dev libglew-dev libimgui-dev libgl-dev libgl1-mesa-dri
  libpng-dev libfontconfig-dev fontconfig fonts-wqy-microhei nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi
if [ "${1:-}" = "--tidy" ]; then
  packages+=(clang clang-tidy clang-format)
fi
if [ "${1:-}" = "--contact-sheet" ]; then
  packages+=(imagemagick fonts-dejavu-core)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
