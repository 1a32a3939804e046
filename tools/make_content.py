#!/usr/bin/env python3
"""Writes the battle scenes, their HUD and the small sprites they use.

The scenes are plain JSON under content/; this script is how they are made,
so that a map, its paths and its HUD are described once here. Run it from the
repository root after changing it, and commit what it writes:

    python3 tools/make_content.py
"""
import json
import math
import sys
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
# Where the files are written: content/, or the folder given by --out (the
# generated-content check writes into a temporary one). Hand-written content
# is still read from CONTENT.
OUT = CONTENT


def output_folder(argv):
    """Sets OUT from `--out DIR` in argv, if given."""
    global OUT
    if "--out" in argv:
        OUT = os.path.abspath(argv[argv.index("--out") + 1])


# ---- writing ---------------------------------------------------------------

def write_json(rel, data):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_png(rel, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255, y = 0 at the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# ---- objects ---------------------------------------------------------------

def obj(name, components=None, children=None, tag=None, layer=None, active=None,
        pos=None, rot=None, scale=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    t = {}
    if pos is not None:
        t["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        t["rotation"] = [round(v, 3) for v in rot]
    if scale is not None:
        t["scale"] = [round(v, 3) for v in scale]
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(kind, **fields):
    c = {"type": kind}
    c.update(fields)
    return c


def mesh(name, shape, color, pos=None, rot=None, scale=None, tag=None, layer=None, collider=False,
         children=None):
    comps = [comp("MeshRenderer", mesh=shape, color=color)]
    if collider:
        comps.append(comp("BoxCollider"))
    return obj(name, comps, children=children, tag=tag, layer=layer, pos=pos, rot=rot, scale=scale)


def extension(module, function, default):
    """Parts of the scenes described in tools/content/<module>.py, when it
    exists: its function gets this module and returns the object."""
    path = os.path.join(ROOT, "tools", "content", module + ".py")
    if not os.path.exists(path):
        return default
    import importlib.util
    import sys
    spec = importlib.util.spec_from_file_location(module, path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return getattr(mod, function)(sys.modules[__name__])


def camera_rig_module():
    """tools/content/camera_rig.py, the battle scenes' camera rig."""
    import importlib.util
    path = os.path.join(ROOT, "tools", "content", "camera_rig.py")
    spec = importlib.util.spec_from_file_location("camera_rig", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


LEVEL1_VIEW, LEVEL1_PITCH = (0, 130, -45), 66


def abilities_module():
    """tools/content/abilities.py, the commander abilities' content."""
    import importlib.util
    path = os.path.join(ROOT, "tools", "content", "abilities.py")
    spec = importlib.util.spec_from_file_location("abilities", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


# ---- widgets ---------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor),
         "anchorMax": list(anchor_max if anchor_max else anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def image(name, r, color=(1, 1, 1, 1), sprite=None, children=None, extra=None, active=None, raycast=True,
          enabled=True, tag=None):
    c = comp("Image", color=list(color))
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    if not enabled:
        c["enabled"] = False
    return obj(name, [r, c] + (extra or []), children=children, active=active, tag=tag)


def text(name, r, value, size=20, color=(1, 1, 1, 1), align="MiddleCenter", bold=False, extra=None,
         enabled=True, active=None):
    c = comp("Text", text=value, fontSize=size, color=list(color), alignment=align, raycastTarget=False,
             horizontalOverflow="Overflow")
    if bold:
        c["fontStyle"] = "Bold"
    if not enabled:
        c["enabled"] = False
    return obj(name, [r, c] + (extra or []), active=active)


def call(target, component, method, argument=None):
    c = {"target": target, "component": component, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, r, color, calls, label=None, label_size=20, sprite=None, tag=None, children=None):
    kids = list(children or [])
    if label is not None:
        kids.append(text("Label", stretch(), label, label_size))
    c = [comp("Image", color=list(color))]
    if sprite:
        c[0]["sprite"] = sprite
    c.append(comp("Button", onClick=calls))
    return obj(name, [r] + c, children=kids, tag=tag)


def canvas(name, children, order=0, tag=None, enabled=True, scaler=True):
    c = [comp("Canvas", sortingOrder=order)]
    if not enabled:
        c[0]["enabled"] = False
    if scaler:
        c.append(comp("CanvasScaler"))
    return obj(name, c, children=children, tag=tag)


# ---- sprites ---------------------------------------------------------------

def make_sprites():
    def disc(cx, cy, r):
        return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def icon(rel, inside, fill, size=64, outline=(30, 30, 30, 255)):
        def px(x, y):
            if inside(x + 0.5, y + 0.5):
                return fill
            return (0, 0, 0, 0)
        write_png(rel, size, size, px)

    # Play: a triangle pointing right; pause: two bars.
    icon("sprites/ui_play.png", lambda x, y: 18 <= x <= 52 and abs(y - 32) <= (52 - x) * 20 / 34,
         (245, 240, 220, 255))
    icon("sprites/ui_pause.png", lambda x, y: 10 <= y <= 54 and (14 <= x <= 26 or 38 <= x <= 50),
         (245, 240, 220, 255))
    icon("sprites/ui_coin.png", disc(32, 32, 26), (230, 185, 40, 255))
    icon("sprites/ui_star.png", lambda x, y: star(x, y, 32, 32, 28, 12), (120, 200, 255, 255))
    icon("sprites/ui_heart.png", lambda x, y: heart(x, y), (220, 60, 50, 255))
    icon("sprites/ui_dot.png", disc(32, 32, 30), (255, 255, 255, 255))
    # Ability icons: mine, parachute, bomber, wire, tank.
    icon("sprites/ability_mine.png", lambda x, y: (x - 32) ** 2 / 26 ** 2 + (y - 38) ** 2 / 12 ** 2 <= 1
         or (28 <= x <= 36 and 18 <= y <= 30), (90, 90, 80, 255))
    icon("sprites/ability_drop.png", lambda x, y: ((x - 32) ** 2 + (y - 28) ** 2 <= 24 ** 2 and y <= 28)
         or abs(x - 32) + abs(y - 50) <= 6 or (abs(x - 32) <= 1.5 * (1 + (y - 28) / 4) and 28 <= y <= 48 and
                                               abs(abs(x - 32) - (y - 28) * 0.9) < 2), (235, 235, 235, 255))
    icon("sprites/ability_bomber.png", lambda x, y: (abs(y - 32) <= 5 and 6 <= x <= 58)
         or (abs(x - 30) <= 6 and 8 <= y <= 56) or (abs(x - 54) <= 3 and 22 <= y <= 42), (150, 170, 150, 255))
    icon("sprites/ability_wire.png", lambda x, y: abs((x - y)) <= 3 or abs((x + y) - 64) <= 3
         or (abs(y - 32) <= 2), (180, 180, 180, 255))
    icon("sprites/ability_tank.png", lambda x, y: (8 <= x <= 56 and 34 <= y <= 50)
         or (20 <= x <= 44 and 22 <= y <= 34) or (40 <= x <= 60 and 25 <= y <= 29), (110, 130, 80, 255))
    # Ground textures: grass and a sandy road, tiling.
    def noise(x, y, seed):
        v = math.sin(x * 12.9898 + y * 78.233 + seed) * 43758.5453
        return v - math.floor(v)

    def grass(x, y):
        n = noise(x, y, 1.0)
        return (int(70 + 40 * n), int(110 + 50 * n), int(50 + 20 * n), 255)

    def road(x, y):
        n = noise(x, y, 2.0)
        return (int(170 + 40 * n), int(150 + 35 * n), int(110 + 25 * n), 255)

    write_png("sprites/ground_grass.png", 64, 64, grass)
    write_png("sprites/ground_road.png", 64, 64, road)


def star(x, y, cx, cy, ro, ri):
    a = math.atan2(y - cy, x - cx)
    d = math.hypot(x - cx, y - cy)
    k = (a / (2 * math.pi / 5)) % 1.0
    edge = ri + (ro - ri) * abs(1 - 2 * k)
    return d <= edge


def heart(x, y):
    u = (x - 32) / 24.0
    v = (32 - y) / 24.0 + 0.2
    return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0


# ---- the first battle map ----------------------------------------------------

# Three lanes from the enemies' side (x < 0) to the base (x > 0), ten
# waypoints each; the last waypoint stands before the base.
PATHS = [
    [(-58, 20), (-46, 22), (-34, 17), (-22, 20), (-10, 15), (2, 17), (13, 11), (23, 9), (31, 6), (36, 4)],
    [(-58, 0), (-46, -3), (-34, 2), (-22, -2), (-10, 3), (2, -1), (13, 2), (23, 0), (31, 0), (36, 0)],
    [(-58, -20), (-46, -23), (-34, -17), (-22, -21), (-10, -14), (2, -17), (13, -11), (23, -9), (31, -6), (36, -4)],
]
BASE = (44, 0)


def road_segments(points, tag, name):
    segs = []
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i], points[i + 1]
        length = math.hypot(x1 - x0, z1 - z0) + 4.5
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        segs.append(obj(f"{name}_{i}", [
            comp("MeshRenderer", mesh="cube", color=[1, 1, 1, 1], texture="ground_road",
                 textureScale=[1, length / 5], receiveShadows=True, castShadows=False),
            # Two deep under the same top, so a shell's step cannot pass through.
            comp("BoxCollider", size=[1, 20, 1], center=[0, -9.5, 0])],
            tag=tag, layer="Ground", pos=((x0 + x1) / 2, 0.02, (z0 + z1) / 2), rot=(0, yaw, 0),
            scale=(5, 0.1, length)))
    return segs


# The HUD's scale in windows under 1280 pixels wide: at 800 pixels its canvas
# is 1333 units wide, about the 1520 to 1600 of wider windows.
HUD_SMALL_SCALE = 0.6


def battle_hud():
    """The HUD canvas, tagged "Canvas". The red flash must stay its fifth
    child from the end.

    The bar across the top spans the screen's width; its health, money and
    points keep to the left corner, the wave counter to the middle, and the
    speed, play and pause buttons to the right corner. The base controller
    sizes the HUD from 1280 pixels of width up; narrower windows keep the
    canvas's own factor, which leaves room for all of it down to 800 pixels."""
    top = image("TopBar", rect((0, 1), (0, -34), (0, 68), anchor_max=(1, 1)), (0.08, 0.1, 0.08, 0.55),
                raycast=False, children=[
        image("HealthIcon", rect((0, 0.5), (40, 0), (40, 40)), sprite="ui_heart", raycast=False),
        text("HealthText", rect((0, 0.5), (70, 0), (150, 56), pivot=(0, 0.5)), "1000", 40,
             (214 / 255, 90 / 255, 86 / 255, 1), "MiddleLeft", bold=True),
        image("MoneyIcon", rect((0, 0.5), (275, 0), (38, 38)), sprite="ui_coin", raycast=False),
        text("MoneyText", rect((0, 0.5), (355, 0), (120, 50)), "0", 34, (1, 0.9, 0.5, 1), "MiddleLeft", True),
        image("CPIcon", rect((0, 0.5), (460, 0), (38, 38)), sprite="ui_star", raycast=False),
        text("CPText", rect((0, 0.5), (540, 0), (120, 50)), "500", 34, (0.7, 0.85, 1, 1), "MiddleLeft", True),
        text("WaveLabel", rect((0.5, 0.5), (90, 6), (120, 40), pivot=(1, 0.5)), "", 24, (0.9, 0.9, 0.85, 1),
             "MiddleRight", True, extra=[comp("TextLocaliserUI", localisedString="wave_title")]),
        text("WaveCount", rect((0.5, 0.5), (100, 6), (120, 40), pivot=(0, 0.5)), "0/" + str(len(LEVEL1_WAVES)), 30,
             (1, 1, 1, 1), "MiddleLeft", True),
        image("WaveBar", rect((0.5, 0), (100, 10), (220, 8)), (0.1, 0.1, 0.1, 0.8), raycast=False, children=[
            image("Fill", stretch(), (0.85, 0.3, 0.25, 1), raycast=False)]),
    ])
    wave_fill = top["children"][-1]["children"][0]["components"][1]
    wave_fill.update({"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})
    speed = button("SpeedButton", rect((1, 1), (-230, -34), (90, 52)), (0.2, 0.3, 0.2, 0.9),
                   [call("#Core", "Core", "SpeedUpTime", 0.5)],
                   children=[text("TimeText", stretch(), "X1.5", 30, bold=True)])
    play = button("PlayButton", rect((1, 1), (-130, -34), (60, 52)), (0.2, 0.3, 0.2, 0.9), [],
                  sprite="ui_pause", tag="PlayButton")
    pause = button("PauseButton", rect((1, 1), (-50, -34), (60, 52)), (0.35, 0.2, 0.15, 0.9),
                   [call("#Canvas/PauseButton", "PauseButton", "PauseGame")], label="II", label_size=28)
    pause["components"].append(comp("PauseButton"))

    ability_bar = extension("abilities", "bar", obj("AbilityBar", [rect((0, 0), (0, 0), (500, 120), pivot=(0, 0))]))

    flash = image("RedFlash", stretch(), (0.8, 0, 0, 0.25), raycast=False, enabled=False)
    # The countdown panel between waves: the director hides it at the start,
    # the level-up cards show it again. Child 0 is the waiting panel.
    wave_panel = obj("WavePanel", [rect((0.5, 1), (0, -110), (320, 70))], children=[
        image("Waiting", rect((0.5, 0.5), (0, 0), (320, 70)), (0.08, 0.1, 0.08, 0.6), raycast=False, children=[
            text("Label", rect((0.5, 1), (0, -16), (320, 28)), "", 20,
                 extra=[comp("TextLocaliserUI", localisedString="next_wave")])]),
        text("CountText", rect((0.5, 0.5), (0, -10), (320, 40)), "", 32, bold=True),
    ])
    xp = image("XpBar", rect((0.5, 1), (0, -76), (400, 10)), (0.1, 0.1, 0.1, 0.7), raycast=False, children=[
        image("Fill", stretch(), (0.4, 0.8, 1, 1), raycast=False)])
    xp["children"][0]["components"][1].update({"imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0})
    unit_bar = extension("unit_bar", "build", obj("UnitBar", [rect((0.5, 0), (200, 60), (700, 100))]))
    hint = text("Hint", rect((0.5, 1), (0, -110), (700, 40)), "", 26, (1, 0.95, 0.8, 1), bold=True,
                extra=[comp("TextLocaliserUI", localisedString="prepare_battle")])
    children = [top, speed, play, pause, ability_bar, flash, wave_panel, xp, unit_bar, hint]
    assert children[len(children) - 5]["name"] == "RedFlash"
    hud = canvas("Canvas", children, order=0, tag="Canvas")
    hud["components"][1]["scaleFactor"] = HUD_SMALL_SCALE
    return camera_rig_module().keep_clear_of_edges(hud)


def pause_menu():
    """tools/content/settings.py: the pause menu with the level's settings."""
    return extension("settings", "pause_menu", None)


def results_canvas():
    """The results screen, shown when the battle ends: the title, the
    battle's numbers, the cards of the unit kinds on the unit bar (made by
    Core under "Cards", three to a row, 538 apart, so the grid is scaled to
    fit), and the reload and menu buttons."""
    gold = (236 / 255, 206 / 255, 120 / 255, 1)

    def card_frame(x, y):
        edge = min(x, y, 99 - x, 83 - y)
        return (236, 206, 120, 255) if edge < 3 else (28, 34, 26, 235)

    def bar(fill):
        def px(x, y):
            edge = min(x, y, 342 - x, 17 - y)
            if fill:
                return (int(200 + 40 * (1 - y / 17)), int(160 + 40 * (1 - y / 17)), 80, 255)
            return (90, 84, 64, 255) if edge < 2 else (20, 22, 18, 235)
        return px

    write_png("sprites/card_frame.png", 100, 84, card_frame)
    write_png("sprites/progress_bg.png", 343, 18, bar(False))
    write_png("sprites/progress_fill.png", 343, 18, bar(True))

    def stat(name, key, x):
        return obj(name, [rect((0.5, 1), (x, -180), (280, 90))], children=[
            text("Label", rect((0.5, 1), (0, -18), (280, 34)), "", 22, (0.85, 0.85, 0.8, 1),
                 extra=[comp("TextLocaliserUI", localisedString=key)]),
            text("Value", rect((0.5, 0), (0, 24), (280, 48)), "0", 40, gold, bold=True),
        ])

    def keyed_button(name, pos, key, calls, color):
        return obj(name, [rect((0.5, 0), pos, (260, 60)), comp("Image", color=list(color)),
                          comp("Button", onClick=calls)], children=[
            text("Label", stretch(), "", 26, bold=True, extra=[comp("TextLocaliserUI", localisedString=key)])])

    panel = image("Panel", rect((0.5, 0.5), (0, 0), (1240, 660)), (0.1, 0.12, 0.1, 0.96), children=[
        text("WinLose", rect((0.5, 1), (0, -50), (900, 60)), "", 44, (1, 0.85, 0.4, 1), bold=True,
             extra=[comp("TextLocaliserUI", localisedString="game_win")]),
        # Keyed by Core when the battle is lost.
        text("GameOver", rect((0.5, 1), (0, -100), (600, 36)), "", 24, extra=[comp("TextLocaliserUI")]),
        stat("HonorPoints", "results_honor", -450),
        stat("WaveReached", "results_wave", -150),
        stat("EnemiesKilled", "results_kills", 150),
        stat("UnitsLost", "results_losses", 450),
        obj("Cards", [rect((0.5, 1), (0, -250), (1614, 290), pivot=(0.5, 1))], scale=(0.72, 0.72, 1)),
        keyed_button("Reload", (-160, 60), "results_again", [call("#Core", "Core", "ReloadLevel")],
                     (0.25, 0.4, 0.25, 1)),
        keyed_button("Menu", (160, 60), "results_menu", [call("#PauseMenu", "Options", "ApplicationMainMenu")],
                     (0.4, 0.35, 0.2, 1)),
    ])
    root = obj("ResultsRoot", [stretch()], active=False, children=[image("Shade", stretch(), (0, 0, 0, 0.6)), panel])
    results = canvas("ResultsCanvas", [root], order=30)
    results["components"][1].update(uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
                                    matchWidthOrHeight=0.5)
    return results


def curtain():
    """The curtain the level opens behind, in screen pixels. FadingImage makes
    it 2.6 screen widths wide, centred on the left edge, and slides it off to
    the right once the pools are built; its emblem stands at the screen's
    centre, 0.5 / 2.6 of the curtain's width right of its middle."""
    def emblem(x, y):
        d = math.hypot(x - 80, y - 80)
        if star(x, y, 80, 80, 52, 22) or 70 <= d <= 77:
            return (236, 206, 120, 255)
        return (0, 0, 0, 0)

    write_png("sprites/curtain_emblem.png", 160, 160, emblem)
    centre = 0.5 + 0.5 / 2.6
    sheet = obj("Curtain", [rect((0, 0), (0, 0), (3328, 0), anchor_max=(0, 1)),
                            comp("Image", color=[0.09, 0.11, 0.08, 1]), comp("FadingImage")], children=[
        image("Emblem", rect((centre, 0.5), (0, 50), (160, 160)), sprite="curtain_emblem", raycast=False),
        text("Title", rect((centre, 0.5), (0, -80), (700, 90)), "", 72, (0.95, 0.85, 0.55, 1), bold=True,
             extra=[comp("TextLocaliserUI", localisedString="game_title")]),
    ])
    return canvas("CurtainCanvas", [sheet], order=50)


def level1():
    objects = []
    # The opening view: the near road above the unit bar, the sea beyond the
    # far edge, and planes at 30 and 80 over the field; the camera shows the
    # field's whole width in windows narrower than 16:9 too.
    objects.append(camera_rig_module().rig(sys.modules[__name__], LEVEL1_VIEW, LEVEL1_PITCH, (65, 45)))
    objects.append(camera_rig_module().sources(sys.modules[__name__]))
    objects.append(obj("Sun", [comp("Light", intensity=1.0, shadows=True)], rot=(55, -35, 0)))
    objects.append(obj("Ground", [
        comp("MeshRenderer", mesh="plane", color=[1, 1, 1, 1], texture="ground_grass", textureScale=[24, 16],
             castShadows=False),
        comp("BoxCollider", size=[10, 2, 10], center=[0, -1, 0])],
        tag="CanPlaceOn", layer="Ground", scale=(13, 1, 9)))
    roads = []
    for i, p in enumerate(PATHS):
        roads += road_segments(p, "EnemyPathBicycle" if i == 1 else "EnemyPath", f"Road{i + 1}")
    objects.append(obj("Roads", children=roads))
    for i, p in enumerate(PATHS):
        objects.append(obj(f"Path{i + 1}", tag=f"Path{i + 1}",
                           children=[obj(f"P{j}", pos=(x, 0.5, z)) for j, (x, z) in enumerate(p)]))
    # Scenery: hedges, a few trees and rocks off the roads.
    scenery = []
    for k, (x, z) in enumerate([(-40, 34), (-12, 33), (18, 32), (-30, -35), (6, -34), (30, -30), (52, 28),
                                (52, -26), (-55, 36), (-56, -36)]):
        scenery.append(obj(f"Tree{k}", pos=(x, 0, z), children=[
            mesh("Trunk", "cylinder", [0.4, 0.28, 0.16, 1], pos=(0, 1.5, 0), scale=(0.8, 1.5, 0.8)),
            mesh("Crown", "sphere", [0.2, 0.45, 0.18, 1], pos=(0, 4.2, 0), scale=(4, 4, 4))]))
    for k, (x, z) in enumerate([(-16, 8), (8, 8), (-28, -9), (18, -14), (-4, 26), (26, 20)]):
        scenery.append(mesh(f"Sandbags{k}", "capsule", [0.62, 0.56, 0.4, 1], pos=(x, 0.4, z), rot=(0, 0, 90),
                            scale=(0.8, 2.2, 0.8)))
    objects.append(obj("Scenery", children=scenery))
    objects += level1_decor()
    objects += enemy_side()

    base = obj("Core", [
        comp("Core", coreHealth=1000, healthText="#Canvas/TopBar/HealthText", gameOverText="#ResultsCanvas/ResultsRoot/Panel/GameOver",
             flashImage="#Canvas/RedFlash", restartButton="#ResultsCanvas/ResultsRoot",
             winLose="#ResultsCanvas/ResultsRoot/Panel/WinLose", timeText="#Canvas/SpeedButton/TimeText",
             uiElements=["#Canvas/AbilityBar", "#Canvas/UnitBar"], timingSpeed="#Canvas/SpeedButton",
             pauseMenu="#PauseMenu", carAnim="#Core/Vehicle", currentTimeScale=1, uiCanvases=["#Canvas"],
             mainCanvases=["#Canvas", "#LevelUpCanvas"], playButtonSprite="ui_play", pauseButtonSprite="ui_pause",
             commanderPointsText="#Canvas/TopBar/CPText",
             honorPointText="#ResultsCanvas/ResultsRoot/Panel/HonorPoints/Value",
             waveReachedText="#ResultsCanvas/ResultsRoot/Panel/WaveReached/Value",
             enemyKilledText="#ResultsCanvas/ResultsRoot/Panel/EnemiesKilled/Value",
             AlliedKilledText="#ResultsCanvas/ResultsRoot/Panel/UnitsLost/Value",
             upgradesUnlockedTransform="#ResultsCanvas/ResultsRoot/Panel/Cards", endUnitBackground="card_frame",
             progressbarBackground="progress_bg", progressbarMain="progress_fill",
             **extension("abilities", "core_fields", {}), **extension("level_up", "core_fields", {})),
        comp("MoneySystem", money=400, moneyText="#Canvas/TopBar/MoneyText"),
        comp("BoxCollider", size=[7, 5, 9], center=[0, 2.5, 0]),
        comp("Rigidbody", isKinematic=True, useGravity=False)],
        tag="Core", layer="Obstacle", pos=(BASE[0], 0, BASE[1]), children=[
            mesh("Bunker", "cube", [0.45, 0.45, 0.42, 1], pos=(0, 1.5, 0), scale=(6, 3, 8)),
            # Child 1: the artillery strike points.
            abilities_module().strike_points(sys.modules[__name__], PATHS, BASE),
            mesh("Roof", "cube", [0.35, 0.36, 0.33, 1], pos=(0, 3.2, 0), scale=(6.6, 0.5, 8.6)),
            mesh("Flagpole", "cylinder", [0.8, 0.8, 0.8, 1], pos=(2, 5.5, 3), scale=(0.15, 2.2, 0.15)),
            mesh("Flag", "cube", [0.2, 0.35, 0.7, 1], pos=(2.8, 7, 3), scale=(1.6, 1, 0.05)),
            obj("Vehicle", [comp("Animator", controller="BaseVehicle")], pos=(-5, 0, -5), children=[
                mesh("Hull", "cube", [0.3, 0.38, 0.22, 1], pos=(0, 1, 0), scale=(2.6, 1.4, 4.2)),
                mesh("Turret", "cylinder", [0.28, 0.35, 0.2, 1], pos=(0, 2, 0), scale=(1.6, 0.35, 1.6)),
                mesh("Gun", "cylinder", [0.2, 0.2, 0.2, 1], pos=(-1.8, 2, 0), rot=(0, 0, 90),
                     scale=(0.25, 1.4, 0.25))]),
            mesh("Sandbags", "capsule", [0.62, 0.56, 0.4, 1], pos=(-4.5, 0.5, 4), rot=(0, 0, 90),
                 scale=(0.9, 3, 0.9)),
        ])
    objects.append(base)

    objects.append(battle_hud())
    objects += extension("commander", "scene_objects", [])
    objects += extension("plane_button", "scene_objects", [])
    objects.append(extension("level_up", "canvas", None))
    objects.append(canvas("TutorialCanvas", [extension("settings", "pause_hint", None)],
                          order=10, tag="TutorialCanvas"))
    abilities = abilities_module()
    objects.append(obj("CanvasWorld", [comp("Canvas", renderMode="WorldSpace")], tag="CanvasWorld",
                       pos=(0, 0.1, 0), rot=(90, 0, 0), scale=(0.05, 0.05, 0.05),
                       children=[abilities.world(sys.modules[__name__], PATHS)]))
    objects.append(obj("LandingProjector", tag="LandingProjector", pos=abilities.PROJECTOR))
    objects.append(obj("LandingEnd", tag="LandingEnd", pos=abilities.LANDING_END))
    objects.append(obj("TankTrack", tag="TankTrack", pos=(30, 0, 0), children=[
        obj("Point0", pos=(0, 0, 26)), obj("Point1", pos=(0, 0, 0)), obj("Point2", pos=(0, 0, -26))]))
    # The fighter plane's fly-in and the gunboat shelling the roads.
    objects += extension("heavy_units", "level_objects", [])
    objects.append(pause_menu())
    objects.append(results_canvas())
    objects.append(curtain())

    pools = [{"tag": "AudioSource", "prefab": "@PooledAudio", "type": "AudioSource", "size": 16}]
    for frag in sorted(os.listdir(os.path.join(ROOT, "tools", "content"))):
        if frag.startswith("pools_") and frag.endswith(".json"):
            with open(os.path.join(ROOT, "tools", "content", frag), encoding="utf-8") as f:
                for entry in json.load(f):
                    name = entry["prefab"].lstrip("@")
                    if os.path.exists(os.path.join(CONTENT, "templates", name + ".json")):
                        pools.append(entry)
    all_upgrades, upgrade_entries = extension("level_up", "upgrade_entries", ([], obj("UpgradeEntries")))
    managers = [
        obj("ObjectPooler", [comp("ObjectPooler", pools=pools)]),
        obj("MouseController", [comp("MouseController", allUnits=unit_templates(), allUpgrades=all_upgrades,
                                            ps="#PlaneSpawner",
                                            allFeedBackIcons=["@FeedBackIconArmored", "@FeedBackIconMega"],
                                            **extension("unit_bar", "controller_fields", {}),
                                            **extension("plane_button", "controller_fields", {}))],
            tag="MouseController"),
        obj("ItemManager", [item_manager(), comp("LocalisationSystem")], tag="ItemManager"),
        wave_spawner(),
        {"template": "UpgradesManager", "name": "UpgradesManager", "tag": "UpgradesManager"},
        obj("CanvasManager", [comp("CanvasManager")], tag="CanvasManager"),
        obj("LogFile", [comp("WriteDebugToFile")]),
        upgrade_entries,
    ]
    objects += managers
    return {"objects": objects}


# ---- background life of the first level -------------------------------------

OVERALLS = [0.16, 0.28, 0.52, 1]   # a dull navy, far from the player's bright team blue
CAP = [0.62, 0.62, 0.6, 1]         # light grey, paler than any enemy grey
STEEL = [0.78, 0.78, 0.8, 1]
SKIN = [0.88, 0.7, 0.56, 1]
HULL = [0.46, 0.48, 0.5, 1]

# The mechanics' depot stands behind the base on the side away from the
# camera's left, so that no walk to a work point crosses the bunker.
DEPOT = (50, -9)
WORK_POINTS = [("Vehicle", (41.3, -6.8)), ("VehicleFront", (39, -8.6)), ("BunkerWall", (44.5, -4.9)),
               ("BunkerBack", (47.9, -1)), ("Sandbags", (45, -10.9))]
# The sea beyond the far edge of the field (the ground ends at z = 45), and
# the line the landing craft cross it on.
SEA_Z = 48.5


def mechanic():
    """A mechanic in blue overalls and a grey cap with a wrench; the clip
    "Fixing" swings the arm ("Arm") and ends by sending him home."""
    return obj("Mechanic", [
        comp("MechanicController", movementSpeed=3),
        comp("Animator", controller="Mechanic"),
        comp("AudioSource", clip="ratchet", playOnAwake=False, volume=0.5, spatialBlend=1, maxDistance=60,
             mixerGroup="Sound")], children=[
        obj("Body", children=[
            mesh("Legs", "cube", OVERALLS, pos=(0, 0.55, 0), scale=(0.6, 1.1, 0.4)),
            mesh("Torso", "cube", OVERALLS, pos=(0, 1.45, 0), scale=(0.75, 0.8, 0.45)),
            mesh("Head", "sphere", SKIN, pos=(0, 2.1, 0), scale=(0.45, 0.45, 0.45)),
            mesh("Cap", "cylinder", CAP, pos=(0, 2.33, 0.03), scale=(0.5, 0.08, 0.5)),
            mesh("Peak", "cube", CAP, pos=(0, 2.3, 0.3), scale=(0.4, 0.05, 0.2)),
        ]),
        obj("Arm", pos=(0.45, 1.75, 0), children=[
            mesh("Sleeve", "cube", OVERALLS, pos=(0, -0.35, 0.1), scale=(0.2, 0.75, 0.2)),
            mesh("Wrench", "cube", STEEL, pos=(0, -0.75, 0.35), scale=(0.1, 0.1, 0.6)),
        ]),
    ])


def landing_craft():
    """A landing craft of boxes facing +x (a pure turn about the vertical),
    bobbing on the swell with its engine droning."""
    return obj("LandingCraft", [
        comp("MoveForward", movementSpeed=4),
        comp("AudioSource", clip="engine_drone_loop", loop=True, playOnAwake=True, volume=0.5, spatialBlend=1,
             maxDistance=90, mixerGroup="Sound")], rot=(0, 90, 0), children=[
        obj("Boat", [comp("Animator", controller="CraftBob")], children=[
            mesh("Hull", "cube", HULL, pos=(0, 0.5, 0), scale=(3.2, 1.3, 7)),
            mesh("Ramp", "cube", [0.38, 0.4, 0.42, 1], pos=(0, 0.9, 3.6), rot=(-12, 0, 0), scale=(3, 1.7, 0.25)),
            mesh("Wheelhouse", "cube", [0.52, 0.54, 0.56, 1], pos=(0, 1.8, -2.4), scale=(1.7, 1.3, 1.5)),
            mesh("Window", "cube", [0.1, 0.12, 0.14, 1], pos=(0, 2.1, -1.63), scale=(1.4, 0.3, 0.05)),
        ]),
    ])


def level1_decor():
    """The depot with its mechanics, the work points, the sea and its craft."""
    tent = obj("Tent", pos=(DEPOT[0] + 1.5, 0, DEPOT[1] - 3), rot=(0, 30, 0), children=[
        mesh("Cloth", "cube", [0.42, 0.44, 0.3, 1], pos=(0, 1.2, 0), rot=(0, 0, 45), scale=(2.6, 2.6, 5)),
        mesh("Floor", "cube", [0.3, 0.28, 0.22, 1], pos=(0, 0.05, 0), scale=(3.8, 0.1, 5.2)),
        mesh("Crate", "cube", [0.5, 0.38, 0.22, 1], pos=(2.6, 0.45, 1.5), scale=(0.9, 0.9, 0.9)),
        mesh("Drum", "cylinder", [0.55, 0.2, 0.15, 1], pos=(2.5, 0.55, -0.6), scale=(0.7, 0.55, 0.7)),
    ])
    points = obj("WorkPoints", children=[obj(f"Point{i}_{name}", pos=(x, 0, z))
                                         for i, (name, (x, z)) in enumerate(WORK_POINTS)])
    sandbags = mesh("DepotSandbags", "capsule", [0.62, 0.56, 0.4, 1], pos=(45, 0.4, -12), rot=(0, 0, 90),
                    scale=(0.8, 2, 0.8))
    depot = obj("MechanicDepot", [
        comp("MechanicSpawner", points=[f"#WorkPoints/Point{i}_{name}" for i, (name, _) in enumerate(WORK_POINTS)],
             t="@Mechanic", waitUntilSpawn=30, numberOfSpawns=4, waitTimeBetweenEverySpawn=1.5)],
        pos=(DEPOT[0], 0, DEPOT[1]))
    sea = mesh("Sea", "plane", [0.2, 0.36, 0.5, 1], pos=(0, -0.25, 45 + 30), scale=(30, 1, 6))
    sea["components"][0].update(texture="sea_water", textureScale=[30, 6], castShadows=False)
    craft = obj("LandingCraftSpawner", [
        comp("LandingCraftSpawner", t="@LandingCraft", waitUntilSpawn=20, numberOfSpawns=3,
             waitTimeBetweenEverySpawn=6, distanceRange=1, reverse=True, crossingTime=55)],
        pos=(110, -0.25, SEA_Z))
    return [tent, sandbags, points, depot, sea, craft]


def decor_content():
    """The templates, controllers and picture the background life uses."""
    write_json("templates/Mechanic.json", mechanic())
    write_json("templates/LandingCraft.json", landing_craft())

    def water(x, y):
        v = math.sin(x * 0.4 + math.sin(y * 0.7) * 1.5) * 0.5 + 0.5
        return (int(40 + 30 * v), int(80 + 35 * v), int(110 + 40 * v), 255)
    write_png("sprites/sea_water.png", 32, 32, water)

    hammer = []
    for k in range(6):
        hammer += [[k * 0.5, -20], [k * 0.5 + 0.25, -95]]
    hammer.append([3, -20])
    write_json("animations/Mechanic.json", {
        "parameters": [{"name": "Fixing", "type": "trigger"}],
        "clips": [
            {"name": "Walk", "length": 0.6, "loop": True, "curves": [
                {"path": "Body", "component": "Transform", "field": "localPosition", "channel": 1,
                 "keys": [[0, 0], [0.15, 0.08], [0.3, 0], [0.45, 0.08], [0.6, 0]]},
                {"path": "Arm", "component": "Transform", "field": "localEulerAngles", "channel": 0,
                 "keys": [[0, 25], [0.3, -25], [0.6, 25]]}]},
            # Hammering at the work point; the ratchet sounds twice, and the
            # clip's end sends the mechanic home.
            {"name": "Fixing", "length": 3, "loop": False,
             "events": [{"time": 0.6, "method": "Play"}, {"time": 1.9, "method": "Play"},
                        {"time": 3, "method": "GoBack"}],
             "curves": [
                 {"path": "Arm", "component": "Transform", "field": "localEulerAngles", "channel": 0, "keys": hammer},
                 {"path": "Body", "component": "Transform", "field": "localEulerAngles", "channel": 0,
                  "keys": [[0, 0], [0.3, 18], [2.7, 18], [3, 0]]}]},
        ],
        "layers": [{"name": "Base", "defaultState": "Walk", "states": [
            {"name": "Walk", "clip": "Walk"}, {"name": "Fixing", "clip": "Fixing"}],
            "transitions": [
                {"from": "Walk", "to": "Fixing", "conditions": [{"parameter": "Fixing"}]},
                {"from": "Fixing", "to": "Walk", "exitTime": 1}]}],
    })
    write_json("animations/CraftBob.json", {
        "parameters": [],
        "clips": [{"name": "Bob", "length": 2.4, "loop": True, "curves": [
            {"path": "", "component": "Transform", "field": "localPosition", "channel": 1,
             "keys": [[0, 0], [1.2, 0.35], [2.4, 0]]},
            {"path": "", "component": "Transform", "field": "localEulerAngles", "channel": 2,
             "keys": [[0, -3], [1.2, 3], [2.4, -3]]}]}],
        "layers": [{"name": "Base", "defaultState": "Bob", "states": [{"name": "Bob", "clip": "Bob"}],
                    "transitions": []}],
    })


# ---- the test range ----------------------------------------------------------

BRASS = [0.85, 0.66, 0.25, 1]


def test_range():
    """A scene for trying out ballistics and pooled physics, opened by name:
    the mouse-aimed launcher with its arc preview and cursor ring, a fountain
    of pooled brass cases, and a see-through trigger probe where they fall."""
    write_json("templates/RangeShot.json", obj("RangeShot", [
        comp("MeshRenderer", mesh="sphere", color=[0.2, 0.2, 0.22, 1]),
        comp("SphereCollider", radius=0.5), comp("Rigidbody", mass=5)], scale=(0.6, 0.6, 0.6)))
    write_json("templates/RangeCase.json", obj("RangeCase", [
        comp("MeshRenderer", mesh="cylinder", color=BRASS),
        comp("CapsuleCollider", radius=0.5, height=2), comp("Rigidbody", mass=0.05),
        comp("ShellTesting", upForce=7, sideFroce=1.6)], layer="Projectile", scale=(0.14, 0.2, 0.14)))
    ring = [[round(0.8 * math.cos(a * math.pi / 12), 3), 0, round(0.8 * math.sin(a * math.pi / 12), 3)]
            for a in range(24)]
    objects = [
        obj("Main Camera", [comp("Camera", fieldOfView=60, clearColor=[0.6, 0.72, 0.85, 1]),
                            comp("AudioListener")], tag="MainCamera", pos=(0, 14, -20), rot=(38, 0, 0)),
        obj("Sun", [comp("Light", intensity=1.0, shadows=True)], rot=(50, -30, 0)),
        obj("Ground", [
            comp("MeshRenderer", mesh="plane", color=[1, 1, 1, 1], texture="ground_grass", textureScale=[8, 8],
                 castShadows=False),
            comp("BoxCollider", size=[10, 0.02, 10], center=[0, -0.01, 0])], layer="Ground", scale=(7, 1, 7)),
        mesh("Mount", "cylinder", [0.3, 0.32, 0.28, 1], pos=(0, 0.6, -10), scale=(1.6, 0.6, 1.6)),
        obj("Launcher", [
            comp("CanonTest", projectile="@RangeShot", cursor="#Cursor", shootPoint="#Launcher/ShootPoint",
                 layer=["Ground"], lineVisual="#Preview", lineSegment=10, flightTime=1.5)],
            pos=(0, 1.6, -10), children=[
                mesh("Breech", "sphere", [0.25, 0.28, 0.22, 1], scale=(1.2, 1.2, 1.2)),
                mesh("Barrel", "cylinder", [0.2, 0.22, 0.2, 1], pos=(0, 0, 1.2), rot=(90, 0, 0),
                     scale=(0.35, 1.2, 0.35)),
                obj("ShootPoint")]),
        obj("Cursor", [comp("LineRenderer", positions=ring, width=0.15, useWorldSpace=False, loop=True,
                            color=[1, 0.85, 0.1, 1])], active=False),
        obj("Preview", [comp("LineRenderer", width=0.12, color=[1, 0.45, 0.1, 1])]),
        obj("ObjectPooler", [comp("ObjectPooler", pools=[
            {"tag": "Shells", "prefab": "@RangeCase", "type": "GameObject", "size": 60}])]),
        obj("Fountain", [comp("SpawningTest")], pos=(8, 0.8, 2), children=[
            mesh("Pipe", "cylinder", BRASS, pos=(0, -0.4, 0), scale=(0.5, 0.4, 0.5))]),
        obj("Probe", [comp("MeshRenderer", mesh="cube", color=[0.3, 0.7, 1, 0.3], castShadows=False),
                      comp("BoxCollider", isTrigger=True), comp("ColliderWithouRB")],
            pos=(10, 0.75, 2), scale=(3, 1.5, 3)),
    ]
    return {"objects": objects}


# The first battle's waves before the difficulty scales them: groups of
# (template, count), seconds of the wave-end timer and of the countdown after
# it, and the money paid at its end. Riflemen, with bicycle bombers and
# snipers in the later waves (LEVEL1_GROUND_KINDS).
LEVEL1_WAVES = [
    ("Wave 1", [("Enemy_M1", 6)], 12, 100),
    ("Wave 2", [("Enemy_M1", 6), ("Enemy_M1", 4)], 14, 120),
    ("Wave 3", [("Enemy_M1", 8), ("Enemy_M1", 6)], 15, 150),
    ("Wave 4", [("Enemy_M1", 8), ("Enemy_M1", 8), ("Enemy_M1", 6)], 16, 180),
    ("Wave 5", [("Enemy_M1", 10), ("Enemy_M1", 10), ("Enemy_M1", 8)], 18, 220),
    ("Wave 6", [("Enemy_M1", 12), ("Enemy_M1", 12), ("Enemy_M1", 10)], 20, 300),
]
SPAWN_X = -64


def with_groups(waves, extra):
    """The waves with more groups added: extra maps a wave's number (from 1)
    to its added (template, count) groups."""
    return [(name, groups + extra.get(k + 1, []), seconds, award)
            for k, (name, groups, seconds, award) in enumerate(waves)]


LEVEL1_GROUND_KINDS = {4: [("Unit_Bicycle_GR", 3)], 5: [("Unit_Bicycle_GR", 3), ("Unit_Sniper_GR", 2)],
                       6: [("Unit_Sniper_GR", 2)]}
LEVEL1_WAVES = with_groups(LEVEL1_WAVES, LEVEL1_GROUND_KINDS)
# Air-drop carriers per wave (from 1) of the first three maps.
LEVEL1_CARRIERS = {3: 1, 4: 1, 5: 2, 6: 2}
LEVEL2_CARRIERS = {3: 1, 4: 1, 5: 2, 6: 2, 7: 2}
LEVEL3_CARRIERS = {3: 1, 4: 1, 5: 2, 6: 2, 7: 2, 8: 2}


def enemy_side():
    """Where the enemies come from: a spawn point before the first waypoint of
    each path, the arrows shown there between waves, and the enemy captain
    who waves his men on while a wave starts."""
    spawns = obj("SpawnPoints", children=[obj(f"Spawn{i + 1}", pos=(SPAWN_X, 0, p[0][1])) for i, p in enumerate(PATHS)])
    arrows = obj("Arrows", children=[
        obj(f"Arrow{i + 1}", [comp("Animator", controller="ArrowBob")], pos=(p[0][0] + 4, 3, p[0][1]), children=[
            mesh("Head", "cone", [0.85, 0.2, 0.15, 1], rot=(0, 0, -90), scale=(1.6, 1.6, 1.6)),
            mesh("Shaft", "cylinder", [0.85, 0.2, 0.15, 1], pos=(-1.6, 0, 0), rot=(0, 0, 90), scale=(0.5, 1.2, 0.5))])
        for i, p in enumerate(PATHS)])
    # He stands on the ground (it ends at x = -65), between the first two lanes.
    captain = obj("EnemyCaptain", [comp("Animator", controller="EnemyCaptain")], pos=(SPAWN_X + 3, 0, 10),
                  rot=(0, 90, 0), children=[
        mesh("Legs", "cube", [0.3, 0.3, 0.25, 1], pos=(0, 0.6, 0), scale=(0.6, 1.2, 0.4)),
        mesh("Body", "cube", [0.35, 0.37, 0.3, 1], pos=(0, 1.6, 0), scale=(0.8, 0.9, 0.45)),
        mesh("Head", "sphere", [0.85, 0.7, 0.6, 1], pos=(0, 2.3, 0), scale=(0.45, 0.45, 0.45)),
        mesh("Cap", "cylinder", [0.25, 0.27, 0.22, 1], pos=(0, 2.55, 0), scale=(0.5, 0.1, 0.5)),
        obj("Arm", pos=(0.5, 2.0, 0), children=[
            mesh("Sleeve", "cube", [0.35, 0.37, 0.3, 1], pos=(0, -0.45, 0), scale=(0.22, 0.9, 0.22))]),
    ])
    return [spawns, arrows, captain]


def wave_spawner():
    waves = []
    for name, groups, seconds, award in LEVEL1_WAVES:
        waves.append({"name": name, "enemies": ["@" + t for t, _ in groups], "count": [n for _, n in groups],
                      "dropDownNumber": 0, "rate": 1, "waveTime": seconds, "waveAward": award,
                      "totalEnemyNumber": 0})
    director = comp("WaveSpawner", waves=waves,
                    arrows=[f"#Arrows/Arrow{i + 1}" for i in range(len(PATHS))],
                    waveText="#Canvas/WavePanel/CountText", waveTextCount="#Canvas/TopBar/WaveCount",
                    spawnPoints=[f"#SpawnPoints/Spawn{i + 1}" for i in range(len(PATHS))],
                    waveUI="@WaveBanner", waveBar="#Canvas/TopBar/WaveBar/Fill",
                    commanderChargeEffect="#WaveSpawner/ChargeEffect", prepareForBattle="#Canvas/Hint",
                    enemyCaptins=["#EnemyCaptain"])
    return obj("WaveSpawner", [director, comp("AudioSource", clip="cannon_shot", playOnAwake=False, volume=0.6,
                                                   spatialBlend=0, mixerGroup="Sound")],
               tag="WaveSpawner", children=[
                   obj("ChargeEffect", [comp("AudioSource", clip="level_up_fanfare", playOnAwake=False, volume=0.4,
                                             spatialBlend=0, mixerGroup="Sound")])])


def wave_banner():
    """The banner made at each wave start: child 0 the word, child 1 the
    wave's number (written by the director); it fades in and out."""
    return obj("WaveBanner", [comp("Canvas", sortingOrder=5), comp("CanvasScaler"),
                              comp("Animator", controller="WaveBanner")], children=[
        text("Title", rect((0.5, 1), (0, -170), (400, 44)), "", 34, (1, 0.9, 0.6, 0), bold=True,
             extra=[comp("TextLocaliserUI", localisedString="wave_title")]),
        text("Number", rect((0.5, 1), (0, -225), (400, 70)), "", 64, (1, 1, 1, 0), bold=True),
    ])


# The unit kinds in catalogue order, and the template of each kind that exists.
UNIT_KINDS = ["M1", "Bazooka", "Sniper", "Mg", "Bicycle", "Medic", "Armored", "M2Mortar", "Plane01", "Charging",
              "Bofors40mm", "M3HalfTrack", "SMG", "Canon", "Flamethrower", "Shotgun", "Tank", "M7", "Shield"]


def unit_templates():
    out = []
    for kind in UNIT_KINDS:
        name = "Unit_" + kind
        out.append("@" + name if os.path.exists(os.path.join(CONTENT, "templates", name + ".json")) else None)
    return out


def item_manager():
    """The progress store with the unit catalogue as configured."""
    c = comp("ItemManager")
    path = os.path.join(ROOT, "tools", "content", "catalogue.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        c["items"] = data if isinstance(data, list) else data["items"]
    return c


def templates():
    abilities_module().templates(sys.modules[__name__])
    extension("heavy_units", "build", None)
    write_json("templates/WaveBanner.json", wave_banner())
    write_json("templates/PooledAudio.json", obj("PooledAudio", [
        comp("AudioSource", playOnAwake=False, maxDistance=120, mixerGroup="Sound"),
        comp("ReSpawn", waitAfterDie=3)]))


def animations():
    write_json("animations/BaseVehicle.json", {
        "parameters": [{"name": "Shoot"}],
        "clips": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Fire", "length": 0.3, "loop": True, "curves": [
                {"path": "Gun", "component": "Transform", "field": "localPosition", "channel": 0,
                 "keys": [[0, -1.8], [0.05, -1.5], [0.3, -1.8]]}]},
        ],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Fire", "clip": "Fire"}],
            "transitions": [
                {"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Shoot"}]},
                {"from": "Fire", "to": "Idle", "conditions": [{"parameter": "Shoot", "mode": "false"}]}]}],
    })
    fade = [[0, 0], [0.3, 1], [2.4, 1], [3.2, 0]]
    write_json("animations/WaveBanner.json", {
        "parameters": [],
        "clips": [{"name": "Show", "length": 3.2, "loop": False, "curves": [
            {"path": child, "component": "Text", "field": "color", "channel": 3, "keys": fade}
            for child in ("Title", "Number")]}],
        "layers": [{"name": "Base", "defaultState": "Show", "states": [{"name": "Show", "clip": "Show"}],
                    "transitions": []}],
    })
    write_json("animations/ArrowBob.json", {
        "parameters": [],
        "clips": [{"name": "Bob", "length": 1.2, "loop": True, "curves": [
            {"path": "", "component": "Transform", "field": "localPosition", "channel": 1,
             "keys": [[0, 3], [0.6, 3.8], [1.2, 3]]}]}],
        "layers": [{"name": "Base", "defaultState": "Bob", "states": [{"name": "Bob", "clip": "Bob"}],
                    "transitions": []}],
    })
    write_json("animations/EnemyCaptain.json", {
        "parameters": [{"name": "Attack"}],
        "clips": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Wave", "length": 0.8, "loop": True, "curves": [
                {"path": "Arm", "component": "Transform", "field": "localEulerAngles", "channel": 2,
                 "keys": [[0, 150], [0.4, 110], [0.8, 150]]}]},
        ],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Wave", "clip": "Wave"}],
            "transitions": [
                {"from": "Idle", "to": "Wave", "conditions": [{"parameter": "Attack"}]},
                {"from": "Wave", "to": "Idle", "conditions": [{"parameter": "Attack", "mode": "false"}]}]}],
    })
    write_json("animations/HudPulse.json", {
        "parameters": [{"name": "Change"}],
        "clips": [
            {"name": "Rest", "length": 1, "loop": True},
            {"name": "Pulse", "length": 0.4, "loop": False, "curves": [
                {"path": "", "component": "Transform", "field": "localScale", "channel": 0,
                 "keys": [[0, 1], [0.2, 1.35], [0.4, 1]]},
                {"path": "", "component": "Transform", "field": "localScale", "channel": 1,
                 "keys": [[0, 1], [0.2, 1.35], [0.4, 1]]}]},
        ],
        "layers": [{"name": "Base", "defaultState": "Rest", "states": [
            {"name": "Rest", "clip": "Rest"}, {"name": "Pulse", "clip": "Pulse"}],
            "transitions": [
                {"from": "Rest", "to": "Pulse", "conditions": [{"parameter": "Change"}]},
                {"from": "Pulse", "to": "Rest", "exitTime": 1}]}],
    })


