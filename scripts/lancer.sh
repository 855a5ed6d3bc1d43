#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# Sets up what is missing, builds, and starts the drill in its working folder
# (default ~/Orthon, or the folder given in ORTHON_DOSSIER), where the 18 pictures
# are refreshed and the daily score files are kept across rebuilds.
# ORTHON_CAHIER=N starts it on the sheets of exercise book N instead, made once.
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

installer_paquets "${ORTHON_PAQUETS[@]}"
construction="$(dossier_du_preset dev)"
# The test command's build folder, configured alike; only what the drill needs is built.
configurer_et_construire dev orthon orthon_images

options=()
if [ -n "${ORTHON_CAHIER:-}" ]; then
  # The book program, when this checkout has it; otherwise the launcher says it is missing.
  if cmake --build "$construction" --target help 2>/dev/null | grep -qE '(^|[ .:])orthon-cahier($|[ :])'; then
    cmake --build "$construction" -j "$ORTHON_TACHES" --target orthon-cahier
  fi
  options=(--cahier "$ORTHON_CAHIER")
fi

ORTHON_IMAGES="$construction/images" ORTHON_PROGRAMME="$construction/app/orthon" \
  ORTHON_CAHIER_PROGRAMME="${ORTHON_CAHIER_PROGRAMME:-$construction/drawings/generator/orthon-cahier}" \
  exec sh "$ORTHON_SOURCE/app/orthon-lanceur.sh" "${options[@]}"
