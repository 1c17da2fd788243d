#!/bin/sh
# Builds the Debian package and checks it as a player's machine sees it:
# lintian (no errors), the desktop entry, the AppStream metadata, every file
# in the package, then installs it, runs the programs, asks the MIME database
# about a saved game without its extension, starts the game as an ordinary
# user under Xvfb and quits it, and removes the package again.
# Needs root (it installs the package) on Debian 12. XVFB_RUN_DISPLAY="-n N"
# picks the display of the game's run (default: the first free one).
set -eu
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  echo "package-check: braucht root (installiert das Paket)" >&2
  exit 2
fi
NEEDED="lintian desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl \
  hicolor-icon-theme imagemagick xvfb xauth"
missing=""
for p in $NEEDED; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
fi

sh scripts/package.sh
deb=$(ls build-package/tesselino_*.deb)
APP_ID=$(sed -n 's/^TESSELINO_APP_ID:STRING=//p' build-package/CMakeCache.txt)
work=$(mktemp -d)
chmod 755 "$work"  # the game's run as nobody reads and writes below it
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package-check: $*" >&2
  exit 1
}

echo "== lintian"
lintian --fail-on error "$deb"

echo "== files in the package"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$work/list"
for f in /usr/games/puzzle /usr/bin/puzzle-tool /usr/bin/tesselino-thumbnailer \
  /usr/share/tesselino/puzzleteile.puz /usr/share/tesselino/katze.jpg /usr/share/tesselino/textur1.jpg \
  /usr/share/tesselino/stein3.bmp /usr/share/tesselino/warten.bmp /usr/share/tesselino/ueber1.jpg \
  /usr/share/tesselino/ueber2.jpg /usr/share/tesselino/help/hauptue.html /usr/share/tesselino/help/spiele.html \
  "/usr/share/applications/$APP_ID.desktop" "/usr/share/mime/packages/$APP_ID.xml" \
  "/usr/share/metainfo/$APP_ID.metainfo.xml" /usr/share/thumbnailers/tesselino.thumbnailer \
  "/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" "/usr/share/icons/hicolor/16x16/apps/$APP_ID.png" \
  "/usr/share/icons/hicolor/48x48/apps/$APP_ID.png" "/usr/share/icons/hicolor/256x256/apps/$APP_ID.png" \
  "/usr/share/icons/hicolor/512x512/apps/$APP_ID.png" /usr/share/man/man6/puzzle.6.gz \
  /usr/share/man/man1/puzzle-tool.1.gz /usr/share/man/man1/tesselino-thumbnailer.1.gz \
  /usr/share/doc/tesselino/copyright /usr/share/doc/tesselino/changelog.Debian.gz; do
  grep -qx "$f" "$work/list" || fail "$f fehlt im Paket"
done
for f in help/*; do
  grep -qx "/usr/share/tesselino/$f" "$work/list" || fail "/usr/share/tesselino/$f fehlt im Paket"
done

echo "== desktop entry and metainfo"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/$APP_ID.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$APP_ID.metainfo.xml"

echo "== install"
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb"
/usr/games/puzzle --version
puzzle-tool --version
tesselino-thumbnailer --version

echo "== thumbnail of a saved game"
puzzle-tool new /usr/share/tesselino/katze.jpg -o "$work/spiel.ppl" --preview --seed 1 >/dev/null
tesselino-thumbnailer -s 128 "$work/spiel.ppl" "$work/vorschau.png"
size=$(identify -format '%m %w %h' "$work/vorschau.png")
[ "$size" = "PNG 128 128" ] || fail "Vorschaubild ist \"$size\", nicht PNG 128 x 128"

echo "== file type of a saved game without its extension"
cp "$work/spiel.ppl" "$work/spielstand"
type=$(XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$work/spielstand")
[ "$type" = "application/x-tesselino-game" ] || fail "Dateityp ist \"$type\""

echo "== the game as an ordinary user: start, quit, no message, nothing written to its data"
home="$work/home"
mkdir -p "$home"
chown nobody "$home"
setsid setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$home" PATH=/usr/bin:/bin \
  xvfb-run ${XVFB_RUN_DISPLAY:--a} -s "-screen 0 1280x900x24" sh -c '/usr/games/puzzle & pid=$!; sleep 6; kill -TERM $pid; wait $pid' \
  >"$work/game.log" 2>&1 &
runner=$!
i=0
while kill -0 "$runner" 2>/dev/null && [ "$i" -lt 60 ]; do
  sleep 1
  i=$((i + 1))
done
if kill -0 "$runner" 2>/dev/null; then
  kill -- -"$runner" 2>/dev/null || true
  fail "das Spiel hat sich nicht beendet (eine Meldung beim Beenden?)"
fi
wait "$runner" || { cat "$work/game.log"; fail "das Spiel endete mit einem Fehler"; }
dpkg --verify tesselino || fail "das Spiel hat seine installierten Dateien verändert"
[ ! -e "$home/.local/share/tesselino/puzzleteile.puz" ] || fail "ohne Änderung eine eigene Kantendatei geschrieben"

echo "== remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tesselino
[ ! -e /usr/games/puzzle ] || fail "/usr/games/puzzle ist nach dem Entfernen noch da"
echo "package-check: alles in Ordnung ($deb)"
