#!/usr/bin/env python3
"""Writes the level templates assets/addressables/level_N.json from the layouts below.

The layouts are the authored source of the levels; the JSON they produce is committed.
Run from anywhere: python3 tools/levels/levels.py
Coordinates are world units with the camera at the origin (10 high, about 5.6 wide).
Rope levels get their segments from the rope builder's tool afterwards: this script runs
build/dev/tools/ropemaker/ropemaker on them (or $ROPEMAKER) when it has been built.
"""
import json
import math
import os
import re
import struct
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "addressables")

SPACING = 0.25


def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def grid_count(region, spacing=SPACING):
    """How many copies a fill lays in `region`: the loader's hexagonal grid, rows bottom up,
    half a spacing clear of every edge. The count is written next to the region so that a
    changed grid is noticed at load."""
    poly = [(f32(x), f32(y)) for x, y in region]
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    min_x, max_x, min_y, max_y = min(xs), max(xs), min(ys), max(ys)
    s = f32(spacing)
    half = s / 2.0
    clear = half * (1.0 - 1e-9)
    row_step = s * math.sqrt(3.0) / 2.0
    rows = int(math.floor((max_y - min_y - s) / row_step + 1e-9) + 1.0)
    cols = int(math.floor((max_x - min_x - s) / s + 1e-9) + 2.0)

    def inside(q):
        inn = False
        j = len(poly) - 1
        for i in range(len(poly)):
            a, b = poly[i], poly[j]
            if (a[1] > q[1]) != (b[1] > q[1]) and q[0] < (b[0] - a[0]) * (q[1] - a[1]) / (b[1] - a[1]) + a[0]:
                inn = not inn
            j = i
        return inn

    def seg(a, b, q):
        dx, dy = b[0] - a[0], b[1] - a[1]
        l2 = dx * dx + dy * dy
        t = min(max(((q[0] - a[0]) * dx + (q[1] - a[1]) * dy) / l2, 0.0), 1.0) if l2 > 0 else 0.0
        return math.hypot(a[0] + t * dx - q[0], a[1] + t * dy - q[1])

    n = 0
    for r in range(max(rows, 0)):
        y = min_y + half + r * row_step
        shift = half if r % 2 == 1 else 0.0
        for c in range(cols):
            q = (min_x + half + shift + c * s, y)
            if q[0] > max_x:
                break
            if not inside(q):
                continue
            j = len(poly) - 1
            ok = True
            for i in range(len(poly)):
                if seg(poly[j], poly[i], q) < clear:
                    ok = False
                    break
                j = i
            if ok:
                n += 1
    return n


def tidy(v):
    if isinstance(v, float):
        r = round(v, 4)
        return int(r) if r == int(r) else r
    if isinstance(v, list):
        return [tidy(e) for e in v]
    if isinstance(v, dict):
        return {k: tidy(e) for k, e in v.items()}
    return v


def dump(doc):
    # One object per line where it fits: readable diffs without a line per number.
    text = json.dumps(tidy(doc), indent=1)
    return re.sub(r"\[\s*([-\d.,\s]+?)\s*\]", lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)


