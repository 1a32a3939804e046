"""The battle HUD's unit bar: the container the slots are built in, the put
and cancel menu, the tank's off-screen marker, and the pictures and the
animation they use. tools/make_content.py calls build(g) with itself as `g`;
controller_fields() gives the MouseController fields that point into it.

The slots themselves are made by MouseController at run time: each new slot
stands at the container's left edge and the older ones move 81 px left, so
the container sits near the bar's right end.
"""
import math

# Catalogue index -> picture: one per kind, shared with the menu's unit cards.
PICTURES = {0: "unit_m1", 1: "unit_bazooka", 2: "unit_sniper", 3: "unit_mg", 4: "unit_bicycle", 5: "unit_medic",
            6: "unit_armored", 7: "unit_mortar", 8: "unit_plane", 9: "unit_charging", 10: "unit_bofors",
            11: "unit_halftrack", 12: "unit_smg", 13: "unit_canon", 14: "unit_flamethrower", 15: "unit_shotgun",
            16: "unit_tank", 17: "unit_m7", 18: "unit_shield"}
KINDS = 19
# Mega units by catalogue index: the hold-the-line director's SMG slot.
MEGA = {12: "Unit_SMG_Mega"}


def picture(index):
    return PICTURES.get(index, "unit_generic")


def controller_fields(g=None):
    """MouseController fields for the battle scene's controller; also callable
    as g.extension("unit_bar", "controller_fields", {})."""
    return {
        "soldiersTransform": "#Canvas/UnitBar/Soldiers",
        "putMenu": "#Canvas/UnitBar/PutMenu",
        "spriteIndicator": "#Canvas/UnitBar/TankMarker",
        "indicatorSprites": ["unit_tank_marker"],
        "allUnitsImage": [picture(i) for i in range(KINDS)],
        "buttonImage": "unit_slot",
        "pivotImage": "unit_slot_point",
        "activateIconSprite": "unit_slot_ready",
        "newUnitIconSprite": "unit_slot_new",
        "pivotAnimatorController": "HudPulse",
        "ActivateIconAnimatorController": "HudPulse",
        "newUnitIconAnimatorController": "UnitSlotNew",
        "layerMaskGorund": ["Ground"],
        "smgMegaReplaceNumber": 3,
        "allMegaUnits": mega_units(),
    }


def mega_units():
    import os
    templates = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                             "content", "templates")
    out = [None] * KINDS
    for i, name in MEGA.items():
        if os.path.exists(os.path.join(templates, name + ".json")):
            out[i] = "@" + name
    return out


def build(g):
    make_sprites(g)
    make_animations(g)
    put = g.button("Put", g.rect((0.5, 0.5), (-66, 0), (120, 56)), (0.2, 0.45, 0.22, 0.95),
                   [g.call("#MouseController", "MouseController", "PlaceUnit1")],
                   children=[g.image("Icon", g.rect((0.5, 0.5), (0, 0), (40, 40)), sprite="unit_put",
                                     raycast=False)])
    cancel = g.button("Cancel", g.rect((0.5, 0.5), (66, 0), (120, 56)), (0.5, 0.2, 0.18, 0.95),
                      [g.call("#MouseController", "MouseController", "CancelUnit")],
                      children=[g.image("Icon", g.rect((0.5, 0.5), (0, 0), (40, 40)), sprite="unit_cancel",
                                        raycast=False)])
    put_menu = g.obj("PutMenu", [g.rect((1, 1), (-150, 40), (260, 70))], children=[put, cancel], active=False)
    soldiers = g.obj("Soldiers", [g.rect((1, 0), (-96, 85), (100, 100), pivot=(0, 0))])
    marker = g.image("TankMarker", g.rect((0, 0.5), (0, 0), (48, 48), pivot=(0, 0.5)), sprite="unit_tank_marker",
                     raycast=False, active=False)
    return g.obj("UnitBar", [g.rect((1, 0), (-20, 10), (660, 120), pivot=(1, 0))],
                 children=[soldiers, put_menu, marker, tooltip_box(g)])


def tooltip_box(g):
    """The battle's tooltip box: the slots' and the ability buttons' texts
    beside the pointer."""
    return g.obj("ToolTip", [g.rect((0.5, 0.5), (0, 0), (10, 10), pivot=(0, 0.5)), g.comp("ToolTip")], children=[
        g.image("Background", g.rect((0, 0.5), (0, 0), (100, 40), pivot=(0, 0.5)), (0.05, 0.06, 0.05, 0.92),
                raycast=False),
        g.obj("Text", [g.rect((0, 0.5), (10, 0), (400, 40), pivot=(0, 0.5)),
                       g.comp("Text", text="", fontSize=40, color=[1, 1, 1, 1], alignment="MiddleLeft",
                              raycastTarget=False, horizontalOverflow="Overflow")]),
    ])


