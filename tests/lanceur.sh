#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# The launcher app/orthon-lanceur.sh with a stand-in for the drill and for the book
# program: where it starts the drill, which sheets it puts there, and how it tells a
# failure. A hostile class folder too: links and pipes planted in place of sheets, a
# read-only folder, a file where a folder should be, damaged exercise books (a sheet
# swapped, cut, linked, a pipe or an empty file in its place) made again; given the real
# book program, four launchers at once on one book, and a tampered real book.
# The class settings: a table of settings files, environment and options, and what
# comes of them.
# usage: lanceur.sh [ORTHON_CAHIER_BINARY]
set -u
# The settings of the machine that runs the tests stay out of them.
unset XDG_CONFIG_HOME ORTHON_DOSSIER ORTHON_CAHIER ORTHON_ECHELLE ORTHON_JOURNAL QT_SCALE_FACTOR
lanceur="$(dirname "$(readlink -f "$0")")/../app/orthon-lanceur.sh"
cahier_reel="${1:+$(readlink -f "$1")}"
racine=$(mktemp -d)
montes=()
nettoyer() {
  local m
  for m in "${montes[@]}"; do umount -l "$m"; done
  chmod -R u+rwx "$racine"; rm -rf "$racine"
}
trap nettoyer EXIT
echecs=0; reussites=0
verifier() { if eval "$2"; then echo "PASS: $1"; reussites=$((reussites + 1)); else echo "FAIL: $1"; echecs=$((echecs + 1)); fi; }

planches="modeles1 modeles2 modeles3 modeles4 modeles5 modeles6 vues11 vues12 vues13 vues14 vues15 vues16
vues21 vues22 vues23 vues24 vues25 vues26 vues31 vues32 vues33 vues34 vues35 vues36"
modeles=$(for s in 1 2 3 4 5 6; do for p in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15; do echo "serie$s-$p"; done; done)
# A set of 24 sheets and 24 dense-screen ones, the 6 files of the parts' views, the
# file of the wrong cells, that of the parts made of blocks and the 90 parts' models, each file's bytes its own name and
# a tag.
faire_planches() { # folder, tag
  mkdir -p "$1/2x" "$1/pieces" "$1/vues"
  for p in $planches; do
    printf 'BM %s %s\n' "$p" "$2" > "$1/$p.bmp"
    printf 'BM 2x %s %s\n' "$p" "$2" > "$1/2x/$p.bmp"
  done
  for s in 1 2 3 4 5 6; do printf '# vues %s %s\n' "$s" "$2" > "$1/vues/serie$s.txt"; done
  printf '# erreurs %s\n' "$2" > "$1/vues/erreurs.txt"
  printf '# blocs %s\n' "$2" > "$1/vues/blocs.txt"
  for m in $modeles; do
    printf '# %s %s\n' "$m" "$2" > "$1/pieces/$m.obj"
  done
}
# Whether folder $1 holds exactly the models of folder $2, as regular files.
memes_modeles() {
  local m
  [ -d "$1/pieces" ] && [ ! -L "$1/pieces" ] || return 1
  for m in $modeles; do
    [ -f "$1/pieces/$m.obj" ] && [ ! -L "$1/pieces/$m.obj" ] && cmp -s "$2/pieces/$m.obj" "$1/pieces/$m.obj" || return 1
  done
}
# Whether folder $1 holds exactly the sheets of folder $2, as regular files.
memes_planches() {
  local p
  for p in $planches; do
    [ -f "$1/$p.bmp" ] && [ ! -L "$1/$p.bmp" ] && cmp -s "$2/$p.bmp" "$1/$p.bmp" || return 1
    [ -f "$1/2x/$p.bmp" ] && [ ! -L "$1/2x/$p.bmp" ] && cmp -s "$2/2x/$p.bmp" "$1/2x/$p.bmp" || return 1
  done
  for p in serie1 serie2 serie3 serie4 serie5 serie6 erreurs blocs; do
    [ -f "$1/vues/$p.txt" ] && [ ! -L "$1/vues/$p.txt" ] && cmp -s "$2/vues/$p.txt" "$1/vues/$p.txt" || return 1
  done
}
images="$racine/images"; faire_planches "$images" installees