class Level:
    def __init__(self, number):
        self.number = number
        self.children = []
        self.ids = set()

    def _id(self, base):
        i, name = 1, base
        while name in self.ids:
            i += 1
            name = f"{base}{i}"
        self.ids.add(name)
        return name

    def wall(self, x, y, w, h, rotation=0, name="Wall"):
        node = {"name": name, "tag": "Wall", "layer": "Wall", "position": [x, y],
                "components": [
                    {"type": "Platform.SpriteRenderer", "fields": {
                        "sprite": "Sprites/Level/WallTile.svg", "sortingOrder": 5, "drawMode": 1, "size": [w, h]}},
                    {"type": "Platform.BoxCollider2D", "fields": {"size": [w, h], "friction": 0.4}}]}
        if rotation:
            node["rotation"] = rotation
        self.children.append(node)

    def fish(self, x, y):
        self.children.append({"template": "Prefabs/Fish", "name": "Fish", "position": [x, y]})

    def pin(self, x, y, width=3, rotation=0, one_way=False, stoppable=False, speed=2, id=None):
        pid = id or self._id("pin")
        node = {"template": f"Prefabs/Pin/Pin{width}", "id": pid, "name": f"Pin {pid}", "position": [x, y]}
        if rotation:
            node["rotation"] = rotation
        fields = {}
        if one_way:
            fields["canPullBack"] = False
        if stoppable:
            fields["canStopMove"] = True
        if speed != 2:
            fields["moveSpeed"] = speed
        if fields:
            node["overrides"] = {"Quellbrook.Core.NormalStick": fields}
        self.children.append(node)
        return pid

    def slider(self, x, y, rotation=0, stoppable=False, gate=False, id=None):
        sid = id or self._id("slider")
        node = {"template": "Prefabs/Pin/SliderGate3" if gate else "Prefabs/Pin/Slider3", "id": sid, "name": f"Slider {sid}", "position": [x, y]}
        if rotation:
            node["rotation"] = rotation
        if stoppable:
            node["overrides"] = {"Quellbrook.Core.MovementStick": {"canStopMove": True}}
        self.children.append(node)
        return sid

    def hand(self, x, y, target, rotation=0):
        node = {"template": "Prefabs/Hand", "name": "Hand", "position": [x, y],
                "overrides": {"Hander": {"taget": {"ref": target}}}}
        if rotation:
            node["rotation"] = rotation
        self.children.append(node)

    def rope(self, rid, x, y, end1, end2, fix1=2, fix2=2, mid=None, smoothness=0, shortest=1, bridges=False,
             pegs=True, limits=None):
        """A rope node for the builder: its path is local to (x, y). FixEndType: 0 free, 1 fixed,
        2 pivotable. Pinned ends get a peg drawn at the segment's outer end."""
        maker = {"end1": [end1[0], end1[1], 0], "end2": [end2[0], end2[1], 0], "fixEnd1": fix1, "fixEnd2": fix2}
        if mid:
            maker["midPoints"] = [[p[0], p[1], 0] for p in mid]
        if smoothness:
            maker["smoothness"] = smoothness
        if limits:
            maker["jointAngleLimits"] = list(limits)
        overrides = {"RopeMaker": maker}
        rope = {}
        if bridges:
            rope["generateStrechBridgeColliders"] = True
        if shortest != 1:
            rope["shortestNodeCount"] = shortest
        if rope:
            overrides["Rope"] = rope
        self.children.append({"template": "Prefabs/Rope/Rope", "id": rid, "name": f"Rope {rid}", "position": [x, y],
                              "overrides": overrides})
        self.ids.add(rid)
        if pegs:
            path = [end1] + list(mid or []) + [end2]
            for fix, at, nxt in ((fix1, path[0], path[1]), (fix2, path[-1], path[-2])):
                if fix == 0:
                    continue
                dx, dy = at[0] - nxt[0], at[1] - nxt[1]
                d = math.hypot(dx, dy) or 1.0
                px, py = x + at[0] + dx / d * 0.25, y + at[1] + dy / d * 0.25
                self.children.append({"name": "Peg", "position": [px, py], "components": [
                    {"type": "Platform.SpriteRenderer", "fields": {"sprite": "Sprites/Rope/Peg.svg", "sortingOrder": 16}}]})
        return rid

    def hammock(self, rid, left, right, y, bridges=True):
        """A rope pinned at both ends across the tank between inner faces `left` and `right`:
        as many 0.5 segments as fit, centred."""
        n = int((right - left - 0.02) / 0.5 + 1e-6)
        half = (n - 1) * 0.25
        cx = (left + right) / 2
        return self.rope(rid, cx, y, (-half, 0), (half, 0), bridges=bridges)

    def swipe_hand(self, x, y, target):
        self.children.append({"template": "Prefabs/Hand", "name": "Hand", "position": [x, y],
                              "overrides": {"Hander": {"taget": {"ref": target}},
                                            "path": {"Platform.SpriteRenderer": {"sprite": "Sprites/Rope/SwipeHint.svg"}}}})

    @staticmethod
    def surface(color, rim, order):
        return {"type": "Platform.MergedSurfaceRenderer", "fields": {
            "radius": 0.25, "threshold": 0.5, "cellSize": 0.04, "color": color, "rimColor": rim,
            "rimWidth": 0.04, "sortingOrder": order}}

    @staticmethod
    def box(x0, y0, x1, y1):
        return [[x0, y0], [x1, y0], [x1, y1], [x0, y1]]

    def water(self, region, name="water"):
        count = grid_count(region)
        self.children.append({"name": "Water", "components": [Level.surface("#3AA7F0", "#BFE6FF", 10)], "children": [
            {"fill": {"id": self._id(name), "template": "Prefabs/Liquid/Water", "region": region,
                      "spacing": SPACING, "count": count}}]})

    def lava(self, region, name="lava"):
        count = grid_count(region)
        fid = self._id(name)
        self.children.append({"name": "Lava", "components": [
            {"type": "Quellbrook.Unit.FireHandles", "fields": {"collects": {"refs": fid}}},
            Level.surface("#FF5A1F", "#FFD23F", 10)],
            "children": [{"fill": {"id": fid, "template": "Prefabs/Liquid/Lava", "region": region,
                                   "spacing": SPACING, "count": count}}]})

    def poison(self, region, name="poison"):
        count = grid_count(region)
        self.children.append({"name": "Poison", "components": [Level.surface("#7ED321", "#C8F58F", 10)], "children": [
            {"fill": {"id": self._id(name), "template": "Prefabs/Liquid/Poison", "region": region,
                      "spacing": SPACING, "count": count}}]})

    def ice(self, region, name="ice"):
        count = grid_count(region)
        self.children.append({"name": "Ice", "children": [
            {"fill": {"id": self._id(name), "template": "Prefabs/Liquid/Ice", "region": region,
                      "spacing": SPACING, "count": count}}]})

    def write(self):
        doc = {"root": {"name": f"Level {self.number}",
                        "components": [{"type": "Quellbrook.Core.LevelMap"}],
                        "children": self.children + [
                            {"template": "Prefabs/Tap", "name": "Tap"},
                            {"template": "Prefabs/Swipe", "name": "Swipe"}]}}
        with open(os.path.join(OUT, f"level_{self.number}.json"), "w") as f:
            f.write(dump(doc) + "\n")


