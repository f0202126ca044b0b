#!/usr/bin/env python3
"""Writes the enemies' and the level items' templates, skeletons and art:
assets/resources/Prefabs/Enemies, Prefabs/Items, Skeletons/Enemies, Sprites/Enemies and
Sprites/Items. The output is committed; run from anywhere: python3 tools/levels/items.py
"""
import json
import os
import re

from levels import dump, grid_count, SPACING

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RES = os.path.join(ROOT, "assets", "resources")


def write(rel, text):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text if text.endswith("\n") else text + "\n")


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


# --- enemies -------------------------------------------------------------------------------

EYE = '<circle cx="{x}" cy="{y}" r="7" fill="#fff" stroke="#222" stroke-width="1.5"/><circle cx="{px}" cy="{y}" r="3.5" fill="#111"/>'


def eye(x, y):
    return EYE.format(x=x, y=y, px=x - 2)


ENEMY_ART = {
    # Faces left, as every enemy does at scale +1.
    "Octopus": svg(100, 80, "\n".join([
        '<ellipse cx="50" cy="32" rx="30" ry="26" fill="#b15cd6" stroke="#5e2478" stroke-width="2.5"/>',
        *[f'<path d="M{22 + i * 11} 50 Q{18 + i * 11} 70 {26 + i * 11} 78" fill="none" stroke="#9a45c0" stroke-width="7" stroke-linecap="round"/>' for i in range(6)],
        eye(38, 30), eye(58, 30),
        '<path d="M40 46 Q48 52 56 46" fill="none" stroke="#3b0f52" stroke-width="2.5" stroke-linecap="round"/>'])),
    "Crab": svg(100, 70, "\n".join([
        '<path d="M8 26 Q2 10 16 8 L20 18 L12 20 Z" fill="#e8432e" stroke="#8a1c0e" stroke-width="2"/>',
        '<path d="M92 26 Q98 10 84 8 L80 18 L88 20 Z" fill="#e8432e" stroke="#8a1c0e" stroke-width="2"/>',
        '<path d="M16 22 L28 38 M84 22 L72 38" stroke="#c9301d" stroke-width="5" stroke-linecap="round"/>',
        *[f'<path d="M{26 + i * 12} 52 L{20 + i * 14} 68" stroke="#b52a18" stroke-width="4" stroke-linecap="round"/>' for i in range(5)],
        '<ellipse cx="50" cy="44" rx="30" ry="18" fill="#f05a3c" stroke="#8a1c0e" stroke-width="2.5"/>',
        '<path d="M40 26 L40 34 M60 26 L60 34" stroke="#8a1c0e" stroke-width="3"/>',
        eye(40, 22), eye(60, 22),
        '<path d="M42 50 Q50 55 58 50" fill="none" stroke="#5a1006" stroke-width="2.5" stroke-linecap="round"/>'])),
    "Shark": svg(120, 70, "\n".join([
        '<path d="M92 36 L118 14 L112 36 L118 58 Z" fill="#6f8ea8" stroke="#304658" stroke-width="2"/>',
        '<path d="M54 18 L66 0 L72 22 Z" fill="#6f8ea8" stroke="#304658" stroke-width="2"/>',
        '<path d="M4 38 Q30 12 96 30 Q100 36 96 42 Q30 62 4 38 Z" fill="#8fb0c9" stroke="#304658" stroke-width="2.5"/>',
        '<path d="M6 40 Q30 56 70 46 Q30 50 6 40 Z" fill="#e9f1f7"/>',
        '<path d="M10 42 L14 46 L18 42 L22 46 L26 42" fill="none" stroke="#fff" stroke-width="2"/>',
        eye(24, 32)])),
    "Snake": svg(110, 60, "\n".join([
        '<path d="M100 44 Q86 58 70 44 Q56 30 42 44 Q30 54 20 42" fill="none" stroke="#3f9b3a" stroke-width="14" stroke-linecap="round"/>',
        '<path d="M100 44 Q86 58 70 44 Q56 30 42 44 Q30 54 20 42" fill="none" stroke="#f2d64b" stroke-width="3" stroke-dasharray="6 8"/>',
        '<ellipse cx="18" cy="32" rx="16" ry="12" fill="#4fb548" stroke="#1f5a1c" stroke-width="2.5"/>',
        '<path d="M3 36 L-4 40 M3 36 L-4 32" stroke="#d0212a" stroke-width="2"/>',
        eye(14, 28)])),
    "IceFish": svg(100, 80, "\n".join([
        '<path d="M78 40 L98 22 L94 40 L98 58 Z" fill="#9fe3ff" stroke="#2f7fa8" stroke-width="2"/>',
        '<ellipse cx="44" cy="42" rx="36" ry="24" fill="#c6f0ff" stroke="#2f7fa8" stroke-width="2.5"/>',
        '<path d="M30 20 L36 8 L42 20 L48 6 L54 20 L60 10 L64 22" fill="#e8fbff" stroke="#2f7fa8" stroke-width="2"/>',
        '<path d="M50 32 L60 42 L50 52" fill="none" stroke="#6cc4e8" stroke-width="2"/>',
        eye(24, 38),
        '<path d="M10 52 Q16 48 24 52" fill="none" stroke="#1d4f6a" stroke-width="2" stroke-linecap="round"/>'])),
}