# Stand-ins: the drill writes where it runs and with what arguments; the book program
# writes its book all at once (a folder beside, its marker with the digests, then
# renamed over the old book), or fails as asked, or writes a marker that is wrong.
journal="$racine/journal"
faux="$racine/faux-orthon"
numero="$racine/numero"
printf '#!/bin/sh\necho "$PWD|$*" >> "%s"\necho "${ORTHON_CAHIER_NUMERO-aucun}" > "%s"\necho "${QT_SCALE_FACTOR:-}|${ORTHON_JOURNAL:-}" > "%s.env"\n' \
  "$journal" "$numero" "$journal" > "$faux"
cahier_faux="$racine/faux-cahier"
cat > "$cahier_faux" <<EOF
#!/bin/sh
echo "\$*" >> "$racine/journal-cahier"
if [ -n "\${FAUX_CAHIER_ECHEC:-}" ]; then echo "\$FAUX_CAHIER_ECHEC" >&2; exit 1; fi
. "$racine/planches.sh"
rm -rf "\$2.nouveau"
faire_planches "\$2.nouveau" "cahier-\$1" || exit 1
numero=\$1; [ -n "\${FAUX_CAHIER_MARQUE:-}" ] && numero=\$FAUX_CAHIER_MARQUE
(cd "\$2.nouveau" && liste=\$(find . -type f | sed 's|^\./||' | sort) \
  && { echo "cahier \$numero"; echo "\$liste" | xargs sha256sum; } > .orthon-cahier) || exit 1
rm -rf "\$2" && mv "\$2.nouveau" "\$2"
EOF
{ echo "planches=\"$planches\""; echo "modeles=\"$modeles\""; declare -f faire_planches | sed 's/^faire_planches ()/faire_planches()/'; } > "$racine/planches.sh"
chmod +x "$faux" "$cahier_faux"

# lancer CASE-FOLDER [launcher options...]: runs the launcher with a home of its own,
# CASE-FOLDER/maison (none with SANS_HOME=1); sets statut, and appel to where the
# stand-in drill ran and what it was given ("" when it was not run). The time limit
# stops a launcher that hangs; it is wide, since on a loaded machine the checks of the
# sheets' digests alone once took more than 20 s.
lancer() {
  local cas="$1"; shift
  mkdir -p "$racine/$cas/maison"
  : > "$journal"
  HOME="$racine/$cas/maison" ORTHON_IMAGES="$images" ORTHON_PROGRAMME="$faux" \
    ORTHON_CONF_SYSTEME="${SYSTEME:-$racine/$cas/systeme.conf}" \
    ORTHON_CAHIER_PROGRAMME="${CAHIER_CAS-$cahier_faux}" env ${SANS_HOME:+-u HOME} timeout 120 sh "$lanceur" "$@" \
    > "$racine/$cas/sortie" 2>&1
  statut=$?
  appel=$(cat "$journal")
}
# The launcher refused to start, with a message window: the drill shown only the reason.
refuse() { [ "$statut" -ne 0 ] && [ "$statut" -ne 124 ] && case "$appel" in *"|--erreur-lancement "*"$1"*) true ;; *) false ;; esac; }

# A folder that refuses writing, also for the super-user: a memory file system filled,
# then made read-only; its permissions when not the super-user.
fermer() {
  if [ "$(id -u)" -ne 0 ]; then chmod -R a-w "$1"; return 0; fi
  local copie="$1.avant"
  mv "$1" "$copie" && mkdir "$1" && mount -t tmpfs -o size=4m tmpfs "$1" 2>/dev/null || return 1
  montes+=("$1")
  cp -a "$copie"/. "$1"/ && mount -o remount,ro "$1"
}

