#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orthon developers
# Starts the drill in the pupil's working folder (~/Orthon, or $ORTHON_DOSSIER): made
# on first use, the sheets put in it when they are not the right ones already, the
# daily score files kept there. Used by the launcher entry and by the README's run command.
#   orthon-lanceur [--cahier N] [--dossier CHEMIN] [--echelle 1|2] [--journal oui|non]
#   orthon-lanceur --verifier-dossier DOSSIER     (whether DOSSIER suits a class)
#   orthon-lanceur -h | --help
# With --cahier N (1 to 2147483647), the sheets of exercise book N: made once into
# DOSSIER/cahiers/N by orthon-cahier, checked against the digests of its marker at each
# start and made again when it is not whole, then put in the working folder instead of
# the built-in ones (0 stands for the built-in ones). The drill is told the book's number
# in ORTHON_CAHIER_NUMERO (0 for the built-in sheets), for its answer journal.
#
# The working folder may be a class folder that other accounts can write to: nothing is
# ever written through a link or into a pipe found there; a sheet that is not the right
# one is replaced by renaming a new copy over it. In a folder its group may write, what
# the launcher puts there is the class's (group-writable, in the folder's group), as what
# the drill writes there is. Any failure is told in the drill's own message window, so
# that it is seen when the launcher entry started it.
set -u
prefixe=$(cd "$(dirname "$0")/.." && pwd)
images=${ORTHON_IMAGES:-$prefixe/share/orthon/images}
programme=${ORTHON_PROGRAMME:-$prefixe/bin/orthon}
cahier_programme=${ORTHON_CAHIER_PROGRAMME:-$prefixe/bin/orthon-cahier}
planches="modeles1 modeles2 modeles3 modeles4 modeles5 modeles6
vues11 vues12 vues13 vues14 vues15 vues16 vues21 vues22 vues23 vues24 vues25 vues26
vues31 vues32 vues33 vues34 vues35 vues36"

# Tells why the drill cannot start, on the error output and in a window, then ends.
echec() {
  echo "orthon-lanceur : $1" >&2
  if [ -x "$programme" ]; then
    "$programme" --erreur-lancement "$1"
  fi
  exit 1
}

# An entry of the working folder that can be replaced: none, or anything but a folder.
remplacable() { [ -L "$1" ] || [ ! -d "$1" ]; }

# A class folder: one whose group may write in it (chgrp 4b, chmod 2770, or a default
# ACL of the group). groupe_classe is the working folder's group when it is one, empty
# otherwise; mode_fichier the mode of the files put there (group-writable in a class
# folder, whatever the umask); regrouper is 1 when the folder has no setgid bit, so that
# what is made there must be given its group by hand.
groupe_classe="" mode_fichier=644 regrouper=0
lire_classe() {
  groupe_classe="" mode_fichier=644 regrouper=0
  mode=$(stat -L -c %a "$1" 2>/dev/null) || return 0
  [ $(((0$mode >> 3) & 3)) -eq 3 ] || return 0
  groupe_classe=$(stat -L -c %g "$1") mode_fichier=664
  [ $(((0$mode >> 10) & 1)) -eq 1 ] || regrouper=1
}

# Gives the file or folder $1, of this account, to the class of the working folder: its
# group, and writing (and searching, for a folder) for the group. Nothing outside a class
# folder; what the system refuses (a group the account is not in) is left as it was.
donner_a_la_classe() {
  [ -n "$groupe_classe" ] && [ -O "$1" ] && [ ! -L "$1" ] || return 0
  [ "$regrouper" = 0 ] || chgrp "$groupe_classe" "$1" 2>/dev/null
  if [ -d "$1" ]; then chmod g+rwx "$1" 2>/dev/null; else chmod g+rw "$1" 2>/dev/null; fi
  return 0
}

# The folder $1 made when missing, and given to the class (one of this account's made
# before without it is mended, so that the other accounts can put files in it).
faire_dossier() {
  [ -d "$1" ] || mkdir -p "$1" 2>/dev/null || return 1
  donner_a_la_classe "$1"
}

