#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only those missing.
# Uses sudo only when not already root. Safe to run repeatedly.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libicu-dev libpng-dev libjpeg62-turbo-dev
  libfreetype-dev zlib1g-dev liblz4-dev
  nlohmann-json3-dev libcli11-dev libtweeny-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk fonts-dejavu-core
  xvfb xdotool perl python3
)

# `setup-deps.sh fuzz` adds what `make fuzz` needs: clang with its fuzzer and sanitizer runtimes.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