# --- a first start: the folder made, the sheets in it, the drill started there ---
lancer premier
o="$racine/premier/maison/Orthon"
verifier "first start: the drill runs in ~/Orthon" '[ "$statut" -eq 0 ] && [ "$appel" = "$o|" ]'
verifier "first start: the 24 sheets, the 24 dense ones and the parts' views" 'memes_planches "$o" "$images"'
verifier "first start: the 90 models in pieces/" 'memes_modeles "$o" "$images"'
printf '"Martin","12,50 /20"\r\n' > "$o/122126.sco"
lancer premier
verifier "the next start keeps the score files" '[ -s "$o/122126.sco" ] && [ "$appel" = "$o|" ]'

# --- a read-only working folder ---
lancer lecture_seule; o="$racine/lecture_seule/maison/Orthon"
if fermer "$o"; then
  lancer lecture_seule
  verifier "read-only folder with the right sheets: the drill starts" '[ "$statut" -eq 0 ] && [ "$appel" = "$o|" ]'
  faire_planches "$racine/neuves" nouvelle-version; images_avant=$images; images="$racine/neuves"
  lancer lecture_seule
  verifier "read-only folder with old sheets: told, not started" 'refuse "accepte pas"'
  images=$images_avant
else
  echo "SKIP: read-only folder (cannot mount a memory file system here)"
fi

# --- what the environment or the folder gets wrong, told in a window ---
SANS_HOME=1 lancer sans_home
verifier "HOME not set: told" 'refuse "HOME"'
: > "$racine/un-fichier"
ORTHON_DOSSIER="$racine/un-fichier" lancer dossier_fichier
verifier "ORTHON_DOSSIER names a file: told" 'refuse "un-fichier"'
mkdir -p "$racine/deux_x/maison/Orthon"; : > "$racine/deux_x/maison/Orthon/2x"
lancer deux_x
verifier "2x is a file: told" 'refuse "2x"'
mkdir -p "$racine/vues_fichier/maison/Orthon"; : > "$racine/vues_fichier/maison/Orthon/vues"
lancer vues_fichier
verifier "vues is a file: told" 'refuse "vues"'
verifier "an unknown option: told" 'lancer option --vite; refuse "--vite"'
# --help: the usage on the standard output, as the other commands write it; nothing
# made nor started, even with a settings file that could not be read (a folder).
mkdir -p "$racine/aide/systeme.conf"
# shellcheck disable=SC2034 # read by verifier's eval
usage=$(printf 'Usage\342\200\257: orthon-lanceur [--cahier N] [--dossier CHEMIN] [--echelle 1|2] [--journal oui|non]')
for option in --help -h "--cahier 3 --help"; do
  # shellcheck disable=SC2086 # the options' words
  lancer aide $option
  verifier "$option: the usage, nothing made nor started" \
    '[ "$statut" -eq 0 ] && [ -z "$appel" ] && [ "$(head -n 1 "$racine/aide/sortie")" = "$usage" ] \
      && grep -q -- "-h, --help" "$racine/aide/sortie" && [ ! -e "$racine/aide/maison/Orthon" ]'
done
verifier "--cahier --help: a book number that is not one, told" 'lancer aide_valeur --cahier --help; refuse "--help" && refuse "numéro de cahier"'

