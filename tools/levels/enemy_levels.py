"""The levels of enemies and items, numbered after the rope levels. levels.py writes them
with the others."""
from levels import Level, frame

FIRST = 23


def enemy(lv, kind, x, y, id=None, **fields):
    eid = id or lv._id(kind.lower())
    node = {"template": f"Prefabs/Enemies/{kind}", "id": eid, "name": kind, "position": [x, y]}
    if fields:
        node["overrides"] = {"Quellbrook.Unit.Enemy": fields}
    lv.children.append(node)
    return eid


def item(lv, template, x, y, id=None, rotation=0, scale=None, overrides=None, children=None):
    iid = id or lv._id(template.lower())
    node = {"template": f"Prefabs/Items/{template}", "id": iid, "name": template, "position": [x, y]}
    if rotation:
        node["rotation"] = rotation
    if scale:
        node["scale"] = scale
    if overrides:
        node["overrides"] = overrides
    if children:
        node["children"] = children
    lv.children.append(node)
    return iid


def fish_column(lv, right_pin_y, right_pin_id, step=False):
    """The left column: water over the fish, which waits on a pin above the floor. The right
    column gets one pin; a step on the floor keeps spilt liquid on the right."""
    frame(lv)
    lv.wall(0.0, 1.0, 0.2, 4.0, name="Separator")
    if step:
        lv.wall(-0.4, -4.05, 0.2, 0.3, name="Step")
    lv.pin(-1.0, 0.6, width=2, one_way=True, id="pinWater")
    lv.pin(-1.0, -1.6, width=2, one_way=True, id="pinFish")
    lv.pin(1.0, right_pin_y, width=2, rotation=180, one_way=True, id=right_pin_id)
    lv.fish(-1.3, -1.48)
    lv.water(Level.box(-1.95, 0.75, -0.15, 2.9))


def shelf_room(lv, liquid, enemy_kind, liquid_box=(0.1, -0.85, 1.9, -0.35), **enemy_fields):
    """The fish waits on a pin above a floor an enemy guards. The right column holds what
    puts the enemy down, the left one the water."""
    fish_column(lv, -1.0, "pinEnemy", step=True)
    if liquid is not None:
        getattr(lv, liquid)(Level.box(*liquid_box))
    fields = {"rangeMove": 5, "attackRange": 2.2}
    fields.update(enemy_fields)
    enemy(lv, enemy_kind, 0.7, -3.95, **fields)


def level_23():
    # A crab guards the floor; lava from above burns it before the fish comes down.
    lv = Level(23)
    shelf_room(lv, "lava", "Crab")
    lv.hand(1.0, -1.0, "pinEnemy", rotation=180)
    lv.write()




def poison_room(number, kind, liquid_box=(0.1, -2.85, 1.9, -2.2), below=None, under="ice", kerb=False):
    """The guard stands in a low chamber; poison let down onto it kills it, and the poison goes
    0.75 s later. `below` = (y, box): the poison rests on a pin at y instead, over the liquid
    `under` in `box` on the low pin."""
    lv = Level(number)
    shelf_room(lv, "poison", kind, liquid_box=liquid_box, rangePoinson=1.6)
    lv.children = [c for c in lv.children if c.get("id") != "pinEnemy"]
    lv.pin(1.0, -3.0, width=2, rotation=180, one_way=True, id="pinEnemy")
    if below is not None:
        lv.pin(1.0, below[0], width=2, rotation=180, one_way=True, id="pinPoison")
        getattr(lv, under)(Level.box(*below[1]))
    if kerb:
        lv.wall(0.0, -3.95, 0.2, 0.5, name="Kerb")
    lv.wall(1.0, -1.0, 2.0, 0.2, name="Lid")
    lv.write()


def level_24():
    poison_room(24, "Octopus")


def chute_room(lv, chute_y, step=True):
    """The fish column beside a high pin over the guard. Under that pin a chute runs down
    through a gap in the separator onto the fish: what the pin lets go reaches the guard only
    once the chute is pulled. Without the step, a guard can walk over to the fish."""
    fish_column(lv, 2.2, "pinEnemy", step=step)
    lv.children = [c for c in lv.children if c.get("name") not in ("Separator", "Water") and c.get("id") != "pinWater"]
    lv.wall(0.0, 2.05, 0.2, 1.9, name="Separator")
    lv.wall(0.0, -0.65, 0.2, 0.7, name="Separator")
    lv.pin(-1.0, 1.2, width=2, one_way=True, id="pinWater")
    lv.water(Level.box(-1.95, 1.35, -0.15, 2.9))
    lv.pin(0.85, chute_y, width=2, rotation=215, one_way=True, id="pinChute")


