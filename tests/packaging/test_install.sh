#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built viewer into a staging folder and checks what a desktop
# gets from it: the file list, the desktop entry and the AppStream data
# validated, the album types known by file name (and only by name) and the
# viewer their default application, all against private XDG folders, and
# the installed viewer opening the installed example album.
# Usage: test_install.sh BUILD_DIR
# Exits 77 (skipped) when a packaging tool is missing.
set -euo pipefail
build=$1

for tool in desktop-file-validate appstreamcli update-mime-database update-desktop-database xdg-mime mimetype bsdtar; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (tools/install-deps.sh installs it)"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
stage=$tmp/stage
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$stage cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }
usr=$stage/usr

# --- the file list
(cd "$stage" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) >"$tmp/files"
expected=(
  usr/bin/mavoview
  usr/share/applications/mavoview.desktop
  usr/share/mime/packages/mavo-album.xml
  usr/share/metainfo/org.branot.mavoview.metainfo.xml
  usr/share/man/man1/mavoview.1.gz
  usr/share/icons/hicolor/scalable/apps/mavoview.svg
  usr/share/doc/mavoview/copyright
  usr/share/mavoview/Example/Example.alp
  usr/share/mavoview/Example/Examplepidx.dat
  usr/share/mavoview/help/index.html
  usr/share/mavoview/help/keys.html
  usr/share/mavoview/help/options.html
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/mavoview.png")
done
# Every file of the built example album, its generated media included.
while IFS= read -r f; do
  expected+=("usr/share/mavoview/Example/$f")
done < <(cd "$build/examples/album" && find . -type f ! -name .generated | sed 's|^\./||')
# The window and the commands that draw pages live in the viewer module.
expected+=("$(cd "$stage" && find . -name "libmavo-viewer.so" | sed 's|^\./||' | head -n1)")
for module in webengine magick; do
  if [ -e "$build/src/app/libmavo-$module.so" ]; then
    expected+=("$(cd "$stage" && find . -name "libmavo-$module.so" | sed 's|^\./||' | head -n1)")
    expected+=("usr/share/doc/mavoview-$module/copyright")
  fi
done
for f in "${expected[@]}"; do
  [ -n "$f" ] && grep -qxF "$f" "$tmp/files" || fail "not installed: ${f:-a module}"
done
# Modules go into the viewer's own library folder, nothing lies outside the
# folders a package may use.
while IFS= read -r f; do
  case $f in
    usr/bin/mavoview | usr/share/applications/* | usr/share/mime/packages/* | usr/share/icons/hicolor/* | \
    usr/share/metainfo/* | usr/share/man/man1/* | usr/share/doc/mavoview*/* | usr/share/mavoview/* | \
    usr/lib/mavoview/libmavo-*.so | usr/lib/*/mavoview/libmavo-*.so) ;;
    *) fail "installed outside the viewer's folders: $f" ;;
  esac
done <"$tmp/files"
echo "installed $(wc -l <"$tmp/files") files"

# --- desktop entry and AppStream data
desktop-file-validate "$usr/share/applications/mavoview.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$usr/share/metainfo/org.branot.mavoview.metainfo.xml" ||
  fail "metainfo does not validate"

# --- MIME types and the default application, in private XDG folders only
# The staged folder comes first; the system's own database follows so that
# other types (zip) are still known.
export XDG_DATA_HOME=$tmp/home/data XDG_CONFIG_HOME=$tmp/home/config XDG_DATA_DIRS=$usr/share:/usr/share
export XDG_CURRENT_DESKTOP=X-Generic HOME=$tmp/home
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
update-mime-database "$usr/share/mime"
update-desktop-database "$usr/share/applications"
samples=$tmp/samples
mkdir -p "$samples"
printf '[General]\nTitle=Sample\n' >"$samples/Sample.alp"
printf '[General]\nTitle=Sample\n' >"$samples/Sample.mvt"
# A package is a zip file; its name decides its type.
(cd "$build/examples/album" && bsdtar --format zip -cf "$samples/Sample.alb" Example.alp)
cp "$samples/Sample.alb" "$samples/Other.zip"
check_type() {
  local got
  got=$(xdg-mime query filetype "$samples/$1" 2>&1 || true)
  [ "$got" = "$2" ] || fail "$1 is '$got', expected $2"
}
check_type Sample.alb application/x-mavo-album
check_type Sample.alp application/x-mavo-album-project
check_type Sample.mvt application/x-mavo-album-template
# Zip content alone claims nothing.
check_type Other.zip application/zip
for type in application/x-mavo-album application/x-mavo-album-project application/x-mavo-album-template; do
  got=$(xdg-mime query default "$type" 2>&1 || true)
  [ "$got" = mavoview.desktop ] || fail "default for $type is '$got'"
done

# --- the installed viewer opens the installed example album
example=$usr/share/mavoview/Example/Example.alp
if QT_QPA_PLATFORM=offscreen "$usr/bin/mavoview" --dump "$example" >"$tmp/dump.json" 2>"$tmp/dump.err"; then
  grep -q '"pages"' "$tmp/dump.json" || fail "--dump of the installed example printed no pages"
  if grep -q '^warning:\|^error:' "$tmp/dump.err"; then
    cat "$tmp/dump.err"
    fail "the installed example album shows messages"
  fi
else
  cat "$tmp/dump.err"
  fail "the installed viewer cannot open the installed example album"
fi

# A search runs in the program itself, a picture of a page through the
# installed viewer module.
QT_QPA_PLATFORM=offscreen "$usr/bin/mavoview" --find "$example" harbour >"$tmp/find.json" 2>"$tmp/find.err" ||
  { cat "$tmp/find.err"; fail "--find in the installed example album found nothing"; }
if QT_QPA_PLATFORM=offscreen "$usr/bin/mavoview" --render "$example" --page 1 --output "$tmp/page.png" 2>"$tmp/render.err"; then
  [ -s "$tmp/page.png" ] || fail "--render of the installed example wrote no picture"
else
  cat "$tmp/render.err"
  fail "the installed viewer cannot draw a page of the installed example album"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "staged install: all checks passed"
