"""The kingdom's popup layouts and templates, written by kingdom.py.

  resources/Popups/KingDom.json, Build.json, World.json
  resources/Building/Prefabs/*.json   hammer, effects, hands, the kingdom coin, unlock text
  resources/Skeletons/Building<w>.json, Lock.json
"""
import json

WORLDS = 5
STAGES = 5
# Spot n of every world: authored place (canvas units, origin at the centre) and flags.
SPOTS = [
    {"at": (-280, -300), "isAnimation": True, "isLeft": False},
    {"at": (250, -150), "isAnimation": False, "isLeft": False},
    {"at": (-300, 150), "isAnimation": False, "isLeft": False},
    {"at": (280, 250), "isAnimation": False, "isLeft": False},
    {"at": (320, -650), "isAnimation": False, "isLeft": True},
]
SPOT_SCALE = 0.4
ART = "Building/Art/"


def rect(size=(0, 0), pos=(0, 0), stretch=False, pivot=None):
    f = {"sizeDelta": list(size), "anchoredPosition": list(pos)}
    if stretch:
        f["anchorMin"] = [0, 0]
        f["anchorMax"] = [1, 1]
    if pivot:
        f["pivot"] = list(pivot)
    return {"type": "Platform.UI.RectTransform", "fields": f}


def image(sprite=None, raycast=False, **extra):
    f = {"raycastTarget": raycast}
    if sprite:
        f["sprite"] = ART + sprite + ".svg" if "/" not in sprite else sprite
    f.update(extra)
    return {"type": "Platform.UI.Image", "fields": f}


def label(text, size, color="#ffffff", bold=True, id=None):
    c = {"type": "Platform.UI.Label", "fields": {"text": text, "fontSize": size, "color": color, "bold": bold, "alignment": 4}}
    if id:
        c["id"] = id
    return c


def term(name):
    return {"type": "Platform.LocalizedTerm", "fields": {"term": name}}


def button(id, motion=True):
    f = {"isMotion": motion, "motionType": 1, "_motion": {"type": "Kestrelvane.UniUI.MotionEase"}}
    return {"type": "Kestrelvane.UniUI.UniButton", "id": id, "fields": f}


def node(name, components, children=None, id=None, active=None, **keys):
    n = {"name": name, "components": components}
    if id:
        n["id"] = id
    if active is not None:
        n["active"] = active
    n.update(keys)
    if children:
        n["children"] = children
    return n


def ref(id):
    return {"ref": id}


def tmpl(path):
    return {"template": path}


def doc(root):
    return json.dumps({"root": root}, indent=1) + "\n"


# ---- templates ----

def effect_template(name, sprite, size, grow):
    # A picture that grows and fades away with the scale pulse of its animator-less tween:
    # drawn at `size`, destroyed by whoever made it.
    return node(name, [rect(size), image(sprite)], active=True)


def templates():
    t = {}
    t["Hammer"] = node("Hammer", [rect((200, 200), (0, 120)), image("Hammer")])
    t["BuildEffect"] = node("BuildEffect", [rect((420, 420)), image("Sparkle")], [
        node("Smoke", [rect((300, 300), (0, -80)), image("Smoke")])])
    t["TouchEffect"] = node("TouchEffect", [rect((200, 200)), image("Ring")])
    t["CompleteEffect"] = node("CompleteEffect", [rect((1080, 1920), stretch=True), image("Sparkle", color="#fff6b0")], [
        node("Ring", [rect((900, 900)), image("Ring")])])
    t["Hand"] = node("Hand", [rect((140, 160), (60, -90)), image("Hand")])
    t["HandRow"] = node("HandRow", [rect((140, 160), (300, -80)), image("Hand")])
    t["HandClick"] = node("HandClick", [rect((140, 160), (120, -200)), image("Hand")])
    t["UnlockEffect"] = node("UnlockEffect", [rect((600, 600)), image("Sparkle")])
    t["TxtUnlock"] = node("TxtUnlock", [rect((600, 200), (0, 60)), label("", 48, "#ffd54a")])
    t["KingdomCoin"] = node("KingdomCoin", [
        rect((90, 90)),
        {"type": "Platform.BoxCollider2D", "fields": {"isTrigger": True, "size": [90, 90]}},
        {"type": "Platform.SkeletonAnimation", "id": "ske", "fields": {"skeletonData": "Skeletons/Coin", "animationName": "rotation", "loop": True}},
        {"type": "Platform.UI.SkeletonGraphic", "fields": {"raycastTarget": False}},
        {"type": "FishCoin", "fields": {"txtScore": tmpl("Prefabs/Coins/TextScore"), "skeletion": ref("ske"), "strRotation": "rotation"}},
    ], tag="FishCoin", layer="KingdomCoin")
    return {k: doc(v) for k, v in t.items()}


