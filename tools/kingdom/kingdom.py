#!/usr/bin/env python3
"""Writes the kingdom's authored content from the tables below:

  assets/resources/Building/BuildResource.json      the catalogue (25 buildings, five worlds)
  assets/resources/Building/Items/<id>.json         one building, five stages
  assets/resources/Building/Art/*.svg                every building at every stage, backdrops,
                                                     cards, badges, stars, bar, lock, hand,
                                                     hammer and effects
  assets/resources/Popups/KingDom.json, Build.json, World.json and the templates and
  skeletons they use (see layouts.py)

The output is committed; a test runs this script into a scratch folder and compares.
Run from anywhere: python3 tools/kingdom/kingdom.py [output assets folder]
With --check it writes into a scratch folder and reports every file that differs from the
committed one (exit status 1), changing nothing.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layouts  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

WORLDS = 5
STAGES = 5
# Per stage of world 0; world w multiplies price and yield by w + 1.
PRICE = [100, 200, 400, 700, 1000]
FISH_COIN = [20, 60, 150, 320, 750]
CYCLE = [120, 240, 480, 900, 1800]

# One palette a world: ground, wall, wall shade, roof, roof shade, trim, sky top, sky bottom.
PALETTES = [
    ("#7cc45a", "#f4e3c1", "#d9c39a", "#d9534f", "#a83c39", "#8a5a3b", "#8fd3f4", "#d8f3ff"),  # meadow
    ("#e8d8a0", "#f7f0dc", "#dccfae", "#2f8fb8", "#236c8a", "#c9892f", "#7fd6e8", "#fff1cf"),  # seaside
    ("#eef5fb", "#dfe9f3", "#b9c9d9", "#5b6fb3", "#44538a", "#8aa0b8", "#a9c6ee", "#f2f7ff"),  # snow
    ("#c98a4b", "#e9c48f", "#c99f69", "#8a3f9e", "#672f76", "#6b4423", "#f5b36b", "#ffe2b3"),  # desert
    ("#5a7f3c", "#bfc7cf", "#98a2ac", "#3e4a59", "#2b3440", "#d4af37", "#5a6aa8", "#c8b9e8"),  # mountain
]
WORLD_NAMES = ["Meadow", "Seaside", "Snow", "Desert", "Mountain"]
# The five buildings of every world, in spot order.
KINDS = ["house", "tower", "mill", "market", "castle"]


def build_id(world, n):
    return (world + 1) * 100 + n + 1


WRITTEN = []


def write(path, text):
    WRITTEN.append(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
            % (width, height, width, height, body))


# ---- buildings: 300 x 300, foot at the bottom centre; every stage draws the one before it ----

def building_parts(kind, pal):
    ground, wall, shade, roof, roofShade, trim, _, _ = pal
    parts = []
    # 1: the ground plot and the ground floor.
    if kind == "house":
        parts.append('  <ellipse cx="150" cy="284" rx="120" ry="14" fill="%s"/>\n'
                     '  <rect x="70" y="190" width="160" height="94" fill="%s" stroke="%s" stroke-width="4"/>\n' % (ground, wall, trim))
        parts.append('  <path d="M58 194 L150 120 L242 194 Z" fill="%s" stroke="%s" stroke-width="4"/>\n' % (roof, roofShade))
        parts.append('  <rect x="134" y="230" width="32" height="54" fill="%s"/>\n'
                     '  <rect x="88" y="212" width="30" height="26" fill="#9fd8ff" stroke="%s" stroke-width="3"/>\n'
                     '  <rect x="182" y="212" width="30" height="26" fill="#9fd8ff" stroke="%s" stroke-width="3"/>\n' % (trim, trim, trim))
        parts.append('  <rect x="188" y="118" width="22" height="48" fill="%s" stroke="%s" stroke-width="3"/>\n'
                     '  <circle cx="204" cy="104" r="9" fill="#ffffff" opacity="0.7"/>\n' % (shade, trim))
        parts.append('  <path d="M40 284 Q60 256 80 284 Z" fill="#4f9a3a"/>\n  <path d="M220 284 Q240 250 262 284 Z" fill="#4f9a3a"/>\n'
                     '  <circle cx="60" cy="270" r="6" fill="#ff6f91"/>\n  <circle cx="244" cy="266" r="6" fill="#ffd54a"/>\n')
    elif kind == "tower":
        parts.append('  <ellipse cx="150" cy="284" rx="90" ry="12" fill="%s"/>\n'
                     '  <rect x="110" y="214" width="80" height="70" fill="%s" stroke="%s" stroke-width="4"/>\n' % (ground, wall, trim))
        parts.append('  <rect x="116" y="150" width="68" height="66" fill="%s" stroke="%s" stroke-width="4"/>\n' % (shade, trim))
        parts.append('  <path d="M104 152 L150 84 L196 152 Z" fill="%s" stroke="%s" stroke-width="4"/>\n' % (roof, roofShade))
        parts.append('  <rect x="138" y="170" width="24" height="30" rx="12" fill="#ffe27a" stroke="%s" stroke-width="3"/>\n'
                     '  <rect x="136" y="244" width="28" height="40" rx="14" fill="%s"/>\n' % (trim, trim))
        parts.append('  <line x1="150" y1="84" x2="150" y2="40" stroke="%s" stroke-width="4"/>\n'
                     '  <path d="M152 42 L190 52 L152 62 Z" fill="%s"/>\n' % (trim, roof))
    elif kind == "mill":
        parts.append('  <ellipse cx="150" cy="284" rx="110" ry="13" fill="%s"/>\n'
                     '  <path d="M105 284 L118 170 L182 170 L195 284 Z" fill="%s" stroke="%s" stroke-width="4"/>\n' % (ground, wall, trim))
        parts.append('  <path d="M108 174 L150 128 L192 174 Z" fill="%s" stroke="%s" stroke-width="4"/>\n' % (roof, roofShade))
        parts.append('  <g stroke="%s" stroke-width="5"><line x1="150" y1="150" x2="80" y2="80"/><line x1="150" y1="150" x2="220" y2="80"/>'
                     '<line x1="150" y1="150" x2="80" y2="220"/><line x1="150" y1="150" x2="220" y2="220"/></g>\n' % trim)
        parts.append('  <g fill="%s" opacity="0.9"><path d="M80 80 L104 80 L150 140 Z"/><path d="M220 80 L220 104 L160 150 Z"/>'
                     '<path d="M80 220 L80 196 L140 150 Z"/><path d="M220 220 L196 220 L150 160 Z"/></g>\n'
                     '  <circle cx="150" cy="150" r="10" fill="%s"/>\n' % (shade, roof))
        parts.append('  <rect x="138" y="246" width="24" height="38" fill="%s"/>\n'
                     '  <rect x="60" y="262" width="36" height="22" fill="#e8c15a" stroke="%s" stroke-width="3"/>\n' % (trim, trim))
    elif kind == "market":
        parts.append('  <ellipse cx="150" cy="284" rx="130" ry="13" fill="%s"/>\n'
                     '  <rect x="50" y="214" width="200" height="70" fill="%s" stroke="%s" stroke-width="4"/>\n' % (ground, wall, trim))
        parts.append('  <path d="M40 216 L60 180 L240 180 L260 216 Z" fill="%s" stroke="%s" stroke-width="4"/>\n'
                     '  <g fill="#ffffff" opacity="0.8"><rect x="80" y="182" width="20" height="32"/><rect x="140" y="182" width="20" height="32"/>'
                     '<rect x="200" y="182" width="20" height="32"/></g>\n' % (roof, roofShade))
        parts.append('  <g fill="#ffb347" stroke="%s" stroke-width="2"><circle cx="80" cy="250" r="10"/><circle cx="104" cy="252" r="10"/>'
                     '<circle cx="196" cy="250" r="10"/><circle cx="220" cy="252" r="10"/></g>\n' % trim)
        parts.append('  <rect x="110" y="120" width="80" height="60" fill="%s" stroke="%s" stroke-width="4"/>\n'
                     '  <path d="M100 122 L150 90 L200 122 Z" fill="%s" stroke="%s" stroke-width="4"/>\n' % (shade, trim, roof, roofShade))
        parts.append('  <rect x="118" y="60" width="64" height="26" rx="6" fill="#ffd54a" stroke="%s" stroke-width="3"/>\n'
                     '  <circle cx="150" cy="73" r="8" fill="#f0a81c"/>\n' % trim)
    else:  # castle
        parts.append('  <ellipse cx="150" cy="284" rx="135" ry="14" fill="%s"/>\n'
                     '  <rect x="60" y="200" width="180" height="84" fill="%s" stroke="%s" stroke-width="4"/>\n'
                     '  <path d="M60 200 v-14 h20 v14 h20 v-14 h20 v14 h20 v-14 h20 v14 h20 v-14 h20 v14 h20 v-14 h20 v14" fill="%s" stroke="%s" stroke-width="3"/>\n'
                     % (ground, wall, trim, wall, trim))
        parts.append('  <rect x="36" y="150" width="44" height="134" fill="%s" stroke="%s" stroke-width="4"/>\n'
                     '  <rect x="220" y="150" width="44" height="134" fill="%s" stroke="%s" stroke-width="4"/>\n' % (shade, trim, shade, trim))
        parts.append('  <path d="M30 152 L58 104 L86 152 Z" fill="%s"/>\n  <path d="M214 152 L242 104 L270 152 Z" fill="%s"/>\n'
                     '  <path d="M126 284 v-40 a24 24 0 0 1 48 0 v40 Z" fill="%s"/>\n' % (roof, roof, trim))
        parts.append('  <rect x="116" y="110" width="68" height="92" fill="%s" stroke="%s" stroke-width="4"/>\n'
                     '  <path d="M108 112 L150 52 L192 112 Z" fill="%s" stroke="%s" stroke-width="4"/>\n' % (wall, trim, roof, roofShade))
        parts.append('  <line x1="150" y1="52" x2="150" y2="14" stroke="%s" stroke-width="4"/>\n'
                     '  <path d="M152 16 L196 26 L152 36 Z" fill="#ffd54a"/>\n'
                     '  <g fill="#ffe27a"><rect x="52" y="176" width="12" height="18"/><rect x="236" y="176" width="12" height="18"/>'
                     '<rect x="142" y="136" width="16" height="22"/></g>\n' % trim)
    assert len(parts) == STAGES, kind
    return parts


def building_svg(kind, pal, stage):
    # Drawn back to front: the later stages' parts that stand behind come first in their list.
    return svg(300, 300, "".join(building_parts(kind, pal)[:stage]))


# ---- the rest of the art ----

def backdrop_svg(pal):
    ground, _, _, _, _, trim, skyTop, skyBottom = pal
    return svg(1080, 1920,
               '  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></linearGradient></defs>\n'
               '  <rect width="1080" height="1920" fill="url(#sky)"/>\n'
               '  <circle cx="860" cy="260" r="90" fill="#fff6b0" opacity="0.9"/>\n'
               '  <g fill="#ffffff" opacity="0.85"><ellipse cx="220" cy="300" rx="120" ry="40"/><ellipse cx="300" cy="270" rx="80" ry="40"/>'
               '<ellipse cx="640" cy="420" rx="110" ry="34"/></g>\n'
               '  <path d="M0 760 Q270 640 540 740 T1080 700 V1920 H0 Z" fill="%s" opacity="0.65"/>\n'
               '  <path d="M0 860 Q300 780 620 860 T1080 840 V1920 H0 Z" fill="%s"/>\n'
               '  <path d="M540 1920 C500 1600 640 1300 560 980" stroke="%s" stroke-width="60" fill="none" opacity="0.35"/>\n'
               % (skyTop, skyBottom, ground, ground, trim))


def card_svg(pal, name_index):
    ground, wall, _, roof, _, trim, skyTop, skyBottom = pal
    return svg(700, 900,
               '  <defs><linearGradient id="c" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></linearGradient></defs>\n'
               '  <rect x="6" y="16" width="688" height="878" rx="60" fill="%s"/>\n'
               '  <rect x="6" y="6" width="688" height="872" rx="60" fill="url(#c)" stroke="#ffffff" stroke-width="10"/>\n'
               '  <path d="M16 560 Q200 470 350 540 T684 520 V820 Q684 868 636 868 H64 Q16 868 16 820 Z" fill="%s"/>\n'
               '  <rect x="120" y="30" width="460" height="90" rx="45" fill="%s" stroke="#ffffff" stroke-width="6"/>\n'
               % (skyTop, skyBottom, trim, ground, roof))


def simple_art():
    art = {}
    art["PanelBuild"] = svg(960, 1500,
                            '  <rect x="6" y="20" width="948" height="1474" rx="70" fill="#1d5f8f"/>\n'
                            '  <rect x="6" y="6" width="948" height="1470" rx="70" fill="#4fb3e8" stroke="#ffffff" stroke-width="10"/>\n'
                            '  <rect x="40" y="150" width="880" height="1290" rx="40" fill="#e9f6ff"/>\n')
    art["Row"] = svg(860, 240,
                     '  <rect x="4" y="12" width="852" height="224" rx="36" fill="#b9d7ea"/>\n'
                     '  <rect x="4" y="4" width="852" height="224" rx="36" fill="#ffffff" stroke="#8fc3e4" stroke-width="6"/>\n')
    art["ButtonBuild"] = svg(240, 110,
                             '  <rect x="4" y="12" width="232" height="94" rx="40" fill="#25701a"/>\n'
                             '  <rect x="4" y="4" width="232" height="94" rx="40" fill="#5cc43a"/>\n'
                             '  <rect x="24" y="14" width="192" height="26" rx="13" fill="#ffffff" opacity="0.3"/>\n')
    art["ButtonBuildOff"] = svg(240, 110,
                                '  <rect x="4" y="12" width="232" height="94" rx="40" fill="#6b6b6b"/>\n'
                                '  <rect x="4" y="4" width="232" height="94" rx="40" fill="#a9a9a9"/>\n')
    art["Complete"] = svg(200, 120,
                          '  <rect x="4" y="4" width="192" height="112" rx="30" fill="#f0a81c" stroke="#ffffff" stroke-width="6"/>\n'
                          '  <path d="M60 62 L90 90 L146 32" stroke="#ffffff" stroke-width="16" fill="none" stroke-linecap="round" stroke-linejoin="round"/>\n')
    art["Arrow"] = svg(60, 60, '  <path d="M10 22 H34 V8 L56 30 L34 52 V38 H10 Z" fill="#f0a81c" stroke="#ffffff" stroke-width="4"/>\n')
    art["BarBack"] = svg(400, 40, '  <rect x="2" y="2" width="396" height="36" rx="18" fill="#5d6b78"/>\n')
    art["BarFill"] = svg(400, 40, '  <rect x="2" y="2" width="396" height="36" rx="18" fill="#5cc43a"/>\n'
                                  '  <rect x="12" y="6" width="376" height="10" rx="5" fill="#ffffff" opacity="0.35"/>\n')
    star = 'M50 6 L62 36 L94 38 L69 58 L78 90 L50 72 L22 90 L31 58 L6 38 L38 36 Z'
    art["StarFill"] = svg(100, 100, '  <path d="%s" fill="#f0a81c"/>\n  <path d="M50 14 L60 39 L86 41 L66 57 L73 82 L50 67 L27 82 L34 57 L14 41 L40 39 Z" fill="#ffd54a"/>\n' % star)
    art["StarEmpty"] = svg(100, 100, '  <path d="%s" fill="#4a5a68"/>\n  <path d="M50 14 L60 39 L86 41 L66 57 L73 82 L50 67 L27 82 L34 57 L14 41 L40 39 Z" fill="#7a8a98"/>\n' % star)
    art["Badge"] = svg(64, 64, '  <circle cx="32" cy="32" r="28" fill="#e53935" stroke="#ffffff" stroke-width="6"/>\n'
                               '  <rect x="28" y="14" width="8" height="24" rx="4" fill="#ffffff"/>\n  <circle cx="32" cy="47" r="5" fill="#ffffff"/>\n')
    art["BadgeFull"] = svg(64, 64, '  <circle cx="32" cy="32" r="28" fill="#f0a81c" stroke="#ffffff" stroke-width="6"/>\n'
                                   '  <path d="M18 34 L28 44 L46 22" stroke="#ffffff" stroke-width="8" fill="none" stroke-linecap="round"/>\n')
    art["Lock"] = svg(200, 240, '  <path d="M50 110 V70 a50 50 0 0 1 100 0 V110" stroke="#8a96a3" stroke-width="22" fill="none"/>\n'
                                '  <rect x="20" y="100" width="160" height="130" rx="26" fill="#f0a81c" stroke="#a8700f" stroke-width="6"/>\n'
                                '  <circle cx="100" cy="150" r="16" fill="#5b3a08"/>\n  <rect x="93" y="156" width="14" height="40" rx="6" fill="#5b3a08"/>\n')
    art["LockOpen"] = svg(200, 240, '  <path d="M50 110 V70 a50 50 0 0 1 100 0 V50" stroke="#8a96a3" stroke-width="22" fill="none" transform="translate(0,-30)"/>\n'
                                    '  <rect x="20" y="100" width="160" height="130" rx="26" fill="#f0a81c" stroke="#a8700f" stroke-width="6"/>\n'
                                    '  <circle cx="100" cy="150" r="16" fill="#5b3a08"/>\n')
    art["Locked"] = svg(700, 900, '  <rect x="6" y="6" width="688" height="872" rx="60" fill="#1b2530" opacity="0.55"/>\n')
    art["Hand"] = svg(140, 160, '  <path d="M52 20 a14 14 0 0 1 28 0 V78 l8 -4 a12 12 0 0 1 14 4 l4 6 a12 12 0 0 1 14 2 l4 6 a12 12 0 0 1 14 6 '
                                'V120 Q130 156 92 156 H70 Q40 156 30 126 L14 90 a12 12 0 0 1 20 -12 L52 104 Z" '
                                'fill="#ffffff" stroke="#2b3440" stroke-width="6" stroke-linejoin="round"/>\n')
    art["Hammer"] = svg(160, 160, '  <rect x="70" y="50" width="18" height="104" rx="8" fill="#8a5a3b" transform="rotate(-35 80 100)"/>\n'
                                  '  <rect x="20" y="20" width="100" height="44" rx="10" fill="#8a96a3" stroke="#4a5560" stroke-width="5" transform="rotate(-35 70 42)"/>\n')
    art["Sparkle"] = svg(200, 200, '  <g fill="#ffd54a"><path d="M100 10 L112 88 L190 100 L112 112 L100 190 L88 112 L10 100 L88 88 Z"/></g>\n'
                                   '  <circle cx="100" cy="100" r="18" fill="#ffffff"/>\n')
    art["Smoke"] = svg(200, 200, '  <g fill="#e0e0e0" opacity="0.85"><circle cx="70" cy="120" r="44"/><circle cx="130" cy="110" r="50"/>'
                                 '<circle cx="100" cy="70" r="40"/></g>\n')
    art["Ring"] = svg(200, 200, '  <circle cx="100" cy="100" r="84" fill="none" stroke="#ffffff" stroke-width="14" opacity="0.8"/>\n')
    art["Shadow"] = svg(300, 60, '  <ellipse cx="150" cy="30" rx="140" ry="24" fill="#000000" opacity="0.25"/>\n')
    art["InfoPanel"] = svg(340, 150, '  <rect x="4" y="4" width="332" height="142" rx="30" fill="#ffffff" stroke="#4fb3e8" stroke-width="6"/>\n')
    art["InfoBarBack"] = svg(280, 30, '  <rect x="2" y="2" width="276" height="26" rx="13" fill="#c9d6e0"/>\n')
    art["InfoBarFill"] = svg(280, 30, '  <rect x="2" y="2" width="276" height="26" rx="13" fill="#f0a81c"/>\n')
    art["ButtonBuildRound"] = svg(180, 180, '  <circle cx="90" cy="96" r="84" fill="#25701a"/>\n  <circle cx="90" cy="86" r="84" fill="#5cc43a" stroke="#ffffff" stroke-width="6"/>\n'
                                            '  <rect x="82" y="54" width="16" height="80" rx="6" fill="#8a5a3b" transform="rotate(-35 90 94)"/>\n'
                                            '  <rect x="48" y="40" width="70" height="30" rx="8" fill="#dfe6ee" transform="rotate(-35 83 55)"/>\n')
    art["ButtonWorld"] = svg(180, 180, '  <circle cx="90" cy="96" r="84" fill="#1d5f8f"/>\n  <circle cx="90" cy="86" r="84" fill="#4fb3e8" stroke="#ffffff" stroke-width="6"/>\n'
                                       '  <circle cx="90" cy="86" r="46" fill="#7cc45a" stroke="#ffffff" stroke-width="6"/>\n'
                                       '  <path d="M56 70 Q90 60 124 70 M50 100 Q90 112 130 100 M90 40 V132" stroke="#ffffff" stroke-width="5" fill="none"/>\n')
    art["ButtonBank"] = svg(180, 180, '  <circle cx="90" cy="96" r="84" fill="#a8700f"/>\n  <circle cx="90" cy="86" r="84" fill="#f0a81c" stroke="#ffffff" stroke-width="6"/>\n'
                                      '  <ellipse cx="90" cy="94" rx="48" ry="38" fill="#ff9eb5" stroke="#c2577a" stroke-width="5"/>\n'
                                      '  <rect x="76" y="56" width="28" height="8" rx="4" fill="#c2577a"/>\n  <circle cx="72" cy="86" r="5" fill="#5b3a08"/>\n')
    art["ButtonBack"] = svg(140, 140, '  <circle cx="70" cy="76" r="64" fill="#8e2f2b"/>\n  <circle cx="70" cy="68" r="64" fill="#e05a50" stroke="#ffffff" stroke-width="6"/>\n'
                                      '  <path d="M86 36 L50 68 L86 100" stroke="#ffffff" stroke-width="16" fill="none" stroke-linecap="round" stroke-linejoin="round"/>\n')
    return art


def check():
    import tempfile
    assets = os.path.join(ROOT, "assets")
    with tempfile.TemporaryDirectory() as scratch:
        generate(scratch)
        stale = []
        for path in WRITTEN:
            committed = os.path.join(assets, os.path.relpath(path, scratch))
            with open(path, encoding="utf-8") as f:
                fresh = f.read()
            try:
                with open(committed, encoding="utf-8") as f:
                    same = f.read() == fresh
            except OSError:
                same = False
            if not same:
                stale.append(os.path.relpath(committed, ROOT))
    for s in stale:
        print("differs from the generator's output: " + s)
    return 1 if stale else 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        sys.exit(check())
    generate(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets"))


def generate(out):
    res = os.path.join(out, "resources", "Building")
    items = []
    for w in range(WORLDS):
        pal = PALETTES[w]
        for n, kind in enumerate(KINDS):
            bid = build_id(w, n)
            stages = []
            for s in range(STAGES):
                sprite = "Building/Art/%d_%d.svg" % (bid, s + 1)
                write(os.path.join(out, "resources", sprite), building_svg(kind, pal, s + 1))
                stages.append({"sprite": sprite, "price": PRICE[s] * (w + 1), "fishCoin": FISH_COIN[s] * (w + 1),
                               "timeReceiveCoin": CYCLE[s], "skinName": "%s%d" % (kind, s + 1)})
            doc = {"type": "Quellbrook.Controller.BuildItem", "fields": {"id": bid, "item": stages}}
            write(os.path.join(res, "Items", "%d.json" % bid), json.dumps(doc, indent=2) + "\n")
            items.append("Building/Items/%d" % bid)
        write(os.path.join(res, "Art", "Backdrop%d.svg" % w), backdrop_svg(pal))
        write(os.path.join(res, "Art", "Card%d.svg" % w), card_svg(pal, w))
    catalogue = {"type": "Quellbrook.Controller.BuildResource", "fields": {"buildItems": items}}
    write(os.path.join(res, "BuildResource.json"), json.dumps(catalogue, indent=2) + "\n")
    for name, text in simple_art().items():
        write(os.path.join(res, "Art", name + ".svg"), text)
    layouts.write_all(write, out, KINDS, build_id)


if __name__ == "__main__":
    main()