def frame(lv, top=3.0, bottom=-4.2, half=2.2, floor=True):
    """Outer walls: left, right and floor of the play field, and a basin below the screen
    that catches whatever drains out of it."""
    lv.wall(-half + 0.1, (top + bottom) / 2, 0.2, top - bottom)
    lv.wall(half - 0.1, (top + bottom) / 2, 0.2, top - bottom)
    if floor:
        lv.wall(0, bottom - 0.1, 2 * half, 0.2)
    lv.wall(0, -7.5, 12, 0.4, name="Basin")


def level_1():
    # A tank held by two pins; the left one lets the water onto the fish, the right one
    # drains it into the empty chamber.
    lv = Level(1)
    frame(lv, floor=False)
    lv.wall(-1.0, -4.3, 2.4, 0.2, name="Floor")
    lv.wall(0, -2.2, 0.2, 4.0, name="Separator")
    a = lv.pin(-1.0, 0.0, width=2, one_way=True, id="pinFish")
    lv.pin(1.0, 0.0, width=2, rotation=180, one_way=True, id="pinDrain")
    lv.fish(-1.0, -4.2)
    lv.water(Level.box(-1.95, 0.15, 1.95, 1.4))
    lv.hand(-1.0, 0.0, a)
    lv.write()


def level_2():
    # The tank's door lets the water onto the lower pin, from where it runs left into the
    # fish's chamber. The lower pin also holds a cup of lava: pulled first, it drops the lava
    # onto the ramp, which throws it under the separator onto the fish. The water falling
    # through the door quenches the cup on its way.
    lv = Level(2)
    frame(lv, floor=False)
    lv.wall(-1.4, -4.3, 1.6, 0.2, name="Floor")
    lv.wall(0.6, -2.2, 3.1, 0.2, rotation=25, name="Ramp")
    lv.wall(-0.7, -0.9, 0.2, 2.6, name="Separator")
    lv.wall(-0.6, 0.5, 0.4, 0.2, name="Shelf")
    lv.wall(0.6, 0.89, 0.2, 0.5, name="Cup")
    lv.wall(1.8, 0.77, 0.4, 0.74, name="Cup")
    lv.wall(-0.4, 2.15, 0.2, 1.7, name="Tank")
    lv.wall(1.85, 1.4, 0.3, 0.2, name="Tank")
    lv.pin(0.7, 1.4, width=2, rotation=180, one_way=True, id="pinDoor")
    lv.pin(0.6, 0.5, width=2, rotation=180, one_way=True, id="pinLava")
    lv.fish(-1.35, -4.2)
    lv.water(Level.box(-0.25, 1.55, 1.95, 2.9))
    lv.lava(Level.box(0.7, 0.64, 1.6, 1.14))
    lv.write()


