#!/usr/bin/env bash
# What the benchmarks need beyond the game's own set-up: the peer program the start-up benchmark
# measures beside ours (sgt-fifteen, from Debian's sgt-puzzles). Nothing when it is all there.
set -euo pipefail
packages=(sgt-puzzles xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing for the benchmarks: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
