#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
#
# The Windows edition's figures under Wine, after bash scripts/windows.sh and a Debian
# build with benchmarks (build/, for its X probe attendre_fenetre):
#   bash bench/mesurer-windows.sh [ROUNDS]
# - start-up to the first frame of the drill (orthon.exe in a working folder holding
#   its sheets), against a minimal Qt window built the same way, in the same rounds
#   and through the same probe as on Debian; medians in milliseconds;
# - the time of book 7 made by orthon-cahier.exe;
# - the installer's and the zip's sizes.
# On a display of its own (Xvfb), in the Wine prefix of build-windows/ (or $ORTHON_WINEPREFIX).
set -euo pipefail

source="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tours="${1:-5}"
sortie="$source/build-windows"
sonde="$source/build/bench/attendre_fenetre"
[ -x "$sonde" ] || { echo "mesurer-windows.sh : $sonde manque (cmake --preset dev && cmake --build --preset dev)" >&2; exit 1; }
[ -d "$sortie/Orthon/bin" ] || { echo "mesurer-windows.sh : lancez d'abord bash scripts/windows.sh" >&2; exit 1; }
prefixe="$(ls -d "${XDG_CACHE_HOME:-$HOME/.cache}"/orthon/mingw64-qt-*-occt-* | head -n 1)/prefixe"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT

# The minimal window, built against the same Qt.
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wno-attributes -DUNICODE -D_UNICODE -DQT_NO_DEBUG -DQT_CORE_LIB -DQT_GUI_LIB \
  -DQT_WIDGETS_LIB "$source/bench/fenetre_minimale.cpp" -I"$prefixe/include" -I"$prefixe/include/QtCore" \
  -I"$prefixe/include/QtGui" -I"$prefixe/include/QtWidgets" -I"$prefixe/mkspecs/win32-g++" -L"$prefixe/lib" \
  -lQt6Widgets -lQt6Gui -lQt6Core -o "$travail/fenetre_minimale.exe"
cp -r "$sortie/Orthon/share/orthon/images/." "$travail/"

affichage=90
while [ -e "/tmp/.X11-unix/X$affichage" ] || [ -e "/tmp/.X$affichage-lock" ]; do affichage=$((affichage + 1)); done
Xvfb ":$affichage" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$travail"' EXIT
export DISPLAY=":$affichage" WINEPREFIX="${ORTHON_WINEPREFIX:-$sortie/wine}" WINEDEBUG=-all WINEPATH="$prefixe/bin"
sleep 2
wineserver -p5 # one server kept for the rounds, as a session has it

mediane() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The drawn time of a window, its program ended at once after.
premiere() {
  local nom="$1"; shift
  "$sonde" --delai 60000 "$nom" "$@" | cut -d' ' -f2
}

exercice=() mini=()
for _ in $(seq 1 "$tours"); do
  exercice+=("$(cd "$travail" && premiere "Orthon 2.0c Pour Windows" wine "$sortie/Orthon/bin/orthon.exe")")
  wineserver -k || true
  mini+=("$(premiere "Fenetre minimale" wine "$travail/fenetre_minimale.exe")")
  wineserver -k || true
done
echo "premier dessin sous Wine (ms, médiane de $tours) : exercice $(mediane "${exercice[@]}"), fenêtre minimale $(mediane "${mini[@]}")"
echo "  exercice : ${exercice[*]}"
echo "  fenêtre minimale : ${mini[*]}"

debut=$(date +%s%N)
wine "$sortie/Orthon/bin/orthon-cahier.exe" 7 "Z:${travail//\//\\}\\livre" >/dev/null
fin=$(date +%s%N)
echo "cahier 7 sous Wine : $(((fin - debut) / 1000000)) ms"
ls -l "$sortie"/Orthon-*-Installation.exe "$sortie"/Orthon-*-Windows.zip | awk '{ print $5, $9 }'
