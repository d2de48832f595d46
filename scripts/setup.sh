#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Trovella needs.
# Does nothing when all of them are present, so the test command can call it every time.
set -eu

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-image-dev
  libopenal-dev libopenal1
  libvorbis-dev libogg-dev libtheora-dev
  libopenjp2-7-dev libgif-dev libpng-dev libjpeg-dev libzip-dev zlib1g-dev libx11-dev
  libfreetype-dev fonts-dejavu-core
  angelscript-dev
  nlohmann-json3-dev
  libegl-mesa0 libgl1-mesa-dri libegl1 libgles2
  xvfb xauth
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
