#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# Installs into a temporary prefix and checks what a desktop needs: the program,
# its launcher, the sheets, the launcher entry and its icons; then starts the
# launcher with a fresh home and sees the working folder made and filled.
# usage: installation.sh BUILD_DIR
set -u
construction="$1"
prefixe=$(mktemp -d)
trap 'rm -rf "$prefixe"' EXIT
echecs=0; reussites=0
verifier() { if eval "$2"; then echo "PASS: $1"; reussites=$((reussites + 1)); else echo "FAIL: $1"; echecs=$((echecs + 1)); fi; }

cmake --install "$construction" --prefix "$prefixe/usr" > "$prefixe/journal" 2>&1
verifier "cmake --install succeeds" '[ $? -eq 0 ] || ! cat "$prefixe/journal"'
verifier "the program" '[ -x "$prefixe/usr/bin/orthon" ]'
verifier "the launcher" '[ -x "$prefixe/usr/bin/orthon-lanceur" ]'
verifier "the book program" '[ -x "$prefixe/usr/bin/orthon-cahier" ]'
n3=$(ls "$prefixe/usr/share/orthon/catalogue/"serie*.txt 2>/dev/null | wc -l)
verifier "the built-in catalogue installed ($n3)" '[ "$n3" -eq 6 ]'
# Book 0 made by the installed program from the installed catalogue: the installed sheets.
"$prefixe/usr/bin/orthon-cahier" 0 "$prefixe/livre0" > /dev/null 2>&1
verifier "the installed program makes the built-in book" \
  'cmp -s "$prefixe/livre0/vues11.bmp" "$prefixe/usr/share/orthon/images/vues11.bmp" && cmp -s "$prefixe/livre0/2x/modeles6.bmp" "$prefixe/usr/share/orthon/images/2x/modeles6.bmp"'
verifier "the entry" '[ -f "$prefixe/usr/share/applications/org.orthon.orthon.desktop" ]'
# Every icon the build drew, one per size the program lists, installed as it was drawn.
tailles=0
for icone in "$construction"/icones/*x*/apps/orthon.png; do
  [ -e "$icone" ] || continue
  taille=${icone#"$construction/icones/"}; taille=${taille%%/*}
  tailles=$((tailles + 1))
  verifier "icon $taille" 'cmp -s "$icone" "$prefixe/usr/share/icons/hicolor/$taille/apps/orthon.png"'
done
verifier "icons at several sizes, 48x48 among them ($tailles)" \
  '[ "$tailles" -ge 2 ] && [ -s "$prefixe/usr/share/icons/hicolor/48x48/apps/orthon.png" ]'
n=$(ls "$prefixe/usr/share/orthon/images/"*.bmp 2>/dev/null | wc -l)
verifier "24 sheets installed ($n)" '[ "$n" -eq 24 ]'
n2=$(ls "$prefixe/usr/share/orthon/images/2x/"*.bmp 2>/dev/null | wc -l)
verifier "24 dense-screen sheets installed ($n2)" '[ "$n2" -eq 24 ]'
verifier "the parts' views installed, as the installed program writes them" \
  '(for s in 1 2 3 4 5 6; do cmp -s "$prefixe/livre0/vues/serie$s.txt" "$prefixe/usr/share/orthon/images/vues/serie$s.txt" || exit 1; done)'
n3=$(ls "$prefixe/usr/share/orthon/images/pieces/"*.obj 2>/dev/null | wc -l)
verifier "90 models of the parts installed ($n3)" '[ "$n3" -eq 90 ]'
# shellcheck disable=SC2034 # read by the checks, which verifier evaluates
entree="$prefixe/usr/share/applications/org.orthon.orthon.desktop"
verifier "the entry is in Education" 'grep -q "^Categories=.*Education;" "$entree"'
verifier "the entry has a French name and comment" 'grep -q "^Name\[fr\]=" "$entree" && grep -q "^Comment\[fr\]=" "$entree"'
verifier "the entry runs the launcher" 'grep -q "^Exec=orthon-lanceur" "$entree"'
verifier "the entry's action \"Orthon en grand\" runs it at scale 2" \
  'grep -q "^Actions=en-grand;" "$entree" && sed -n "/^\[Desktop Action en-grand\]/,\$p" "$entree" | grep -q "^Name=Orthon en grand$" \
   && sed -n "/^\[Desktop Action en-grand\]/,\$p" "$entree" | grep -q "^Exec=orthon-lanceur --echelle 2$"'
if command -v desktop-file-validate >/dev/null; then
  verifier "desktop-file-validate accepts the entry" 'desktop-file-validate "$entree"'
else
  echo "SKIP: desktop-file-validate missing (Debian desktop-file-utils)"
fi

# The launcher makes the working folder and puts the sheets in it; the program it
# starts is replaced by one that only shows where it runs.
faux="$prefixe/faux-orthon"
printf '#!/bin/sh\npwd > "$HOME/lance-dans"\nls > "$HOME/contenu"\n' > "$faux"; chmod +x "$faux"
mkdir -p "$prefixe/maison"
HOME="$prefixe/maison" ORTHON_CONF_SYSTEME="$prefixe/absent.conf" ORTHON_PROGRAMME="$faux" "$prefixe/usr/bin/orthon-lanceur"
verifier "the launcher runs in ~/Orthon" '[ "$(cat "$prefixe/maison/lance-dans")" = "$prefixe/maison/Orthon" ]'
verifier "the sheets are in the working folder" 'grep -q "^vues36.bmp$" "$prefixe/maison/contenu" && grep -q "^modeles1.bmp$" "$prefixe/maison/contenu"'
verifier "the models are in the working folder" \
  'cmp -s "$prefixe/maison/Orthon/pieces/serie6-15.obj" "$prefixe/usr/share/orthon/images/pieces/serie6-15.obj"'
# A score file there survives the next start.
printf '"Martin","12,50 /20"\r\n' > "$prefixe/maison/Orthon/122126.sco"
HOME="$prefixe/maison" ORTHON_CONF_SYSTEME="$prefixe/absent.conf" ORTHON_PROGRAMME="$faux" "$prefixe/usr/bin/orthon-lanceur"
verifier "score files stay across starts" '[ -s "$prefixe/maison/Orthon/122126.sco" ]'
verifier "the parts' views are in the working folder" \
  'cmp -s "$prefixe/maison/Orthon/vues/serie3.txt" "$prefixe/usr/share/orthon/images/vues/serie3.txt"'

echo "$reussites passed, $echecs failed"
[ $echecs -eq 0 ]