# --- links and pipes planted in the working folder ---
o="$racine/pieges/maison/Orthon"; mkdir -p "$o/2x" "$racine/ailleurs/2x"
echo "un fichier de l'élève" > "$racine/ailleurs/devoir.txt"
ln -s "$racine/ailleurs/devoir.txt" "$o/vues11.bmp"
ln -s /dev/null "$o/vues12.bmp"
mkfifo "$o/vues13.bmp" "$o/2x/vues14.bmp"
ln -s "$racine/ailleurs/devoir.txt" "$o/2x/modeles1.bmp"
mkdir -p "$o/vues"; ln -s "$racine/ailleurs/devoir.txt" "$o/vues/serie2.txt"; mkfifo "$o/vues/serie3.txt"
mkdir -p "$o/pieces"
ln -s "$racine/ailleurs/devoir.txt" "$o/pieces/serie1-01.obj"
mkfifo "$o/pieces/serie2-02.obj"
lancer pieges
verifier "planted links and pipes: the drill starts" '[ "$statut" -eq 0 ] && [ "$appel" = "$o|" ]'
verifier "nothing written through a link" '[ "$(cat "$racine/ailleurs/devoir.txt")" = "un fichier de l'"'"'élève" ]'
verifier "links and pipes replaced by the sheets" 'memes_planches "$o" "$images"'
verifier "links and pipes replaced by the models" 'memes_modeles "$o" "$images"'
o="$racine/lien_pieces/maison/Orthon"; mkdir -p "$o" "$racine/ailleurs/pieces"; ln -s "$racine/ailleurs/pieces" "$o/pieces"
lancer lien_pieces
verifier "a pieces link: replaced by a folder, nothing written through it" \
  '[ ! -L "$o/pieces" ] && memes_modeles "$o" "$images" && [ -z "$(ls -A "$racine/ailleurs/pieces")" ]'
o="$racine/pieces_fichier/maison/Orthon"; mkdir -p "$o"; : > "$o/pieces"
lancer pieces_fichier
verifier "pieces is a file: the drill starts all the same, the reason told" \
  '[ "$statut" -eq 0 ] && [ "$appel" = "$o|" ] && [ -f "$o/pieces" ] && grep -q "pieces" "$racine/pieces_fichier/sortie"'
o="$racine/lien_2x/maison/Orthon"; mkdir -p "$o"; ln -s "$racine/ailleurs/2x" "$o/2x"
lancer lien_2x
verifier "a 2x link: replaced by a folder, nothing written through it" \
  '[ ! -L "$o/2x" ] && memes_planches "$o" "$images" && [ -z "$(ls -A "$racine/ailleurs/2x")" ]'
o="$racine/lien_vues/maison/Orthon"; mkdir -p "$o" "$racine/ailleurs/vues"; ln -s "$racine/ailleurs/vues" "$o/vues"
lancer lien_vues
verifier "a vues link: replaced by a folder, nothing written through it" \
  '[ ! -L "$o/vues" ] && memes_planches "$o" "$images" && [ -z "$(ls -A "$racine/ailleurs/vues")" ]'

# --- exercise books ---
o="$racine/cahier/maison/Orthon"
lancer cahier --cahier 5
verifier "book 5: made once by the book program" '[ "$(cat "$racine/journal-cahier")" = "5 $o/cahiers/5" ]'
verifier "book 5: its sheets in the working folder, the drill started" \
  '[ "$appel" = "$o|" ] && memes_planches "$o" "$o/cahiers/5" && grep -q cahier-5 "$o/vues11.bmp"'
verifier "book 5: its models with its sheets" 'memes_modeles "$o" "$o/cahiers/5" && grep -q cahier-5 "$o/pieces/serie3-07.obj"'
lancer cahier --cahier 5
verifier "book 5 again: not made a second time" '[ "$(wc -l < "$racine/journal-cahier")" -eq 1 ] && [ "$appel" = "$o|" ]'
verifier "book 5: its number told to the drill" '[ "$(cat "$numero")" = 5 ]'
ORTHON_CAHIER_NUMERO=5 lancer cahier
verifier "no book: the built-in sheets back" 'memes_planches "$o" "$images" && memes_modeles "$o" "$images"'
verifier "no book: 0 told to the drill, whatever the environment held" '[ "$(cat "$numero")" = 0 ]'
lancer cahier --cahier 0
verifier "book 0: the built-in sheets" 'memes_planches "$o" "$images" && [ "$(wc -l < "$racine/journal-cahier")" -eq 1 ]'
o4="$racine/cahier_ancien/maison/Orthon"; faire_planches "$o4/cahiers/4" ancien; rm -r "$o4/cahiers/4/vues"
lancer cahier_ancien --cahier 4
verifier "a book made before the views were written: made again, with them" \
  'grep -q "^4 " "$racine/journal-cahier" && memes_planches "$o4" "$o4/cahiers/4" && grep -q cahier-4 "$o4/vues/serie1.txt"'
