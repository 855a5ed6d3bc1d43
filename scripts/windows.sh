#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
#
# The Windows edition, made on Debian: bash scripts/windows.sh
#   - installs MinGW-w64, Wine, NSIS, Ninja, Xvfb and zip from Debian when missing;
#   - fetches the sources of Debian's qt6-base and opencascade (apt-get source, through
#     a private apt configuration: the system's lists are left alone) and cross-builds
#     them once into ~/.cache/orthon/mingw64-qt-VERSION-occt-VERSION (a second run
#     reuses it; a stamp written last marks a finished build);
#   - cross-builds orthon.exe, orthon-cahier.exe, orthon-bilan.exe and the sheets, then
#     writes build-windows/Orthon-VERSION-Installation.exe (NSIS) and
#     build-windows/Orthon-VERSION-Windows.zip, reproducible from the same sources.
# bash scripts/windows.sh --tester then runs the Windows edition under Wine on Xvfb and
# ends with "N passed, N failed"; its status is 0 only if all passed.
set -euo pipefail

# shellcheck source=scripts/commun.sh
. "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

TACHES=8
[ "$ORTHON_TACHES" -lt "$TACHES" ] && TACHES="$ORTHON_TACHES"
MINGW=x86_64-w64-mingw32
SORTIE="$ORTHON_SOURCE/build-windows"
PAQUETS_WINDOWS=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 nsis ninja-build xvfb zip dpkg-dev xz-utils cmake
  qt6-base-dev qt6-base-dev-tools
)

erreur() {
  echo "windows.sh : $*" >&2
  exit 1
}

# journal_ou_erreur LOG CMD...: runs CMD with its output in LOG; on failure shows LOG's end.
journal_ou_erreur() {
  local log="$1"; shift
  if ! "$@" >"$log" 2>&1; then
    echo "--- fin de $log ---" >&2
    tail -n 40 "$log" >&2
    erreur "échec de : $* (journal complet : $log)"
  fi
}

# The version of a Debian source package in the system's lists, without epoch or Debian
# revision (6.4.2+dfsg-10 -> 6.4.2).
version_amont() {
  local v
  v="$(apt-cache show "$1" 2>/dev/null | sed -n 's/^Version: //p' | head -n 1)"
  [ -n "$v" ] || erreur "paquet $1 inconnu d'apt"
  v="${v#*:}"
  v="${v%%[+~-]*}"
  echo "$v"
}

preparer_outils() {
  installer_paquets "${PAQUETS_WINDOWS[@]}"
  QT_VERSION="$(version_amont qt6-base-dev)"
  OCCT_VERSION="$(version_amont libocct-foundation-dev)"
  CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/orthon/mingw64-qt-$QT_VERSION-occt-$OCCT_VERSION"
  PREFIXE="$CACHE/prefixe"
  TEMOIN="$CACHE/fini"
}

# Sources of Debian packages into $CACHE/sources/NAME, with a deb-src entry for the
# system's own suite in a private apt configuration.
recuperer_sources() {
  local apt="$CACHE/apt" miroir suite
  miroir="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1)"
  [ -n "$miroir" ] || miroir="$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^https?:/) { print $i; exit } }' /etc/apt/sources.list 2>/dev/null)"
  [ -n "$miroir" ] || miroir="http://deb.debian.org/debian"
  # shellcheck disable=SC1091
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  rm -rf "$apt"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $miroir $suite main" >"$apt/sources.list"
  local options=(
    -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache::Archives=$apt/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root"
  )
  echo "Sources Debian ($suite) : $*"
  journal_ou_erreur "$CACHE/journal-apt.txt" apt-get "${options[@]}" update
  mkdir -p "$CACHE/sources"
  local p
  for p in "$@"; do
    rm -rf "${CACHE:?}/sources/$p"
    mkdir -p "$CACHE/sources/$p"
    (cd "$CACHE/sources/$p" && journal_ou_erreur "$CACHE/journal-source-$p.txt" apt-get "${options[@]}" source "$p")
  done
}

# The toolchain file with which Qt and Open CASCADE are built; Qt's own toolchain file
# (lib/cmake/Qt6/qt.toolchain.cmake) loads it again for the programs. The MinGW runtime
# stays in DLLs (libstdc++, libgcc, winpthread) shipped beside Qt's: one copy of it in a
# process.
ecrire_chaine() {
  cat >"$CACHE/mingw64.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER /usr/bin/$MINGW-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/$MINGW-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/$MINGW-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$MINGW $PREFIXE)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
EOF
}