# Drawn size in world units and collider size per enemy.
ENEMY_SIZE = {"Octopus": ((1.0, 0.8), (0.8, 0.7)), "Crab": ((1.0, 0.7), (0.9, 0.5)),
              "Shark": ((1.2, 0.7), (1.1, 0.5)), "Snake": ((1.1, 0.6), (1.0, 0.4)),
              "IceFish": ((1.0, 0.8), (0.9, 0.55))}
ENEMY_TYPE = {"Octopus": 0, "Crab": 1, "Shark": 2, "Snake": 3, "IceFish": 4}
# Seven animations a player tells apart: a slow bob at rest, a quick bob on the move, a
# lunge, and one look for each death.
ANIMATIONS = [("idle", 1.2, "bob"), ("move", 0.3, "bob"), ("attack", 0.75, "scale"), ("die", 0.8, "shake"),
              ("dieFire", 0.8, "flash"), ("diePoison", 1.0, "fade"), ("dieIce", 0.6, "none")]


def enemy(kind):
    (dw, dh), (cw, ch) = ENEMY_SIZE[kind]
    write(f"Skeletons/Enemies/{kind}.json", json.dumps({
        "type": "Platform.SkeletonData",
        "fields": {"size": [dw, dh], "defaultSkin": "default",
                   "skins": [{"name": "default", "sprite": f"Sprites/Enemies/{kind}.svg"}],
                   "animations": [{"name": n, "duration": d, "effect": e} for n, d, e in ANIMATIONS]}}, indent=2))
    write(f"Sprites/Enemies/{kind}.svg", ENEMY_ART[kind])
    doc = {"root": {
        "id": "enemy", "name": kind, "tag": "Enemy", "layer": "Enemy",
        "components": [
            {"type": "Platform.Rigidbody2D", "id": "body", "fields": {"mass": 2, "linearDamping": 0.5, "angularDamping": 1, "fixedRotation": True}},
            {"type": "Platform.BoxCollider2D", "fields": {"size": [cw, ch], "friction": 0.6, "bounciness": 0}},
            {"type": "Quellbrook.Unit.Enemy", "fields": {
                "kindUnit": 0, "enemyType": ENEMY_TYPE[kind],
                "moveSpeed": 1, "attackRange": 1, "rangeMove": 2, "rangePosition": 0, "rangeDie": 1, "rangePoinson": 0.1,
                "skeletonHandle": {"ref": "handle"}, "rigid2D": {"ref": "body"},
                "layerTarget": "Player", "layerFire": "Fire", "layerPoison": "Poison", "layerIce": "IceLiquid",
                "layerWater": "Water", "layerBlock": "Stick",
                "idle": "idle", "move": "move", "die": "die", "dieFire": "dieFire", "dieIce": "dieIce",
                "diePoison": "diePoison", "attack": "attack", "waterIndex": 5,
                "effectFire": {"ref": "effectFire"}}}],
        "children": [
            {"name": "skin", "components": [
                {"type": "Platform.SkeletonAnimation", "id": "skeleton", "fields": {"skeletonData": f"Skeletons/Enemies/{kind}", "animationName": "idle", "loop": True}},
                {"type": "Platform.SkeletonRenderer", "fields": {"sortingOrder": 20}},
                {"type": "Kestrelvane.Common.SkeletonHandle", "id": "handle", "fields": {"skeleton": {"ref": "skeleton"}}}]},
            {"id": "effectFire", "name": "effectFire", "position": [0, 0.1], "scale": [3, 3], "active": False,
             "components": [{"type": "Platform.SpriteRenderer", "fields": {"sprite": "Sprites/Level/Flame.svg", "sortingOrder": 25}}]}]}}
    write(f"Prefabs/Enemies/{kind}.json", dump(doc))