def level_3():
    # A two-way gate over the fish: pulled once it opens, pulled again it shuts. Open it,
    # then let the water in; shutting it again first leaves the water above it.
    lv = Level(3)
    frame(lv, floor=False)
    lv.wall(0.1, -4.3, 2.2, 0.2, name="Floor")
    lv.wall(-0.9, -2.45, 0.2, 3.5, name="Separator")
    lv.wall(1.1, -2.45, 0.2, 3.5, name="Separator")
    lv.wall(1.5, -0.6, 1.4, 0.2, name="Shelf")
    lv.wall(-1.1, 2.1, 0.2, 1.8, name="Tank")
    lv.wall(1.1, 2.1, 0.2, 1.8, name="Tank")
    lv.pin(0.0, 1.1, width=2, one_way=True, id="pinDoor")
    lv.pin(-0.7, -0.6, width=3, id="pinGate")
    lv.fish(0.1, -4.2)
    lv.water(Level.box(-0.95, 1.25, 0.95, 2.9))
    lv.write()


def tube(lv, top=3.0, bottom=-4.2, half=1.1):
    """A closed tube from the floor up: the fish at its bottom, pins across it."""
    lv.wall(-half, (top + bottom) / 2, 0.2, top - bottom)
    lv.wall(half, (top + bottom) / 2, 0.2, top - bottom)
    lv.wall(0, bottom - 0.1, 2 * half + 0.2, 0.2, name="Floor")


def lava_stack(lv, valve_two_way=False):
    """Water above lava above the fish: the water must quench the lava before the lava's
    floor opens."""
    tube(lv)
    lv.pin(0.0, 1.6, width=2, one_way=True, id="pinWater")
    if valve_two_way:
        lv.pin(-0.5, -1.0, width=3, id="pinValve")
    else:
        lv.pin(0.0, -1.0, width=2, one_way=True, id="pinLava")
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-0.95, 1.75, 0.95, 3.4))
    lv.lava(Level.box(-0.95, -0.85, 0.95, -0.3))


def level_4():
    # Lava between the water and the fish: quench it first.
    lv = Level(4)
    lava_stack(lv)
    lv.write()


def level_6():
    # A two-way lava valve: open it only once the water has put the lava out.
    lv = Level(6)
    lava_stack(lv, valve_two_way=True)
    lv.write()


def level_7():
    # Poison drifts in the chamber beside the fish; only the water's pin is safe.
    lv = Level(7)
    frame(lv)
    lv.wall(0.1, 1.7, 0.2, 2.6, name="Tank")
    lv.pin(-1.0, 0.4, width=2, one_way=True, id="pinWater")
    lv.wall(0.1, -1.05, 0.2, 2.3, name="Separator")
    lv.wall(1.15, -1.9, 1.9, 0.2, name="Ceiling")
    lv.pin(0.1, -3.2, width=2, rotation=-90, one_way=True, id="pinPoison")
    lv.fish(-1.45, -4.2)
    lv.water(Level.box(-1.95, 0.55, -0.05, 2.9))
    lv.poison(Level.box(0.4, -3.6, 1.9, -2.6))
    lv.write()