def infantry():
    """The infantry kinds' templates and animator controllers, described in
    tools/content/infantry.py."""
    extension("infantry", "templates", None)
    extension("infantry", "animations", None)


# ---- the battles of the ground forces -------------------------------------------

# Build index 0 is the menu; every later index is a level, in the order the
# campaign opens them; 2 is the hold-the-line battle. null keeps an index for
# a scene still to come: 7 the tutorial. The test range follows the levels.
BUILD_LIST = ["scenes/MainMenu.json", "scenes/Level1.json", "scenes/HoldTheLine.json", "scenes/Level2.json",
              "scenes/Level3.json", "scenes/Level4.json", "scenes/Level5.json", None]


# The pools each enemy kind needs beyond the riflemen's; a level builds only
# those of the kinds its waves bring.
KIND_POOLS = {
    "Unit_Sniper_GR": ["Sniper", "EnemySniperBullet"],
    "Unit_Bicycle_GR": ["Bicycle", "BicycleExplosion"],
    "Enemy_M1Bayonet": ["M1Bayonet"],
    "Enemy_M2Mortar": ["EnemyM2", "MortarMuzzle"],
    "Enemy_Car": ["EnemyCar", "BicycleExplosion"],
    "Enemy_CarBayonet": ["EnemyCarBayonet", "BicycleExplosion"],
    "Enemy_HalfTrack": ["HT_VE", "BicycleExplosion", "Plane01Explosion"],
    "Enemy_Tank": ["Tank", "Tank_shell", "TankExplosion", "Plane01Explosion", "TrackFire"],
    "Enemy_BigTank": ["BigTank", "EnemyArmoredBullet"],
    "Enemy_Motorcycle": ["EnemyMotorCycle", "EnemyArmoredBullet", "Plane01Explosion"],
    "Unit_Armored_GR": ["Armored", "EnemyArmoredBullet"],
    "Unit_Bazooka_GR": ["Bazooka", "EnemyBazookaBullet", "BazookaExplosion"],
    "Unit_Plane_Attack_GR": ["Plane", "EnemyPlaneAttackBullet", "Plane01Explosion"],
    "Enemy_JU87": ["JU87", "BomberBomb", "Plane01Explosion"],
    "Enemy_MotorcycleMega": ["MegaMotor", "EnemyArmoredBullet", "Plane01Explosion"],
    "Enemy_MotorcycleMega2": ["Mega2Motor", "EnemyArmoredBullet", "Plane01Explosion"],
}