def level_25():
    # Frozen liquid turns the shark to ice; it stays where it stood. Left in place, the chute
    # under the frozen liquid sends it through the gap onto the fish instead.
    lv = Level(25)
    chute_room(lv, 0.75)
    lv.ice(Level.box(0.1, 2.35, 1.9, 2.95))
    enemy(lv, "Shark", 0.7, -3.95, rangeMove=5, attackRange=2.2, rangeDie=3)
    lv.write()


def level_26():
    # A snake: lava burns it where poison would not. The poison waits over a thin layer of lava:
    # let go first, it eats the lava and comes down on the snake alone. A kerb keeps the spilt
    # poison out of the fish's reach.
    poison_room(26, "Snake", liquid_box=(0.45, -2.25, 1.9, -1.7), below=(-2.4, (0.3, -2.85, 1.9, -2.6)), under="lava",
                kerb=True)


def level_27():
    # An ice fish: poison takes it where frozen liquid would not. The frozen liquid lies on the
    # low pin under the poison: let go alone, it lands on the ice fish and does nothing.
    poison_room(27, "IceFish", liquid_box=(0.35, -2.25, 1.9, -1.7), below=(-2.4, (0.1, -2.85, 1.9, -2.6)))


def level_28():
    # A pacing crab and the fish, each on a pin over spikes: drop the crab, never the fish.
    lv = Level(28)
    fish_column(lv, -1.6, "pinCrab")
    enemy(lv, "Crab", 1.0, -1.23, moveDefaut=True, rangePosition=0.3)
    item(lv, "Spikes", -1.0, -4.05)
    item(lv, "Spikes", 1.0, -4.05)
    lv.write()


def level_29():
    # A crab paces the floor and chases the fish the moment it sees it: crush it first. The
    # rock waits on a ledge over the chute; left in place, the chute rolls it onto the fish.
    lv = Level(29)
    chute_room(lv, 0.6, step=False)
    enemy(lv, "Crab", 1.4, -3.95, moveDefaut=True, rangePosition=0.3, rangeMove=6)
    item(lv, "Rock", 0.75, 2.65, id="rock")
    lv.write()


def level_30():
    # The guard strikes once: drop the octopus in front of it before the fish comes down.
    lv = Level(30)
    shelf_room(lv, None, "Crab", layerTarget=["Player", "Enemy"])
    enemy(lv, "Octopus", 1.3, -0.6)
    lv.write()


def level_31():
    # Lava melts the ice block on the pin and its water runs down to the fish; pulling the pin
    # sends the block down the slope into the fish instead.
    lv = Level(31)
    frame(lv)
    lv.wall(0.0, 1.4, 0.2, 3.2, name="Tank")
    lv.wall(1.0, 1.4, 0.2, 3.2, name="Tank")
    lv.pin(0.5, -0.3, width=2, rotation=180, one_way=True, id="pinLava")
    lv.pin(0.9, -1.6, width=2, rotation=5, one_way=True, id="pinBlock")
    lv.wall(0.75, -3.85, 2.6, 0.2, rotation=12, name="Slope")
    lv.fish(-1.4, -4.2)
    item(lv, "IceBlock", 0.5, -1.05, id="block")
    lv.lava(Level.box(0.12, -0.15, 0.88, 1.4))
    lv.write()


def level_32():
    # A contact bomb dropped onto the crab burns it; the floor and the pins do not set it off.
    # The pin drags the bomb along to the wall before it falls. Left in place, the chute
    # under it rolls it onto the fish instead.
    lv = Level(32)
    chute_room(lv, 0.6)
    enemy(lv, "Crab", 1.4, -3.95, rangeMove=5, attackRange=2.2)
    item(lv, "Bomb", 0.75, 2.65, id="bomb")
    lv.write()


def level_33():
    # A timed bomb beside the crab, its switch under the chute: the falling rock arms it. Left
    # in place, the chute rolls the rock through the switch in the gap, whose bomb is fixed
    # beside the fish.
    lv = Level(33)
    chute_room(lv, 0.6)
    enemy(lv, "Crab", 0.4, -3.95, rangeMove=5, attackRange=2.2)
    item(lv, "TimeBomb", 0.9, -3.85, id="bomb")
    item(lv, "Switch", 1.6, -4.0, id="switch", overrides={"BombTime": {"bomb": {"ref": "bomb"}}})
    item(lv, "Rock", 0.75, 2.65, id="rock")
    lv.children.append({"name": "Fixed", "id": "fixed"})
    item(lv, "TimeBomb", -0.5, -1.0, id="bombFish",
         overrides={"BombItem": {"isRope": True, "ropeBomb": {"ref": "fixed"}}})
    item(lv, "Switch", -0.35, -0.2, id="switchFish", overrides={"BombTime": {"bomb": {"ref": "bombFish"}}})
    lv.write()