def level_5():
    # Two pools of lava in the tube: the water must put out both before the lowest pin opens.
    lv = Level(5)
    tube(lv, top=3.6)
    lv.pin(0.0, 2.0, width=2, one_way=True, id="pinWater")
    lv.pin(0.0, 0.4, width=2, rotation=180, one_way=True, id="pinUpper")
    lv.pin(0.0, -1.3, width=2, one_way=True, id="pinLower")
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-0.95, 2.15, 0.95, 3.55))
    lv.lava(Level.box(-0.95, 0.55, 0.95, 0.95))
    lv.lava(Level.box(-0.95, -1.15, 0.95, -0.5))
    lv.write()


def level_8():
    # The water runs down its own column past the poison's chamber; the poison's floor must
    # stay shut.
    lv = Level(8)
    frame(lv)
    lv.wall(0.1, 0.5, 0.2, 5.0, name="Column")
    lv.wall(-1.05, 1.1, 1.9, 0.2, name="Ceiling")
    lv.wall(1.1, 3.0, 1.8, 0.2, name="Lid")
    lv.pin(1.1, 1.0, width=2, rotation=180, one_way=True, id="pinWater")
    lv.pin(-1.0, -2.0, width=2, one_way=True, id="pinPoison")
    lv.fish(1.3, -4.2)
    lv.water(Level.box(0.25, 1.15, 1.95, 2.85))
    lv.poison(Level.box(-1.8, -1.2, -0.3, 0.6))
    lv.write()


def ice_stack(lv, with_lava):
    """Water above frozen liquid above the fish: melt it before its floor opens."""
    tube(lv)
    lv.pin(0.0, 1.6, width=2, one_way=True, id="pinWater")
    lv.pin(0.0, -1.0, width=2, one_way=True, id="pinIce")
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-0.95, 1.75, 0.95, 3.4))
    lv.ice(Level.box(-0.95, -0.85, 0.95, -0.1))
    if with_lava:
        # Lava beside the tube burns the ice away, leaving no water to melt into.
        lv.wall(1.95, -1.0, 1.5, 0.2, name="Shelf")
        lv.wall(2.2, 0.0, 0.2, 2.0, name="Wall")
        lv.pin(1.1, -0.55, width=2, rotation=90, one_way=True, id="pinLava")
        lv.lava(Level.box(1.25, -0.85, 2.05, 0.6))


def level_9():
    lv = Level(9)
    ice_stack(lv, with_lava=False)
    lv.write()


def level_10():
    lv = Level(10)
    ice_stack(lv, with_lava=True)
    lv.write()


def level_11():
    # The water's pin can be stopped and sent back mid-move: a first splash quenches the lava,
    # a second pull lets the rest through, and only then may the lava's floor open.
    lv = Level(11)
    tube(lv)
    lv.pin(-0.5, 1.6, width=3, stoppable=True, id="pinWater")
    lv.pin(0.0, -1.0, width=2, one_way=True, id="pinLava")
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-0.95, 1.75, 0.95, 3.4))
    lv.lava(Level.box(-0.95, -0.85, 0.95, -0.3))
    lv.write()


def level_12():
    # Moving pins: sliders hold the water and the lava.
    lv = Level(12)
    tube(lv)
    lv.slider(0.0, 1.6, rotation=90, gate=True, id="sliderWater")
    lv.slider(0.0, -1.0, rotation=90, gate=True, id="sliderLava")
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-0.95, 1.75, 0.95, 3.4))
    lv.lava(Level.box(-0.95, -0.85, 0.95, -0.3))
    lv.write()


