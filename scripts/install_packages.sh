#!/usr/bin/env bash
# Installs the Debian packages named that are not installed yet (as root, or through sudo), and
# does nothing when they all are: the one way the set-up steps install what they need.
#   scripts/install_packages.sh PURPOSE PACKAGE...
set -euo pipefail
purpose="$1"
shift
missing=()
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -gt 0 ] || exit 0
echo "Installing $purpose: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
