# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# shellcheck shell=bash
# Shared by the README's two commands: installs what is missing, then configures
# and builds into a build folder of the checkout, through the presets of
# CMakePresets.json.
set -euo pipefail

ORTHON_SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck disable=SC2034 # read by the scripts that source this file
ORTHON_PAQUETS=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libqt6opengl6-dev libgl1-mesa-dri
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-visualization-dev libtbb-dev
  libfontconfig-dev fonts-liberation fonts-dejavu-core locales
)

# Debian packages, installed only when one is missing (through sudo when not root).
installer_paquets() {
  local manquants=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
  done
  [ ${#manquants[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installation des paquets : ${manquants[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${manquants[@]}"
}

# Parallel jobs for builds and test runs: CMAKE_BUILD_PARALLEL_LEVEL when set, else every core.
ORTHON_TACHES="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# configurer_et_construire PRESET [cibles...]: configures the build folder of a configure
# preset of CMakePresets.json, then builds it (only the targets given, when given).
# A preset fixes every option, so the commands that share a folder (the run command
# and the test command share build/) never change its configuration in turn.
configurer_et_construire() {
  local preset="$1"; shift
  (cd "$ORTHON_SOURCE" && cmake --preset "$preset")
  if [ $# -gt 0 ]; then
    cmake --build "$(dossier_du_preset "$preset")" -j "$ORTHON_TACHES" --target "$@"
  else
    cmake --build "$(dossier_du_preset "$preset")" -j "$ORTHON_TACHES"
  fi
}

# The build folder of a preset: build/ for "dev", build-NAME/ for the others.
dossier_du_preset() {
  if [ "$1" = dev ]; then echo "$ORTHON_SOURCE/build"; else echo "$ORTHON_SOURCE/build-$1"; fi
}