def level_13():
    # The water's pin runs its head into a blocking pin and comes back: move the blocker
    # first. The poison's door is the wrong one.
    lv = Level(13)
    frame(lv)
    lv.wall(-0.4, 1.95, 0.2, 2.1, name="Tank")
    lv.pin(0.95, 0.9, width=3, id="pinWater")
    lv.pin(-1.1, 0.9, width=2, rotation=-90, one_way=True, id="pinBlock")
    lv.wall(-0.7, -2.2, 0.2, 0.6, name="Separator")
    lv.wall(-1.4, -2.5, 1.4, 0.2, name="Ceiling")
    lv.pin(-0.7, -3.4, width=2, rotation=-90, one_way=True, id="pinPoison")
    lv.wall(0.6, -3.95, 0.2, 0.5, name="Stopper")
    lv.fish(1.5, -4.2)
    lv.water(Level.box(-0.25, 1.05, 1.95, 2.9))
    lv.poison(Level.box(-1.9, -4.1, -0.9, -2.7))
    lv.write()


def level_14():
    # Everything at once: water over lava over the fish, frozen liquid to melt on the way,
    # poison and more lava kept to the sides.
    lv = Level(14)
    top, bottom = 4.6, -4.2
    lv.wall(-1.3, (top + bottom) / 2, 0.2, top - bottom)
    lv.wall(1.3, (top + bottom) / 2, 0.2, top - bottom)
    lv.wall(0, bottom - 0.1, 2.8, 0.2, name="Floor")
    lv.wall(-2.7, 0.2, 0.2, 8.8, name="Wall")
    lv.wall(2.7, 0.2, 0.2, 8.8, name="Wall")
    lv.wall(-2.0, -4.3, 1.4, 0.2, name="Floor")
    lv.wall(2.0, -4.3, 1.4, 0.2, name="Floor")
    lv.wall(0, -7.5, 12, 0.4, name="Basin")
    lv.pin(0.0, 1.8, width=3, one_way=True, id="pinWater")
    lv.pin(0.0, 0.2, width=3, rotation=180, one_way=True, id="pinIce")
    lv.pin(0.0, -1.5, width=3, one_way=True, id="pinLava")
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-1.15, 1.95, 1.15, 4.5))
    lv.ice(Level.box(-1.15, 0.35, 1.15, 0.85))
    lv.lava(Level.box(-1.15, -1.35, 1.15, -0.8))
    # Side chambers, closed: poison and water on the left, lava on the right.
    lv.poison(Level.box(-2.55, 3.2, -1.45, 4.5))
    lv.wall(-2.0, 3.0, 1.2, 0.2, name="Lid")
    lv.wall(-2.0, 4.7, 1.6, 0.2, name="Lid")
    lv.water(Level.box(-2.55, -4.1, -1.45, 2.85), name="reserve")
    lv.lava(Level.box(1.45, -4.1, 2.55, 4.5), name="reserve")
    lv.write()


def tube_walls(lv, inner, top=3.0, bottom=-4.2):
    """A tube of inner half width `inner` from the floor up, walls 0.2 thick."""
    lv.wall(-inner - 0.1, (top + bottom) / 2, 0.2, top - bottom)
    lv.wall(inner + 0.1, (top + bottom) / 2, 0.2, top - bottom)
    lv.wall(0, bottom - 0.1, 2 * inner + 0.4, 0.2, name="Floor")
    lv.wall(0, -7.5, 12, 0.4, name="Basin")


def level_15():
    # First rope: the hand shows the swipe across the water's hammock; the lava's is the wrong one.
    lv = Level(15)
    tube_walls(lv, 1.57)
    lv.wall(0, 1.5, 0.1, 2.6, name="Separator")
    water = lv.hammock("ropeWater", -1.57, -0.05, 0.3)
    lv.hammock("ropeLava", 0.05, 1.57, 0.3)
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-1.5, 0.45, -0.12, 1.6))
    lv.lava(Level.box(0.12, 0.45, 1.5, 1.1))
    lv.swipe_hand(-0.8, -0.15, water)
    lv.write()