construire_qt() {
  local src
  src="$(find "$CACHE/sources/qt6-base" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  [ -n "$src" ] || erreur "sources de qt6-base introuvables"
  rm -rf "$CACHE/construction-qt"
  echo "Qt $QT_VERSION pour Windows (journal : $CACHE/journal-qt.txt)"
  journal_ou_erreur "$CACHE/journal-qt.txt" cmake -S "$src" -B "$CACHE/construction-qt" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$CACHE/mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIXE" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF \
    -DFEATURE_directwrite3=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF
  journal_ou_erreur "$CACHE/journal-qt-construction.txt" cmake --build "$CACHE/construction-qt" -j "$TACHES"
  journal_ou_erreur "$CACHE/journal-qt-installation.txt" cmake --install "$CACHE/construction-qt"
}

# Open CASCADE: the modules the views use (foundation, modelling data and algorithms),
# no visualisation, data exchange or Draw.
construire_occt() {
  local src
  src="$(find "$CACHE/sources/opencascade" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  [ -n "$src" ] || erreur "sources d'opencascade introuvables"
  rm -rf "$CACHE/construction-occt"
  echo "Open CASCADE $OCCT_VERSION pour Windows (journal : $CACHE/journal-occt.txt)"
  journal_ou_erreur "$CACHE/journal-occt.txt" cmake -S "$src" -B "$CACHE/construction-occt" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$CACHE/mingw64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DINSTALL_DIR="$PREFIXE" -DCMAKE_INSTALL_PREFIX="$PREFIXE" -DBUILD_LIBRARY_TYPE=Shared \
    -DBUILD_MODULE_FoundationClasses=ON -DBUILD_MODULE_ModelingData=ON \
    -DBUILD_MODULE_ModelingAlgorithms=ON -DBUILD_MODULE_Visualization=OFF \
    -DBUILD_MODULE_ApplicationFramework=OFF -DBUILD_MODULE_DataExchange=OFF \
    -DBUILD_MODULE_Draw=OFF -DBUILD_DOC_Overview=OFF -DBUILD_SAMPLES_QT=OFF \
    -DUSE_FREETYPE=OFF -DUSE_TK=OFF -DUSE_TBB=OFF -DUSE_VTK=OFF -DUSE_OPENGL=OFF \
    -DUSE_GLES2=OFF -DUSE_D3D=OFF -DUSE_FREEIMAGE=OFF -DUSE_FFMPEG=OFF -DUSE_RAPIDJSON=OFF \
    -DUSE_DRACO=OFF -DUSE_TCL=OFF -DUSE_XLIB=OFF \
    -DINSTALL_DIR_LAYOUT=Unix -DINSTALL_DIR_CMAKE=lib/cmake/opencascade
  journal_ou_erreur "$CACHE/journal-occt-construction.txt" cmake --build "$CACHE/construction-occt" -j "$TACHES"
  journal_ou_erreur "$CACHE/journal-occt-installation.txt" cmake --install "$CACHE/construction-occt"
}

# MinGW's runtime DLLs (libstdc++, libgcc, winpthread, and ssp for the stack protector), which Qt, Open CASCADE and the
# programs share, beside Qt's: the programs built against the cache run from there.
copier_runtime() {
  local gcc
  gcc="$(dirname "$($MINGW-gcc-posix -print-libgcc-file-name)")"
  cp "$gcc/libstdc++-6.dll" "$gcc/libgcc_s_seh-1.dll" "$gcc/libssp-0.dll" "/usr/$MINGW/lib/libwinpthread-1.dll" "$PREFIXE/bin/"
}

# Qt and Open CASCADE for Windows, built once: a cache without its stamp (a build cut
# short) is built again from the start.
preparer_bibliotheques() {
  if [ -f "$TEMOIN" ]; then
    echo "Qt $QT_VERSION et Open CASCADE $OCCT_VERSION pour Windows : déjà construits ($CACHE)"
    return 0
  fi
  rm -rf "$CACHE"
  mkdir -p "$CACHE"
  recuperer_sources qt6-base opencascade
  ecrire_chaine
  construire_qt
  construire_occt
  copier_runtime
  rm -rf "$CACHE/construction-qt" "$CACHE/construction-occt" "$CACHE/sources" "$CACHE/apt"
  date -u +%Y-%m-%dT%H:%M:%SZ >"$TEMOIN"
}

