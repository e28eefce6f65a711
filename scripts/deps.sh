#!/usr/bin/env bash
# Installs the Debian packages Velmora builds and runs with. Sourced by the
# run and test scripts so both work on a fresh machine.
set -euo pipefail

VELMORA_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xdg-utils
  libsodium-dev libglm-dev libstb-dev libfreetype-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev time python3
  fonts-dejavu-core fonts-font-awesome fonts-league-spartan
  libnotify-bin
  libcpp-httplib-dev libsqlite3-dev libhiredis-dev redis-server libcurl4-openssl-dev libssl-dev openssl
  chromium
)

# The browser build (scripts/web): Debian's emscripten, the tools that unpack
# and configure Debian's source packages, and the browser its test drives.
VELMORA_WEB_PACKAGES=(emscripten dpkg-dev autoconf automake libtool googletest chromium-headless-shell
                      python3-websocket)

# The fuzz harnesses (scripts/fuzz) are built with clang and libFuzzer.
VELMORA_FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev)

# velmora_missing_packages [PACKAGE...]: those not installed (default: the build's).
velmora_missing_packages() {
  local missing=()
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${VELMORA_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

# velmora_install_deps [PACKAGE...]: installs what is missing (default: the build's).
velmora_install_deps() {
  local missing
  missing=$(velmora_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "velmora: installing $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing >/dev/null
  else
    echo "velmora: missing packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}