# Pools of KIND_POOLS that the player's kinds spawn too: every level keeps them.
UNIT_SHARED_POOLS = {"BazookaExplosion", "BicycleExplosion", "TankExplosion", "Plane01Explosion", "MortarMuzzle",
                     "TrackFire"}


def trim_pools(scene, waves):
    """The scene without the pools of enemy kinds its waves never bring."""
    extension("settings", "level_hook", lambda scene: scene)(scene)
    extension("tutorial", "level_hook", lambda scene: scene)(scene)
    fielded = {t for _, groups, _, _ in waves for t, _ in groups}
    needed = {tag for kind in fielded for tag in KIND_POOLS.get(kind, [])} | UNIT_SHARED_POOLS
    optional = {tag for tags in KIND_POOLS.values() for tag in tags}
    pooler = named(scene, "ObjectPooler")["components"][0]
    pooler["pools"] = [p for p in pooler["pools"] if p["tag"] not in optional or p["tag"] in needed]
    return scene


def with_carriers(scene, drops):
    """The director's waves with drops[k] air-drop carriers in wave k (from 1)."""
    for k, wave in enumerate(named(scene, "WaveSpawner")["components"][0]["waves"]):
        wave["dropDownNumber"] = drops.get(k + 1, 0)
    return scene


def ground_forces_sprites():
    """The track links that scroll on the tanks and half-tracks."""
    def links(x, y):
        if y % 16 < 3:
            return (40, 40, 38, 255)
        if x < 6 or x > 25:
            return (70, 70, 66, 255)
        return (98, 96, 90, 255)
    write_png("sprites/track_links.png", 32, 32, links)