MODE=construire
case "${1:-}" in
  "") ;;
  --tester) MODE=tester ;;
  --bibliotheques) MODE=bibliotheques ;;
  *) erreur "option inconnue : $1 (sans option : construire ; --tester : essayer sous Wine)" ;;
esac

preparer_outils
preparer_bibliotheques
[ "$MODE" = bibliotheques ] && exit 0

WINE_PREFIXE="$SORTIE/wine"
# Wine without a display of its own, its prefix in the build folder, no debug output.
lancer_wine() {
  WINEPREFIX="$WINE_PREFIXE" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine "$@"
}

creer_prefixe() { WINEARCH=win64 DISPLAY="" lancer_wine wineboot --init; }

# The programs, for Windows, against the cached Qt and Open CASCADE. The sheets are
# drawn by the Windows generator itself, under Wine.
construire_programmes() {
  CONSTRUCTION="$SORTIE/construction"
  mkdir -p "$SORTIE"
  # The Wine prefix, made once (the 32-bit half is not needed: its warning is left aside).
  if [ ! -f "$WINE_PREFIXE/system.reg" ]; then
    journal_ou_erreur "$SORTIE/journal-wine.txt" creer_prefixe
  fi
  local lanceur=()
  command -v ccache >/dev/null 2>&1 && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  echo "Orthon pour Windows (journal : $SORTIE/journal-construction.txt)"
  journal_ou_erreur "$SORTIE/journal-configuration.txt" cmake -S "$ORTHON_SOURCE" -B "$CONSTRUCTION" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PREFIXE/lib/cmake/Qt6/qt.toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$PREFIXE" -DOpenCASCADE_DIR="$PREFIXE/lib/cmake/opencascade" \
    -DORTHON_BENCH=OFF "${lanceur[@]}" \
    -DCMAKE_EXE_LINKER_FLAGS="-Wl,--no-insert-timestamp" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=env;WINEPREFIX=$WINE_PREFIXE;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;WINEPATH=$PREFIXE/bin;DISPLAY=;wine"
  journal_ou_erreur "$SORTIE/journal-construction.txt" cmake --build "$CONSTRUCTION" -j "$TACHES" \
    --target orthon orthon-lanceur orthon-cahier orthon-bilan orthon_images
}

# The DLLs a Windows program or library needs, found in Qt's and Open CASCADE's
# folder and MinGW's, and copied beside it (and theirs, and so on).
DOSSIERS_DLL=()
copier_dll() {
  local fichier="$1" cible="$2" dll trouvee d
  for dll in $(x86_64-w64-mingw32-objdump -p "$fichier" | sed -n 's/^\s*DLL Name: //p'); do
    [ -f "$cible/$dll" ] && continue
    trouvee=""
    for d in "${DOSSIERS_DLL[@]}"; do
      if [ -f "$d/$dll" ]; then trouvee="$d/$dll"; break; fi
    done
    [ -n "$trouvee" ] || continue # a DLL of Windows itself
    cp "$trouvee" "$cible/$dll"
    copier_dll "$cible/$dll" "$cible"
  done
}