# Puts the file $1 at $2, unless $2 is already a regular file with the same bytes (so a
# read-only folder that holds the right sheets starts). A new copy is written beside,
# then renamed over $2: a link or a pipe there is replaced, never written through.
mettre_en_place() {
  if [ -f "$2" ] && [ ! -L "$2" ] && cmp -s "$1" "$2"; then
    return 0
  fi
  remplacable "$2" || echec "« $2 » est un dossier : il devrait être une planche de l’exercice."
  copie=$(mktemp "$2.XXXXXX" 2>/dev/null) || return 1
  if [ "$regrouper" = 1 ]; then chgrp "$groupe_classe" "$copie" 2>/dev/null; fi
  if cp "$1" "$copie" && chmod "$mode_fichier" "$copie" && mv -f "$copie" "$2"; then
    return 0
  fi
  rm -f "$copie"
  return 1
}

# The files $3... of folder $1 into folder $2. A file missing from $1 (or not a regular
# file there) is taken away from $2, so that the drill names it rather than showing a
# file of another book.
mettre_fichiers() {
  source=$1 cible=$2; shift 2
  for f in "$@"; do
    if [ -f "$source/$f" ] && [ ! -L "$source/$f" ]; then
      mettre_en_place "$source/$f" "$cible/$f" || return 1
    elif [ -e "$cible/$f" ] || [ -L "$cible/$f" ]; then
      remplacable "$cible/$f" || echec "« $cible/$f » est un dossier : il devrait être un fichier de l’exercice."
      rm -f "$cible/$f" || return 1
    fi
  done
}

# The sheets of folder $1 into folder $2.
mettre_planches() {
  # shellcheck disable=SC2046 # the sheets' names hold no blank
  mettre_fichiers "$1" "$2" $(for p in $planches; do echo "$p.bmp"; done)
}

# The exact views of the parts, which the drawing exercise reads, what each wrong cell
# is (erreurs.txt), which the drill tells after a wrong answer, and the parts made of
# blocks (blocs.txt), which the building exercise asks, from $1/vues into
# $2/vues under the sheets' rules: a link in the folder's place is taken away, a file
# there is refused, a file missing from $1 is taken away from $2.
mettre_vues() {
  [ -d "$1/vues" ] || [ -e "$2/vues" ] || [ -L "$2/vues" ] || return 0
  if [ -L "$2/vues" ]; then rm -f "$2/vues" || echec "« $2/vues » est un lien qui ne peut pas être retiré."; fi
  if [ -e "$2/vues" ] && [ ! -d "$2/vues" ]; then
    echec "« $2/vues » n’est pas un dossier : les vues des pièces ne peuvent pas y être mises."
  fi
  faire_dossier "$2/vues" || echec "le dossier « $2/vues » ne peut pas être créé."
  mettre_fichiers "$1/vues" "$2/vues" serie1.txt serie2.txt serie3.txt serie4.txt serie5.txt serie6.txt erreurs.txt blocs.txt
}

# The parts' 3-D models of folder $1 into folder $2/pieces, under the sheets' rules
# (regular files only, links and pipes replaced, a model missing from $1 taken away
# from $2). A model that cannot be put in place does not stop the drill: the window
# "Pièce en 3D" is then unavailable, and says why.
# (On the error output only: in the drill, the entry of the window says why.)
signaler() { echo "orthon-lanceur : $1" >&2; }
mettre_modeles() {
  cible="$2/pieces"
  if [ -L "$cible" ]; then rm -f "$cible" || { signaler "« $cible » est un lien qui ne peut pas être retiré."; return 0; }; fi
  if [ -e "$cible" ] && [ ! -d "$cible" ]; then
    signaler "« $cible » n’est pas un dossier : les pièces en 3D n’y sont pas mises."
    return 0
  fi
  if [ ! -d "$1/pieces" ] && [ ! -d "$cible" ]; then
    return 0
  fi
  faire_dossier "$cible" || { signaler "le dossier « $cible » ne peut pas être créé."; return 0; }
  for s in 1 2 3 4 5 6; do
    for p in 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15; do
      m="serie$s-$p.obj"
      if ! remplacable "$cible/$m"; then
        signaler "« $cible/$m » est un dossier : il devrait être une pièce en 3D."
      elif [ -f "$1/pieces/$m" ] && [ ! -L "$1/pieces/$m" ]; then
        mettre_en_place "$1/pieces/$m" "$cible/$m" || signaler "« $cible/$m » ne peut pas être mis en place."
      elif [ -e "$cible/$m" ] || [ -L "$cible/$m" ]; then
        rm -f "$cible/$m" || signaler "« $cible/$m » ne peut pas être retiré."
      fi
    done
  done
}

