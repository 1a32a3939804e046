"""The battle HUD's unit bar: the container the slots are built in, the put
and cancel menu, the tank's off-screen marker, and the pictures and the
animation they use. tools/make_content.py calls build(g) with itself as `g`;
controller_fields() gives the MouseController fields that point into it.

The slots themselves are made by MouseController at run time: each new slot
stands at the container's left edge and the older ones move 81 px left, so
the container sits near the bar's right end.
"""
import math

# Catalogue index -> picture; kinds without a picture of their own get the
# plain soldier.
PICTURES = {0: "unit_m1", 1: "unit_bazooka", 6: "unit_armored", 7: "unit_mortar", 8: "unit_plane", 10: "unit_bofors",
            11: "unit_halftrack", 13: "unit_canon", 16: "unit_tank", 17: "unit_launcher"}
KINDS = 19


def controller_fields(g=None):
    """MouseController fields for the battle scene's controller; also callable
    as g.extension("unit_bar", "controller_fields", {})."""
    return {
        "soldiersTransform": "#Canvas/UnitBar/Soldiers",
        "putMenu": "#Canvas/UnitBar/PutMenu",
        "spriteIndicator": "#Canvas/UnitBar/TankMarker",
        "indicatorSprites": ["unit_tank_marker"],
        "allUnitsImage": [PICTURES.get(i, "unit_generic") for i in range(KINDS)],
        "buttonImage": "unit_slot",
        "pivotImage": "unit_slot_point",
        "activateIconSprite": "unit_slot_ready",
        "newUnitIconSprite": "unit_slot_new",
        "pivotAnimatorController": "HudPulse",
        "ActivateIconAnimatorController": "HudPulse",
        "newUnitIconAnimatorController": "UnitSlotNew",
        "layerMaskGorund": ["Ground"],
        "smgMegaReplaceNumber": 3,
    }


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
                 children=[soldiers, put_menu, marker])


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
    heavy_pictures(g, soldier, olive, dark)


def heavy_pictures(g, soldier, olive, dark):
    """The heavy kinds' pictures, 64 px, each with the blue team mark."""
    blue, steel, black = (30, 80, 240, 255), (60, 60, 60, 255), (35, 35, 35, 255)
    none = (0, 0, 0, 0)

    def over(base, *layers):
        def px(x, y):
            for layer in layers:
                c = layer(x + 0.5, y + 0.5)
                if c:
                    return c
            return base(x, y) if base else none
        return px

    def wheels(*centres, r=6):
        return lambda x, y: black if any((x - cx) ** 2 + (y - cy) ** 2 <= r * r for cx, cy in centres) else None

    def box(x0, y0, x1, y1, c):
        return lambda x, y: c if x0 <= x <= x1 and y0 <= y <= y1 else None

    def line(points, w, c):
        return lambda x, y: c if near_polyline(x, y, points, w) else None

    g.write_png("sprites/unit_bazooka.png", 64, 64,
                over(soldier(False), line([(12, 22), (56, 16)], 3.5, dark), box(40, 14, 44, 22, blue)))
    g.write_png("sprites/unit_launcher.png", 64, 64,
                over(soldier(False), line([(26, 36), (50, 30)], 4.5, dark), box(36, 28, 40, 36, blue)))
    g.write_png("sprites/unit_armored.png", 64, 64,
                over(None, wheels((16, 48), (48, 48)), box(8, 28, 56, 44, olive), box(8, 34, 56, 37, blue),
                     box(24, 18, 40, 28, dark), line([(40, 22), (58, 20)], 1.5, steel)))
    g.write_png("sprites/unit_tank.png", 64, 64,
                over(None, box(4, 40, 60, 52, black), box(8, 28, 56, 40, olive), box(8, 33, 56, 36, blue),
                     box(22, 18, 42, 28, dark), line([(42, 22), (62, 20)], 2, steel)))
    g.write_png("sprites/unit_halftrack.png", 64, 64,
                over(None, wheels((14, 48), r=6), box(32, 42, 60, 52, black), box(6, 30, 60, 42, olive),
                     box(6, 34, 60, 37, blue), box(6, 22, 22, 30, dark), line([(40, 26), (54, 16)], 1.5, steel)))
    g.write_png("sprites/unit_canon.png", 64, 64,
                over(None, wheels((26, 46), r=9), box(18, 26, 40, 38, olive), box(18, 30, 40, 33, blue),
                     line([(32, 32), (60, 22)], 2.5, steel), line([(26, 44), (6, 56)], 2.5, dark)))
    g.write_png("sprites/unit_mortar.png", 64, 64,
                over(None, box(14, 50, 50, 56, steel), box(22, 47, 42, 50, blue), line([(32, 50), (44, 12)], 3.5, dark),
                     line([(40, 30), (50, 50)], 1.2, steel)))
    g.write_png("sprites/unit_plane.png", 64, 64,
                over(None, box(4, 28, 60, 34, olive), lambda x, y: olive if (x - 32) ** 2 / 7 ** 2 + (y - 32) ** 2 / 26 ** 2 <= 1 else None,
                     box(22, 52, 42, 56, olive), lambda x, y: blue if (x - 13) ** 2 + (y - 31) ** 2 <= 9 or (x - 51) ** 2 + (y - 31) ** 2 <= 9 else None))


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