def skeletons(kinds, build_id):
    out = {}
    for w in range(WORLDS):
        bid = build_id(w, 0)
        out["Building%d" % w] = {"type": "Platform.SkeletonData", "fields": {
            "size": [3.0, 3.0], "defaultSkin": kinds[0] + "1",
            "skins": [{"name": "%s%d" % (kinds[0], s + 1), "sprite": ART + "%d_%d.svg" % (bid, s + 1)} for s in range(STAGES)],
            "animations": [{"name": "idle", "duration": 2.0, "effect": "bob"}]}}
    out["Lock"] = {"type": "Platform.SkeletonData", "fields": {
        "size": [2.0, 2.4], "defaultSkin": "default",
        "skins": [{"name": "default", "sprite": ART + "Lock.svg"}],
        "animations": [{"name": "idle", "duration": 1.0, "effect": "none"},
                       {"name": "Open", "duration": 0.6, "effect": "shake"}]}}
    return {k: json.dumps(v, indent=1) + "\n" for k, v in out.items()}


# ---- the kingdom screen ----

def spot(w, n, bid, miniature=False):
    s = SPOTS[n]
    p = "w%ds%d%s" % (w, n, "m" if miniature else "")
    # Hidden until the spot's display shows its built stage.
    comps = [rect((300, 300), s["at"]),
             dict(image(ART + "%d_1.svg" % bid, raycast=False, color="#ffffff00" if s["isAnimation"] else "#ffffff"), enabled=False)]
    children = []
    view = {"data": "Building/Items/%d" % bid, "isWorld": miniature, "isAnimation": s["isAnimation"], "isLeft": s["isLeft"]}
    if s["isAnimation"]:
        children.append(node("Animated", active=False, components=[
            rect((300, 300)),
            {"type": "Platform.SkeletonAnimation", "id": p + "ske", "fields": {"skeletonData": "Skeletons/Building%d" % w, "animationName": "idle", "loop": True}},
            {"type": "Platform.UI.SkeletonGraphic", "fields": {"raycastTarget": False}}]))
        view["skeView"] = ref(p + "ske")
    if not miniature:
        comps.append({"type": "Platform.BoxCollider2D", "fields": {"size": [300, 300]}})
        comps.append({"type": "Platform.UI.Canvas", "fields": {"overrideSorting": True, "sortingLayerName": "Popup"}})
        comps.append({"type": "Platform.UI.Outline", "fields": {"effectColor": "#ffffffff", "effectDistance": [6, -6]}})
        view["fishCoin"] = tmpl("Building/Prefabs/KingdomCoin")
        view["listBottomTransform"] = [ref(p + "foot%d" % i) for i in range(STAGES)]
        for i in range(STAGES):
            children.append(node("Foot%d" % (i + 1), [rect((10, 10), (0, -150 + 6 * i))], id=p + "foot%d" % i))
        children.append(node("Info", [rect((340, 150), (0, 260)), image("InfoPanel"),
                                      {"type": "InfoBuildItem", "id": p + "info", "fields": {
                                          "value": ref(p + "infoFill"), "txtCoinH": ref(p + "rate"),
                                          "txtUnit": ref(p + "unit"), "txtTimeDown": ref(p + "left")}}], [
            node("Bar", [rect((280, 30), (0, 30)), image("InfoBarBack")]),
            node("Fill", [rect((280, 30), (0, 30)), dict(image("InfoBarFill", type=3, fillMethod=0, fillOrigin=0, fillAmount=0), id=p + "infoFill")]),
            node("Left", [rect((300, 50), (0, -20)), label("00:00 s", 34, "#2b3440", id=p + "left")]),
            node("Rate", [rect((120, 50), (-40, -60)), label("0", 34, "#f0a81c", id=p + "rate")]),
            node("Unit", [rect((100, 50), (50, -60)), label("/h", 30, "#2b3440", False, id=p + "unit")]),
        ]))
        comps.append({"type": "Quellbrook.Controller.ViewKingdomItem", "id": p + "view", "fields": view})
        comps.append({"type": "Touches", "fields": {"kingdomItem": ref(p + "view"), "info": ref(p + "info"),
                                                   "effect": tmpl("Building/Prefabs/TouchEffect")}})
    else:
        comps.append({"type": "Quellbrook.Controller.ViewKingdomItem", "id": p + "view", "fields": view})
    return node("Spot%d" % (n + 1), comps, children, layer="Kingdom", scale=[SPOT_SCALE, SPOT_SCALE, 1])


