#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the include graph between the subsystems of src/ (a folder's widget
# code in ui/ counts as its own node "folder/ui") and fails when the graph has
# a cycle or widget-free code includes widget code.
# Usage: include-graph.sh [REPO_DIR]
set -euo pipefail
repo=${1:-$(cd "$(dirname "$0")/.." && pwd)}
python3 - "$repo/src" <<'PY'
import os, re, sys
src = sys.argv[1]
inc = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

def node(rel):
    parts = rel.split('/')
    if len(parts) == 1:
        return None
    top = parts[0]
    if 'ui' in parts[1:-1]:
        return top + '/ui'
    # the self-contained format readers are libraries of their own
    if rel.startswith('page/objects/rtf/'):
        return 'page/objects/rtf'
    if rel.startswith('imaging/metafile/'):
        return 'imaging/metafile'
    return top

edges = {}
examples = {}
for root, dirs, files in os.walk(src):
    for f in files:
        if not f.endswith(('.h', '.cpp')):
            continue
        path = os.path.join(root, f)
        rel = os.path.relpath(path, src)
        a = node(rel)
        if a is None:
            continue
        with open(path, encoding='utf-8') as fh:
            text = fh.read()
        for target in inc.findall(text):
            if not os.path.exists(os.path.join(src, target)):
                continue
            b = node(target)
            if b is None or b == a:
                continue
            edges.setdefault(a, set()).add(b)
            examples.setdefault((a, b), (rel, target))

nodes = sorted(set(edges) | {b for bs in edges.values() for b in bs})
for a in nodes:
    print('%-18s -> %s' % (a, ', '.join(sorted(edges.get(a, ()))) or '(nothing)'))

failed = False
for (a, b), (rel, target) in sorted(examples.items()):
    if b.endswith('/ui') and not a.endswith('/ui') and a != 'app':
        print('layer: widget-free %s includes widget code %s (%s)' % (rel, target, a + ' -> ' + b))
        failed = True

# cycles: Tarjan's strongly connected components
index, low, stack, on, sccs, counter = {}, {}, [], set(), [], [0]
sys.setrecursionlimit(10000)
def visit(v):
    index[v] = low[v] = counter[0]; counter[0] += 1
    stack.append(v); on.add(v)
    for w in edges.get(v, ()):
        if w not in index:
            visit(w); low[v] = min(low[v], low[w])
        elif w in on:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        comp = []
        while True:
            w = stack.pop(); on.discard(w); comp.append(w)
            if w == v:
                break
        if len(comp) > 1:
            sccs.append(sorted(comp))
for v in nodes:
    if v not in index:
        visit(v)
for comp in sccs:
    failed = True
    print('cycle: ' + ' <-> '.join(comp))
    for a in comp:
        for b in comp:
            if (a, b) in examples:
                print('  %s includes %s' % examples[(a, b)])
if failed:
    sys.exit(1)
print('no cycles')
PY