# --- items ---------------------------------------------------------------------------------

ITEM_ART = {
    "Spikes": svg(100, 30, "\n".join([
        '<rect x="0" y="22" width="100" height="8" fill="#5b6470" stroke="#2c3138" stroke-width="1.5"/>',
        *[f'<path d="M{i * 12.5} 22 L{i * 12.5 + 6.25} 2 L{i * 12.5 + 12.5} 22 Z" fill="#c9d1da" stroke="#4a525c" stroke-width="1.5"/>' for i in range(8)]])),
    "IceBlock": svg(100, 100, "\n".join([
        '<rect x="3" y="3" width="94" height="94" rx="8" fill="#bfeaff" stroke="#3b95c4" stroke-width="4"/>',
        '<path d="M14 20 L34 12 M14 34 L48 16 M70 84 L88 70" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'])),
    "IceShine": svg(100, 100, '<path d="M20 80 L40 60 M60 36 L72 24 M24 50 L30 44" stroke="#eaffff" stroke-width="6" stroke-linecap="round"/>'),
    "IceMelted": svg(100, 100, "\n".join([
        '<path d="M6 60 Q20 40 34 58 Q50 36 66 58 Q80 42 94 60 L94 94 L6 94 Z" fill="#8fd3f5" stroke="#3b95c4" stroke-width="3"/>',
        '<circle cx="30" cy="74" r="5" fill="#e6f8ff"/><circle cx="64" cy="80" r="4" fill="#e6f8ff"/>'])),
    "Rock": svg(100, 100, "\n".join([
        '<path d="M50 4 L82 14 L96 46 L86 80 L54 96 L20 88 L4 58 L12 22 Z" fill="#8c8279" stroke="#4a433d" stroke-width="4"/>',
        '<path d="M30 30 L44 40 M60 24 L64 44 M36 66 L58 70" stroke="#6b625a" stroke-width="4" stroke-linecap="round"/>'])),
    "Bomb": svg(100, 110, "\n".join([
        '<rect x="40" y="8" width="20" height="14" rx="3" fill="#555" stroke="#222" stroke-width="2"/>',
        '<circle cx="50" cy="62" r="44" fill="#2d2d33" stroke="#0d0d10" stroke-width="4"/>',
        '<ellipse cx="34" cy="44" rx="10" ry="6" fill="#6a6a78" transform="rotate(-35 34 44)"/>'])),
    "TimeBomb": svg(100, 110, "\n".join([
        '<rect x="40" y="8" width="20" height="14" rx="3" fill="#555" stroke="#222" stroke-width="2"/>',
        '<circle cx="50" cy="62" r="44" fill="#a62828" stroke="#4d0b0b" stroke-width="4"/>',
        '<circle cx="50" cy="62" r="24" fill="#f7f0dc" stroke="#4d0b0b" stroke-width="3"/>',
        '<path d="M50 62 L50 44 M50 62 L62 68" stroke="#222" stroke-width="4" stroke-linecap="round"/>'])),
    "Fuse": svg(40, 40, '<circle cx="20" cy="20" r="10" fill="#ffd23f"/><path d="M20 2 L20 38 M2 20 L38 20 M8 8 L32 32 M32 8 L8 32" stroke="#ff8a1f" stroke-width="3"/>'),
    "SwitchOff": svg(100, 40, '<rect x="4" y="24" width="92" height="14" rx="3" fill="#5b6470"/><rect x="20" y="6" width="60" height="20" rx="5" fill="#d23c3c" stroke="#6e1414" stroke-width="3"/>'),
    "SwitchOn": svg(100, 40, '<rect x="4" y="24" width="92" height="14" rx="3" fill="#5b6470"/><rect x="20" y="18" width="60" height="8" rx="3" fill="#4cd964" stroke="#1c6e2a" stroke-width="3"/>'),
    "PortBlue": svg(100, 100, '<circle cx="50" cy="50" r="46" fill="#1a4fd6" stroke="#0b2470" stroke-width="5"/><circle cx="50" cy="50" r="30" fill="#5f8cff"/>'),
    "PortPink": svg(100, 100, '<circle cx="50" cy="50" r="46" fill="#d61a9b" stroke="#700b50" stroke-width="5"/><circle cx="50" cy="50" r="30" fill="#ff6fcf"/>'),
    "Swirl": svg(40, 40, '<path d="M20 20 m-12 0 a12 12 0 1 1 12 12 a8 8 0 1 1 -8 -8" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'),
    "Plank": svg(300, 30, '<rect x="2" y="2" width="296" height="26" rx="5" fill="#b07b46" stroke="#5c3a1a" stroke-width="4"/><path d="M60 6 L60 24 M150 6 L150 24 M240 6 L240 24" stroke="#7a5128" stroke-width="3"/>'),
    "Hinge": svg(40, 40, '<circle cx="20" cy="20" r="16" fill="#8a96a3" stroke="#3a4048" stroke-width="4"/><circle cx="20" cy="20" r="5" fill="#3a4048"/>'),
    "IcePlatform": svg(100, 60, '<rect x="3" y="3" width="94" height="54" rx="10" fill="#d6f4ff" stroke="#3b95c4" stroke-width="4" fill-opacity="0.85"/><path d="M16 16 L36 10 M70 46 L86 40" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'),
    "MovingPlatform": svg(200, 62, '<path d="M2 4 L16 4 L16 32 L184 32 L184 4 L198 4 L198 50 Q198 60 188 60 L12 60 Q2 60 2 50 Z" fill="#5a6b7d" stroke="#27313b" stroke-width="4" stroke-linejoin="round"/><path d="M40 46 L60 46 M140 46 L160 46" stroke="#ffd23f" stroke-width="5" stroke-linecap="round"/>'),
    "Spark": svg(20, 20, '<circle cx="10" cy="10" r="8" fill="#ffb02e"/>'),
    "Shard": svg(20, 20, '<path d="M10 1 L18 10 L10 19 L2 10 Z" fill="#dff6ff" stroke="#3b95c4" stroke-width="1.5"/>'),
    "Dust": svg(20, 20, '<circle cx="10" cy="10" r="8" fill="#9a8f84"/>'),
}