def kingdom_view(w, build_id, miniature=False):
    suffix = "m" if miniature else ""
    spots = [spot(w, n, build_id(w, n), miniature) for n in range(len(SPOTS))]
    comps = [rect((0, 0), stretch=True) if not miniature else rect((700, 900))]
    if miniature:
        comps.append(image(ART + "Card%d.svg" % w, raycast=True))
        comps.append(button("card%dbutton" % w))
    comps.append({"type": "Quellbrook.Controller.ViewKingDomController", "id": "world%d%s" % (w, suffix), "fields": {
        "coinBonus": 1000, "coinBonusNewWorld": 1000, "views": [ref("w%ds%d%sview" % (w, n, suffix)) for n in range(len(SPOTS))]}})
    children = [] if miniature else [node("Backdrop", [rect((0, 0), stretch=True), image(ART + "Backdrop%d.svg" % w)])]
    return node(("Kingdom%d" % w) if not miniature else "Miniature", comps, children + spots, active=False if not miniature else None)


def round_button(name, id, sprite, pos, badge=None):
    children = []
    if badge:
        for b, art in badge:
            children.append(node(b, [rect((64, 64), (60, 60)), image(art)], id=b, active=False))
    return node(name, [rect((180, 180), pos), image(sprite, raycast=True), button(id)], children)


def kingdom_popup(build_id):
    views = [kingdom_view(w, build_id) for w in range(WORLDS)]
    # The fish view swims and scales its parent, so the touchable body holds it: the kingdom
    # itself never moves.
    fish = node("Fish", [
        rect((240, 190), (0, -100)),
        {"type": "Platform.BoxCollider2D", "fields": {"size": [240, 190]}},
    ], [node("Skin", [
        rect((240, 190), (0, 0)),
        {"type": "Platform.SkeletonAnimation", "id": "fishSke", "fields": {"skeletonData": "Skeletons/Fish", "animationName": "idle", "loop": True}},
        {"type": "Platform.UI.SkeletonGraphic", "fields": {"raycastTarget": False}},
        {"type": "PlayerView", "id": "fishView", "fields": {"skePlayer": ref("fishSke"), "oldTransform": [ref("home%d" % i) for i in range(4)]}},
    ], layer="KingdomFish")], tag="View", layer="KingdomFish")
    homes = node("Homes", [rect((0, 0))], [node("Home%d" % i, [rect((10, 10), pos)], id="home%d" % i)
                                           for i, pos in enumerate([(-200, -500), (150, -350), (-50, 50), (0, 0)])])
    hud = node("Hud", [rect((0, 0), stretch=True)], [
        node("Back", [rect((140, 140), (-440, 840)), image("ButtonBack", raycast=True), button("btnBack")]),
        node("Counter", [rect((260, 90), (380, 850))], id="counter"),
        round_button("Build", "btnBuild", "ButtonBuildRound", (-380, -820), [("noti", "Badge")]),
        round_button("World", "btnWorld", "ButtonWorld", (0, -820)),
        round_button("Bank", "btnBank", "ButtonBank", (380, -820), [("notiBank", "Badge"), ("notiBankFull", "BadgeFull")]),
    ])
    # The build button sorts above the dimming while the tutorial points at it.
    hud["children"][2]["components"].insert(1, {"type": "Platform.UI.Canvas", "fields": {"sortingLayerName": "Popup", "sortingOrder": 3000}})
    root = node("PopupKingDom", [
        rect((0, 0), stretch=True),
        {"type": "Platform.UI.Canvas", "id": "canvas", "fields": {"overrideSorting": True, "sortingLayerName": "Popup"}},
        {"type": "Quellbrook.UI.PopupKingDom", "id": "self", "fields": {
            "canvas": ref("canvas"), "bg": ref("bg"), "btnBack": ref("btnBack"), "btnBuild": ref("btnBuild"), "btnWorld": ref("btnWorld"),
            "btnBank": ref("btnBank"), "hammer": tmpl("Building/Prefabs/Hammer"), "effect": tmpl("Building/Prefabs/BuildEffect"),
            "effectTouch": tmpl("Building/Prefabs/TouchEffect"), "noti": ref("noti"), "fishView": ref("fishView"),
            "fishCoinTransform": ref("counter"), "lmTaget": ["KingdomCoin", "KingdomFish"],
            "effectPH": tmpl("Building/Prefabs/CompleteEffect"), "fishCoin": tmpl("Building/Prefabs/KingdomCoin"),
            "notiBank": ref("notiBank"), "notiBankFull": ref("notiBankFull"), "handToPopupBuild": tmpl("Building/Prefabs/Hand"),
            "coinShow": 100, "viewsKingdom": [ref("world%d" % w) for w in range(WORLDS)]}},
    ], [node("Dim", [rect((0, 0), stretch=True), image("Popups/Art/Backdrop.svg", raycast=True),
                     {"type": "Platform.UI.CanvasGroup", "id": "bg"}])] + views + [homes, fish, hud], id="popup", active=False)
    return doc(root)