def level_34():
    # The fish drops into the blue port and comes out of the pink one over the pool. The
    # other pin lets the lava onto it.
    lv = Level(34)
    frame(lv)
    lv.wall(0.0, -1.5, 0.2, 5.4, name="Separator")
    lv.pin(-1.0, 0.2, width=2, one_way=True, id="pinFish")
    lv.pin(-1.0, 1.6, width=2, one_way=True, id="pinLava")
    lv.fish(-1.0, 0.32)
    lv.lava(Level.box(-1.95, 1.75, -0.15, 2.6))
    item(lv, "PortBlue", -1.0, -3.6, id="portIn", overrides={"Port": {"port2": {"ref": "portOut"}}})
    item(lv, "PortPink", 1.0, -1.2, id="portOut", overrides={"Port": {"port2": {"ref": "portIn"}}})
    lv.wall(-1.0, -4.3, 2.0, 0.2, name="Floor")
    lv.water(Level.box(0.15, -4.1, 1.95, -3.0))
    lv.write()


def ice_platform_room(lv, hazard):
    """Water in a tank whose floor is a hinged plank held by ice; the fish below. The right
    column holds the hazard for the wrong pin."""
    frame(lv)
    item(lv, "IcePlatform", -1.9, 0.0, id="platform")
    lv.wall(-0.55, 1.45, 0.2, 2.6, name="Tank")
    lv.water(Level.box(-1.9, 0.2, -0.7, 2.6))
    lv.wall(0.3, -0.1, 0.2, 2.2, name="Separator")
    lv.pin(1.1, -1.3, width=2, rotation=180, one_way=True, id="pinHazard")
    getattr(lv, hazard)(Level.box(0.45, -1.15, 1.95, 0.6))
    lv.fish(0.5, -4.2)


def level_35():
    # A bomb breaks the ice that holds the plank; the water tips over onto the fish.
    lv = Level(35)
    ice_platform_room(lv, "lava")
    lv.pin(0.8, 1.4, width=2, rotation=180, one_way=True, id="pinBomb")
    item(lv, "Bomb", 0.0, 1.72, id="bomb")
    lv.write()


def level_36():
    # Lava thaws the ice that holds the plank.
    lv = Level(36)
    ice_platform_room(lv, "poison")
    lv.wall(-0.55, 3.6, 0.2, 1.6, name="Tank")
    lv.wall(0.15, 3.6, 0.2, 1.6, name="Tank")
    lv.pin(0.55, 2.95, width=2, rotation=180, one_way=True, id="pinLava")
    lv.lava(Level.box(-0.43, 3.1, 0.03, 4.3))
    lv.write()


def hang(lv, rid, item_template, segment, offset, isRope_fields):
    """Hangs an item from the last segment of rope `rid`; the builder keeps it there when it
    lays the segments again."""
    rope = next(c for c in lv.children if c.get("id") == rid)
    node = {"template": f"Prefabs/Items/{item_template}", "id": f"{rid}Item", "name": item_template,
            "position": list(offset), "rotation": 90, "overrides": isRope_fields}
    rope.setdefault("children", []).append({"id": f"{rid}-seg-{segment}", "children": [node]})


ROPE_LEVELS = [37]


def level_37():
    # A rock and a bomb on ropes: cut the rock's over the crab; the bomb's hangs over the fish.
    # A cut piece takes along what hangs from its own segments, so each item hangs from the
    # last one.
    lv = Level(37)
    shelf_room(lv, None, "Crab")
    lv.children = [c for c in lv.children if c.get("id") not in ("pinEnemy", "pinWater") and c.get("name") != "Water"]
    lv.pin(-1.0, 1.6, width=2, one_way=True, id="pinWater")
    lv.water(Level.box(-1.95, 1.75, -0.15, 2.9))
    lv.children.append({"name": "Fallen", "id": "fallen"})
    lv.rope("ropeRock", 1.0, 0.4, (0, 0), (0, -1.0), fix1=1, fix2=0)
    hang(lv, "ropeRock", "Rock", 2, (0.4, 0), {"RockItem": {"isRope": True, "ropeRock": {"ref": "fallen"}}})
    lv.rope("ropeBomb", -1.0, 1.15, (0, 0), (0, -0.5), fix1=1, fix2=0)
    hang(lv, "ropeBomb", "Bomb", 1, (0.25, 0), {"BombItem": {"isRope": True, "ropeBomb": {"ref": "fallen"}}})
    lv.write()


