#!/usr/bin/env python3
"""Writes the main menu, content/scenes/MainMenu.json (build index 0), and the
pictures it uses into content/sprites.

The menu: the title, the play and difficulty buttons, the news banner, the
level selection with one map tile per level, the loadout page that starts a
battle, the settings page, the loading screen with its artwork, progress bar,
percent text and ready prompt, and the wipe. It reuses the object and widget
helpers of make_content.py. Run it from the repository root after changing
it, and commit what it writes:

    python3 tools/make_menu.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_content as mc  # noqa: E402
from make_content import obj, comp, rect, stretch, image, text, call, canvas, write_json, write_png  # noqa: E402

GOLD = (0.95, 0.85, 0.55, 1)
PANEL = (0.08, 0.1, 0.08, 0.92)
BUTTON = (0.22, 0.3, 0.2, 0.95)

# The levels that exist: build index and the key of the tile's name, the
# campaign in its order and the hold-the-line battle last; three tiles a row.
MAPS = [(1, "map_1"), (3, "map_2"), (4, "map_3"), (5, "map_4"), (6, "map_5"), (2, "map_htl")]
TILES_PER_ROW = 3

# The banner's slides: picture, caption key, link.
NEWS = [
    ("news_1", "news_1", "https://en.wikipedia.org/wiki/Normandy_landings"),
    ("news_2", "news_2", "https://en.wikipedia.org/wiki/Battle_of_the_Bulge"),
    ("news_3", "news_3", "https://en.wikipedia.org/wiki/Operation_Market_Garden"),
]

MANAGER = "#Loadout"
SLIDES = "#MainMenu/NewsBanner/Frame/Slides/"


def progression():
    """tools/content/menu_progression.py: the unlock tree, the stats panel,
    the tooltip box and the loadout wizard."""
    import importlib.util
    path = os.path.join(mc.ROOT, "tools", "content", "menu_progression.py")
    spec = importlib.util.spec_from_file_location("menu_progression", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def tutorial():
    """tools/content/tutorial.py: the first-run prompt."""
    import importlib.util
    path = os.path.join(mc.ROOT, "tools", "content", "tutorial.py")
    spec = importlib.util.spec_from_file_location("tutorial", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def settings():
    """tools/content/settings.py: the settings page shared with the levels."""
    import importlib.util
    path = os.path.join(mc.ROOT, "tools", "content", "settings.py")
    spec = importlib.util.spec_from_file_location("settings", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


# ---- widgets ---------------------------------------------------------------

def keyed(name, r, key, size=24, color=(1, 1, 1, 1), align="MiddleCenter", bold=False, active=None):
    """A text shown in the current language from `key`."""
    return text(name, r, "", size, color, align, bold, active=active,
                extra=[comp("TextLocaliserUI", localisedString=key)])


def key_button(name, r, key, calls, size=26, color=BUTTON, interactable=True):
    b = obj(name, [r, comp("Image", color=list(color)), comp("Button", onClick=calls)],
            children=[keyed("Label", stretch(), key, size, bold=True)])
    if not interactable:
        b["components"][2]["interactable"] = False
    return b


def nested(name, children, enabled=False, tag=None, extra=None):
    """A canvas inside the main canvas: a page shown and hidden on its own,
    drawn in the main canvas's hierarchy order."""
    c = comp("Canvas")
    if not enabled:
        c["enabled"] = False
    return obj(name, [stretch(), c] + (extra or []), children=children, tag=tag)


# ---- the parts of the menu -------------------------------------------------

def home():
    title = keyed("Title", rect((0, 1), (60, -80), (700, 110), pivot=(0, 0.5)), "game_title", 84, GOLD, "MiddleLeft",
                  True)
    play = obj("PlayButtons", [rect((0, 0.5), (230, -60), (320, 320))], children=[
        key_button("Play", rect((0.5, 0.5), (0, 80), (300, 76)), "menu_play",
                   [call("#CanvasManager", "CanvasManager", "ChangeToDifficulty")], 34, (0.55, 0.42, 0.18, 1)),
        key_button("Tutorial", rect((0.5, 0.5), (290, 80), (240, 76)), "menu_tutorial",
                   [call(MANAGER, "MainMenuManager", "LoadLevel", 7)], 30, (0.55, 0.42, 0.18, 1)),
        key_button("Settings", rect((0.5, 0.5), (0, -10), (300, 58)), "menu_settings",
                   [call(MANAGER, "MainMenuManager", "OptionsMenu")]),
        key_button("Quit", rect((0.5, 0.5), (0, -84), (300, 58)), "menu_quit",
                   [call(MANAGER, "MainMenuManager", "ExitApplication")]),
    ])
    return obj("Home", [stretch()], children=[title, play, progression().home_button(mc)])