o3="$racine/cahier_sans_erreurs/maison/Orthon"; l3="$o3/cahiers/3"
lancer cahier_sans_erreurs --cahier 3
rm "$l3/vues/erreurs.txt"; sed -i '/  vues\/erreurs\.txt$/d' "$l3/.orthon-cahier"
lancer cahier_sans_erreurs --cahier 3
verifier "a book made before the wrong cells were written: made again, with them" \
  '[ "$(grep -c "^3 " "$racine/journal-cahier")" -eq 2 ] && grep -q cahier-3 "$o3/vues/erreurs.txt"'
o5="$racine/cahier_sans_blocs/maison/Orthon"; l5="$o5/cahiers/11"
lancer cahier_sans_blocs --cahier 11
rm "$l5/vues/blocs.txt"; sed -i '/  vues\/blocs\.txt$/d' "$l5/.orthon-cahier"
lancer cahier_sans_blocs --cahier 11
verifier "a book made before the parts made of blocks were written: made again, with them" \
  '[ "$(grep -c "^11 " "$racine/journal-cahier")" -eq 2 ] && grep -q cahier-11 "$o5/vues/blocs.txt"'
for n in abc 07 -3 2147483648 99999999999 "" "5 6"; do
  lancer "cahier_faux_numero" --cahier "$n"
  verifier "book number «$n»: told" 'refuse "cahier"'
done
lancer cahier_sans_numero --cahier
verifier "--cahier without a number: told" 'refuse "cahier"'
FAUX_CAHIER_ECHEC="Le cahier ne peut pas être écrit : disque plein." lancer cahier_echec --cahier 9
verifier "the book program fails: its message told" 'refuse "disque plein"'
CAHIER_CAS="$racine/absent" lancer cahier_absent --cahier 9
verifier "no book program: told" 'refuse "absent"'
o="$racine/cahier_fichier/maison/Orthon"; mkdir -p "$o/cahiers"; : > "$o/cahiers/4"
lancer cahier_fichier --cahier 4
verifier "the book's folder is a file: told" 'refuse "cahiers/4"'
FAUX_CAHIER_MARQUE=8 lancer cahier_mal_fait --cahier 9
# shellcheck disable=SC1112 # the typographic apostrophe of the message itself
verifier "a book still not whole once made: told as a book that could not be made" \
  'refuse "le cahier 9 n’a pas pu être fait" && ! grep -q introuvable "$racine/cahier_mal_fait/sortie"'
# Damaged books: each is made again before the drill starts, which then gets the book's
# own sheets, never a damaged one.
o="$racine/cahier_abime/maison/Orthon"
lancer cahier_abime --cahier 6
cp -a "$o/cahiers/6" "$racine/cahier6-bon"
abimer() { # case
  local l="$o/cahiers/6"
  case "$1" in
    echangees) mv "$l/vues11.bmp" "$l/x" && mv "$l/vues12.bmp" "$l/vues11.bmp" && mv "$l/x" "$l/vues12.bmp" ;;
    coupee) head -c 5 "$racine/cahier6-bon/vues21.bmp" > "$l/vues21.bmp" ;;
    absente) rm "$l/modeles3.bmp" ;;
    vide) : > "$l/2x/vues13.bmp" ;;
    lien) cp "$l/vues14.bmp" "$racine/copie-vues14.bmp" && ln -sf "$racine/copie-vues14.bmp" "$l/vues14.bmp" ;;
    tube) rm "$l/vues15.bmp" && mkfifo "$l/vues15.bmp" ;;
    lien_2x) mv "$l/2x" "$racine/ailleurs-2x" && ln -s "$racine/ailleurs-2x" "$l/2x" ;;
    sans_marque) rm "$l/.orthon-cahier" ;;
    marque_changee) sed -i 's/^cahier 6$/cahier 7/' "$l/.orthon-cahier" ;;
  esac
}
for cas in echangees coupee absente vide lien tube lien_2x sans_marque marque_changee; do
  : > "$racine/journal-cahier"
  abimer "$cas"
  lancer cahier_abime --cahier 6
  verifier "a damaged book ($cas): made again, the drill started on its own sheets" \
    '[ "$appel" = "$o|" ] && [ "$(cat "$racine/journal-cahier")" = "6 $o/cahiers/6" ] && memes_planches "$o" "$racine/cahier6-bon" && memes_planches "$o/cahiers/6" "$racine/cahier6-bon"'