# Whether folder $1 holds book $2 whole, as orthon-cahier made it: its marker
# ".orthon-cahier" names book $2 and lists the 24 sheets, their 24 dense copies, the
# 6 files of the parts' views, the file of the wrong cells and that of the parts made of
# blocks, each a regular file, not empty, reached through no link, with the SHA-256
# digest the marker gives (a book made before the views, the wrong cells or the blocks
# were written is made again). Only these are checked: a teacher may edit the book's catalogue. The
# shell's own tests run before sha256sum, so a pipe is never opened; the whole check
# takes some ten milliseconds.
cahier_intact() {
  marque="$1/.orthon-cahier"
  [ -f "$marque" ] && [ ! -L "$marque" ] || return 1
  feuilles=0
  premiere=1
  while IFS= read -r ligne; do
    if [ $premiere = 1 ]; then
      [ "$ligne" = "cahier $2" ] || return 1
      premiere=0
      continue
    fi
    nom=${ligne#*  }
    case "$nom" in
      vues[1-3][1-6].bmp | modeles[1-6].bmp) ;;
      2x/vues[1-3][1-6].bmp | 2x/modeles[1-6].bmp) [ -d "$1/2x" ] && [ ! -L "$1/2x" ] || return 1 ;;
      vues/serie[1-6].txt | vues/erreurs.txt | vues/blocs.txt) [ -d "$1/vues" ] && [ ! -L "$1/vues" ] || return 1 ;;
      *) continue ;;
    esac
    [ -f "$1/$nom" ] && [ ! -L "$1/$nom" ] && [ -s "$1/$nom" ] || return 1
    feuilles=$((feuilles + 1))
  done < "$marque"
  [ $feuilles -eq 56 ] || return 1
  (cd "$1" && grep -E '^[0-9a-f]{64}  ((2x/)?(vues[1-3][1-6]|modeles[1-6])\.bmp|vues/(serie[1-6]|erreurs|blocs)\.txt)$' .orthon-cahier \
    | sha256sum --quiet --strict -c - > /dev/null 2>&1)
}

# Book $1 in folder $2, made again when it is not whole (missing, half-written, a sheet
# changed, a link, a pipe or an empty file in a sheet's place). One launcher makes it at
# a time: the others wait on a lock of the folder of the books (flock on the folder
# itself, so that no lock file can be planted), then find it whole and start on it.
cahier_pret() {
  cahier_intact "$2" "$1" && return 0
  [ -x "$cahier_programme" ] || echec "le programme des cahiers « $cahier_programme » est introuvable."
  faire_dossier "${2%/*}" || echec "le dossier « ${2%/*} » ne peut pas être créé."
  # (A folder that cannot be opened is used without the lock rather than not at all.)
  if command -v flock > /dev/null 2>&1 && (exec 9< "${2%/*}") 2> /dev/null; then
    exec 9< "${2%/*}"
    flock 9 || echec "le dossier « ${2%/*} » ne peut pas être verrouillé pour y faire le cahier $1."
  fi
  # The lock is let go before any message window, which would hold the others.
  if ! cahier_intact "$2" "$1"; then
    if ! erreurs=$("$cahier_programme" "$1" "$2" 2>&1 > /dev/null); then
      exec 9<&-
      echec "le cahier $1 n’a pas pu être fait : ${erreurs:-le programme des cahiers a échoué.}"
    fi
    if ! cahier_intact "$2" "$1"; then
      exec 9<&-
      echec "le cahier $1 n’a pas pu être fait : « $2 » n’est pas entier une fois écrit."
    fi
  fi
  exec 9<&-
}

# Tells the pupil something that does not stop the drill, in the same window.
avertir() {
  echo "orthon-lanceur : $1" >&2
  if [ -x "$programme" ]; then
    "$programme" --erreur-lancement "$1"
  fi
}

