#!/bin/sh
# Starts the drill in the pupil's working folder (~/Orthon, or $ORTHON_DOSSIER):
# made on first use, the sheets put in it afresh, the daily score files kept there.
# Used by the launcher entry and by the README's run command.
set -eu
prefixe=$(cd "$(dirname "$0")/.." && pwd)
images=${ORTHON_IMAGES:-$prefixe/share/orthon/images}
programme=${ORTHON_PROGRAMME:-$prefixe/bin/orthon}
dossier=${ORTHON_DOSSIER:-$HOME/Orthon}

mkdir -p "$dossier"
cp -f "$images"/*.bmp "$dossier"/
if [ -d "$images/2x" ]; then
  mkdir -p "$dossier/2x"
  cp -f "$images"/2x/*.bmp "$dossier/2x"/
fi
cd "$dossier"
exec "$programme"