def on_map(paths, base, waves, spawn_x=SPAWN_X):
    """The first battle's scene (its HUD, base, director, pools and menus) on
    another map: the lanes `paths`, the base at `base` and the director's
    `waves`, without the first map's background life. The caller then swaps
    in the map's own scenery."""
    global PATHS, BASE, LEVEL1_WAVES, SPAWN_X
    kept = PATHS, BASE, LEVEL1_WAVES, SPAWN_X
    PATHS, BASE, LEVEL1_WAVES, SPAWN_X = paths, base, waves, spawn_x
    try:
        scene = level1()
    finally:
        PATHS, BASE, LEVEL1_WAVES, SPAWN_X = kept
    decor = {o["name"] for o in level1_decor()}
    scene["objects"] = [o for o in scene["objects"] if o["name"] not in decor]
    return scene


def named(scene, name):
    return next(o for o in scene["objects"] if o["name"] == name)


def replace_object(scene, new):
    objects = scene["objects"]
    objects[objects.index(named(scene, new["name"]))] = new


def set_view(scene, camera_pos, ground_scale):
    """The map's ground and a view given as the place of a camera pitched 50
    degrees with a 54-degree field of view (the rig keeps its look)."""
    replace_object(scene, camera_rig_module().from_old_view(sys.modules[__name__], camera_pos,
                                                           (ground_scale[0] * 5, ground_scale[2] * 5)))
    ground = named(scene, "Ground")
    ground["transform"]["scale"] = list(ground_scale)
    ground["components"][0]["textureScale"] = [ground_scale[0] * 2, ground_scale[2] * 2]


