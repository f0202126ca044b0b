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


def shelf_room(lv, liquid, enemy_kind, liquid_box=(0.1, -0.85, 1.9, -0.35), **enemy_fields):
    """The fish waits on a pin above a floor an enemy guards. The right column holds what
    puts the enemy down, the left one the water. The step on the floor keeps spilt liquid on
    the enemy's side."""
    frame(lv)
    lv.wall(0.0, 1.0, 0.2, 4.0, name="Separator")
    lv.wall(-0.4, -4.05, 0.2, 0.3, name="Step")
    lv.pin(-1.0, 0.6, width=2, one_way=True, id="pinWater")
    lv.pin(-1.0, -1.6, width=2, one_way=True, id="pinFish")
    lv.pin(1.0, -1.0, width=2, rotation=180, one_way=True, id="pinEnemy")
    lv.fish(-1.3, -1.48)
    lv.water(Level.box(-1.95, 0.75, -0.15, 2.9))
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


LEVELS = [level_23]