# What is wrong with a setting's value, empty when it is right: $1 the key, $2 the value.
erreur_reglage() {
  case "$1" in
    cahier)
      case "$2" in
        0) ;;
        [1-9] | [1-9]*[0-9])
          case "$2" in *[!0-9]*) echo "le numéro de cahier « $2 » n’est pas un nombre de 1 à 2147483647." ;; esac
          if [ ${#2} -gt 10 ] || { [ ${#2} -eq 10 ] && [ "$2" -gt 2147483647 ]; }; then
            echo "le numéro de cahier « $2 » n’est pas un nombre de 1 à 2147483647."
          fi ;;
        *) echo "le numéro de cahier « $2 » n’est pas un nombre de 1 à 2147483647." ;;
      esac ;;
    dossier) [ -n "$2" ] || echo "le dossier de travail est vide." ;;
    echelle) case "$2" in 1 | 2) ;; *) echo "l’échelle « $2 » n’est ni 1 ni 2." ;; esac ;;
    journal) case "$2" in oui | non) ;; *) echo "le journal « $2 » n’est ni oui ni non." ;; esac ;;
  esac
}

# Sets the setting $1 to $2, or stops with what is wrong, told where it comes from ($3).
regler() {
  raison=$(erreur_reglage "$1" "$2")
  [ -z "$raison" ] || echec "$3$raison"
  case "$1" in
    cahier) cahier=$2 ;;
    dossier) dossier=$2 ;;
    echelle) echelle=$2 ;;
    journal) journal=$2 ;;
  esac
}

# Blanks taken away at both ends of $1.
sans_blancs() {
  v=$1
  v=${v#"${v%%[![:space:]]*}"}
  v=${v%"${v##*[![:space:]]}"}
  printf '%s' "$v"
}

# Reads the settings file $1 when there is one, line by line as text. A line that is not
# cle=valeur, or a wrong value, stops the start; an unknown key is told, then left out.
lire_reglages() {
  [ -e "$1" ] || [ -L "$1" ] || return 0
  if [ ! -f "$1" ] || [ ! -r "$1" ]; then
    echec "le fichier de réglages « $1 » ne peut pas être lu."
  fi
  numero=0
  retour=$(printf '\r')
  while IFS= read -r ligne || [ -n "$ligne" ]; do
    numero=$((numero + 1))
    ligne=$(sans_blancs "${ligne%"$retour"}")
    case "$ligne" in '' | '#'*) continue ;; esac
    ou="« $1 », ligne $numero : "
    case "$ligne" in
      *=*) ;;
      *) echec "$ou« $ligne » n’est pas un réglage de la forme cle=valeur." ;;
    esac
    cle=$(sans_blancs "${ligne%%=*}")
    valeur=$(sans_blancs "${ligne#*=}")
    case "$valeur" in \"*\") valeur=${valeur#\"}; valeur=${valeur%\"} ;; esac
    case "$cle" in
      cahier | dossier | echelle | journal) regler "$cle" "$valeur" "$ou" ;;
      *) avertir "${ou}réglage inconnu « $cle » (cahier, dossier, echelle ou journal) : la ligne est laissée de côté." ;;
    esac
  done < "$1"
}

# The settings: the system's file, the account's, the environment, then the options.
lire_tous_les_reglages() {
  cahier=0 dossier="" echelle="" journal=""
  lire_reglages "${ORTHON_CONF_SYSTEME:-/etc/orthon/orthon.conf}"
  if [ -n "${XDG_CONFIG_HOME:-}" ]; then
    lire_reglages "$XDG_CONFIG_HOME/orthon/orthon.conf"
  elif [ -n "${HOME:-}" ]; then
    lire_reglages "$HOME/.config/orthon/orthon.conf"
  fi
  [ -z "${ORTHON_CAHIER:-}" ] || regler cahier "$ORTHON_CAHIER" "ORTHON_CAHIER : "
  [ -z "${ORTHON_DOSSIER:-}" ] || regler dossier "$ORTHON_DOSSIER" "ORTHON_DOSSIER : "
  [ -z "${ORTHON_ECHELLE:-}" ] || regler echelle "$ORTHON_ECHELLE" "ORTHON_ECHELLE : "
  [ -z "${ORTHON_JOURNAL:-}" ] || regler journal "$ORTHON_JOURNAL" "ORTHON_JOURNAL : "
}

lire_options() {
  while [ $# -gt 0 ]; do
    case "$1" in
      --cahier | --dossier | --echelle | --journal)
        [ $# -ge 2 ] || echec "l’option $1 attend une valeur."
        regler "${1#--}" "$2" "option $1 : "
        shift 2 ;;
      --help | -h | --verifier-dossier)
        echec "l’option $1 se donne seule : orthon-lanceur --help, ou orthon-lanceur --verifier-dossier DOSSIER." ;;
      *) echec "option inconnue « $1 » (options : --cahier N, --dossier CHEMIN, --echelle 1|2, --journal oui|non, --verifier-dossier DOSSIER, --help)." ;;
    esac
  done
}

