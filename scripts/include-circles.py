#!/usr/bin/env python3
"""Finds circles of units that include each other.

A unit is a header and its source file (kasa/order/customers.h and .cpp). Unit A
reaches unit B when a file of A includes B's header by its path from the source
root. The circles are the strongly connected components of that graph; the
script prints every component of more than one unit, largest first, with one
include line that closes each step of a circle.
  scripts/include-circles.py [--max N] [--rooms FOLDER]... [FOLDER...]
With --max it fails when a circle has more than N units. With --rooms it also
fails when two of the folders right under FOLDER (its rooms) include each other,
directly or round other rooms: a room's includes run one way. Without folders it
reads the whole source tree but tests/.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def unit_of(path):
    return os.path.splitext(path)[0]


def read_graph(folders):
    files = []
    for folder in folders:
        for dirpath, _dirs, names in os.walk(os.path.join(ROOT, folder)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    files.append(os.path.relpath(os.path.join(dirpath, name), ROOT))
    known = {f for f in files if f.endswith(".h")}
    edges = {}
    where = {}
    for f in files:
        src = unit_of(f)
        edges.setdefault(src, set())
        with open(os.path.join(ROOT, f), encoding="utf-8", errors="replace") as fh:
            for target in INCLUDE.findall(fh.read()):
                if target not in known:
                    near = os.path.normpath(os.path.join(os.path.dirname(f), target))
                    if near not in known:
                        continue
                    target = near
                dst = unit_of(target)
                if dst != src:
                    edges[src].add(dst)
                    where.setdefault((src, dst), f"{f}: #include \"{target}\"")
    return edges, where


def components(edges):
    # Tarjan's algorithm, iterative.
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]
    for start in edges:
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, it = work[-1]
            advanced = False
            for nxt in it:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(edges.get(nxt, ())))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                comp = []
                while True:
                    n = stack.pop()
                    on_stack.discard(n)
                    comp.append(n)
                    if n == node:
                        break
                result.append(sorted(comp))
    return result


def room_of(unit, house):
    """The room (a folder right under house) that holds the unit; None for the
    house's own files and units elsewhere."""
    prefix = house.rstrip("/") + "/"
    if not unit.startswith(prefix):
        return None
    rest = unit[len(prefix):]
    return prefix + rest.split("/", 1)[0] if "/" in rest else None


def room_circles(edges, where, house):
    """The circles of rooms under house, each with the include lines between
    its rooms."""
    rooms, lines = {}, {}
    for src, dsts in edges.items():
        a = room_of(src, house)
        for dst in dsts:
            b = room_of(dst, house)
            if a and b and a != b:
                rooms.setdefault(a, set()).add(b)
                rooms.setdefault(b, set())
                lines.setdefault((a, b), []).append(where[(src, dst)])
    found = []
    for comp in components(rooms):
        if len(comp) > 1:
            members = set(comp)
            found.append((comp, [(a, b, lines[(a, b)]) for a in comp for b in sorted(rooms[a] & members)]))
    return found


def main(argv):
    limit = None
    houses = []
    while argv[:1] in (["--max"], ["--rooms"]):
        if argv[0] == "--max":
            limit = int(argv[1])
        else:
            houses.append(argv[1].rstrip("/"))
        argv = argv[2:]
    folders = argv or [d for d in sorted(os.listdir(ROOT))
                       if os.path.isdir(os.path.join(ROOT, d)) and d not in ("tests", "build")
                       and not d.startswith((".", "build"))]
    edges, where = read_graph(folders)
    circles = sorted((c for c in components(edges) if len(c) > 1), key=len, reverse=True)
    largest = len(circles[0]) if circles else 1
    print(f"largest circle: {largest} unit(s); {len(circles)} circle(s) of more than one unit")
    for comp in circles:
        members = set(comp)
        print(f"\n{len(comp)} units:")
        for unit in comp:
            print(f"  {unit}")
            for dst in sorted(edges[unit] & members):
                print(f"      -> {where[(unit, dst)]}")
    failed = False
    for house in houses:
        tangled = room_circles(edges, where, house)
        print(f"rooms of {house}/: {len(tangled)} circle(s) of rooms")
        for comp, ties in tangled:
            print(f"\nrooms that include each other: {', '.join(comp)}")
            for a, b, includes in ties:
                print(f"  {a} -> {b}:")
                for line in includes:
                    print(f"      {line}")
        if tangled:
            print(f"\nrooms of {house}/ include each other", file=sys.stderr)
            failed = True
    if limit is not None and largest > limit:
        print(f"\na circle has more than {limit} units", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