# ---- pictures ------------------------------------------------------------------

def make_sprites(g):
    def shape(rel, size, inside, fill):
        def px(x, y):
            return fill if inside(x + 0.5, y + 0.5) else (0, 0, 0, 0)
        g.write_png("sprites/" + rel + ".png", size, size, px)

    def rounded(x, y, lo, hi, r):
        cx = min(max(x, lo + r), hi - r)
        cy = min(max(y, lo + r), hi - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    # The slot's button: a light rounded square with a darker rim.
    def slot(x, y):
        if not rounded(x + 0.5, y + 0.5, 0, 76, 10):
            return (0, 0, 0, 0)
        if rounded(x + 0.5, y + 0.5, 4, 72, 7):
            return (200, 205, 190, 255)
        return (90, 95, 80, 255)
    g.write_png("sprites/unit_slot.png", 76, 76, slot)
    shape("unit_slot_point", 20, lambda x, y: (x - 10) ** 2 + (y - 10) ** 2 <= 8 ** 2, (255, 255, 255, 255))
    # Can be bought: a thin ring round the slot.
    shape("unit_slot_ready", 80, lambda x, y: 36 ** 2 <= (x - 40) ** 2 + (y - 40) ** 2 <= 39 ** 2,
          (255, 240, 160, 200))
    # New unit: a small star in the top-left corner.
    shape("unit_slot_new", 80, lambda x, y: star(x, y, 14, 14, 11, 5), (255, 220, 80, 255))
    shape("unit_put", 40, lambda x, y: near_polyline(x, y, [(7, 21), (16, 30), (33, 10)], 3.5),
          (240, 250, 235, 255))
    shape("unit_cancel", 40, lambda x, y: near_polyline(x, y, [(9, 9), (31, 31)], 3.5)
          or near_polyline(x, y, [(31, 9), (9, 31)], 3.5), (250, 235, 230, 255))
    shape("unit_tank_marker", 48, lambda x, y: abs(y - 24) <= (44 - x) * 0.55 and x >= 8, (240, 200, 60, 255))
    # Unit pictures, 64 px: a rifleman, an anti-aircraft gun, a plain soldier.
    olive, dark, wood = (96, 110, 66, 255), (70, 82, 48, 255), (120, 84, 46, 255)

    def soldier(rifle):
        def px(x, y):
            x, y = x + 0.5, y + 0.5
            if (x - 32) ** 2 / 11 ** 2 + (y - 13) ** 2 / 7 ** 2 <= 1 and y <= 15:
                return dark  # helmet
            if (x - 32) ** 2 + (y - 19) ** 2 <= 7 ** 2:
                return (214, 180, 140, 255)  # face
            if rounded(x, y, 0, 64, 1) and 22 <= x <= 42 and 26 <= y <= 50:
                return olive  # body
            if 24 <= x <= 30 and 50 <= y <= 60 or 34 <= x <= 40 and 50 <= y <= 60:
                return dark  # legs
            if rifle and near_polyline(x, y, [(14, 46), (52, 22)], 2):
                return wood
            return (0, 0, 0, 0)
        return px
    g.write_png("sprites/unit_m1.png", 64, 64, soldier(True))
    g.write_png("sprites/unit_generic.png", 64, 64, soldier(False))

    def gun(x, y):
        x, y = x + 0.5, y + 0.5
        if 10 <= x <= 54 and 46 <= y <= 54:
            return dark  # base
        if 24 <= x <= 40 and 34 <= y <= 46:
            return olive  # mount
        if near_polyline(x, y, [(32, 38), (54, 10)], 2.5):
            return (60, 60, 60, 255)  # barrel
        if (x - 14) ** 2 + (y - 56) ** 2 <= 5 ** 2 or (x - 50) ** 2 + (y - 56) ** 2 <= 5 ** 2:
            return (40, 40, 40, 255)
        return (0, 0, 0, 0)
    g.write_png("sprites/unit_bofors.png", 64, 64, gun)
    make_kind_pictures(g)
    infantry_pictures(g, olive, dark, wood, rounded)


def make_kind_pictures(g):
    """The kinds without an infantry picture, 64 px: the bazooka soldier by
    what he carries, vehicles, guns and the plane by their outline."""
    olive, dark, wood, steel = (96, 110, 66, 255), (70, 82, 48, 255), (120, 84, 46, 255), (60, 60, 60, 255)
    skin, clear = (214, 180, 140, 255), (0, 0, 0, 0)

    def body(x, y):
        if (x - 32) ** 2 / 11 ** 2 + (y - 13) ** 2 / 7 ** 2 <= 1 and y <= 15:
            return dark
        if (x - 32) ** 2 + (y - 19) ** 2 <= 7 ** 2:
            return skin
        if 22 <= x <= 42 and 26 <= y <= 50:
            return olive
        if 24 <= x <= 30 and 50 <= y <= 60 or 34 <= x <= 40 and 50 <= y <= 60:
            return dark
        return None

    def soldier_with(item):
        def px(x, y):
            x, y = x + 0.5, y + 0.5
            c = item(x, y)
            if c:
                return c
            return body(x, y) or clear
        return px

    def line(points, width, color):
        return lambda x, y: color if near_polyline(x, y, points, width) else None

    def either(*parts):
        def f(x, y):
            for p in parts:
                c = p(x, y)
                if c:
                    return c
            return None
        return f

    def box(x0, y0, x1, y1, color):
        return lambda x, y: color if x0 <= x <= x1 and y0 <= y <= y1 else None

    def disc(cx, cy, r, color):
        return lambda x, y: color if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else None

    soldiers = {
        "unit_bazooka": line([(10, 30), (56, 22)], 3.5, steel),
    }
    for name, item in soldiers.items():
        g.write_png(f"sprites/{name}.png", 64, 64, soldier_with(item))

    def shape(*parts):
        def px(x, y):
            x, y = x + 0.5, y + 0.5
            for p in parts:
                c = p(x, y)
                if c:
                    return c
            return clear
        return px

    wheel = (40, 40, 40, 255)
    g.write_png("sprites/unit_armored.png", 64, 64, shape(
        box(8, 26, 56, 44, olive), box(20, 18, 40, 26, dark), line([(40, 22), (58, 20)], 1.5, steel),
        disc(16, 46, 6, wheel), disc(48, 46, 6, wheel)))
    g.write_png("sprites/unit_halftrack.png", 64, 64, shape(
        box(6, 24, 58, 42, olive), box(6, 18, 22, 24, dark), box(24, 42, 58, 50, wheel), disc(14, 46, 6, wheel),
        line([(30, 18), (48, 14)], 1.5, steel)))
    g.write_png("sprites/unit_tank.png", 64, 64, shape(
        box(6, 34, 58, 48, olive), box(4, 44, 60, 54, wheel), box(20, 22, 42, 34, dark),
        line([(42, 27), (62, 25)], 2, steel)))
    g.write_png("sprites/unit_canon.png", 64, 64, shape(
        line([(16, 40), (58, 20)], 3, steel), box(14, 34, 34, 44, olive), disc(22, 48, 8, wheel),
        disc(22, 48, 3, (120, 120, 120, 255))))
    g.write_png("sprites/unit_mortar.png", 64, 64, shape(
        line([(26, 52), (40, 14)], 3, steel), box(16, 50, 46, 56, dark), line([(34, 32), (46, 52)], 1.2, steel)))
    g.write_png("sprites/unit_m7.png", 64, 64, shape(
        box(8, 30, 56, 46, (110, 112, 80, 255)), box(6, 44, 58, 52, wheel), line([(30, 30), (52, 12)], 3, steel),
        box(22, 24, 38, 30, dark)))
    g.write_png("sprites/unit_plane.png", 64, 64, shape(
        lambda x, y: olive if (x - 32) ** 2 / 26 ** 2 + (y - 32) ** 2 / 5 ** 2 <= 1 else None,
        box(26, 14, 36, 50, dark), box(4, 28, 10, 36, dark),
        lambda x, y: (200, 200, 200, 255) if abs(x - 59) <= 1 and abs(y - 32) <= 9 else None))


def infantry_pictures(g, olive, dark, wood, rounded):
    """The slot pictures of the infantry kinds: the plain soldier with each
    kind's own mark drawn over it."""
    steel, red, white, orange = (170, 178, 188, 255), (215, 25, 25, 255), (240, 240, 232, 255), (220, 90, 20, 255)
    blank = (0, 0, 0, 0)

    def figure(x, y):
        if (x - 32) ** 2 / 11 ** 2 + (y - 13) ** 2 / 7 ** 2 <= 1 and y <= 15:
            return dark
        if (x - 32) ** 2 + (y - 19) ** 2 <= 7 ** 2:
            return (214, 180, 140, 255)
        if 22 <= x <= 42 and 26 <= y <= 50:
            return olive
        if 24 <= x <= 30 and 50 <= y <= 60 or 34 <= x <= 40 and 50 <= y <= 60:
            return dark
        return blank

    def picture(name, over):
        def px(x, y):
            x, y = x + 0.5, y + 0.5
            c = over(x, y)
            return c if c else figure(x, y)
        g.write_png(f"sprites/{name}.png", 64, 64, px)

    line = near_polyline
    picture("unit_sniper", lambda x, y: wood if line(x, y, [(4, 50), (60, 18)], 1.6) else
            (dark if line(x, y, [(36, 29), (46, 23)], 2.4) else None))
    picture("unit_smg", lambda x, y: dark if line(x, y, [(18, 42), (46, 30)], 2.6) or
            (x - 30) ** 2 + (y - 42) ** 2 <= 4 ** 2 else None)
    picture("unit_shotgun", lambda x, y: wood if line(x, y, [(14, 44), (44, 30)], 3.2) else None)
    picture("unit_mg", lambda x, y: dark if line(x, y, [(6, 40), (58, 40)], 2.5) or
            line(x, y, [(48, 40), (44, 56)], 1.2) or line(x, y, [(48, 40), (54, 56)], 1.2) else None)
    picture("unit_charging", lambda x, y: (steel if x > 44 else wood) if line(x, y, [(12, 46), (58, 24)], 1.8)
            else None)
    picture("unit_flamethrower", lambda x, y: orange if (x - 18) ** 2 / 6 ** 2 + (y - 38) ** 2 / 10 ** 2 <= 1
            else ((255, 150, 40, 255) if line(x, y, [(44, 40), (60, 30)], 3) else
                  (dark if line(x, y, [(30, 42), (46, 40)], 1.5) else None)))
    picture("unit_shield", lambda x, y: steel if rounded(x, y, 26, 56, 4) and 20 <= y <= 58 and x >= 30 else None)

    def bicycle(x, y):
        for cx in (16, 48):
            if 9 ** 2 - 18 <= (x - cx) ** 2 + (y - 48) ** 2 <= 9 ** 2 + 18:
                return dark
        if line(x, y, [(16, 48), (30, 34), (48, 48)], 1.6) or line(x, y, [(30, 34), (44, 32)], 1.6):
            return (60, 80, 50, 255)
        if 24 <= x <= 34 and 14 <= y <= 30:
            return olive
        if (x - 29) ** 2 + (y - 10) ** 2 <= 5 ** 2:
            return (214, 180, 140, 255)
        return blank
    g.write_png("sprites/unit_bicycle.png", 64, 64, lambda x, y: bicycle(x + 0.5, y + 0.5))

    def tent(x, y):
        if abs(x - 32) <= 6 and 14 <= y <= 44 or abs(y - 29) <= 6 and 17 <= x <= 47:
            return red
        if 6 <= x <= 58 and 8 <= y <= 56 and y >= 8 + abs(x - 32) * 0.5:
            return white
        return blank
    g.write_png("sprites/unit_medic.png", 64, 64, lambda x, y: tent(x + 0.5, y + 0.5))


def star(x, y, cx, cy, ro, ri):
    a = math.atan2(y - cy, x - cx)
    d = math.hypot(x - cx, y - cy)
    k = (a / (2 * math.pi / 5)) % 1.0
    return d <= ri + (ro - ri) * abs(1 - 2 * k)


def near_polyline(x, y, points, width):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        if math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width:
            return True
    return False


# ---- animation -------------------------------------------------------------------

def make_animations(g):
    # The new-unit star shows when the slot is added and fades out.
    g.write_json("animations/UnitSlotNew.json", {
        "parameters": [{"name": "Change"}],
        "clips": [
            {"name": "Fade", "length": 3, "loop": False, "curves": [
                {"path": "", "component": "Image", "field": "color", "channel": 3,
                 "keys": [[0, 1], [2, 1], [3, 0]]}]},
            {"name": "Gone", "length": 1, "loop": True, "curves": [
                {"path": "", "component": "Image", "field": "color", "channel": 3, "keys": [[0, 0], [1, 0]]}]},
        ],
        "layers": [{"name": "Base", "defaultState": "Fade", "states": [
            {"name": "Fade", "clip": "Fade"}, {"name": "Gone", "clip": "Gone"}],
            "transitions": [{"from": "Fade", "to": "Gone", "exitTime": 1}]}],
    })