# What the drill is told of the settings: the toolkit's scale, and the journal.
transmettre_reglages() {
  if [ "$echelle" = 2 ]; then QT_SCALE_FACTOR=2; export QT_SCALE_FACTOR; fi
  if [ -n "$journal" ]; then ORTHON_JOURNAL=$journal; export ORTHON_JOURNAL; fi
}

# What the launcher does, for --help.
aide() {
  cat <<'FIN'
Usage : orthon-lanceur [--cahier N] [--dossier CHEMIN] [--echelle 1|2] [--journal oui|non]
        orthon-lanceur --verifier-dossier DOSSIER
Lance l’exercice Orthon dans le dossier de travail (~/Orthon, ou celui des réglages),
après y avoir mis ses feuilles.
  --cahier N         les feuilles du cahier d’exercices N (0 : celles livrées avec le programme)
  --dossier CHEMIN   le dossier de travail, par exemple le dossier d’une classe
  --echelle 1|2      2 : une fenêtre deux fois plus grande, pour un vidéoprojecteur
  --journal oui|non  non : pas de journal des réponses
  --verifier-dossier DOSSIER
                     dit en une phrase si DOSSIER convient aux comptes d’une classe
                     (code de sortie 0), ou ce qui ne va pas et comment le réparer (1)
  -h, --help         affiche cette aide
Réglages : /etc/orthon/orthon.conf, puis ~/.config/orthon/orthon.conf, puis ORTHON_CAHIER,
ORTHON_DOSSIER, ORTHON_ECHELLE et ORTHON_JOURNAL, puis les options ; man orthon-lanceur
dit comment préparer le dossier d’une classe.
FIN
}

# A word of a command as the shell reads it: quoted unless it holds only letters,
# digits and / . _ - +.
pour_le_shell() {
  case "$1" in
    '' | *[!A-Za-z0-9/._+-]*) printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")" ;;
    *) printf '%s' "$1" ;;
  esac
}

# The name of group $1 (a number), or the number when it has none.
nom_groupe() {
  n=$(getent group "$1" 2>/dev/null | cut -d: -f1)
  printf '%s' "${n:-$1}"
}

