#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package benchmark in an optimised build folder and runs it.
# Usage: bench/run_package.sh [rounds] [--no-many]
# Needs bsdtar (Debian package libarchive-tools) for the reference time.
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-"$src/build-release"}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVO_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target bench_package example-album
cd "$build"
./bench/bench_package "$@"