def pin_across(lv, x, y, rotation, id, inner=0.1, outer=2.5):
    """A two-unit pin across a column wider than it: a ledge at each end closes the gaps."""
    lv.pin(x, y, width=2, rotation=rotation, one_way=True, id=id)
    near, far = sorted((abs(x) - 1.0, abs(x) + 1.0))
    side = 1 if x > 0 else -1
    for a, b in ((inner, near), (far, outer)):
        lv.wall(side * (a + b) / 2, y, b - a, 0.24, name="Ledge")


def level_38():
    # The finale, in a wider room: a crab and a snake burn in the lava, an octopus falls on
    # spikes, and the big tank comes down on the fish only once the floor is clear. Over 300
    # particles in all: the tank, the lava and a sealed pool between them.
    lv = Level(38)
    frame(lv, top=4.9, bottom=-4.6, half=2.7)
    lv.wall(0.0, 1.7, 0.2, 6.2, name="Separator")
    lv.wall(-0.4, -4.45, 0.2, 0.3, name="Step")
    pin_across(lv, -1.3, 0.2, 0, "pinWater")
    lv.pin(-1.3, -2.0, width=2, one_way=True, id="pinFish")
    pin_across(lv, 1.3, -1.4, 180, "pinLava")
    lv.fish(-1.6, -1.88)
    lv.water(Level.box(-2.45, 0.35, -0.15, 4.8))
    lv.lava(Level.box(0.15, -1.25, 2.45, -0.65))
    lv.wall(1.3, -0.45, 2.4, 0.2, name="Lid")
    # A sealed pool over the lava, and the octopus's cell above it.
    lv.water(Level.box(0.15, -0.3, 2.45, 3.1), name="pool")
    lv.wall(1.3, 3.25, 2.4, 0.2, name="Lid")
    item(lv, "Spikes", 1.3, 3.5)
    lv.pin(1.3, 4.2, width=2, rotation=180, one_way=True, id="pinOctopus")
    enemy(lv, "Octopus", 1.3, 4.47)
    enemy(lv, "Crab", 0.35, -4.35, rangeMove=5, attackRange=2.6)
    enemy(lv, "Snake", 1.9, -4.35, rangeMove=5, attackRange=2.2)
    lv.write()


def level_39():
    # A big rock and the fish share the blue port: the rock rolls in first and comes out of the
    # pink one at its own size onto the crab; the fish drops in after it and comes out at its
    # own. Sent first, the fish comes out in front of the crab.
    lv = Level(39)
    frame(lv)
    lv.wall(0.0, 2.0, 0.2, 2.0, name="Separator")
    lv.pin(-1.0, 2.2, width=2, one_way=True, id="pinRock")
    lv.pin(1.0, 1.2, width=2, rotation=180, one_way=True, id="pinFish")
    item(lv, "Rock", -1.3, 2.83, scale=[1.5, 1.5], id="rock")
    lv.fish(0.55, 1.32)
    # Both columns narrow steeply down into the blue port.
    lv.wall(-1.175, -0.3, 2.6, 0.2, rotation=-50.5, name="Funnel")
    lv.wall(1.175, -0.3, 2.6, 0.2, rotation=50.5, name="Funnel")
    lv.wall(0.0, -1.45, 0.9, 0.2, name="Funnel")
    item(lv, "PortBlue", 0.0, -1.0, id="portIn", overrides={"Port": {"port2": {"ref": "portOut"}}})
    item(lv, "PortPink", 1.3, -2.2, id="portOut", overrides={"Port": {"port2": {"ref": "portIn"}}})
    enemy(lv, "Crab", 1.4, -3.95, rangeMove=5, attackRange=2.2)
    lv.wall(-0.2, -2.6, 0.2, 1.4, name="Tank")
    lv.pin(-1.1, -3.2, width=2, one_way=True, id="pinWater")
    lv.water(Level.box(-1.95, -3.05, -0.35, -1.9))
    lv.write()


def level_40():
    # A platform runs under the rock and away again, a second each way. Let go while it is
    # away, the rock falls on the crab; let go while it is under, the platform takes the rock.
    lv = Level(40)
    fish_column(lv, -1.0, "pinRock", step=True)
    enemy(lv, "Crab", 1.5, -3.95, rangeMove=6, attackRange=2.2)
    item(lv, "Rock", 1.4, -0.55)
    lv.children.append({"name": "platformEnd", "id": "platformEnd", "position": [-0.5, -2.3]})
    item(lv, "MovingPlatform", 1.2, -2.3, overrides={"Dynamic": {"endPoint": {"ref": "platformEnd"}, "speed": 1.7}})
    lv.write()


LEVELS = [level_23, level_24, level_25, level_26, level_27, level_28, level_29, level_30, level_31, level_32, level_33,
          level_34, level_35, level_36, level_37, level_38, level_39, level_40]