def difficulty_buttons():
    """Shown in the play buttons' place; each picks a difficulty and opens
    the level selection."""
    levels = [("Easy", "difficulty_easy", 0), ("Normal", "difficulty_normal", 1), ("Hard", "difficulty_hard", 2)]
    return obj("DifficultyButtons", [rect((0, 0.5), (230, -60), (320, 360))], active=False, children=[
        keyed("Title", rect((0.5, 0.5), (0, 150), (320, 40)), "difficulty_title", 26, GOLD, bold=True)] + [
        key_button(n, rect((0.5, 0.5), (0, 80 - 70 * i), (300, 58)), key,
                   [call("#CanvasManager", "CanvasManager", "SetDifficulty", value),
                    call(MANAGER, "MainMenuManager", "ChangeMenuCanvas")])
        for i, (n, key, value) in enumerate(levels)] + [
        key_button("Back", rect((0.5, 0.5), (0, -150), (200, 48)), "menu_back",
                   [call("#CanvasManager", "CanvasManager", "ChangeToDifficulty")], 22, (0.3, 0.22, 0.18, 0.95)),
    ])


def banner():
    """Resting and sliding pictures 600 units apart: a slide comes in from
    beyond the right edge of the screen and settles over the resting one."""
    def slide(name, resting):
        pos = (-136, -129) if resting else (464, -129)
        picture = comp("Image", color=[1, 1, 1, 1], sprite=NEWS[0][0])
        if resting:
            picture["enabled"] = False
        more = comp("Image", color=[1, 1, 1, 1], sprite="news_more")
        if resting:
            more["enabled"] = False
        return obj(name, [rect((0, 1), pos, (280, 210)), picture], children=[
            text("Caption", rect((0.5, 0), (0, 22), (260, 40)), "", 18, (1, 1, 1, 1), bold=True),
            obj("More", [rect((1, 1), (-22, -22), (36, 36)), more, comp("Button")]),
        ])
    # The frame clips the slides, so a picture on its way in shows only inside
    # it; "Slides" lies over the banner's own rectangle, so that the slides
    # keep their places relative to the banner.
    frame = image("Frame", rect((0, 1), (-136, -129), (296, 226)), (0.05, 0.06, 0.05, 0.85), raycast=False,
                  extra=[comp("RectMask")], children=[
                      obj("Slides", [rect((0, 1), (284, 16), (320, 260), pivot=(0, 1))], children=[
                          slide("Resting", True),
                          slide("Sliding", False),
                      ])])
    return obj("NewsBanner", [rect((1, 1), (0, 0), (320, 260), pivot=(1, 1))], children=[frame])


def select_menu():
    tiles = []
    width = 280
    # Rows of three, centred, the first row on top.
    names = [f"Tile{number}" for number, _ in MAPS]
    for k, (number, key) in enumerate(MAPS):
        column, row = k % TILES_PER_ROW, k // TILES_PER_ROW
        at = ((column - (TILES_PER_ROW - 1) / 2) * (width + 40), 120 - row * 230)
        tiles.append(obj(names[k], [
            rect((0.5, 0.5), at, (width, 210)),
            comp("Image", color=[0.14, 0.17, 0.13, 1]),
            comp("Animator", controller="MapTile"),
            comp("MapHover", mapNumber=number, nextButton="#MainMenu/SelectMenu/Next",
                 allMaps=["#MainMenu/SelectMenu/Maps/" + n for n in names], c=MANAGER),
        ], children=[
            image("Map", rect((0.5, 1), (0, -85), (240, 150)), sprite=f"map_level{number}", raycast=False),
            keyed("Name", rect((0.5, 0), (0, 22), (260, 34)), key, 22, GOLD, bold=True),
            # The last child: the highlight, with its caption.
            image("Highlight", rect((0.5, 0.5), (0, 0), (width, 210)), sprite="tile_glow", raycast=False,
                  children=[text("Caption", rect((1, 1), (-24, -22), (40, 40)), "\u2714", 30, bold=True)]),
        ]))
    return nested("SelectMenu", [
        image("Shade", stretch(), PANEL),
        keyed("Title", rect((0.5, 1), (0, -70), (900, 60)), "select_map", 40, GOLD, bold=True),
        obj("Maps", [stretch()], children=tiles),
        key_button("Next", rect((1, 0), (-170, 70), (240, 64)), "menu_next",
                   [call(MANAGER, "MainMenuManager", "ChangeMenuCanvas")], interactable=False),
    ], extra=[comp("MapSelection")])


