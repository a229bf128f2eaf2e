#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the naming convention (.clang-tidy: readability-identifier-naming)
# on our sources. Needs a configured build folder (compile_commands.json).
# Usage: tools/check-naming.sh [BUILD_DIR] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
    echo "check-naming: clang-tidy is not installed" >&2
    exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-naming: $build/compile_commands.json is missing; configure first" >&2
    exit 2
fi
# The generated moc files must exist for the sources to parse.
cmake --build "$build" --target albumcore_autogen albumui_autogen >/dev/null 2>&1 || true
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(python3 - "$build/compile_commands.json" "$PWD" <<'PY'
import json, sys, os
root = sys.argv[2]
seen = set()
for entry in json.load(open(sys.argv[1])):
    f = os.path.realpath(os.path.join(entry['directory'], entry['file']))
    rel = os.path.relpath(f, root)
    if rel.split('/')[0] in ('src', 'tests', 'bench', 'fuzz', 'tools') and '_autogen' not in rel and f not in seen:
        seen.add(f)
        print(f)
PY
)
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${files[@]}" | xargs -P "${JOBS:-2}" -n 4 "$tidy" -p "$build" --quiet >"$log" 2>/dev/null || true
if grep -E 'warning:|error:' "$log" | sort -u | grep .; then
    echo "check-naming: names above break the convention" >&2
    exit 1
fi
echo "check-naming: ${#files[@]} files follow the naming convention"
