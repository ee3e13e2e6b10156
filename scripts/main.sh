#!/usr/bin/env bash
# The main job: installs what is missing, builds the stand-in host (which packs the sample
# content), and runs it with the start-up script against the embedded sample back end and asset
# server. Prints the conversation and writes PNG frames to build/frames (or $CV_FRAMES).
# Extra arguments go to cv_host, e.g. --server URL --public-key FILE for another server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/release -j "$(nproc)" --target cv_host
frames="${CV_FRAMES:-build/frames}"
mkdir -p "$frames"
status=0
build/release/src/host/cv_host --script sample/scripts/startup.cvh --png "$frames" "$@" 2> build/cv_host.log || status=$?
echo "Frames: $(cd "$frames" && pwd)/loading.png (at reply 1), $(cd "$frames" && pwd)/empty.png (the empty scene)"
echo "GIS: $(cd "$frames" && pwd)/gis_roaming.png (roaming at start), $(cd "$frames" && pwd)/gis_overview.png (overview after the pinch)"
echo "Sim: $(cd "$frames" && pwd)/sim.png (the opened site simulation terrain)"
echo "View log: $(pwd)/build/cv_host.log"
exit "$status"