def loadout():
    manager = comp(
        "MainMenuManager",
        loadingScreen="#MainMenu/LoadingScreen", slider="#MainMenu/LoadingScreen/Progress",
        progressText="#MainMenu/LoadingScreen/Texts/Percent", loadingImages=["loading_1", "loading_2"],
        loadingImage="#MainMenu/LoadingScreen/Emblem", anyKeySprite="loading_anykey",
        MainMenu="#MainMenu", SelectMenu="#MainMenu/SelectMenu", optionsMenu="#Options",
        newsImage=[n[0] for n in NEWS], description=[n[1] for n in NEWS], urls=[n[2] for n in NEWS],
        mainImage=SLIDES + "Resting", mainText=SLIDES + "Resting/Caption", mainButton=SLIDES + "Resting/More",
        secondImage=SLIDES + "Sliding", secondText=SLIDES + "Sliding/Caption", secondButton=SLIDES + "Sliding/More",
        transitionImage="#MainMenu/Wipe")
    page = [
        image("Shade", stretch(), PANEL),
        keyed("Title", rect((0.5, 1), (0, -70), (900, 60)), "loadout_title", 40, GOLD, bold=True),
    ] + progression().wizard(mc)[0] + [
        key_button("Back", rect((0, 0), (150, 70), (200, 52)), "menu_back",
                   [call("#CanvasManager", "CanvasManager", "CloseCanvas")], 22, (0.3, 0.22, 0.18, 0.95)),
    ]
    # The menu's controller sits on the loadout canvas, which the level selection opens.
    return obj("Loadout", [comp("Canvas", sortingOrder=10, enabled=False), scaler(), manager],
               tag="UnitSelectionCanvas", children=page)


def loading_screen():
    bar = obj("Progress", [rect((0.5, 0), (0, 80), (720, 20)), comp("Image", color=[0.05, 0.05, 0.05, 0.85]),
                           comp("Slider", interactable=False, fillRect="#MainMenu/LoadingScreen/Progress/Fill")],
              children=[image("Fill", rect((0, 0), (0, 0), (0, 0), anchor_max=(0, 1)), GOLD, raycast=False)])
    return image("LoadingScreen", stretch(), sprite="loading_1", active=False, children=[
        image("Emblem", rect((0.5, 0.5), (0, 30), (128, 128)), sprite="loading_emblem", raycast=False),
        bar,
        obj("Texts", [rect((0.5, 0), (0, 125), (720, 44))], children=[
            text("Percent", stretch(), "0%", 30, GOLD, bold=True),
            keyed("Ready", stretch(), "loading_ready", 30, GOLD, bold=True, active=False),
        ]),
    ])


def scaler():
    return comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
                matchWidthOrHeight=0.5)


def main_menu():
    # The main canvas is the bottom of the canvas stack; the loadout, opened
    # through the stack, hides it. Its last six children are the four pages a
    # level load hides, then the loading screen and the wipe, drawn over all.
    main = obj("MainMenu", [comp("Canvas", sortingOrder=20), scaler(), comp("MainMenu")], children=[
        home(),
        difficulty_buttons(),
        banner(),
        select_menu(),
        loading_screen(),
        image("Wipe", rect((0, 0), (0, 0), (0, 0), pivot=(0, 0.5), anchor_max=(0, 1)), (0.02, 0.02, 0.02, 1),
              raycast=False),
    ])
    options = settings().menu_options(
        mc, keyed("Title", rect((0.5, 1), (0, -50), (600, 50)), "menu_settings", 36, GOLD, bold=True),
        language_buttons(),
        key_button("Close", rect((0.5, 0), (0, 60), (220, 56)), "menu_back",
                   [call(MANAGER, "MainMenuManager", "OptionsMenu")], 24))
    options["components"][1] = scaler()
    prompt = tutorial().menu_prompt(mc)
    prompt["components"][1] = scaler()
    options["components"][2]["TutorialMenu"] = "#TutorialMenu"
    objects = [
        obj("Main Camera", [comp("Camera", clearColor=[0.08, 0.1, 0.08, 1]), comp("AudioListener")],
            tag="MainCamera", pos=(0, 2, -8)),
        # The menu's base object carries no Core: that tells the menus apart from a battle.
        obj("Core", tag="Core"),
    ] + backdrop_and_squad()
    store = menu_store()
    if store:
        objects.append(store)
    objects += [
        obj("CanvasManager", [comp("CanvasManager", mainMenu="#MainMenu", playButtons="#MainMenu/Home/PlayButtons",
                                   difficultyButtons="#MainMenu/DifficultyButtons")], tag="CanvasManager"),
        obj("ChoicesController", [comp("ChoicesController", **progression().wizard(mc)[1])], tag="ChoicesController"),
        progression().mouse_controller(mc),
        main,
        loadout(),
        progression().tree_canvas(mc),
        options,
        prompt,
    ]
    return {"objects": objects}