# The named group that a folder's ACL opens to the class: rwx for it, in effect, in the
# folder's ACL and in its default ACL (which what is made in it inherits). Empty without
# one, or without getfacl.
groupe_acl() {
  command -v getfacl > /dev/null 2>&1 || return 0
  getfacl -p -- "$1" 2>/dev/null | awk '
    { sub(/\t+#effective:/, " ") }
    /^group:[^:]+:rwx( rwx)?$/ { split($1, c, ":"); acces[c[2]] = 1 }
    /^default:group:[^:]+:rwx( rwx)?$/ { split($1, c, ":"); if (c[3] in acces) { print c[3]; exit } }'
}

# The entries under folder $1 that the class's group $2 cannot write, one a line. In a
# folder opened by an ACL ($3 = acl): those whose ACL does not give the group writing in
# effect, and the folders that would not pass it on; else those that are not of group
# $2, or not writable (a folder: and searchable) by their group. Links are left out.
entrees_fermees() {
  if [ "$3" = acl ]; then
    {
      getfacl -R -p -- "$1" 2>/dev/null | awk -v g="$2" -v racine="$1" '
        function fin() { if (f != "" && f != racine && !ok) print f }
        /^# file: / { fin(); f = substr($0, 9); ok = 0; next }
        { sub(/\t+#effective:/, " "); n = split($1, c, ":"); droits = NF > 1 ? $NF : c[n] }
        index($1, "group:" g ":") == 1 && droits ~ /^rw/ { ok = 1 }
        END { fin() }'
      find "$1" -mindepth 1 -type d -exec getfacl -p -d -- {} + 2>/dev/null | awk -v g="$2" '
        function fin() { if (f != "" && !ok) print f }
        /^# file: / { fin(); f = substr($0, 9); ok = 0; next }
        index($0, "group:" g ":rwx") == 1 { ok = 1 }
        END { fin() }'
    } | sort -u
  else
    find "$1" -mindepth 1 ! -type l \( ! -group "$2" -o \( -type d ! -perm -g+rwx \) -o \( ! -type d ! -perm -g+rw \) \) \
      -print 2>/dev/null
  fi
}

# Whether this process is in group $1 (a name or a number).
dans_le_groupe() {
  numero=$(getent group "$1" 2>/dev/null | cut -d: -f3)
  id -G | tr ' ' '\n' | grep -qx "${numero:-$1}"
}

# --verifier-dossier: says in one sentence what keeps folder $1 from serving the accounts
# of a class, with the command that mends it, or that it serves; status 0 when it
# serves, 1 otherwise. Nothing is changed.
verifier_dossier() {
  d=$1
  q=$(pour_le_shell "$d")
  if [ ! -e "$d" ]; then
    echo "« $d » n’existe pas : créez-le avec « mkdir $q », puis ouvrez-le à la classe avec « chgrp GROUPE $q » et « chmod 2770 $q », GROUPE étant le groupe des comptes de la classe."
    return 1
  fi
  if [ ! -d "$d" ]; then
    echo "« $d » n’est pas un dossier : donnez le chemin d’un dossier, ou créez le dossier de la classe à sa place."
    return 1
  fi
  mode=$(stat -L -c %a "$d")
  groupe=$(nom_groupe "$(stat -L -c %g "$d")")
  acl=$(groupe_acl "$d")
  if [ -n "$acl" ]; then
    groupe=$acl
  elif [ $(((0$mode >> 3) & 7)) -ne 7 ]; then
    echo "« $d » n’est pas ouvert à son groupe « $groupe » : « chmod 2770 $q » l’ouvre aux comptes de ce groupe (d’abord « chgrp GROUPE $q » si la classe a un autre groupe)."
    return 1
  fi
  if [ ! -w "$d" ] || [ ! -x "$d" ]; then
    moi=$(id -un 2>/dev/null) || moi=$(id -u)
    if ! dans_le_groupe "$groupe"; then
      echo "Le compte « $moi » ne fait pas partie du groupe « $groupe » de « $d » : « adduser $(pour_le_shell "$moi") $(pour_le_shell "$groupe") » l’y ajoute, à sa prochaine connexion."
    else
      echo "Le compte « $moi » ne peut pas écrire dans « $d », bien qu’il soit du groupe « $groupe » (un disque en lecture seule, ou une ACL qui le lui refuse)."
    fi
    return 1
  fi
  if [ -z "$acl" ] && [ $(((0$mode >> 10) & 1)) -ne 1 ]; then
    echo "« $d » n’a pas le bit setgid : ce qu’un élève y crée prendrait le groupe de son compte au lieu de « $groupe » ; « chmod g+s $q » le pose."
    return 1
  fi
  if [ $(((0$mode >> 9) & 1)) -eq 1 ]; then
    echo "« $d » a le bit sticky : un compte n’y pourrait pas remplacer les feuilles ni le cahier qu’un autre y a mis ; « chmod -t $q » l’enlève."
    return 1
  fi
  fermees=$(entrees_fermees "$d" "$groupe" "${acl:+acl}")
  if [ -n "$fermees" ]; then
    n=$(printf '%s\n' "$fermees" | wc -l)
    premiere=$(printf '%s\n' "$fermees" | head -n 1)
    compte=$(stat -c %U "$premiere" 2>/dev/null)
    [ "$compte" != UNKNOWN ] || compte=$(stat -c %u "$premiere")
    de=""
    [ -z "$compte" ] || de=", du compte « $compte »"
    g=$(pour_le_shell "$groupe")
    if [ -n "$acl" ]; then
      reparer="« setfacl -R -m g:$g:rwX $q » puis « find $q -type d -exec setfacl -m d:g:$g:rwx {} + »"
    else
      reparer="« chgrp -R $g $q » puis « chmod -R g+rwX $q »"
    fi
    if [ "$n" -eq 1 ]; then
      echo "« $premiere »${de:+$de,} n’est pas ouvert en écriture au groupe « $groupe » : $reparer le lui ouvrent."
    else
      echo "$n fichiers ou dossiers de « $d » ne sont pas ouverts en écriture au groupe « $groupe », dont « $premiere »$de : $reparer les lui ouvrent."
    fi
    return 1
  fi
  echo "« $d » convient à une classe : les comptes du groupe « $groupe » peuvent tous y écrire, et ce qu’Orthon y crée leur restera ouvert."
}

# -h or --help among the options: the usage on the standard output, and nothing else
# is read, made or started.
aide_demandee() {
  while [ $# -gt 0 ]; do
    case "$1" in
      -h | --help) return 0 ;;
      --cahier | --dossier | --echelle | --journal) [ $# -ge 2 ] || return 1; shift 2 ;;
      *) shift ;;
    esac
  done
  return 1
}
if aide_demandee "$@"; then
  aide
  exit 0
fi

# --verifier-dossier stands alone, before any setting is read.
case "${1:-}" in
  --verifier-dossier)
    if [ $# -ne 2 ] || [ -z "$2" ]; then
      echo "orthon-lanceur : l’option --verifier-dossier attend un dossier, et lui seul (orthon-lanceur --verifier-dossier DOSSIER)." >&2
      exit 64
    fi
    verifier_dossier "$2"
    exit ;;
esac

lire_tous_les_reglages
lire_options "$@"
transmettre_reglages

if [ -z "$dossier" ]; then
  [ -n "${HOME:-}" ] \
    || echec "la variable HOME n’est pas définie : le dossier de travail ~/Orthon est inconnu (ORTHON_DOSSIER peut le donner)."
  dossier=$HOME/Orthon
fi
# A name that starts with a dash would read as an option of the commands below.
case "$dossier" in -*) dossier=./$dossier ;; esac
if [ -e "$dossier" ] && [ ! -d "$dossier" ]; then
  echec "« $dossier » n’est pas un dossier : il ne peut pas servir de dossier de travail."
fi
mkdir -p "$dossier" 2>/dev/null || echec "le dossier de travail « $dossier » ne peut pas être créé."
lire_classe "$dossier"

# The book's sheets: made once, checked at each start, made again when not whole.
if [ "$cahier" != 0 ]; then
  livre="$dossier/cahiers/$cahier"
  for lien in "$dossier/cahiers" "$livre"; do
    if [ -L "$lien" ]; then rm -f "$lien" || echec "« $lien » est un lien qui ne peut pas être retiré."; fi
  done
  if [ -e "$livre" ] && [ ! -d "$livre" ]; then
    echec "« $livre » n’est pas un dossier : le cahier $cahier ne peut pas y être fait."
  fi
  cahier_pret "$cahier" "$livre"
  images=$livre
fi

ls "$images"/*.bmp > /dev/null 2>&1 || echec "aucune planche dans « $images » : l’installation est incomplète."
mettre_planches "$images" "$dossier" \
  || echec "les planches de « $dossier » ne sont pas les bonnes, et ce dossier n’accepte pas l’écriture."
if [ -d "$images/2x" ]; then
  if [ -L "$dossier/2x" ]; then rm -f "$dossier/2x" || echec "« $dossier/2x » est un lien qui ne peut pas être retiré."; fi
  if [ -e "$dossier/2x" ] && [ ! -d "$dossier/2x" ]; then
    echec "« $dossier/2x » n’est pas un dossier : les planches des écrans denses ne peuvent pas y être mises."
  fi
  faire_dossier "$dossier/2x" || echec "le dossier « $dossier/2x » ne peut pas être créé."
  mettre_planches "$images/2x" "$dossier/2x" \
    || echec "les planches de « $dossier/2x » ne sont pas les bonnes, et ce dossier n’accepte pas l’écriture."
elif [ -d "$dossier/2x" ] && [ ! -L "$dossier/2x" ]; then
  mettre_planches "$images/2x" "$dossier/2x" \
    || echec "les planches de « $dossier/2x » ne sont pas les bonnes, et ce dossier n’accepte pas l’écriture."
fi
mettre_vues "$images" "$dossier" \
  || echec "les vues des pièces de « $dossier/vues » ne sont pas les bonnes, et ce dossier n’accepte pas l’écriture."
mettre_modeles "$images" "$dossier"
cd "$dossier" || echec "le dossier de travail « $dossier » ne peut pas être ouvert."
# The answer journal writes which book the pupil works on.
ORTHON_CAHIER_NUMERO=$cahier
export ORTHON_CAHIER_NUMERO
exec "$programme"