# Each item's size on screen, pixels at 100 a unit.
ITEM_PX = {"Spikes": (160, 30), "IceBlock": (80, 80), "IceShine": (80, 80), "IceMelted": (80, 80), "Rock": (70, 70),
           "Bomb": (70, 77), "TimeBomb": (70, 77), "SwitchOff": (80, 32), "SwitchOn": (80, 32), "PortBlue": (90, 90),
           "PortPink": (90, 90), "Plank": (200, 20), "Hinge": (25, 25), "IcePlatform": (50, 40), "MovingPlatform": (160, 50)}


def burst(sprite, count, speed=3.0, color=None, looping=False, rate=0.0, gravity=1.0, life=0.6, size=0.2):
    fields = {"sprite": f"Sprites/Items/{sprite}.svg", "burstCount": count, "startSpeed": speed, "looping": looping,
              "rateOverTime": rate, "gravityModifier": gravity, "startLifetime": life, "startSize": size, "sortingOrder": 30}
    if color:
        fields["startColor"] = color
    return {"type": "Platform.ParticleSystem", "fields": fields}


def effect(id, sprite, count, **kw):
    return {"id": id, "name": id, "active": False, "components": [burst(sprite, count, **kw)]}


def sprite(path, order=12, **extra):
    f = {"sprite": path, "sortingOrder": order}
    f.update(extra)
    return {"type": "Platform.SpriteRenderer", "fields": f}