# ---- the squad in front of the backdrop ------------------------------------

KHAKI = [0.78, 0.66, 0.45, 1]
OLIVE_KHAKI = [0.5, 0.47, 0.3, 1]
HELMET = [0.34, 0.39, 0.2, 1]
TEAM_BLUE = [0.12, 0.32, 0.95, 1]
SKIN = [0.88, 0.7, 0.56, 1]
WOOD = [0.4, 0.26, 0.12, 1]
# Where the squad stands (x, z, yaw): right of the buttons, below the banner.
SQUAD = [(1.6, 1.2, 72), (3.3, 0.2, 80), (5.0, 1.0, 66), (6.6, 0.0, 84)]


def menu_rifleman():
    """A player rifleman of the menu: idle until its MenuUnit opens fire,
    then a looped shot with recoil, a muzzle flash and a quiet report."""
    def m(name, shape, color, pos, scale, rot=None):
        return mc.mesh(name, shape, color, pos=pos, rot=rot, scale=scale)
    return obj("MenuRifleman", [
        comp("MenuUnit"), comp("Animator", controller="MenuSoldier"),
        comp("AudioSource", clip="rifle_shot", playOnAwake=False, volume=0.12, mixerGroup="Sound")], children=[
        m("Legs", "cube", OLIVE_KHAKI, (0, 0.5, 0), (0.55, 1.0, 0.35)),
        m("Jacket", "cube", KHAKI, (0, 1.4, 0), (0.75, 0.9, 0.42)),
        m("Sash", "cube", TEAM_BLUE, (0, 1.45, 0), (0.78, 0.14, 0.45), rot=(0, 0, 35)),
        m("Head", "sphere", SKIN, (0, 2.05, 0), (0.42, 0.42, 0.42)),
        m("Helmet", "sphere", HELMET, (0, 2.2, 0), (0.55, 0.28, 0.55)),
        m("Brim", "cylinder", HELMET, (0, 2.16, 0), (0.7, 0.03, 0.7)),
        obj("Rifle", pos=(0.25, 1.55, 0.35), children=[
            m("Stock", "cube", WOOD, (0, 0, 0), (0.09, 0.11, 1.1)),
            obj("Flash", [comp("MeshRenderer", mesh="sphere", color=[1, 0.85, 0.3, 1], castShadows=False)],
                active=False, pos=(0, 0, 0.7), scale=(0.3, 0.3, 0.45)),
        ]),
    ])


def squad_animation():
    flash = [[0, 0], [0.02, 1], [0.09, 0]]
    write_json("animations/MenuSoldier.json", {
        "parameters": [{"name": "Shoot"}],
        "clips": [
            {"name": "Idle", "length": 2, "loop": True, "curves": [
                {"path": "Jacket", "component": "Transform", "field": "localPosition", "channel": 1,
                 "keys": [[0, 1.4], [1, 1.43], [2, 1.4]]}]},
            {"name": "Shoot", "length": 1.1, "loop": True, "events": [{"time": 0.02, "method": "Play"}],
             "curves": [
                 {"path": "Rifle", "component": "Transform", "field": "localPosition", "channel": 2,
                  "keys": [[0, 0.35], [0.05, 0.18], [0.35, 0.35]]},
                 {"path": "Rifle/Flash", "component": "GameObject", "field": "active", "interpolation": "constant",
                  "keys": flash}]},
        ],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Shoot", "clip": "Shoot"}],
            "transitions": [{"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shoot"}]}]}],
    })


