#!/usr/bin/env python3
"""Draws the country flags and writes the country catalogue.

Reads the hand-kept table in flagtable.py and writes, under the given assets folder (default
assets/ of the repository), resources/Country/Flags/<CODE>.svg (60 x 40) and
resources/Country/CountryResources.json. The output only depends on the table; commit it.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from flagtable import COUNTRIES  # noqa: E402

W, H = 60, 40
COLORS = {"r": "#CE1126", "w": "#FFFFFF", "b": "#0033A0", "g": "#007A3D", "y": "#FCD116", "k": "#000000",
          "lb": "#6CACE4", "o": "#FF8200", "m": "#8A1538", "n": "#012169"}


def rect(c, x, y, w, h):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{COLORS[c]}"/>'


def star(c, r, cx, cy):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.4
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="{COLORS[c]}"/>'


def layer(text):
    kind, _, arg = text.partition(":")
    a = arg.split(",")
    num = lambda i, d: float(a[i]) if len(a) > i and a[i] != "" else d  # noqa: E731
    if kind in ("h", "v", "hb"):
        weights = [1, 2, 1] if kind == "hb" else [1] * len(a)
        total, at, out = sum(weights), 0.0, []
        for c, wgt in zip(a, weights):
            size = (H if kind != "v" else W) * wgt / total
            out.append(rect(c, 0, f"{at:.2f}", W, f"{size:.2f}") if kind != "v" else rect(c, f"{at:.2f}", 0, f"{size:.2f}", H))
            at += size
        return "".join(out)
    if kind == "st":
        n = int(a[2])
        return "".join(rect(a[i % 2], 0, f"{i * H / n:.2f}", W, f"{H / n:.2f}") for i in range(n))
    if kind == "nord":
        out = rect(a[0], 16, 0, 8, H) + rect(a[0], 0, 16, W, 8)
        if len(a) > 1:
            out += rect(a[1], 18, 0, 4, H) + rect(a[1], 0, 18, W, 4)
        return out
    if kind == "x":
        return rect(a[0], 26, 0, 8, H) + rect(a[0], 0, 16, W, 8)
    if kind == "sx":
        return (f'<path d="M0,0 L{W},{H} M{W},0 L0,{H}" stroke="{COLORS[a[0]]}" stroke-width="6"/>')
    if kind == "d":
        return f'<circle cx="{num(2, W / 2)}" cy="{H / 2}" r="{num(1, 8)}" fill="{COLORS[a[0]]}"/>'
    if kind == "s":
        return star(a[0], num(1, 8), num(2, W / 2), num(3, H / 2))
    if kind == "cr":
        cx = num(1, W / 2)
        return (f'<path d="M{cx + 4},{H / 2 - 9} A9,9 0 1 0 {cx + 4},{H / 2 + 9} A7,7 0 1 1 {cx + 4},{H / 2 - 9} Z" '
                f'fill="{COLORS[a[0]]}"/>')
    if kind == "t":
        depth = num(1, W / 2) or W / 2
        return f'<polygon points="0,0 {depth},{H / 2} 0,{H}" fill="{COLORS[a[0]]}"/>'
    if kind == "cn":
        return rect(a[0], 0, 0, 30, 20 if a[0] != "w" else 20)
    if kind == "bd":
        return f'<path d="M0,{H} L{W},0" stroke="{COLORS[a[0]]}" stroke-width="10"/>'
    if kind == "r":
        return rect(a[0], *a[1:5])
    raise ValueError(f"unknown layer {text!r}")


def svg(layers):
    body = "".join(layer(t) for t in layers.split())
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'{body}<rect x="0.5" y="0.5" width="{W - 1}" height="{H - 1}" fill="none" stroke="#00000033"/></svg>\n')


def main():
    args = sys.argv[1:]
    committed = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    if args[:1] == ["--check"]:
        # Regenerates into a scratch folder and compares with what is committed.
        import filecmp
        import tempfile
        with tempfile.TemporaryDirectory() as scratch:
            write(scratch)
            ours, theirs = os.path.join(scratch, "resources", "Country"), os.path.join(committed, "resources", "Country")
            names = ["CountryResources.json"] + [os.path.join("Flags", c + ".svg") for c, _, _ in COUNTRIES]
            _, mismatch, errors = filecmp.cmpfiles(ours, theirs, names, shallow=False)
            for name in mismatch + errors:
                print(f"differs from the table: {name}")
            extra = set(os.listdir(os.path.join(theirs, "Flags"))) - {c + ".svg" for c, _, _ in COUNTRIES}
            for name in sorted(extra):
                print(f"not in the table: Flags/{name}")
            sys.exit(1 if mismatch or errors or extra else 0)
    write(args[0] if args else committed)


def write(root):
    folder = os.path.join(root, "resources", "Country")
    os.makedirs(os.path.join(folder, "Flags"), exist_ok=True)
    entries = []
    for index, (code, name, layers) in enumerate(COUNTRIES):
        with open(os.path.join(folder, "Flags", code + ".svg"), "w", encoding="utf-8") as out:
            out.write(svg(layers))
        entries.append({"countryName": name, "countryCode": index, "flag": f"Country/Flags/{code}.svg"})
    with open(os.path.join(folder, "CountryResources.json"), "w", encoding="utf-8") as out:
        out.write('{\n  "type": "CountryResources",\n  "fields": {\n    "countries": [\n')
        out.write(",\n".join("      " + json.dumps(e, ensure_ascii=False) for e in entries))
        out.write("\n    ]\n  }\n}\n")


if __name__ == "__main__":
    main()