done
verifier "a linked sheet: nothing written through the link" 'cmp -s "$racine/copie-vues14.bmp" "$racine/cahier6-bon/vues14.bmp"'
: > "$racine/journal-cahier"
lancer cahier_abime --cahier 6
verifier "a whole book: not made again" '[ "$appel" = "$o|" ] && [ ! -s "$racine/journal-cahier" ]'

# A book whose models are gone, its sheets whole: started on it, not made again (the
# 3-D window tells what is missing), and no model of another set left in the folder.
o="$racine/cahier_sans_modeles/maison/Orthon"
lancer cahier_sans_modeles --cahier 8
verifier "book 8: its models with its sheets" 'memes_modeles "$o" "$o/cahiers/8"'
rm -r "$o/cahiers/8/pieces"; : > "$racine/journal-cahier"
lancer cahier_sans_modeles --cahier 8
verifier "a book without its models: started, not made again, no model of another set left" \
  '[ "$appel" = "$o|" ] && [ ! -s "$racine/journal-cahier" ] && [ -z "$(ls -A "$o/pieces")" ]'

# --- the real book program ---
if [ -n "$cahier_reel" ]; then
  # Four pupils start book 9 at the same moment: one makes it, the others wait for it.
  o="$racine/quatre/maison/Orthon"; mkdir -p "$o"
  : > "$journal"
  for i in 1 2 3 4; do
    HOME="$racine/quatre/maison" ORTHON_IMAGES="$images" ORTHON_PROGRAMME="$faux" ORTHON_CAHIER_PROGRAMME="$cahier_reel" \
      timeout 120 sh "$lanceur" --cahier 9 > "$racine/quatre/sortie$i" 2>&1 &
  done
  statuts=""
  for i in 1 2 3 4; do wait -n; statuts="$statuts$?"; done
  verifier "four launchers at once on book 9: all four start the drill ($statuts)" \
    '[ "$statuts" = 0000 ] && [ "$(grep -c "^$o|$" "$journal")" -eq 4 ] || ! cat "$racine"/quatre/sortie*'
  verifier "four launchers at once: one whole book, nothing left beside it" \
    '[ "$(ls -A "$o/cahiers")" = 9 ] && memes_planches "$o" "$o/cahiers/9"'
  # A real book tampered with: two sheets swapped, one cut, one a link. Made again.
  cp -a "$o/cahiers/9" "$racine/cahier9-bon"
  l="$o/cahiers/9"
  mv "$l/vues11.bmp" "$l/x" && mv "$l/vues12.bmp" "$l/vues11.bmp" && mv "$l/x" "$l/vues12.bmp"
  head -c 1000 "$racine/cahier9-bon/vues21.bmp" > "$l/vues21.bmp"
  cp "$l/2x/vues13.bmp" "$racine/copie9.bmp" && ln -sf "$racine/copie9.bmp" "$l/2x/vues13.bmp"
  HOME="$racine/quatre/maison" ORTHON_IMAGES="$images" ORTHON_PROGRAMME="$faux" ORTHON_CAHIER_PROGRAMME="$cahier_reel" \
    timeout 120 sh "$lanceur" --cahier 9 > "$racine/quatre/sortie" 2>&1; statut=$?
  verifier "a real book swapped, cut and linked: made again, the drill on its sheets" \
    '[ $statut -eq 0 ] && memes_planches "$l" "$racine/cahier9-bon" && memes_planches "$o" "$racine/cahier9-bon" && [ ! -L "$l/2x/vues13.bmp" ]'
  # A maker killed half-way: the next start leaves nothing of it behind.
  rm -rf "$l"
  "$cahier_reel" 9 "$l" > /dev/null 2>&1 & maker=$!
  for _ in $(seq 2000); do [ -n "$(ls -A "$o/cahiers")" ] && break; sleep 0.002; done
  sleep 0.05; kill -KILL $maker 2>/dev/null; wait $maker 2>/dev/null
  if [ -e "$l" ] || [ -z "$(ls -A "$o/cahiers")" ]; then
    echo "SKIP: a maker killed half-way (it had finished, or not begun, when killed)"
  fi
  HOME="$racine/quatre/maison" ORTHON_IMAGES="$images" ORTHON_PROGRAMME="$faux" ORTHON_CAHIER_PROGRAMME="$cahier_reel" \
    timeout 120 sh "$lanceur" --cahier 9 > "$racine/quatre/sortie" 2>&1; statut=$?
  verifier "a maker killed half-way: the next start makes the book, no folder left beside it" \
    '[ $statut -eq 0 ] && [ "$(ls -A "$o/cahiers")" = 9 ] && memes_planches "$l" "$racine/cahier9-bon"'
  # The teacher edits the book's catalogue: the sheets are whole, the book is kept.
  echo "# une note du professeur" >> "$l/catalogue/serie1.txt"
  HOME="$racine/quatre/maison" ORTHON_IMAGES="$images" ORTHON_PROGRAMME="$faux" ORTHON_CAHIER_PROGRAMME="$cahier_reel" \
    timeout 120 sh "$lanceur" --cahier 9 > "$racine/quatre/sortie" 2>&1; statut=$?
  verifier "a real book whose catalogue the teacher edited: kept as it is" \
    '[ $statut -eq 0 ] && grep -q "une note du professeur" "$l/catalogue/serie1.txt"'
  # A book made before books had a marker: made again in its place.
  rm "$l/.orthon-cahier"
  HOME="$racine/quatre/maison" ORTHON_IMAGES="$images" ORTHON_PROGRAMME="$faux" ORTHON_CAHIER_PROGRAMME="$cahier_reel" \
    timeout 120 sh "$lanceur" --cahier 9 > "$racine/quatre/sortie" 2>&1; statut=$?
  verifier "a real book without a marker (an earlier version's): made again" \
    '[ $statut -eq 0 ] && [ -f "$l/.orthon-cahier" ] && memes_planches "$l" "$racine/cahier9-bon" || ! cat "$racine/quatre/sortie"'