def backdrop_and_squad():
    """The menu picture as a backdrop far behind the squad (a world-space
    canvas, drawn behind whatever stands before it), a light, and the squad.
    The picture fills the view as it did as a screen image, and the squad
    stands low enough for its feet to meet the picture's near ridge."""
    write_json("templates/MenuRifleman.json", menu_rifleman())
    squad_animation()
    backdrop = obj("Backdrop", [rect((0.5, 0.5), (0, 0), (1600, 900)), comp("Canvas", renderMode="WorldSpace")],
                   pos=(0, 2, 40), scale=(0.065, 0.065, 0.065), children=[
                       image("Picture", stretch(), sprite="menu_background", raycast=False)])
    light = obj("Sun", [comp("Light", intensity=0.9)], rot=(35, -40, 0))
    squad = obj("Squad", children=[
        {"template": "MenuRifleman", "name": f"Rifleman{i + 1}",
         "transform": {"position": [x, -1.2, z], "rotation": [0, yaw, 0]}}
        for i, (x, z, yaw) in enumerate(SQUAD)])
    return [backdrop, light, squad]


# The language buttons: picture, handler on the store's LocalisationSystem,
# and the language's own name under it.
LANGUAGES = [("English", "en", "En", "English"), ("Chinese", "ch", "CH", "中文"), ("Russian", "ru", "Ru", "Русский")]


def language_buttons():
    buttons = []
    for i, (name, short, handler, own) in enumerate(LANGUAGES):
        buttons.append(obj(name, [rect((0.5, 0.5), (-150 + 150 * i, 0), (112, 72)),
                                  comp("Image", color=[1, 1, 1, 1], sprite=f"lang_{short}_off"),
                                  comp("Button", onClick=[call("#ItemManager", "LocalisationSystem", handler)])],
                           children=[keyed("Name", rect((0.5, 0), (0, -22), (150, 30)), "lang_" + short, 22)]))
    return obj("Languages", [rect((0.5, 0.5), (0, 20), (450, 110))], children=buttons)


def language_fields():
    """What the store's LocalisationSystem shows on the buttons: which one is chosen."""
    pictures = []
    for _, short, _, _ in LANGUAGES:
        pictures += [f"lang_{short}_on", f"lang_{short}_off"]
    return {"langImages": [f"#Options/Panel/Languages/{name}" for name, _, _, _ in LANGUAGES],
            "langSprites": pictures}


def flag(kind, chosen):
    """A small flag for a language button; dimmed when not chosen, with a gold
    frame when chosen."""
    def px(x, y):
        w, h = 112, 72
        if x < 4 or y < 4 or x >= w - 4 or y >= h - 4:
            return (236, 206, 120, 255) if chosen else (40, 44, 38, 255)
        if kind == "en":  # a red cross on white
            c = (200, 30, 40) if abs(x - w / 2) < 7 or abs(y - h / 2) < 7 else (245, 245, 245)
        elif kind == "ch":  # a gold star on red
            c = (235, 200, 40) if mc.star(x, y, 30, 26, 14, 6) else (200, 30, 30)
        else:  # white, blue and red bands
            c = (245, 245, 245) if y < h / 3 else (40, 70, 170) if y < 2 * h / 3 else (200, 30, 40)
        if not chosen:
            grey = sum(c) // 3
            c = tuple((v + 2 * grey) // 3 * 6 // 10 for v in c)
        return c + (255,)
    return px


def menu_store():
    """The menu's progress store with the language settling beside it. It
    rewrites the progress file from its catalogue when the menu opens, so it
    is placed only once the catalogue it needs is configured."""
    if not os.path.exists(os.path.join(mc.ROOT, "tools", "content", "catalogue.json")):
        return None
    store = progression().store_fields(mc, mc.item_manager())
    return obj("ItemManager", [store, comp("LocalisationSystem", **language_fields())], tag="ItemManager")


def animations():
    write_json("animations/MapTile.json", {
        "parameters": [{"name": "do"}],
        "clips": [
            {"name": "Rest", "length": 1, "loop": True},
            {"name": "Chosen", "length": 0.15, "loop": False, "curves": [
                {"path": "", "component": "Transform", "field": "localScale", "channel": c,
                 "keys": [[0, 1], [0.15, 1.06]]} for c in (0, 1)]},
        ],
        "layers": [{"name": "Base", "defaultState": "Rest", "states": [
            {"name": "Rest", "clip": "Rest"}, {"name": "Chosen", "clip": "Chosen"}],
            "transitions": [
                {"from": "Rest", "to": "Chosen", "conditions": [{"parameter": "do"}]},
                {"from": "Chosen", "to": "Rest", "conditions": [{"parameter": "do", "mode": "false"}]}]}],
    })


# ---- pictures --------------------------------------------------------------

def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(len(a)))