def charging_points(scene, points):
    """The spawn points of bayonet chargers and their carriers."""
    scene["objects"].append(obj("ChargingPoints", children=[
        obj(f"Charge{k + 1}", pos=(x, 0, z)) for k, (x, z) in enumerate(points)]))
    director = named(scene, "WaveSpawner")["components"][0]
    director["chargingSpawnPoints"] = [f"#ChargingPoints/Charge{k + 1}" for k in range(len(points))]


def trees(spots, prefix="Tree"):
    return [obj(f"{prefix}{k}", pos=(x, 0, z), children=[
        mesh("Trunk", "cylinder", [0.4, 0.28, 0.16, 1], pos=(0, 1.5, 0), scale=(0.8, 1.5, 0.8)),
        mesh("Crown", "sphere", [0.2, 0.45, 0.18, 1], pos=(0, 4.2, 0), scale=(4, 4, 4))]) for k, (x, z) in enumerate(spots)]


def ruin(name, x, z, yaw):
    """A broken wall across part of a road, tagged "Block": enemies change
    lanes before it and no shot passes it."""
    stone = [0.55, 0.52, 0.47, 1]
    return obj(name, [comp("BoxCollider", size=[1, 1, 1])], tag="Block", layer="Obstacle", pos=(x, 1.4, z),
               rot=(0, yaw, 0), scale=(6, 2.8, 1.2), children=[
                   mesh("Stones", "cube", stone),
                   mesh("Broken", "cube", [0.48, 0.45, 0.4, 1], pos=(0.3, 0.6, 0), rot=(0, 0, 18),
                        scale=(0.4, 0.5, 1))])