else
  echo "SKIP: the real book program (not given: the sanitizers' build)"
fi

# --- class settings: the system's file, the account's, the environment, the options ---
# reglages CASE SYSTEM-FILE USER-FILE ENVIRONMENT [options...]: the two files written
# (printf %b, nothing when empty), the environment's VAR=value words exported for the
# run, then the launcher run.
reglages() {
  local cas=$1 systeme=$2 compte=$3 variables=$4 v; shift 4
  mkdir -p "$racine/$cas/maison/.config/orthon"
  [ -z "$systeme" ] || printf '%b' "$systeme" > "$racine/$cas/systeme.conf"
  [ -z "$compte" ] || printf '%b' "$compte" > "$racine/$cas/maison/.config/orthon/orthon.conf"
  for v in $variables; do export "${v?}"; done
  lancer "$cas" "$@"
  for v in $variables; do unset "${v%%=*}"; done
}
# Where the drill ran, on which book's sheets (0 the built-in ones), with which scale
# and journal ("" when not given to it): demarre FOLDER BOOK SCALE JOURNAL.
demarre() {
  [ "$statut" -eq 0 ] && [ "$(printf '%s\n' "$appel" | tail -n 1)" = "$1|" ] || return 1
  if [ "$2" = 0 ]; then memes_planches "$1" "$images" || return 1; else grep -q "cahier-$2 *$" "$1/vues11.bmp" || return 1; fi
  [ "$(cat "$journal.env")" = "$3|$4" ]
}
classe="$racine/classe"
# shellcheck disable=SC2034 # read by the checks, which verifier evaluates
fine=$(printf '\342\200\257') # the narrow no-break space of French messages
systeme="cahier=5\ndossier=$classe\nechelle=2\njournal=non\n"
compte="cahier=6\njournal=oui\n"

