#!/usr/bin/env bash
# The real program under a virtual X display: a second copy ends at once without a
# window, a lock left by a killed copy does not block, and each kind of bad picture
# gives the message box titled "Orthon 2.0c" and a non-zero exit, never a crash.
# usage: programme.sh ORTHON_BINARY IMAGES_DIR
set -u
orthon="$(readlink -f "$1")"
images="$2"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: xvfb-run or xdotool missing"; exit 77; }
[ -f "$images/vues11.bmp" ] || { echo "SKIP: no sheets in $images"; exit 77; }

# Real windows on the virtual display, whatever platform the test suite runs on.
unset QT_QPA_PLATFORM
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

echecs=0
reussites=0
racine=$(mktemp -d)
trap 'chmod -R u+rwx "$racine"; rm -rf "$racine"' EXIT
export XDG_RUNTIME_DIR="$racine/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

echouer() { echo "FAIL: $*"; echecs=$((echecs + 1)); }
reussir() { echo "PASS: $*"; reussites=$((reussites + 1)); }

dossier_pret() { # a working folder with the 18 sheets
  local d="$racine/$1"
  mkdir -p "$d" && cp "$images"/*.bmp "$d"/
  echo "$d"
}

fenetres() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

attendre_fenetre() { # name, seconds
  local i
  for ((i = 0; i < $2 * 20; i++)); do
    [ "$(fenetres "$1")" -gt 0 ] && return 0
    sleep 0.05
  done
  return 1
}

# waits up to $2 seconds for process $1; sets statut to its status, or "running"
attendre_fin() {
  local i
  for ((i = 0; i < $2 * 20; i++)); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"; statut=$?; return
    fi
    sleep 0.05
  done
  statut=running
}

# --- a single running copy ---
d=$(dossier_pret copie)
(cd "$d" && exec "$orthon") & premier=$!
attendre_fenetre '^Orthon 2.0c Pour Windows$' 10 || echouer "the first copy shows no main window"
(cd "$d" && exec "$orthon") & second=$!
attendre_fin $second 3
[ "$statut" = 0 ] && reussir "a second copy ends at once with status 0" || echouer "second copy: $statut"
[ "$(fenetres '^Orthon 2.0c Pour Windows$')" -eq 1 ] && reussir "the second copy showed no window" || echouer "two main windows"
kill -0 $premier 2>/dev/null && reussir "the first copy goes on" || echouer "the first copy died"
kill -KILL $premier; wait $premier 2>/dev/null
# The killed copy left its lock behind: it must not block the next start.
(cd "$d" && exec "$orthon") & troisieme=$!
attendre_fenetre '^Orthon 2.0c Pour Windows$' 10 && reussir "a stale lock does not block" || echouer "stale lock blocks the start"
kill -KILL $troisieme; wait $troisieme 2>/dev/null

# --- bad pictures ---
bmp_1x1() { printf 'BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\0'; }
png_1x1() { printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDATx\x9cc\xf8\xff\xff?\0\x05\xfe\x02\xfe\xa7\x35\x81\x84\0\0\0\0IEND\xaeB`\x82'; }
abimer() { # case, file
  case "$1" in
    vide) : > "$2" ;;
    coupe) head -c 200 "$images/vues11.bmp" > "$2" ;;
    magie) { printf 'ZZ'; tail -c +3 "$images/vues11.bmp"; } > "$2" ;;
    png) png_1x1 > "$2" ;;
    un_pixel) bmp_1x1 > "$2" ;;
    geante) cp "$images/vues11.bmp" "$2"
            printf '\x60\xea\0\0\x60\xea\0\0' | dd of="$2" bs=1 seek=18 conv=notrunc status=none ;;
    absente) rm -f "$2" ;;
  esac
}
for cas in vide coupe magie png un_pixel geante absente illisible; do
  d=$(dossier_pret "image_$cas")
  if [ "$cas" = illisible ]; then
    if [ "$(id -u)" -eq 0 ]; then echo "SKIP: folder without read rights (root reads every folder)"; continue; fi
  else
    abimer "$cas" "$d/vues11.bmp"
  fi
  # The unreadable folder is the working folder itself, its rights taken once inside.
  (cd "$d" && { [ "$cas" != illisible ] || chmod 000 .; } && exec "$orthon") > "$racine/sortie_$cas" 2>&1 & pid=$!
  if attendre_fenetre '^Orthon 2.0c$' 5; then
    xdotool key Return
    attendre_fin $pid 1
    if [ "$statut" != running ] && [ "$statut" -ne 0 ] && [ "$statut" -lt 128 ]; then
      reussir "bad picture ($cas): message, then status $statut"
    else
      echouer "bad picture ($cas): status $statut"
    fi
  else
    echouer "bad picture ($cas): no message box"
  fi
  kill -KILL $pid 2>/dev/null; wait $pid 2>/dev/null
  grep -qiE 'sanitizer|runtime error' "$racine/sortie_$cas" && echouer "sanitizer report ($cas)"
  chmod 755 "$d"
done

echo "$reussites passed, $echecs failed"
[ $echecs -eq 0 ]
