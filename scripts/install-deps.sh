#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing mixdesk need.
# Idempotent: it asks apt only for what is missing and does nothing when all is present.
# With --fuzz it adds clang and its sanitizer and libFuzzer runtimes, which the fuzz build
# (-DMIXDESK_FUZZ=ON) and the ThreadSanitizer build (scripts/tsan.sh) need; the normal build
# uses the system's g++.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qtdeclarative5-dev qtdeclarative5-dev-tools qtquickcontrols2-5-dev libqt5serialport5-dev
  qml-module-qtquick2 qml-module-qtquick-controls qml-module-qtquick-controls2
  qml-module-qtquick-layouts qml-module-qtquick-window2 qml-module-qtquick-dialogs
  qml-module-qtqml-models2 qml-module-qtgraphicaleffects
  qml-module-qt-labs-settings qml-module-qt-labs-folderlistmodel
  libsqlite3-dev libxcb1-dev libxcb-shm0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth ccache xdotool x11-utils jq
  libgl1-mesa-dri fonts-dejavu-core fonts-roboto-unhinted lld
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