# The edition laid out as installed: bin/ (the programs, their DLLs, Qt's platform
# plugin) and share/orthon (the sheets, the catalogue), each file dated SOURCE_DATE_EPOCH.
mettre_en_forme() {
  EDITION="$SORTIE/Orthon"
  rm -rf "$EDITION"
  mkdir -p "$EDITION/bin/platforms" "$EDITION/share/orthon"
  DOSSIERS_DLL=("$PREFIXE/bin" "$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-libgcc-file-name)")" "/usr/$MINGW/lib")
  local p
  for p in orthon orthon-lanceur orthon-cahier orthon-bilan; do
    cp "$(find "$CONSTRUCTION" -name "$p.exe" -type f | head -n 1)" "$EDITION/bin/"
  done
  cp "$PREFIXE/plugins/platforms/qwindows.dll" "$EDITION/bin/platforms/"
  for p in "$EDITION"/bin/*.exe "$EDITION/bin/platforms/qwindows.dll"; do
    copier_dll "$p" "$EDITION/bin"
  done
  cp -r "$CONSTRUCTION/images" "$EDITION/share/orthon/images"
  cp -r "$ORTHON_SOURCE/drawings/catalogue" "$EDITION/share/orthon/catalogue"
  cp "$CONSTRUCTION/difficulte.txt" "$EDITION/share/orthon/"
  cp "$ORTHON_SOURCE/COPYING" "$EDITION/COPYING.txt"
  find "$EDITION" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The NSIS installer and the portable zip, the same bytes from the same sources.
empaqueter() {
  local version installateur zip
  version="$(sed -n 's/^project(Orthon VERSION \([0-9.]*\).*/\1/p' "$ORTHON_SOURCE/CMakeLists.txt")"
  installateur="$SORTIE/Orthon-$version-Installation.exe"
  zip="$SORTIE/Orthon-$version-Windows.zip"
  rm -f "$installateur" "$zip"
  journal_ou_erreur "$SORTIE/journal-nsis.txt" makensis -V2 -INPUTCHARSET UTF8 \
    "-DVERSION=$version" "-DEDITION=$EDITION" "-DSORTIE=$installateur" "$ORTHON_SOURCE/scripts/orthon.nsi"
  (cd "$SORTIE" && find Orthon -print | LC_ALL=C sort | TZ=UTC zip -X -q -9 "$zip" -@)
  touch -d "@$SOURCE_DATE_EPOCH" "$installateur" "$zip"
  echo "Installateur : $installateur ($(du -h "$installateur" | cut -f1))"
  echo "Archive portable : $zip ($(du -h "$zip" | cut -f1))"
}

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH="$(git -C "$ORTHON_SOURCE" log -1 --format=%ct 2>/dev/null || echo 0)"
fi
export SOURCE_DATE_EPOCH

construire_programmes
mettre_en_forme
empaqueter
[ "$MODE" = tester ] || exit 0

# ---- --tester: the Windows edition under Wine, on a display of its own (Xvfb) ----------

# The test programs that build for Windows: the others need Linux's own tools (mount
# namespaces, other accounts, resource limits, named pipes, fork; tst_cahier_pdf reads
# its PDF with poppler's pdftotext and pdfinfo).
TESTS_WINDOWS=(
  tst_moteur tst_retrouver tst_dessin tst_controles tst_disposition tst_figures tst_intro tst_clavier
  tst_dialogues tst_ecran_dense tst_fenetre_choisir_vue tst_fenetre_retrouver tst_dessiner
  tst_longue_partie tst_traits3d tst_dessins tst_piece3d_vues
)
LIVRE_ESSAI=7

REUSSIS=0
ECHOUES=0
# verifier NOM CMD...: one check, its output in $ESSAIS/NOM.txt.
verifier() {
  local nom="$1"; shift
  if "$@" >"$ESSAIS/$nom.txt" 2>&1; then
    REUSSIS=$((REUSSIS + 1))
    echo "réussi : $nom"
  else
    ECHOUES=$((ECHOUES + 1))
    echo "ÉCHEC : $nom (voir $ESSAIS/$nom.txt)"
    tail -n 5 "$ESSAIS/$nom.txt" | sed 's/^/    /'
  fi
}

# A program of the build under Wine, its DLLs found in the cache.
wine_essai() {
  WINEPATH="$PREFIXE/bin" lancer_wine "$@"
}

# Waits (60 s at most) for a window whose title holds $1 on the tester's display.
attendre_fenetre() {
  for _ in $(seq 1 120); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  return 1
}

# Each on Wine's own windows (the Windows platform of Qt, OpenGL through Wine on Mesa),
# its report in a file (a program's console output does not reach the terminal there);
# a function that hangs is ended by QtTest after five minutes (the long random run takes
# more than two under Wine).
essai_programme_de_test() {
  local rapport="$ESSAIS/$1.rapport.txt" statut=0
  (cd "$CONSTRUCTION/tests" && QT_QPA_PLATFORM=windows QTEST_FUNCTION_TIMEOUT=300000 \
    wine_essai "./$1.exe" -o "$(winepath_de "$rapport"),txt") || statut=$?
  grep -E '^(FAIL|Totals)' "$rapport" || true
  return "$statut"
}