def level_16():
    # A trapdoor: the plank turns on its left hinge and hangs at its right end from a rope
    # pinned to the ceiling. Cut the rope and the water pours out; the lava's pin is the wrong one.
    lv = Level(16)
    frame(lv)
    lv.wall(-0.05, 1.835, 0.1, 2.33, name="Separator")
    lv.wall(1.0, 3.05, 2.0, 0.1, name="Ceiling")
    lv.rope("ropeDoor", 1.65, 2.9, (0, 0), (0, -2.0), fix1=2, fix2=0)
    # The plank's top right corner meets the last segment's lower end, 2.25 below the ceiling pin.
    lv.children.append({"name": "Trapdoor", "id": "trapdoor", "layer": "Wall", "position": [0.95, 0.55], "components": [
        {"type": "Platform.Rigidbody2D", "id": "plankBody", "fields": {"bodyType": 0, "angularDamping": 0.5}},
        {"type": "Platform.BoxCollider2D", "fields": {"size": [1.8, 0.2], "density": 2, "friction": 0.4}},
        {"type": "Platform.SpriteRenderer", "fields": {"sprite": "Sprites/Rope/TrapdoorPlank.svg", "sortingOrder": 6,
                                                       "drawMode": 1, "size": [1.8, 0.2]}},
        {"type": "Platform.HingeJoint2D", "fields": {"anchor": [-0.88, 0]}},
        {"type": "Platform.HingeJoint2D", "fields": {"connectedBody": {"ref": "ropeDoor-seg-4"}, "anchor": [0.7, 0.1],
                                                     "connectedAnchor": [0.25, 0], "autoConfigureConnectedAnchor": False}}]})
    lv.pin(-1.0, 0.8, width=2, one_way=True, id="pinLava")
    lv.fish(0.0, -4.2)
    lv.water(Level.box(0.1, 0.7, 1.5, 2.5))
    lv.lava(Level.box(-1.9, 0.95, -0.2, 1.8))
    lv.write()


def level_17():
    # Lava lies in a hammock over the fish: quench it from the water's pin, then cut.
    lv = Level(17)
    tube_walls(lv, 1.01)
    lv.pin(0.0, 1.6, width=2, one_way=True, id="pinWater")
    lv.hammock("ropeLava", -1.01, 1.01, -1.0)
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-0.95, 1.75, 0.95, 3.0))
    lv.lava(Level.box(-0.9, -0.85, 0.9, -0.3))
    lv.write()


def level_18():
    # Frozen liquid in the lower hammock: cut the water's hammock above first to melt it.
    lv = Level(18)
    tube_walls(lv, 1.01)
    lv.hammock("ropeWater", -1.01, 1.01, 1.6)
    lv.hammock("ropeIce", -1.01, 1.01, -1.0)
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-0.9, 1.75, 0.9, 3.0))
    lv.ice(Level.box(-0.9, -0.85, 0.9, -0.1))
    lv.write()


def level_19():
    # A loose, supple rope lies across a gap, its ends caught under the water's column: cut,
    # the pieces swing down and stay. The poison's door beside the fish is the wrong one.
    lv = Level(19)
    frame(lv)
    lv.wall(-1.1, 0.8, 0.2, 3.4, name="Column")
    lv.wall(-0.1, 0.8, 0.2, 3.4, name="Column")
    lv.wall(-1.6, -1.18, 0.8, 0.2, name="Ledge")
    lv.wall(0.4, -1.18, 0.8, 0.2, name="Ledge")
    lv.rope("ropeBridge", -0.6, -0.995, (-1.0, 0), (1.0, 0), fix1=0, fix2=0, limits=(-60, 60))
    lv.wall(1.2, -1.9, 1.8, 0.2, name="Ceiling")
    lv.pin(0.3, -3.2, width=2, rotation=-90, one_way=True, id="pinPoison")
    lv.fish(-1.45, -4.2)
    lv.water(Level.box(-0.98, -0.85, -0.22, 2.4))
    lv.poison(Level.box(0.55, -3.6, 1.9, -2.6))
    lv.write()


