#!/usr/bin/env bash
# Installs every package the build and the tests need on Debian/Ubuntu, skipping what is
# already there. Runs apt-get directly as root, otherwise through sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libopenal-dev fonts-dejavu-core
  xvfb xauth xdotool imagemagick libx11-dev libxcb1-dev
  openbox x11-utils xclip
  crasm jq valgrind
  emscripten node-acorn googletest brotli webp fonttools python3-brotli
  chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
else
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