def noise(x, y, seed):
    v = math.sin(x * 12.9898 + y * 78.233 + seed) * 43758.5453
    return v - math.floor(v)


def hills(x, base, amp, freq, phase):
    return base + amp * math.sin(x * freq + phase) + amp * 0.5 * math.sin(x * freq * 2.3 + phase * 1.7)


def tank(x, y, cx, cy, s):
    """A tank's side silhouette of scale s, standing on (cx, cy)."""
    u, v = (x - cx) / s, (cy - y) / s
    hull = -14 <= u <= 14 and 0 <= v <= 6
    track = -15 <= u <= 15 and 0 <= v <= 3
    turret = -6 <= u <= 5 and 6 <= v <= 10
    gun = 5 <= u <= 17 and 7.5 <= v <= 8.7
    return hull or track or turret or gun


def soldier(x, y, cx, cy, s):
    u, v = (x - cx) / s, (cy - y) / s
    head = (u) ** 2 + (v - 13) ** 2 <= 2.2 ** 2
    body = -2 <= u <= 2 and 5 <= v <= 11
    legs = (-2 <= u <= -0.5 or 0.5 <= u <= 2) and 0 <= v <= 5
    rifle = abs((v - 6) - (u - 1) * 1.2) <= 0.5 and 1 <= u <= 7
    return head or body or legs or rifle


def background(x, y):
    w, h = 320, 180
    sky = mix((40, 52, 70), (196, 120, 62), y / h)
    sun = (x - 235) ** 2 + (y - 112) ** 2
    if sun < 18 ** 2:
        sky = mix(sky, (250, 210, 140), 1 - sun / 18 ** 2)
    far = hills(x, 122, 6, 0.035, 1.0)
    near = hills(x, 142, 5, 0.05, 3.0)
    if y > near or tank(x, y, 205, near + 1, 1.6) or soldier(x, y, 120, near + 1, 1.2) or \
            soldier(x, y, 132, near + 2, 1.1):
        c = mix((24, 28, 20), (34, 38, 26), noise(x, y, 3.0))
    elif y > far:
        c = mix(sky, (62, 58, 48), 0.75)
    else:
        c = sky
    # Barbed wire along the front.
    post = x % 22 == 0 and near - 10 <= y <= near
    wire = abs(y - (near - 6 + 1.5 * math.sin(x * 0.9))) < 0.6 or abs(y - (near - 2 + math.sin(x * 1.3))) < 0.6
    if post or wire:
        c = (18, 18, 16)
    # Darker on the left, where the menu's buttons stand.
    return mix(c, (10, 12, 10), 0.35 * (1 - x / w)) + (255,)


def news_beach(x, y):
    w, h = 280, 210
    if y < 70:
        c = mix((120, 140, 160), (200, 190, 170), y / 70)
    elif y < 130:
        wave = math.sin(x * 0.15 + y * 0.4) * 0.5 + 0.5
        c = mix((40, 70, 90), (70, 100, 115), wave)
    else:
        c = mix((190, 170, 120), (150, 130, 90), (y - 130) / 80)
    for bx, by in ((60, 112), (150, 120), (225, 108)):
        if abs(x - bx) <= 18 and by - 6 <= y <= by + 4 - abs(x - bx) * 0.1:
            c = (60, 66, 58)
    for hx in range(20, 280, 38):
        if abs(x - hx - (y - 150) * 0.4) < 1.5 and 150 <= y <= 170:
            c = (40, 36, 30)
    return strip(c, y, h) + (255,)


def news_winter(x, y):
    w, h = 280, 210
    c = mix((170, 180, 195), (230, 235, 240), y / h)
    if y > 150 + 6 * math.sin(x * 0.05):
        c = mix((235, 238, 242), (205, 212, 222), noise(x, y, 5.0) * 0.5)
    for tx in range(10, 290, 34):
        top = 60 + (tx * 37) % 40
        half = (y - top) * 0.32
        if top <= y <= 160 and abs(x - tx) <= half:
            c = (36, 56, 44) if (y + x) % 9 else (220, 226, 232)
    if tank(x, y, 150, 168, 1.5):
        c = (70, 72, 66)
    return strip(c, y, h) + (255,)


