"""The battle's level-up panel: its canvas, the three card templates, the four
slot animations and the cards' mask animation, their pictures, and the
upgrade entries of the unit bar. tools/make_content.py calls these with
itself as `g`.

A card is 420 x 620 on a canvas scaled from 1920 x 1080. Its children, which
the battle controller fills by index: 0 the picture, 1 the description, 2 the
ribbon behind the title, 3 the title (on the upgrade card its child 0 is the
small tier mark), 4 the upgrade's name (upgrade card only), then the mask
that the reveal switches on. Each slot's clip slides a card up from below the
screen into its place in 0.6 s; the reveal comes at 0.42 s of it.
"""
import json
import math
import os

CARD = (420, 620)
SLOT_X = [-690, -230, 230, 690]
CARD_Y = 10
START_Y = -1000
CARDS = [
    # (template, frame colour, picture)
    ("LevelUpCardUnit", (128, 156, 74), "card_unit"),
    ("LevelUpCardUpgrade", (82, 124, 176), "card_upgrade"),
    ("LevelUpCardPassive", (196, 154, 62), "card_passive"),
]


def slot_controller(i):
    return "LevelUpSlot" + str(i)


def core_fields(g=None):
    """Core fields of a battle scene with the panel of canvas()."""
    return {
        "upgradeUI": "#LevelUpCanvas/UpgradeUI",
        "blurImg": "#LevelUpCanvas/Blur",
        "xpBar": "#Canvas/XpBar/Fill",
        "UiPrefabs": ["@" + name for name, _, _ in CARDS],
        "upgradeChoicesAnimator": [slot_controller(i) for i in range(4)],
    }


def canvas(g):
    """Above the HUD, below the pause menu. Core.ResumeGame finds the panel as
    the sixth child from the end: after it come the entry point and the four
    slots the cards' clips run between."""
    blur = g.image("Blur", g.stretch(), (0.02, 0.03, 0.02, 0.72), active=False)
    panel = g.obj("UpgradeUI", [g.stretch(), g.comp("AudioSource", clip="level_up_fanfare", volume=0.7,
                                                       spatialBlend=0, mixerGroup="Sound")], active=False)
    anchors = [g.obj("Entry", [g.rect((0.5, 0.5), (0, START_Y), CARD)])]
    anchors += [g.obj("Slot" + str(i), [g.rect((0.5, 0.5), (x, CARD_Y), CARD)]) for i, x in enumerate(SLOT_X)]
    children = [blur, panel] + anchors
    assert children[len(children) - 6]["name"] == "UpgradeUI"
    c = g.canvas("LevelUpCanvas", children, order=15)
    c["components"][1].update(uiScaleMode="ScaleWithScreenSize", referenceResolution=[1920, 1080],
                              matchWidthOrHeight=0.5)
    return c


def upgrade_entries(g):
    """MouseController.allUpgrades from the catalogue, and the objects its
    entries point at: per unit kind its five meta upgrades in tier order,
    named so that the name split at "_" gives the key ("Upgrade_M1_I0" ->
    "M1I0")."""
    with open(os.path.join(g.ROOT, "tools", "content", "catalogue.json"), encoding="utf-8") as f:
        data = json.load(f)
    items = data if isinstance(data, list) else data["items"]
    field, holders = [], []
    for item in items:
        names = []
        for s in item["secondaryItems"]:
            key = s["name"]
            stem, tier = key[:key.rindex("I")], key[key.rindex("I"):]
            names.append("Upgrade_" + stem + "_" + tier)
        holder = item["name"].replace(" ", "")
        holders.append(g.obj(holder, children=[g.obj(n, [g.comp("Upgrade", name=n.split("_")[1] + n.split("_")[2])])
                                               for n in names]))
        field.append({"name": item["name"], "upgrades": ["#UpgradeEntries/" + holder + "/" + n for n in names]})
    return field, g.obj("UpgradeEntries", children=holders)


# ---- templates ---------------------------------------------------------------

