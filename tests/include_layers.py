#!/usr/bin/env python3
"""Holds the source tree to its layers: no file includes itself however far round, and each folder
includes only the folders below it. Run from anywhere: include_layers.py SOURCE_DIR."""
import os
import re
import sys

# Lowest first; a folder may include itself and those before it.
LAYERS = ["app/model", "app/system", "app/resources", "app/accessibility", "app/engine", "app",
          "controls", "screens"]
TOP = {"app/main.cpp"}  # stands on the screens, the one file above them all

root = sys.argv[1] if len(sys.argv) > 1 else "."
include = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def unit(path):
    return os.path.splitext(path)[0]


edges = {}
faults = []
for folder in LAYERS:
    for name in sorted(os.listdir(os.path.join(root, folder))):
        path = f"{folder}/{name}"
        if not name.endswith((".h", ".cpp")) or path in TOP:
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                m = include.match(line)
                if not m:
                    continue
                target = os.path.normpath(os.path.join(folder, m.group(1)))
                if not os.path.exists(os.path.join(root, target)):
                    target = os.path.normpath(m.group(1))
                if not os.path.exists(os.path.join(root, target)):
                    continue  # generated, or a test's own
                there = os.path.dirname(target)
                if there not in LAYERS or LAYERS.index(there) > LAYERS.index(folder):
                    faults.append(f"{path}:{number} includes {target}, which is not below {folder}")
                if unit(target) != unit(path):
                    edges.setdefault(unit(path), set()).add(unit(target))

# A loop is a unit that reaches itself.
state = {}


def visit(u, trail):
    state[u] = "open"
    for v in sorted(edges.get(u, ())):
        if state.get(v) == "open":
            faults.append("include loop: " + " -> ".join(trail[trail.index(v):] + [v]))
        elif v not in state:
            visit(v, trail + [v])
    state[u] = "done"


for u in sorted(edges):
    if u not in state:
        visit(u, [u])

for fault in faults:
    print(fault)
print(f"{len(edges)} units read; {'no fault' if not faults else f'{len(faults)} faults'}")
sys.exit(1 if faults else 0)
