#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the drill in its working folder
# (default ~/Orthon, or the folder given in ORTHON_DOSSIER), where the 18 pictures
# are refreshed and the daily score files are kept across rebuilds.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

installer_paquets "${ORTHON_PAQUETS[@]}"
construction="$ORTHON_SOURCE/build"
# Only what the drill needs: the program and its sheets.
configurer_et_construire "$construction" -DORTHON_BENCH=OFF -- orthon orthon_images

ORTHON_IMAGES="$construction/images" ORTHON_PROGRAMME="$construction/app/orthon" \
  exec sh "$ORTHON_SOURCE/app/orthon-lanceur.sh"