def riflemen_with(counts, extras):
    """Waves of riflemen, each with its own added groups, timers and pay."""
    waves = []
    for k, (n, extra) in enumerate(zip(counts, extras)):
        waves.append((f"Wave {k + 1}", [("Enemy_M1", n)] + extra, 14 + 2 * k, 120 + 40 * k))
    return waves


# Four lanes; ruins block the first and the last halfway.
LEVEL2_PATHS = [
    [(-58, 30), (-46, 33), (-34, 27), (-22, 31), (-10, 26), (2, 28), (13, 22), (23, 18), (31, 12), (38, 6)],
    [(-58, 10), (-46, 7), (-34, 12), (-22, 8), (-10, 11), (2, 7), (13, 9), (23, 5), (31, 3), (38, 2)],
    [(-58, -10), (-46, -13), (-34, -8), (-22, -12), (-10, -7), (2, -11), (13, -8), (23, -6), (31, -3), (38, -2)],
    [(-58, -30), (-46, -33), (-34, -27), (-22, -31), (-10, -26), (2, -28), (13, -22), (23, -18), (31, -12),
     (38, -6)]]
LEVEL2_BASE = (47, 0)
LEVEL2_WAVES = riflemen_with(range(8, 15), [
    [("Unit_Bicycle_GR", 2)],
    [("Enemy_M1Bayonet", 4), ("Unit_Sniper_GR", 2)],
    [("Unit_Bazooka_GR", 3), ("Unit_Bicycle_GR", 3)],
    [("Unit_Armored_GR", 2), ("Enemy_M1Bayonet", 6)],
    [("Enemy_Motorcycle", 3), ("Unit_Bazooka_GR", 4), ("Unit_Sniper_GR", 2), ("Unit_Plane_Attack_GR", 1)],
    [("Enemy_Motorcycle", 4), ("Unit_Bicycle_GR", 4), ("Unit_Armored_GR", 3), ("Unit_Plane_Attack_GR", 2)],
    [("Unit_Bazooka_GR", 6), ("Unit_Sniper_GR", 3), ("Unit_Armored_GR", 4)],
])