# The drill played (the test "partieDeZoe" on the real windows) here and on Debian:
# the day's score file, byte for byte, and the lines of the answers' journal but for
# what differs from one run to the next (the time, the machine, the account, the run's
# number, the answer's duration, and the part, the cells expected and clicked, which
# the run draws at random).
essai_partie() {
  local debian="$ORTHON_SOURCE/build/tests/tst_fenetre_choisir_vue"
  (cd "$CONSTRUCTION/tests" && QT_QPA_PLATFORM=windows ORTHON_COPIE_SCORES="$(winepath_de "$ESSAIS/zoe-windows.sco")" \
    ORTHON_COPIE_JOURNAL="$(winepath_de "$ESSAIS/zoe-windows.csv")" \
    wine_essai ./tst_fenetre_choisir_vue.exe partieDeZoe -o "$(winepath_de "$ESSAIS/zoe.rapport.txt"),txt") || return 1
  QT_QPA_PLATFORM=offscreen ORTHON_COPIE_SCORES="$ESSAIS/zoe-debian.sco" ORTHON_COPIE_JOURNAL="$ESSAIS/zoe-debian.csv" \
    "$debian" partieDeZoe || return 1
  od -c "$ESSAIS/zoe-windows.sco"
  cmp "$ESSAIS/zoe-windows.sco" "$ESSAIS/zoe-debian.sco" || return 1
  local c
  for c in windows debian; do
    cut -d';' -f5-8,10,13-14,16- "$ESSAIS/zoe-$c.csv" >"$ESSAIS/zoe-$c.lignes"
  done
  cat "$ESSAIS/zoe-windows.csv"
  [ "$(wc -l <"$ESSAIS/zoe-windows.lignes")" -ge 3 ] && cmp "$ESSAIS/zoe-windows.lignes" "$ESSAIS/zoe-debian.lignes"
}

# The drill itself, started by its launcher in a new working folder: its window opens,
# the sheets are put in the folder.
essai_exercice() {
  local programme="$1" dossier="$ESSAIS/travail-$2"
  rm -rf "$dossier"
  mkdir -p "$dossier"
  ORTHON_DOSSIER="$(winepath_de "$dossier")" wine_essai "$programme" &
  local pid=$!
  attendre_fenetre "Pour Windows" || { arreter_wine "$pid"; return 1; }
  sleep 3
  import -window root "$ESSAIS/ecran-$2.png"
  local statut=0
  if [ "${3:-}" = 3d ]; then
    # The intro answered (Entrée, on its window "Form2"), the 15 cells of the sheet
    # clicked in turn (one is right: "BIEN"), then "Voir la pièce en 3D" (Ctrl+D): its
    # window opens on Wine's OpenGL.
    local fenetre ligne colonne
    xdotool windowfocus --sync "$(xdotool search --name "Form2" | head -n 1)" key Return || true
    sleep 2
    fenetre="$(xdotool search --name "Pour Windows" | head -n 1)"
    for ligne in 0 1 2; do
      for colonne in 0 1 2 3 4; do
        xdotool mousemove --window "$fenetre" $((179 + 99 * colonne)) $((123 + 106 * ligne)) click 1 || true
        sleep 0.7
      done
    done
    xdotool windowfocus --sync "$fenetre" key ctrl+d || true
    if attendre_fenetre "Pièce en 3D"; then
      sleep 3
      import -window root "$ESSAIS/ecran-3d.png"
    else
      echo "la fenêtre « Pièce en 3D » ne s'est pas ouverte"
      statut=1
    fi
  fi
  arreter_wine "$pid"
  ls "$dossier"
  [ -f "$dossier/vues11.bmp" ] && [ -f "$dossier/modeles6.bmp" ] && [ -f "$dossier/vues/serie1.txt" ] && [ "$statut" = 0 ]
}

winepath_de() { echo "Z:${1//\//\\}"; }

