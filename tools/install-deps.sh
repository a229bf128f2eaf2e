#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages needed to build, test and run the viewer.
# Packages already present are skipped; nothing else is changed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-image-formats-plugins
  qt6-tools-dev-tools
  libqt6svg6 libqt6multimedia6 qt6-qpa-plugins
  libarchive-dev libarchive-tools libraw-dev libexiv2-dev libtiff-dev libmagickcore-6.q16-dev libjpeg-turbo-progs
  # The thumbnail benchmark's reference (vipsthumbnail).
  libvips-tools
  # GNU time: the find benchmark's peak memory of a child process.
  time
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-tools
  gstreamer1.0-plugins-base-apps
  fluidsynth fluid-soundfont-gm
  qt6-webengine-dev
  fonts-dejavu-core
  # Metric-compatible stand-ins for the Windows fonts albums name (Arial,
  # Times New Roman, Courier New, Calibri, Cambria), so lines break where
  # the album's author saw them break.
  fonts-liberation fonts-crosextra-carlito fonts-crosextra-caladea fontconfig
  xvfb xauth
  desktop-file-utils shared-mime-info
  # The install test: AppStream validation, MIME queries as a desktop makes
  # them (xdg-mime asks File::MimeInfo's mimetype), and dpkg-shlibdeps for
  # the Debian packages that CPack builds.
  appstream xdg-utils libfile-mimeinfo-perl dpkg-dev file
  # tools/screenshots.sh: a window manager, keys and window captures.
  openbox xdotool imagemagick x11-utils
  # pdfinfo, pdftotext and pdftoppm check the PDF files the viewer prints.
  poppler-utils
  # The web edition is checked in a headless browser (run as root with --no-sandbox).
  chromium
  # The naming check (tools/check-naming.sh).
  clang-tidy-14
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