def news_paratroopers(x, y):
    w, h = 280, 210
    c = mix((90, 130, 180), (170, 195, 215), y / h)
    if y > 160 + 4 * math.sin(x * 0.04):
        c = mix((120, 140, 70), (90, 110, 55), noise(x, y, 7.0))
    for px, py, r in ((70, 50, 16), (150, 34, 13), (215, 68, 15), (110, 92, 11)):
        canopy = (x - px) ** 2 + (y - py) ** 2 <= r * r and y <= py
        lines = py <= y <= py + r * 1.5 and abs(abs(x - px) - (r - (y - py) * r / (r * 1.5))) < 0.7
        man = abs(x - px) <= 2 and py + r * 1.5 <= y <= py + r * 1.5 + 7
        if canopy:
            c = (235, 235, 228)
        elif lines or man:
            c = (40, 44, 40)
    if 30 <= y <= 40 and abs(x - 250) <= 22 - abs(y - 35) or (abs(x - 250) <= 3 and 24 <= y <= 46):
        c = (60, 64, 60)
    return strip(c, y, h) + (255,)


def strip(c, y, h):
    """The band the caption sits on, darker at the picture's foot."""
    return mix(c, (8, 10, 8), 0.75) if y > h - 44 else c


def loading_art(kind):
    def px(x, y):
        w, h = 320, 180
        if kind == 1:  # dusk over a column of tanks
            c = mix((70, 40, 40), (220, 140, 70), y / h * 1.2)
            ground = 136 + 3 * math.sin(x * 0.03)
            if y > ground or any(tank(x, y, tx, ground + 1, 1.3 + 0.2 * i) for i, tx in enumerate((70, 150, 240))):
                c = (26, 22, 20)
        else:  # searchlights over a night front
            c = mix((8, 12, 26), (30, 40, 60), y / h)
            for sx, ang in ((80, -0.5), (250, 0.45)):
                dx, dy = x - sx, 150 - y
                if dy > 0 and abs(math.atan2(dx, dy) - ang) < 0.06:
                    c = mix(c, (200, 210, 170), 0.45 * (1 - dy / 150))
            if noise(x, y, 11.0) > 0.996 and y < 100:
                c = (230, 230, 210)
            ground = 148 + 4 * math.sin(x * 0.05)
            if y > ground or soldier(x, y, 160, ground + 1, 1.6) or soldier(x, y, 180, ground + 2, 1.5):
                c = (6, 8, 6)
        return c + (255,)
    return px


def emblem(x, y):
    cx, cy = 64, 64
    d = math.hypot(x - cx, y - cy)
    if mc.star(x, y, cx, cy, 40, 17):
        return (236, 206, 120, 255)
    if 54 <= d <= 60:
        return (236, 206, 120, 255)
    if d < 54:
        return (30, 40, 28, 230)
    return (0, 0, 0, 0)


def any_key(x, y):
    """A key cap and a finger's tap ring: press any key or tap."""
    w, h = 300, 80
    inside = 14 <= x <= 118 and 10 <= y <= 70
    rounded = inside and not ((x < 20 or x > 112) and (y < 16 or y > 64))
    if rounded:
        top = 20 <= x <= 112 and 14 <= y <= 58
        c = (230, 220, 190, 255) if top else (150, 140, 110, 255)
        if top and abs(y - 36) <= 2 and 40 <= x <= 92:
            c = (60, 56, 44, 255)
        return c
    d = math.hypot(x - 220, y - 40)
    if 22 <= d <= 27 or d <= 9:
        return (236, 206, 120, 255)
    if 160 <= x <= 170 and abs(y - 40) <= 2:
        return (236, 206, 120, 255)
    return (0, 0, 0, 0)


def more_arrow(x, y):
    if math.hypot(x - 24, y - 24) > 22:
        return (0, 0, 0, 0)
    if 17 <= x <= 34 and abs(y - 24) <= (34 - x) * 0.6:
        return (250, 240, 210, 255)
    return (30, 36, 28, 220)


