#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need (skips what is installed).
# Usage: deps.sh [--fuzz]
set -euo pipefail
packages=(
  cmake ninja-build g++ ccache pkg-config
  libglm-dev nlohmann-json3-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcurl4-openssl-dev libssl-dev libzip-dev zlib1g-dev
  libtinygltf-dev libstb-dev libcpp-httplib-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libfreetype-dev fonts-droid-fallback fonts-dejavu-core
  libsndfile1-dev libopenal-dev
  libsimdjson-dev libsigc++-3.0-dev libdeflate-dev
)
# --fuzz: also clang and its sanitizer runtimes, for the libFuzzer build (CV_FUZZ).
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