def level_20():
    # The water's hammock lies behind the lava's pin along a straight stroke: a swipe acts on
    # the first thing it crosses each frame, so go around the pin.
    lv = Level(20)
    frame(lv)
    lv.wall(-1.7, 1.75, 0.2, 2.5, name="Tank")
    lv.wall(0.52, 1.75, 0.2, 2.5, name="Tank")
    lv.hammock("ropeWater", -1.6, 0.42, 0.5)
    lv.pin(1.75, 1.4, width=2, rotation=180, one_way=True, id="pinLava")
    lv.fish(1.3, -4.2)
    lv.water(Level.box(-1.55, 0.65, 0.37, 2.6))
    lv.lava(Level.box(0.75, 1.55, 1.95, 2.8))
    lv.write()


def level_21():
    # Two water hammocks beside the lava's over the fish: one curved stroke cuts both and
    # passes over the lava's.
    lv = Level(21)
    frame(lv)
    for x in (-0.74, 0.74):
        lv.wall(x, 1.6, 0.2, 2.6, name="Tank")
    lv.hammock("ropeLeft", -2.0, -0.84, 0.3)
    lv.hammock("ropeLava", -0.64, 0.64, 0.3)
    lv.hammock("ropeRight", 0.84, 2.0, 0.3)
    lv.fish(0.0, -4.2)
    lv.water(Level.box(-1.95, 0.45, -0.9, 2.2))
    lv.water(Level.box(0.9, 0.45, 1.95, 2.2))
    lv.lava(Level.box(-0.58, 0.45, 0.58, 1.0))
    lv.write()


def level_22():
    # A dam: a rope welded at both rims, sagging through two smoothed corners, holds the
    # water. A piece keeps at least three segments, so a cut anywhere opens the middle.
    lv = Level(22)
    frame(lv)
    lv.rope("ropeDam", -0.6, 0.8, (-1.3, 0.6), (1.3, 0.6), fix1=1, fix2=1, mid=[(-0.9, -0.6), (0.9, -0.6)],
            smoothness=0.5, shortest=3, bridges=True)
    lv.wall(-2.0, 1.9, 0.2, 2.2, name="Rim")
    lv.wall(0.8, 1.9, 0.2, 2.2, name="Rim")
    lv.pin(1.75, 0.9, width=2, rotation=180, one_way=True, id="pinLava")
    lv.fish(1.0, -4.2)
    lv.water(Level.box(-1.3, 0.4, 0.1, 2.6))
    lv.lava(Level.box(1.0, 1.15, 1.95, 2.6))
    lv.write()


LEVELS = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9, level_10,
          level_11, level_12, level_13, level_14, level_15, level_16, level_17, level_18, level_19, level_20,
          level_21, level_22]
ROPE_LEVELS = range(15, 23)


def build_ropes():
    tool = os.environ.get("ROPEMAKER", os.path.join(ROOT, "build", "dev", "tools", "ropemaker", "ropemaker"))
    import enemy_levels
    files = [os.path.join(OUT, f"level_{n}.json") for n in list(ROPE_LEVELS) + enemy_levels.ROPE_LEVELS]
    if not os.path.exists(tool):
        print("build the ropemaker target, then run it on", " ".join(files))
        return
    subprocess.run([tool, "--assets", os.path.join(ROOT, "assets")] + files, check=True)


def write_level_count(count):
    """The tunables' maxLevel is the number of levels written: the game offers no level that is
    not there and none is left out."""
    path = os.path.join(ROOT, "assets", "resources", "Config.json")
    with open(path) as f:
        text = f.read()
    new = re.sub(r'"maxLevel": \d+', f'"maxLevel": {count}', text, count=1)
    if new != text:
        with open(path, "w") as f:
            f.write(new)


if __name__ == "__main__":
    import enemy_levels
    LEVELS += enemy_levels.LEVELS
    os.makedirs(OUT, exist_ok=True)
    for make in LEVELS:
        make()
    print("wrote", len(LEVELS), "levels")
    write_level_count(len(LEVELS))
    build_ropes()
