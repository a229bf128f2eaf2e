#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page-pictures benchmark in an optimised build folder and runs it.
# Usage: bench/run_page_pictures.sh [photo-folder] [rounds]
# Needs djpeg (Debian package libjpeg-turbo-progs) for the reference time.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-"$src/build-release"}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVO_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target bench_page_pictures
cd "$build"
QT_QPA_PLATFORM=offscreen ./bench/bench_page_pictures "$@"
