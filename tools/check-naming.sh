#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the naming convention (.clang-tidy: readability-identifier-naming)
# on our sources. Needs a configured build folder (compile_commands.json).
# Usage: tools/check-naming.sh [BUILD_DIR] [--changed BASE | FILE...]
#   --changed BASE  checks only the sources changed since git revision BASE
#                   (committed or not); a changed header is checked through
#                   the source file of the same name.
# Runs JOBS (default 2) clang-tidy processes at a time.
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
started=$SECONDS
# The generated moc files must exist for the sources (tests included) to parse.
autogen=(albumcore_autogen albumui_autogen)
if [ -f "$build/build.ninja" ]; then
    mapfile -t autogen < <(ninja -C "$build" -t targets all 2>/dev/null | sed -n 's/^\([A-Za-z0-9_.+-]*_autogen\): phony$/\1/p')
fi
cmake --build "$build" --target "${autogen[@]}" >/dev/null 2>&1 || true

# Every source of ours in the compilation database, one per line.
all_sources() {
    python3 - "$build/compile_commands.json" "$PWD" <<'PY'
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
}

if [ "${1:-}" = "--changed" ]; then
    base=${2:?"--changed needs a git revision"}
    mapfile -t known < <(all_sources)
    mapfile -t changed < <({ git diff --name-only "$base" --; git ls-files --others --exclude-standard; } \
                           | sed -n 's/\.\(cpp\|h\)$//p' | sort -u)
    files=()
    for f in "${known[@]}"; do
        stem=$(realpath --relative-to="$PWD" "${f%.cpp}")
        if printf '%s\n' "${changed[@]}" | grep -qxF "$stem"; then
            files+=("$f")
        fi
    done
elif [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(all_sources)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "check-naming: no source files to check"
    exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' "${files[@]}" | xargs -P "${JOBS:-2}" -n 4 "$tidy" -p "$build" --quiet >"$log" 2>/dev/null || true
# Naming findings, and sources clang could not parse; other compiler warnings
# (clang's differ from the build compiler's) are not this check's business.
if grep -E '(warning|error):.*\[(readability-identifier-naming|clang-diagnostic-error)' "$log" | sort -u | grep .; then
    echo "check-naming: names above break the convention" >&2
    exit 1
fi
echo "check-naming: ${#files[@]} files follow the naming convention ($((SECONDS - started)) s)"
