#!/usr/bin/env bash
# Installs the Debian packages the suite needs, when any is missing.
#   tools/install-deps.sh           what ./test.sh needs
#   tools/install-deps.sh --fuzz    and clang, for tools/fuzz.sh only
set -euo pipefail
pkgs=(cmake ninja-build ccache g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev)
[ "${1:-}" = "--fuzz" ] && pkgs+=(clang)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
