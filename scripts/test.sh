#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test twice: a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build; then a fixed-seed, fixed-count run of each
# libFuzzer target (clang build in build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --fuzz
jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 300

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCV_SANITIZE=ON
cmake --build build/asan -j "$jobs"
# The leak checker's tracking of __tls_get_addr reads a bogus dynamic TLS range of Mesa's driver
# on this glibc and crashes at exit; with it off, dynamic TLS is not a root (leaks can only be
# over-reported, never missed).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300

CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCV_FUZZ=ON
cmake --build build/fuzz -j "$jobs" --target fuzzers
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" --timeout 300
