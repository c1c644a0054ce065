#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12; skips what is there.
set -euo pipefail

packages=(
  build-essential clang libclang-rt-14-dev clang-format-14 cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev zlib1g-dev libssl-dev nlohmann-json3-dev libicu-dev
  libcpp-httplib-dev fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth x11-utils
  libsecret-1-dev gnome-keyring dbus-daemon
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
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