reglages sys_seul "$systeme" "" ""
verifier "settings: the system's file alone" 'demarre "$classe" 5 2 non'
reglages compte "$systeme" "$compte" ""
verifier "settings: the account's file over the system's" 'demarre "$classe" 6 2 oui'
reglages environnement "$systeme" "$compte" "ORTHON_CAHIER=7 ORTHON_ECHELLE=1"
verifier "settings: the environment over both files" 'demarre "$classe" 7 "" oui'
reglages options "$systeme" "$compte" "ORTHON_CAHIER=7 ORTHON_JOURNAL=oui" \
  --cahier 8 --dossier "$racine/autre" --echelle 2 --journal non
verifier "settings: the options over everything" 'demarre "$racine/autre" 8 2 non'
reglages forme "# La classe de 4e B\r\n\r\n   cahier =  9 \r\n\tdossier=\"$racine/classe 4e B\"\r\njournal=non" "" ""
verifier "settings: comments, blanks, CR LF, quotes, no end of line" 'demarre "$racine/classe 4e B" 9 "" non'
reglages sans_expansion "dossier=$racine/\$(touch $racine/pirate)\`id\`~*\n" "" ""
verifier "settings: a value taken as written, nothing run or expanded" \
  'demarre "$racine/\$(touch $racine/pirate)\`id\`~*" 0 "" "" && [ ! -e "$racine/pirate" ]'
mkdir -p "$racine/xdg/orthon"; printf 'cahier=4\n' > "$racine/xdg/orthon/orthon.conf"
XDG_CONFIG_HOME="$racine/xdg" reglages xdg "" "cahier=6\n" ""
verifier "settings: the account's file in XDG_CONFIG_HOME, ~/.config then unread" \
  'demarre "$racine/xdg/maison/Orthon" 4 "" ""'
reglages ligne_fautive "cahier=5\nclasse de 4e B\n" "" ""
verifier "settings: a line that is not cle=valeur: told with its file and line" \
  'refuse "systeme.conf$fine», ligne 2"'
reglages valeur_fautive "" "journal=oui\n\nechelle=3\n" ""
verifier "settings: a wrong value: told with its file and line" 'refuse "orthon.conf$fine», ligne 3" && refuse "«${fine}3$fine»"'
reglages cle_inconnue "" "cahiers=5\n" ""
verifier "settings: an unknown key: told with its file and line, then the drill starts" \
  'demarre "$racine/cle_inconnue/maison/Orthon" 0 "" "" && printf "%s" "$appel" | head -n 1 | grep -q "orthon.conf$fine», ligne 1.*cahiers"'
mkdir -p "$racine/illisible/systeme.conf"
reglages illisible "" "" ""
verifier "settings: a system file that cannot be read: told" 'refuse "systeme.conf"'
reglages variable_fautive "" "" "ORTHON_ECHELLE=deux"
verifier "settings: a wrong environment value: told" 'refuse "ORTHON_ECHELLE"'
for option in "--echelle 3" "--journal peut-être" "--dossier" "--dossier ''"; do
  eval "lancer option_fautive $option"
  verifier "option $option: told" 'refuse "option"'
done

echo "$reussites passed, $echecs failed"
[ $echecs -eq 0 ]