def level2():
    scene = on_map(LEVEL2_PATHS, LEVEL2_BASE, LEVEL2_WAVES)
    set_view(scene, (-2, 60, -56), (13, 1, 10))
    scenery = trees([(-40, 44), (-12, 45), (18, 40), (-30, -45), (6, -44), (30, -40), (55, 30), (55, -28),
                     (-55, 46), (-56, -46)])
    scenery += [ruin("Ruin1", -16, 29, 70), ruin("Ruin2", -16, -29, 110),
                mesh("Rubble1", "sphere", [0.5, 0.47, 0.42, 1], pos=(-10, 0.3, 36), scale=(3, 0.8, 2.2)),
                mesh("Rubble2", "sphere", [0.5, 0.47, 0.42, 1], pos=(-20, 0.3, -37), scale=(2.6, 0.8, 2.4))]
    for k, (x, z) in enumerate([(-16, 19), (8, 18), (-28, 0), (18, -15), (-4, 36), (26, 24)]):
        scenery.append(mesh(f"Sandbags{k}", "capsule", [0.62, 0.56, 0.4, 1], pos=(x, 0.4, z), rot=(0, 0, 90),
                            scale=(0.8, 2.2, 0.8)))
    replace_object(scene, obj("Scenery", children=scenery))
    charging_points(scene, [(-60, 40), (-60, -40)])
    return scene