# ---- the build list ----

def row(w, n, bid, top):
    p = "r%d_%d" % (w, n)
    stars = [node("Star%d" % (i + 1), [rect((44, 44), (-92 + 46 * i, -30)), image("StarEmpty")], id=p + "star%d" % i)
             for i in range(STAGES)]
    return node("Row%d" % (n + 1), [
        rect((860, 240), (0, top)), image("Row"),
        {"type": "Quellbrook.Controller.BuildItemController", "id": p, "fields": {
            "data": "Building/Items/%d" % bid, "btnBuild": ref(p + "btn"), "txtScore": ref(p + "price"),
            "process": ref(p + "bar"), "imgCurrentItem": ref(p + "cur"), "imgNextItem": ref(p + "next"),
            "imgMaxItem": ref(p + "max"), "imgDisable": ART + "ButtonBuildOff.svg", "imgEnable": ART + "ButtonBuild.svg",
            "group": ref(p + "group"), "complete": ref(p + "complete")}},
    ], [
        # The pictures take their native size (300 x 300); their holders scale them to the row.
        node("MaxHolder", [rect((300, 300), (-300, 10))], [
            node("Max", [rect((300, 300)), dict(image(ART + "%d_1.svg" % bid), id=p + "max")])], scale=[0.65, 0.65, 1]),
        node("Group", [rect((420, 220), (-220, 10))], [
            node("CurrentHolder", [rect((300, 300), (-110, 0))], [
                node("Current", [rect((300, 300)), dict(image(ART + "%d_1.svg" % bid), id=p + "cur")])], scale=[0.55, 0.55, 1]),
            node("Arrow", [rect((60, 60), (0, 0)), image("Arrow")]),
            node("NextHolder", [rect((300, 300), (110, 0))], [
                node("Next", [rect((300, 300)), dict(image(ART + "%d_2.svg" % bid), id=p + "next")])], scale=[0.55, 0.55, 1]),
        ], id=p + "group"),
        node("Bar", [rect((240, 60), (40, -60)), {"type": "Quellbrook.Controller.ProcessBar", "id": p + "bar", "fields": {
            "stars": [ref(p + "star%d" % i) for i in range(STAGES)], "process": ref(p + "fill"),
            "imgStarFill": ART + "StarFill.svg", "imgStar": ART + "StarEmpty.svg"}}], [
            node("Back", [rect((240, 24), (0, -20)), image("BarBack")]),
            node("Fill", [rect((240, 24), (0, -20)), image("BarFill", type=3, fillMethod=0, fillOrigin=0, fillAmount=0)], id=p + "fill"),
        ] + stars),
        node("Button", [rect((240, 110), (280, -40)), image("ButtonBuild", raycast=True),
                        dict(button(p + "btn"), fields=dict(button(p + "btn")["fields"], onClick=[
                            {"target": ref(p), "method": "Build"}, {"target": ref("self"), "method": "UpdateKingDom"}]))]
             + ([{"type": "Platform.UI.Canvas", "fields": {"sortingLayerName": "Popup", "sortingOrder": 3000}}] if top == ROW_TOP and n == 0 else []), [
            node("Label", [rect((220, 90)), label("Build", 40), term("TextBuild")]),
            node("Price", [rect((200, 60), (0, 100)), label("0", 44, "#f0a81c", id=p + "price")]),
        ]),
        node("Complete", [rect((200, 120), (280, -20)), image("Complete")], id=p + "complete", active=False),
    ])