arreter_wine() {
  WINEPREFIX="$WINE_PREFIXE" wineserver -k 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# A book made by orthon-cahier.exe, and the same by Debian's: the same book's digest,
# that of its marker's lines but those of the 3-D models (the digests of its catalogue,
# its sheets, their dense copies, its views files and its wrong cells' file). Open
# CASCADE meshes a few faces of the models differently with another compiler.
essai_livre() {
  local windows="$ESSAIS/livre-windows" debian="$ESSAIS/livre-debian" debut fin
  rm -rf "$windows" "$debian"
  debut=$(date +%s%N)
  wine_essai "$EDITION/bin/orthon-cahier.exe" "$LIVRE_ESSAI" "$(winepath_de "$windows")" >/dev/null || return 1
  fin=$(date +%s%N)
  echo "livre $LIVRE_ESSAI sous Wine : $(((fin - debut) / 1000000)) ms" | tee "$ESSAIS/temps-livre.txt"
  "$ORTHON_SOURCE/build/drawings/generator/orthon-cahier" "$LIVRE_ESSAI" "$debian" >/dev/null || return 1
  local dw dd
  dw="$(grep -v ' pieces/' "$windows/.orthon-cahier" | sha256sum | cut -d' ' -f1)"
  dd="$(grep -v ' pieces/' "$debian/.orthon-cahier" | sha256sum | cut -d' ' -f1)"
  echo "empreinte du cahier $LIVRE_ESSAI : Windows $dw, Debian $dd"
  diff "$windows/.orthon-cahier" "$debian/.orthon-cahier" || true
  [ "$dw" = "$dd" ] && [ "$(grep -c ' pieces/' "$windows/.orthon-cahier")" -gt 0 ]
}

# The installer run silently, the drill installed started from Program Files.
essai_installation() {
  local installateur
  installateur="$(ls "$SORTIE"/Orthon-*-Installation.exe)"
  lancer_wine "$installateur" /S || return 1
  local installe="$WINE_PREFIXE/drive_c/Program Files/Orthon"
  [ -f "$installe/bin/orthon.exe" ] && [ -f "$installe/Desinstaller-Orthon.exe" ] || return 1
  ls "$WINE_PREFIXE/drive_c/users/Public/Desktop/" "$WINE_PREFIXE/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orthon/" || return 1
  essai_exercice "C:\\Program Files\\Orthon\\bin\\orthon-lanceur.exe" installe
}

tester() {
  ESSAIS="$SORTIE/essais"
  rm -rf "$ESSAIS"
  mkdir -p "$ESSAIS"
  installer_paquets "${ORTHON_PAQUETS[@]}" xdotool imagemagick openbox
  echo "Programmes de test pour Windows et l'édition Debian, pour les comparaisons"
  journal_ou_erreur "$SORTIE/journal-tests.txt" cmake --build "$CONSTRUCTION" -j "$TACHES" --target "${TESTS_WINDOWS[@]}"
  (cd "$ORTHON_SOURCE" && journal_ou_erreur "$SORTIE/journal-debian.txt" configurer_et_construire dev \
    tst_fenetre_choisir_vue orthon-cahier)

  local affichage=90
  while [ -e "/tmp/.X11-unix/X$affichage" ] || [ -e "/tmp/.X$affichage-lock" ]; do affichage=$((affichage + 1)); done
  Xvfb ":$affichage" -screen 0 1280x1024x24 -nolisten tcp >"$ESSAIS/xvfb.txt" 2>&1 &
  local xvfb=$!
  export DISPLAY=":$affichage"
  sleep 2
  # The test programs under a window manager, as on any desktop: without one, under
  # Wine, a dialog hidden then shown again (the options reopened) can hang the program.
  # The drill itself is then driven by xdotool on the bare display, its clicks placed
  # in its windows as they are without frames.
  openbox >"$ESSAIS/openbox.txt" 2>&1 &
  local gestionnaire=$!
  sleep 1
  local t
  for t in "${TESTS_WINDOWS[@]}"; do
    verifier "$t" essai_programme_de_test "$t"
  done
  kill "$gestionnaire" 2>/dev/null || true
  wait "$gestionnaire" 2>/dev/null || true
  verifier partie-de-zoe essai_partie
  verifier exercice-et-piece-3d essai_exercice "$EDITION/bin/orthon-lanceur.exe" edition 3d
  verifier livre essai_livre
  verifier installation essai_installation

  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  echo "$REUSSIS passed, $ECHOUES failed"
  [ "$ECHOUES" -eq 0 ]
}

tester