def map_thumbnail(x, y, paths=None, base=None, depth=72):
    """A level seen from above: grass, its roads to the base on the right
    (by default the first level's)."""
    w, h = 240, 150
    wx = (x / w) * 116 - 58
    wz = (0.5 - y / h) * depth
    c = mix((70, 110, 50), (100, 150, 70), noise(x, y, 1.0))
    for path in paths or mc.PATHS:
        for (x0, z0), (x1, z1) in zip(path, path[1:]):
            vx, vz = x1 - x0, z1 - z0
            t = max(0, min(1, ((wx - x0) * vx + (wz - z0) * vz) / (vx * vx + vz * vz)))
            if math.hypot(wx - (x0 + t * vx), wz - (z0 + t * vz)) < 2.4:
                c = mix((175, 155, 112), (200, 180, 130), noise(x, y, 2.0))
    bx, bz = base or mc.BASE
    if abs(wx - bx) <= 3 and abs(wz - bz) <= 4:
        c = (110, 110, 104)
    if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
        c = (30, 36, 28)
    return c + (255,)


def hold_the_line_thumbnail(x, y):
    """The hold-the-line field: its roads on snow."""
    sys.path.insert(0, os.path.join(mc.ROOT, "tools", "content"))
    import enemy_air
    paths = enemy_air.lane_paths(enemy_air.HTL_LANES + [enemy_air.HTL_LANES[-1] - 20])
    r, g, b, a = map_thumbnail(x, y, paths, (52, 0), 100)
    if (r, g, b) != (30, 36, 28) and g > r + 15:
        shade = 215 + (r + g + b) % 25
        r, g, b = shade, shade + 5, min(255, shade + 15)
    return (r, g, b, a)


def later_map_thumbnail(lanes_name):
    """One of the two last campaign maps: its lanes on grass."""
    sys.path.insert(0, os.path.join(mc.ROOT, "tools", "content"))
    import enemy_air
    lanes = getattr(enemy_air, lanes_name)
    paths = enemy_air.lane_paths(lanes + [lanes[-1] - 20])
    depth = 2 * max(abs(z) for z in lanes) + 50
    return lambda x, y: map_thumbnail(x, y, paths, (52, 0), depth)


def tile_glow(x, y):
    w, h = 280, 210
    edge = min(x, y, w - 1 - x, h - 1 - y)
    if edge < 5:
        return (236, 206, 120, 255)
    if edge < 12:
        return (236, 206, 120, int(120 * (12 - edge) / 7))
    return (0, 0, 0, 0)


def make_sprites():
    write_png("sprites/menu_background.png", 320, 180, background)
    write_png("sprites/news_1.png", 280, 210, news_beach)
    write_png("sprites/news_2.png", 280, 210, news_winter)
    write_png("sprites/news_3.png", 280, 210, news_paratroopers)
    write_png("sprites/news_more.png", 48, 48, more_arrow)
    write_png("sprites/loading_1.png", 320, 180, loading_art(1))
    write_png("sprites/loading_2.png", 320, 180, loading_art(2))
    write_png("sprites/loading_emblem.png", 128, 128, emblem)
    write_png("sprites/loading_anykey.png", 300, 80, any_key)
    write_png("sprites/map_level1.png", 240, 150, map_thumbnail)
    write_png("sprites/map_level3.png", 240, 150,
              lambda x, y: map_thumbnail(x, y, mc.LEVEL2_PATHS, (mc.LEVEL2_BASE[0] - 6, 0), 90))
    write_png("sprites/map_level4.png", 240, 150,
              lambda x, y: map_thumbnail(x, y, mc.level3_paths(), (mc.LEVEL3_BASE[0] - 12, 0), 120))
    write_png("sprites/map_level2.png", 240, 150, hold_the_line_thumbnail)
    for number, lanes in ((5, "LEVEL4_LANES"), (6, "LEVEL5_LANES")):
        write_png(f"sprites/map_level{number}.png", 240, 150, later_map_thumbnail(lanes))
    write_png("sprites/tile_glow.png", 280, 210, tile_glow)
    for _, short, _, _ in LANGUAGES:
        for chosen in (True, False):
            write_png(f"sprites/lang_{short}_{'on' if chosen else 'off'}.png", 112, 72, flag(short, chosen))


def main():
    make_sprites()
    progression().make_sprites(mc)
    animations()
    write_json("scenes/MainMenu.json", main_menu())


if __name__ == "__main__":
    mc.output_folder(sys.argv)
    main()
