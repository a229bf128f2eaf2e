#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the readers of album files with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs their tests (run tools/test.sh first:
# it installs what is needed).
set -euo pipefail
cd "$(dirname "$0")/.."
TESTS=(tst_inifile tst_filereference tst_albumdocument tst_pagelist tst_albumpackage tst_albumlink tst_pagereader
       tst_settings tst_pagegeometry tst_boundedfile)
cmake -S . -B build-sanitized -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAVO_SANITIZE=ON
cmake --build build-sanitized --target "${TESTS[@]}"
export QT_QPA_PLATFORM=offscreen
pattern=$(IFS='|'; echo "^(${TESTS[*]})\$")
ctest --test-dir build-sanitized --output-on-failure -j2 -R "$pattern"