ROW_TOP = 480


def build_popup(build_id):
    worlds = []
    for w in range(WORLDS):
        rows = [row(w, n, build_id(w, n), ROW_TOP - 250 * n) for n in range(len(SPOTS))]
        worlds.append(node("World%d" % w, [rect((860, 1250)), {"type": "Quellbrook.Controller.BuildController", "id": "b%d" % w,
                                                                  "fields": {"buildItemCtrl": [ref("r%d_%d" % (w, n)) for n in range(len(SPOTS))]}}],
                           rows, active=False))
    root = node("PopupBuild", [
        rect((0, 0), stretch=True),
        {"type": "Platform.UI.Canvas", "id": "canvas", "fields": {"overrideSorting": True, "sortingLayerName": "Popup"}},
        {"type": "Quellbrook.UI.PopupBuild", "id": "self", "fields": {
            "canvas": ref("canvas"), "bg": ref("bg"), "btnBack": ref("btnBack"), "btnTutorial": ref("r0_0btn"),
            "content": ref("scroll"), "handToBuild": tmpl("Building/Prefabs/HandRow"),
            "builds": [ref("b%d" % w) for w in range(WORLDS)]}},
    ], [
        node("Backdrop", [rect((0, 0), stretch=True), image("Popups/Art/Backdrop.svg", raycast=True),
                          {"type": "Platform.UI.CanvasGroup", "id": "bg"}]),
        node("Panel", [rect((960, 1500)), image("PanelBuild", raycast=True)], [
            node("Title", [rect((700, 100), (0, 680)), label("", 60), term("KINGDOM_BUILD_TITLE")]),
            node("Close", [rect((140, 140), (420, 700)), image("ButtonBack", raycast=True), button("btnBack")]),
            node("Scroll", [rect((880, 1290), (0, -40)), {"type": "Platform.UI.RectMask2D"},
                            {"type": "Platform.UI.ScrollRect", "id": "scroll", "fields": {"content": ref("content"), "horizontal": False, "vertical": True}}], [
                node("Content", [rect((860, 1290))], worlds, id="content"),
            ]),
        ]),
    ], id="popup", active=False)
    return doc(root)


# ---- the world selector ----