# Six parallel roads 20 apart. Paths 1 to 32 run on the five upper roads, 33
# and 34 on the lowest (-z) one, so that a vehicle's passengers, set down 20
# to -z of it (20 to +z above path 32), land on the next road.
LEVEL3_ROADS = [50, 30, 10, -10, -30, -50]
LEVEL3_X = [-64, -50, -36, -22, -8, 6, 18, 30, 40, 48]
LEVEL3_WIGGLE = [0, 2, -1, 1.5, -2, 1, -1.5, 1, -0.5, 0]


def level3_paths():
    blocks = [range(1, 8), range(8, 15), range(15, 22), range(22, 29), range(29, 33), range(33, 35)]
    paths = []
    for road, numbers in zip(LEVEL3_ROADS, blocks):
        numbers = list(numbers)
        for k, _ in enumerate(numbers):
            offset = 0 if len(numbers) == 1 else -1.8 + 3.6 * k / (len(numbers) - 1)
            paths.append([(x, road + w + offset) for x, w in zip(LEVEL3_X, LEVEL3_WIGGLE)])
    return paths


LEVEL3_BASE = (58, 0)
LEVEL3_WAVES = riflemen_with([12, 13, 14, 15, 16, 16, 17, 18], [
    [("Enemy_Car", 2)],
    [("Enemy_M2Mortar", 2), ("Unit_Bicycle_GR", 4)],
    [("Enemy_CarBayonet", 2), ("Enemy_M1Bayonet", 6)],
    [("Enemy_HalfTrack", 2), ("Unit_Bazooka_GR", 4)],
    [("Enemy_Tank", 2), ("Unit_Armored_GR", 3), ("Unit_Plane_Attack_GR", 1)],
    [("Enemy_Car", 3), ("Enemy_M2Mortar", 3), ("Enemy_Motorcycle", 4), ("Unit_Plane_Attack_GR", 2),
     ("Enemy_JU87", 1)],
    [("Enemy_BigTank", 1), ("Enemy_HalfTrack", 2), ("Unit_Sniper_GR", 3), ("Unit_Plane_Attack_GR", 2),
     ("Enemy_JU87", 1)],
    [("Enemy_BigTank", 2), ("Unit_Bazooka_GR", 6), ("Unit_Armored_GR", 4)],
])


def level3():
    scene = on_map(level3_paths(), LEVEL3_BASE, LEVEL3_WAVES, spawn_x=-70)
    set_view(scene, (-2, 92, -90), (15, 1, 13))
    roads = []
    for r, z in enumerate(LEVEL3_ROADS):
        roads += road_segments([(x, z + w) for x, w in zip(LEVEL3_X, LEVEL3_WIGGLE)], "EnemyPath", f"Road{r + 1}")
    replace_object(scene, obj("Roads", children=roads))
    scenery = trees([(-45, 62), (-10, 63), (25, 62), (-45, -62), (-5, -63), (30, -62), (62, 40), (62, -40)])
    for k, z in enumerate([40, 20, 0, -20, -40]):
        scenery.append(mesh(f"Sandbags{k}", "capsule", [0.62, 0.56, 0.4, 1], pos=(12 - 6 * (k % 2), 0.4, z),
                            rot=(0, 0, 90), scale=(0.8, 2.2, 0.8)))
    replace_object(scene, obj("Scenery", children=scenery))
    charging_points(scene, [(-66, 60), (-66, 0), (-66, -60)])
    return scene


def main():
    make_sprites()
    ground_forces_sprites()
    templates()
    extension("level_up", "write", None)
    extension("commander", "write", None)
    extension("plane_button", "write", None)
    animations()
    decor_content()
    infantry()
    write_json("scenes/Level1.json", with_carriers(trim_pools(level1(), LEVEL1_WAVES), LEVEL1_CARRIERS))
    write_json("scenes/Level2.json", with_carriers(trim_pools(level2(), LEVEL2_WAVES), LEVEL2_CARRIERS))
    write_json("scenes/Level3.json", with_carriers(trim_pools(level3(), LEVEL3_WAVES), LEVEL3_CARRIERS))
    extension("enemy_air", "write", None)
    extension("tutorial", "write", None)
    # The test range comes last and is opened by name only.
    write_json("scenes/TestRange.json", test_range())
    write_json("build.json", {"scenes": BUILD_LIST + ["scenes/TestRange.json"]})


if __name__ == "__main__":
    import sys
    output_folder(sys.argv)
    main()