def card(g, name, picture, upgrade):
    gold = (146 / 255, 131 / 255, 73 / 255, 1)

    def card_text(label, r, size):
        t = g.text(label, r, "", size, gold)
        t["components"][1]["horizontalOverflow"] = "Wrap"
        return t

    # Inside the frame's border (12 of the 420): the picture at the top, the
    # ribbon with the title (and the upgrade's name) across the middle, the
    # description below.
    title = card_text("Title", g.rect((0.5, 0.5), (0, 50 if upgrade else 20), (380, 70)), 52)
    if upgrade:
        title["children"] = [g.text("Tier", g.rect((1, 1), (-4, 10), (44, 44)), "", 30, gold, bold=True)]
    children = [
        g.image("Picture", g.rect((0.5, 0.5), (0, 205), (170, 170)), sprite=picture, raycast=False),
        card_text("Description", g.rect((0.5, 0.5), (0, -190), (370, 200)), 40),
        g.image("Ribbon", g.rect((0.5, 0.5), (0, 10 if upgrade else 20), (396, 170 if upgrade else 120)),
                (0.05, 0.06, 0.05, 0.8), raycast=False),
        title,
    ]
    if upgrade:
        children.append(card_text("UpgradeName", g.rect((0.5, 0.5), (0, -30), (380, 70)), 52))
    mask = g.image("Mask", g.stretch(), (1, 1, 1, 0), raycast=False, active=False,
                   extra=[g.comp("Animator", controller="LevelUpCardMask"), g.comp("PauseGame")])
    children.append(mask)
    return g.obj(name, [
        g.rect((0.5, 0.5), (0, START_Y), CARD),
        g.comp("Image", color=[1, 1, 1, 1], sprite="card_frame_" + name[len("LevelUpCard"):].lower()),
        g.comp("Button", enabled=False),
        g.comp("UpgradeUIEnable", mask="#" + name + "/Mask"),
    ], children=children)


def animations(g):
    for i, x in enumerate(SLOT_X):
        g.write_json("animations/" + slot_controller(i) + ".json", {
            "parameters": [],
            "clips": [{"name": "Enter", "length": 0.6, "loop": False, "curves": [
                {"path": "", "component": "RectTransform", "field": "anchoredPosition", "channel": 0,
                 "interpolation": "constant", "keys": [[0, x]]},
                {"path": "", "component": "RectTransform", "field": "anchoredPosition", "channel": 1,
                 "keys": [[0, START_Y], [0.4, CARD_Y + 24], [0.6, CARD_Y]]}]}],
            "layers": [{"name": "Base", "defaultState": "Enter", "states": [{"name": "Enter", "clip": "Enter"}],
                        "transitions": []}],
        })
    g.write_json("animations/LevelUpCardMask.json", {
        "parameters": [],
        "clips": [{"name": "Shine", "length": 1.2, "loop": False, "curves": [
            {"path": "", "component": "Image", "field": "color", "channel": 3,
             "keys": [[0, 0.45], [1.2, 0]]}]}],
        "layers": [{"name": "Base", "defaultState": "Shine", "states": [{"name": "Shine", "clip": "Shine"}],
                    "transitions": []}],
    })


def sprites(g):
    w, h = 210, 310

    def frame(rgb):
        def px(x, y):
            edge = min(x, y, w - 1 - x, h - 1 - y)
            if edge < 6:
                return rgb + (255,)
            if edge < 9:
                return (20, 22, 18, 255)
            if edge < 10:
                return tuple(int(c * 0.7) for c in rgb) + (255,)
            return (30, 34, 28, 245)
        return px

    for name, rgb, _ in CARDS:
        g.write_png("sprites/card_frame_" + name[len("LevelUpCard"):].lower() + ".png", w, h, frame(rgb))

    def picture(rel, inside, fill):
        g.write_png("sprites/" + rel + ".png", 128, 128,
                    lambda x, y: fill if inside(x + 0.5, y + 0.5) else (0, 0, 0, 0))

    # A soldier: helmet, head and shoulders.
    picture("card_unit", lambda x, y: ((x - 64) ** 2 + (y - 40) ** 2 <= 30 ** 2 and y <= 40)
            or (abs(x - 64) <= 38 and 36 <= y <= 44) or (x - 64) ** 2 + (y - 56) ** 2 <= 18 ** 2
            or ((x - 64) ** 2 / 46 ** 2 + (y - 118) ** 2 / 40 ** 2 <= 1 and y <= 120), (200, 214, 170, 255))
    # Rank chevrons.
    def chevrons(x, y):
        for top in (24, 54, 84):
            d = y - (top + abs(x - 64) * 0.55)
            if abs(x - 64) <= 44 and 0 <= d <= 14:
                return True
        return False
    picture("card_upgrade", chevrons, (186, 210, 240, 255))
    # A medal: a star in a ring.
    picture("card_passive", lambda x, y: g.star(x, y, 64, 64, 44, 18)
            or 50 <= math.hypot(x - 64, y - 64) <= 56, (240, 206, 120, 255))


def write(g):
    """The templates, animations and pictures."""
    sprites(g)
    animations(g)
    for name, _, picture in CARDS:
        g.write_json("templates/" + name + ".json", card(g, name, picture, name == "LevelUpCardUpgrade"))