def card(w, build_id):
    mini = kingdom_view(w, build_id, miniature=True)
    mini["components"][0] = rect((700, 900))
    # The card's press: store the world, then hand over.
    mini["components"][2]["fields"]["onClick"] = [{"target": ref("self"), "method": "SelectWorld", "argument": w},
                                                   {"target": ref("self"), "method": "UpdateKingdomWorld"}]
    for s in mini["children"]:
        s["components"][0]["fields"]["anchoredPosition"] = [s["components"][0]["fields"]["anchoredPosition"][0] * 0.55,
                                                            s["components"][0]["fields"]["anchoredPosition"][1] * 0.4 - 60]
        s["scale"] = [0.3, 0.3, 1]
    p = "c%d" % w
    return node("Card%d" % w, [
        rect((700, 900), (1080 * w - 1080 * (WORLDS - 1) / 2, 0)),
        {"type": "Quellbrook.Controller.ViewWorldController", "id": p, "fields": {
            "index": w, "viewKingdomController": ref("world%dm" % w), "levelStar": ref(p + "stars"),
            "btnLock": ref(p + "lock"), "imgLock": ref(p + "locked"), "effect": tmpl("Building/Prefabs/UnlockEffect"),
            "handClick": tmpl("Building/Prefabs/HandClick"), "txtUnlock": tmpl("Building/Prefabs/TxtUnlock"),
            "contentUnlock": "Unlock New Kingdom", "maxStar": 5}},
    ], [
        mini,
        node("Name", [rect((440, 80), (0, 370)), label("", 46), term("WORLD_NAME_%d" % w)]),
        node("Stars", [rect((360, 110), (0, -360)), {"type": "Quellbrook.Controller.LevelStar", "id": p + "stars", "fields": {
            "stars": [ref(p + "s%d" % i) for i in range(3)], "imgStarFill": ART + "StarFill.svg", "imgStar": ART + "StarEmpty.svg"}}],
             [node("Star%d" % (i + 1), [rect((100, 100), (-110 + 110 * i, 0)), dict(image("StarEmpty"), id=p + "s%d" % i)]) for i in range(3)]),
        node("Locked", [rect((700, 900)), image("Locked")], id=p + "locked"),
        node("Lock", [rect((300, 400), (0, 40))], [
            node("Skeleton", [rect((200, 240), (0, 40)),
                              {"type": "Platform.SkeletonAnimation", "fields": {"skeletonData": "Skeletons/Lock", "animationName": "idle", "loop": True}},
                              {"type": "Platform.UI.SkeletonGraphic", "fields": {"raycastTarget": False}}]),
            node("Level", [rect((300, 80), (0, -130)), label("0", 56, "#ffd54a")]),
        ], id=p + "lock"),
    ])


def world_popup(build_id):
    cards = [card(w, build_id) for w in range(WORLDS)]
    root = node("PopupWorld", [
        rect((0, 0), stretch=True),
        {"type": "Platform.UI.Canvas", "id": "canvas", "fields": {"overrideSorting": True, "sortingLayerName": "Popup"}},
        {"type": "Quellbrook.UI.PopupWorld", "id": "self", "fields": {
            "canvas": ref("canvas"), "bg": ref("bg"), "btnBack": ref("btnBack"),
            "viewWorlds": [ref("c%d" % w) for w in range(WORLDS)], "scrollWorld": ref("scrollObj")}},
    ], [
        node("Backdrop", [rect((0, 0), stretch=True), image("Popups/Art/Backdrop.svg", raycast=True),
                          {"type": "Platform.UI.CanvasGroup", "id": "bg"}]),
        node("Title", [rect((800, 120), (0, 700)), label("", 64), term("KINGDOM_WORLD_TITLE")]),
        node("Back", [rect((140, 140), (-440, 840)), image("ButtonBack", raycast=True), button("btnBack")]),
        node("Scroll", [rect((1080, 1000), (0, 0)), {"type": "Platform.UI.RectMask2D"},
                        {"type": "Platform.UI.ScrollRect", "fields": {"content": ref("cards"), "horizontal": True, "vertical": False,
                                                                      "snapToPages": True, "pageCount": WORLDS}}], [
            node("Cards", [rect((1080 * WORLDS, 1000), (1080 * (WORLDS - 1) / 2, 0))], cards, id="cards"),
        ], id="scrollObj"),
    ], id="popup", active=False)
    return doc(root)


def write_all(write, out, kinds, build_id):
    import os
    res = os.path.join(out, "resources")
    write(os.path.join(res, "Popups", "KingDom.json"), kingdom_popup(build_id))
    write(os.path.join(res, "Popups", "Build.json"), build_popup(build_id))
    write(os.path.join(res, "Popups", "World.json"), world_popup(build_id))
    for name, text in templates().items():
        write(os.path.join(res, "Building", "Prefabs", name + ".json"), text)
    for name, text in skeletons(kinds, build_id).items():
        write(os.path.join(res, "Skeletons", name + ".json"), text)