def items():
    for name, art in ITEM_ART.items():
        if name in ITEM_PX:
            w, h = ITEM_PX[name]
            art = re.sub(r'width="\d+" height="\d+"', f'width="{w}" height="{h}"', art, count=1)
        write(f"Sprites/Items/{name}.svg", art)

    write("Prefabs/Items/Spikes.json", dump({"root": {
        "name": "Spikes", "tag": "Wall", "layer": "Wall",
        "components": [sprite("Sprites/Items/Spikes.svg", 6),
                       {"type": "Platform.BoxCollider2D", "fields": {"size": [1.6, 0.3], "friction": 0.4}},
                       {"type": "Trap"}]}}))

    # The block's water comes out on top of it, where it runs off whichever way is open.
    region = [[-0.38, 0.45], [0.38, 0.45], [0.38, 2.4], [-0.38, 2.4]]
    write("Prefabs/Items/IceBlock.json", dump({"root": {
        "id": "block", "name": "IceBlock", "tag": "Ice", "layer": "Default",
        "components": [
            {"type": "Platform.Rigidbody2D", "fields": {"mass": 3, "fixedRotation": True}},
            {"type": "Platform.BoxCollider2D", "fields": {"size": [0.8, 0.8], "friction": 0.05}},
            # The lava counted is what lies on or against the block, so the box reaches a
            # little past its solid edge.
            {"type": "Platform.BoxCollider2D", "id": "box", "fields": {"size": [1.0, 1.0], "isTrigger": True}},
            sprite("Sprites/Items/IceBlock.svg", 12),
            {"type": "IceItem", "fields": {"box": {"ref": "box"}, "swanWater": {"ref": "water"}, "ice": {"ref": "ice"},
                                           "effect": {"ref": "melted"}, "layerFire": "Fire", "heath": 12}}],
        "children": [
            {"id": "ice", "name": "ice", "components": [sprite("Sprites/Items/IceShine.svg", 13)]},
            {"id": "melted", "name": "melted", "active": False, "components": [
                sprite("Sprites/Items/IceMelted.svg", 13), burst("Shard", 10, speed=2.0, life=0.5, size=0.12)]},
            {"id": "water", "name": "water", "active": False, "components": [
                {"type": "Platform.MergedSurfaceRenderer", "fields": {
                    "radius": 0.25, "threshold": 0.5, "cellSize": 0.04, "color": "#3AA7F0", "rimColor": "#BFE6FF",
                    "rimWidth": 0.04, "sortingOrder": 10}}],
             "children": [{"fill": {"id": "meltWater", "template": "Prefabs/Liquid/Water", "region": region,
                                    "spacing": SPACING, "count": grid_count(region)}}]}]}}))

    write("Prefabs/Items/Rock.json", dump({"root": {
        "id": "rock", "name": "Rock", "tag": "Rock", "layer": "Default",
        "components": [
            sprite("Sprites/Items/Rock.svg", 14),
            {"type": "Platform.CircleCollider2D", "id": "coll", "fields": {"radius": 0.33, "friction": 0.6}},
            {"type": "RockItem", "fields": {"radius": 0.6, "coll2d": {"ref": "coll"}, "effect": {"ref": "dust"},
                                            "explodeMaskLayer": ["Player", "Enemy", "Default"], "isRope": False}}],
        "children": [effect("dust", "Dust", 14, speed=2.5, life=0.5, size=0.16)]}}))

    for name, art, timed in (("Bomb", "Bomb", False), ("TimeBomb", "TimeBomb", True)):
        children = [effect("blast", "Spark", 24, speed=4.0, life=0.5, size=0.22)]
        if timed:
            # The fuse sparkles as long as the bomb waits.
            children.append({"name": "fuse", "position": [0, 0.4], "components": [
                burst("Fuse", 1, speed=0.6, looping=True, rate=12, gravity=-0.2, life=0.4, size=0.1)]})
        write(f"Prefabs/Items/{name}.json", dump({"root": {
            "id": "bomb", "name": name, "tag": "Bomb", "layer": "Default",
            "components": [
                sprite(f"Sprites/Items/{art}.svg", 14),
                {"type": "Platform.CircleCollider2D", "id": "coll", "fields": {"radius": 0.3, "offset": [0, -0.04], "friction": 0.5}},
                {"type": "BombItem", "fields": {"radius": 0.7, "coll2d": {"ref": "coll"}, "effect": {"ref": "blast"},
                                                "explodeMaskLayer": ["Player", "Enemy", "Default", "Fire"],
                                                "isRope": False, "isTime": timed}}],
            "children": children}}))

    write("Prefabs/Items/Switch.json", dump({"root": {
        "name": "Switch", "layer": "Default",
        "components": [
            {"type": "Platform.SpriteRenderer", "id": "button", "fields": {"sprite": "Sprites/Items/SwitchOff.svg", "sortingOrder": 12}},
            {"type": "Platform.BoxCollider2D", "fields": {"size": [0.7, 0.3], "offset": [0, 0.1], "isTrigger": True}},
            {"type": "BombTime", "fields": {"button": {"ref": "button"}, "buttonON": "Sprites/Items/SwitchOn.svg",
                                            "buttonOFF": "Sprites/Items/SwitchOff.svg"}}]}}))

    for colour in ("Blue", "Pink"):
        write(f"Prefabs/Items/Port{colour}.json", dump({"root": {
            "name": f"Port{colour}", "layer": "Default",
            "components": [
                sprite(f"Sprites/Items/Port{colour}.svg", 4),
                {"type": "Platform.CircleCollider2D", "fields": {"radius": 0.3, "isTrigger": True}},
                {"type": "Port"}],
            "children": [{"name": "swirl", "components": [
                burst("Swirl", 2, speed=0.8, looping=True, rate=6, gravity=0, life=0.8, size=0.25)]}]}}))

    # A plank hinged at its left end (the template's origin), held level by the ice on top of
    # its right end.
    write("Prefabs/Items/IcePlatform.json", dump({"root": {
        "name": "IcePlatform",
        "children": [
            {"id": "plank", "name": "plank", "layer": "Wall", "position": [1.0, 0], "components": [
                {"type": "Platform.Rigidbody2D", "fields": {"mass": 4, "angularDamping": 0.5}},
                sprite("Sprites/Items/Plank.svg", 8),
                {"type": "Platform.BoxCollider2D", "fields": {"size": [2.0, 0.2], "friction": 0.4}},
                {"type": "Platform.HingeJoint2D", "fields": {"anchor": [-1.0, 0]}}],
             "children": [
                 {"id": "ice", "name": "ice", "tag": "Ice", "layer": "Wall", "position": [0.7, 0.3], "components": [
                     sprite("Sprites/Items/IcePlatform.svg", 9),
                     {"type": "Platform.BoxCollider2D", "fields": {"size": [0.5, 0.4], "friction": 0.4}},
                     {"type": "IcePlatform", "fields": {"rotationPlatform": {"ref": "plank"}, "effectFire": {"ref": "thaw"},
                                                        "effectBreak": {"ref": "shards"}}}],
                  "children": [dict(effect("thaw", "Spark", 10, speed=1.5, gravity=-0.3, life=0.7, size=0.16))]}]},
            {"name": "hinge", "components": [sprite("Sprites/Items/Hinge.svg", 9)]},
            dict(effect("shards", "Shard", 16, speed=3.0, life=0.6, size=0.14), position=[1.7, 0.3])]}}))

    # A tray: what lands on it rides along between its rims instead of rolling off.
    write("Prefabs/Items/MovingPlatform.json", dump({"root": {
        "name": "MovingPlatform", "tag": "Wall", "layer": "Wall",
        "components": [
            {"type": "Platform.Rigidbody2D", "fields": {"bodyType": 1}},
            {"type": "Platform.BoxCollider2D", "fields": {"size": [1.6, 0.24], "friction": 0.6}},
            {"type": "Platform.BoxCollider2D", "fields": {"size": [0.14, 0.5], "offset": [-0.73, 0.13], "friction": 0.6}},
            {"type": "Platform.BoxCollider2D", "fields": {"size": [0.14, 0.5], "offset": [0.73, 0.13], "friction": 0.6}},
            {"type": "Dynamic", "fields": {"speed": 5}}],
        "children": [{"name": "tray", "position": [0, 0.13], "components": [sprite("Sprites/Items/MovingPlatform.svg", 8)]}]}}))


if __name__ == "__main__":
    for kind in ENEMY_TYPE:
        enemy(kind)
    items()
    print("wrote", len(ENEMY_TYPE), "enemies and the items")
