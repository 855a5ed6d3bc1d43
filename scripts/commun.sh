# Shared by the README's two commands: installs what is missing, then configures
# and builds into a build folder of the checkout.
set -euo pipefail

ORTHON_SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ORTHON_PAQUETS=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-visualization-dev libtbb-dev
  fonts-liberation locales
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

# configurer_et_construire DOSSIER [options cmake...] [-- cibles...]
configurer_et_construire() {
  local dossier="$1"; shift
  local options=() cibles=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && shift && cibles=("$@")
  cmake -S "$ORTHON_SOURCE" -B "$dossier" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
  if [ ${#cibles[@]} -gt 0 ]; then
    cmake --build "$dossier" -j "$(nproc)" --target "${cibles[@]}"
  else
    cmake --build "$dossier" -j "$(nproc)"
  fi
}
