#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the game need, only when some are missing.
# The game server keeps its passwords as scrypt hashes of OpenSSL (libssl-dev); its PostgreSQL store
# needs libpq, and its tests start a PostgreSQL server of the postgresql package.
#   scripts/deps.sh [--clang]   (or GALDRUN_CLANG=1) also installs what clang builds need, sanitizers
#                               included; the default install stays with gcc.
set -euo pipefail

with_clang=${GALDRUN_CLANG:-0}
for arg in "$@"; do
  case "$arg" in
    --clang) with_clang=1 ;;
    *) echo "usage: $0 [--clang]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsndfile1-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev fonts-dejavu-core
  libsqlcipher-dev libssl-dev libcurl4-openssl-dev
  libpq-dev postgresql
  nlohmann-json3-dev libpugixml-dev libcpp-httplib-dev
  zlib1g-dev liblzma-dev
  xvfb xauth clang-format
)
if [ "$with_clang" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
