"""The main menu's unlock tree, unit stats panel, tooltip box and loadout
wizard. tools/make_menu.py calls these with make_content as `g`.

The tree: a "Units" button on the home page opens a canvas of 19 unit cards
in three columns, six to a page. The engine has no scroll view, so the pages
are the tabs of the menu's MouseController (ChangeTabs shows a tab's page),
which also carries `allUnits`, the templates the stats panel reads. The
menu's store completes the cards at run time (ItemManager's unlock tree).

The wizard: four pages (soldiers, vehicles, planes, upgrades) with choice
tiles, the slot pictures, the description panel, the equip and remove
buttons and the shared forward and back buttons. Its bindings:
  - the forward button's stored call is SetSelectedPref, so every start
    writes the choice; ChoicesController binds its page moves in code, and
    on the soldier page it starts the battle (NextInside(0));
  - the soldier page's "Planes and upgrades" button calls NextInside(1),
    which opens page 2 (planes) over the soldier page;
  - from there the forward button runs NextInside(2) (the upgrade page, whose
    forward button starts the battle) and the back button BackInside(2)
    (page 1, vehicles), then BackInside(1) (the soldier page again);
  - the close button pops the canvas (CanvasManager.CloseCanvas).
"""
import json
import math
import os

CARDS_PER_PAGE = 6
CARD = (600, 400)
CARD_SCALE = 0.5
COLUMNS = [-330, 0, 330]
ROWS = [95, -135]
TREE = "#UnitTree"
GOLD = (0.95, 0.85, 0.55, 1)
PANEL = (0.08, 0.1, 0.08, 0.95)

# The stat rows of the panel: the "no" key names the row.
STAT_KEYS = ["stats_nodamage", "stats_nofirerate", "stats_health", "stats_norange", "stats_noexrange",
             "stats_noaccuracy", "stats_noarmor", "stats_noarmorpene", "stats_nospeed"]

# Wizard pages: soldier kinds, vehicles and planes by catalogue index.
SOLDIERS = [0, 1, 2, 3, 5, 9, 12, 14, 15, 18, 4, 7]
VEHICLES = [6, 11, 16, 13, 10, 17]
PLANES = [8]


def catalogue(g):
    path = os.path.join(g.ROOT, "tools", "content", "catalogue.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return data if isinstance(data, list) else data["items"]


def pictures(g):
    import importlib.util
    spec = importlib.util.spec_from_file_location("unit_bar", os.path.join(g.ROOT, "tools", "content", "unit_bar.py"))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return [mod.picture(i) for i in range(len(catalogue(g)))]


def english(g, key):
    """A key's English text, for the wizard's plain description strings."""
    path = os.path.join(g.CONTENT, "localisation.csv")
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + ","):
                return line.split(",", 1)[1].split('","')[0].strip('"\n')
    return key


def keyed(g, name, r, key, size=24, color=(1, 1, 1, 1), align="MiddleCenter", bold=False, kind=None):
    binder = g.comp("TextLocaliserUI", localisedString=key)
    if kind:
        binder["textType"] = kind
    return g.text(name, r, "", size, color, align, bold, extra=[binder])


# ---- the tree ---------------------------------------------------------------

def card_path(i):
    page = i // CARDS_PER_PAGE
    return f"{TREE}/Tabs/Tab{page}/Page/Card{i}"


def home_button(g):
    """The home page's button that opens the tree."""
    return g.obj("Units", [g.rect((0, 0.5), (230, -218), (300, 58)), g.comp("Image", color=[0.22, 0.3, 0.2, 0.95]),
                           g.comp("Button", onClick=[g.call("#CanvasManager", "CanvasManager", "OpenCanvas", TREE)])],
                 children=[keyed(g, "Label", g.stretch(), "menu_units", 26, bold=True)])


def card(g, i, entry):
    page_slot = i % CARDS_PER_PAGE
    x, y = COLUMNS[page_slot % 3], ROWS[page_slot // 3]
    metas = []
    for j in range(len(entry.get("secondaryItems", []))):
        metas.append(g.obj(f"Meta{j}", [g.rect((0, 0.5), (34 + 66 * j, 0), (60, 60))], children=[
            g.image("Back", g.stretch(), sprite="meta_locked", raycast=False),
            g.obj("Button", [g.rect((0.5, 0.5), (0, 0), (44, 44)), g.comp("Image", sprite=f"meta_tier{j + 1}"),
                             g.comp("Button", interactable=False)]),
        ]))
    return g.obj(f"Card{i}", [g.rect((0.5, 0.5), (x, y), CARD)], scale=(CARD_SCALE, CARD_SCALE, 1), children=[
        keyed(g, "Title", g.rect((0, 1), (28, -22), (540, 60), pivot=(0, 1)), entry["name"] + "_name", 44, GOLD,
              "MiddleLeft", True),
        # The store's editor button: replaced by the card's own unlock button at the first rebuild.
        g.obj("Unlock", [g.rect(), g.comp("Button")], active=False),
        g.image("Frame", g.rect((0, 0.5), (30, 0), (210, 210), pivot=(0, 0.5)), sprite="tree_frame", raycast=False,
                children=[
                    g.image("Rim", g.rect((0.5, 0.5), (0, 0), (190, 190)), (1, 1, 1, 0), raycast=False),
                    g.image("Picture", g.rect((0.5, 0.5), (0, 0), (160, 160)), sprite="card_lock", raycast=False),
                ]),
        # Last before the first rebuild, and without an image.
        g.obj("SecondaryItems", [g.rect((1, 0.5), (-10, 40), (340, 70), pivot=(1, 0.5))], children=metas),
    ])


def tree_canvas(g):
    items = catalogue(g)
    pages = (len(items) + CARDS_PER_PAGE - 1) // CARDS_PER_PAGE
    tabs = []
    for p in range(pages):
        cards = [card(g, i, items[i]) for i in range(p * CARDS_PER_PAGE, min(len(items), (p + 1) * CARDS_PER_PAGE))]
        header = g.obj("Header", [g.rect((0.5, 1), (-150 + 100 * p, -112), (90, 40)),
                                  g.comp("Image", color=[0.3, 0.36, 0.26, 1 if p == 0 else 0.5]),
                                  g.comp("Button", onClick=[g.call("#MouseController", "MouseController",
                                                                   "ChangeTabs", p)])],
                       children=[g.text("Label", g.stretch(), str(p + 1), 24, bold=(p == 0))])
        tabs.append(g.obj(f"Tab{p}", [g.stretch()], children=[
            header, g.obj("Page", [g.stretch()], children=cards, active=(p == 0))]))
    return g.obj("UnitTree", [g.comp("Canvas", sortingOrder=12, enabled=False), scaler(g), g.comp("UnlockableMatrix")],
                 children=[
                     g.image("Shade", g.stretch(), PANEL),
                     keyed(g, "Title", g.rect((0.5, 1), (0, -50), (600, 56)), "tree_title", 38, GOLD, bold=True),
                     g.text("Balance", g.rect((1, 1), (-150, -50), (260, 50)), "HP 0", 30, GOLD, "MiddleRight", True),
                     g.obj("Close", [g.rect((0, 1), (110, -50), (160, 50)), g.comp("Image", color=[0.3, 0.22, 0.18, 0.95]),
                                     g.comp("Button", onClick=[g.call("#CanvasManager", "CanvasManager", "CloseCanvas")])],
                           children=[keyed(g, "Label", g.stretch(), "menu_back", 22, bold=True)]),
                     g.obj("Tabs", [g.stretch()], children=tabs),
                     g.obj("StatsHolder", [g.stretch()], children=[stats_panel(g)]),
                     tooltip_box(g),
                 ])


def scaler(g):
    return g.comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1280, 720],
                  matchWidthOrHeight=0.5)


def stats_panel(g):
    """Shown at start: each hover source finds it then and hides it 0.3 s later."""
    w, h = 420, 390
    top = -118

    def row_y(r):
        return top - 28 * r

    def column(name, make):
        return g.obj(name, [g.rect((0, 0), (0, 0), (w, h), pivot=(0, 0))], children=[make(r) for r in range(9)])

    def bar(name, r, color):
        return g.obj(f"{name}{r}", [g.rect((0, 1), (180, row_y(r)), (150, 14), pivot=(0, 0.5)),
                                    g.comp("Image", color=list(color), imageType="Filled", fillMethod="Horizontal",
                                           fillAmount=0, raycastTarget=False)])
    labels = [keyed(g, f"Label{r}", g.rect((0, 1), (18, row_y(r)), (160, 26), pivot=(0, 0.5)), STAT_KEYS[r], 18,
                    (0.85, 0.85, 0.8, 1), "MiddleLeft") for r in range(9)]
    return g.obj("UnitStats", [g.rect((0, 0), (0, 0), (w, h), pivot=(0, 0)),
                               g.comp("Image", color=list(PANEL), raycastTarget=False)], tag="UnitStats", children=[
        keyed(g, "Name", g.rect((0, 1), (18, -28), (384, 36), pivot=(0, 0.5)), "M1_name", 28, GOLD, "MiddleLeft", True),
        column("Numbers", lambda r: g.text(f"Number{r}", g.rect((0, 1), (340, row_y(r)), (70, 26), pivot=(0, 0.5)),
                                            "", 20, (1, 1, 1, 1), "MiddleLeft")),
        column("Bonus", lambda r: g.text(f"Bonus{r}", g.rect((0, 1), (388, row_y(r)), (40, 26), pivot=(0, 0.5)),
                                          "", 16, (0.95, 0.35, 0.3, 1), "MiddleLeft")),
        g.obj("Labels", [g.rect((0, 0), (0, 0), (w, h), pivot=(0, 0))], children=labels),
        g.obj("Title", [g.rect((0, 1), (18, -60), (384, 26), pivot=(0, 0.5)),
                        g.comp("Text", text="", fontSize=20, color=list(GOLD), alignment="MiddleLeft",
                               raycastTarget=False, fontStyle="Bold"),
                        g.comp("TextLocaliserUI", localisedString="unit_special")], children=[
            g.obj("Description", [g.rect((0, 0), (0, -4), (384, 24), pivot=(0, 1)),
                                  g.comp("Text", text="", fontSize=16, color=[0.9, 0.9, 0.85, 1], alignment="UpperLeft",
                                         raycastTarget=False),
                                  g.comp("TextLocaliserUI", localisedString="M1_special")])]),
        column("RedBars", lambda r: bar("Red", r, (0.85, 0.2, 0.15, 1))),
        column("Bars", lambda r: bar("Bar", r, GOLD)),
    ])


def tooltip_box(g):
    return g.obj("ToolTip", [g.rect((0.5, 0.5), (0, 0), (10, 10), pivot=(0, 0.5)), g.comp("ToolTip")], children=[
        g.image("Background", g.rect((0, 0.5), (0, 0), (100, 40), pivot=(0, 0.5)), (0.05, 0.06, 0.05, 0.92),
                raycast=False),
        g.obj("Text", [g.rect((0, 0.5), (10, 0), (400, 40), pivot=(0, 0.5)),
                       g.comp("Text", text="", fontSize=40, color=[1, 1, 1, 1], alignment="MiddleLeft",
                              raycastTarget=False, horizontalOverflow="Overflow")]),
    ])


def store_fields(g, store):
    """The unlock tree's fields of the menu's store: each entry's card and
    editor button, its meta upgrades' buttons, the art and the balance text."""
    for i, entry in enumerate(store.get("items", [])):
        entry["button"] = card_path(i) + "/Unlock"
        entry["mainTransfrom"] = card_path(i)
        for j, meta in enumerate(entry.get("secondaryItems", [])):
            meta["button"] = card_path(i) + f"/SecondaryItems/Meta{j}/Button"
    store.update(mainHonorPointsText=TREE + "/Balance", mainLockedImg="card_locked", mainUnlockedImg="card_owned",
                 mainUnitBackgroundUnLockedImage="tree_frame_owned", upgradeBackgroundUnLockImage="meta_owned",
                 equipedImg="card_badge", unlockButton="card_unlock", unitsWB=pictures(g))
    return store


def mouse_controller(g):
    return g.obj("MouseController", [g.comp("MouseController", allUnits=g.unit_templates(),
                                            insides=[f"{TREE}/Tabs/Tab{p}" for p in range(
                                                (len(catalogue(g)) + CARDS_PER_PAGE - 1) // CARDS_PER_PAGE)])],
                 tag="MouseController")


# ---- the wizard --------------------------------------------------------------

W = "#Loadout/Wizard"


def tile(g, name, kind, index, sprite, pos, texts, highlight):
    kids = []
    if highlight:
        kids.append(g.image("Glow", g.rect((0.5, 0.5), (0, 0), (112, 112)), sprite="tile_select", raycast=False))
    return g.obj(name, [g.rect((0.5, 0.5), pos, (96, 96)), g.comp("Image", sprite=sprite),
                        g.comp("ChoicesHover", choicesType=kind, index=index, **texts)], children=kids)


def kind_texts(g, entry):
    return {"name": english(g, entry["name"] + "_name"), "LongDes": english(g, entry["name"] + "_des"),
            "shortDes": english(g, entry["name"] + "_special"), "howToUse": english(g, "loadout_howto"),
            "howToUseDetails": english(g, "loadout_howto_details")}


def grid(i, columns=6, width=130, top=120):
    return (-150 - (columns - 1) * width / 2 + (i % columns) * width, top - (i // columns) * 130)


def slot(g, name, pos):
    return g.image(name, g.rect((0.5, 0.5), pos, (85, 85)), (1, 1, 1, 0), raycast=False)


def page(g, name, key, children, active=False):
    return g.obj(name, [g.stretch()], active=active, children=[
        g.image("Back", g.rect((0.5, 0.5), (-150, -10), (860, 520)), (0.1, 0.12, 0.1, 1)),
        keyed(g, "Heading", g.rect((0.5, 1), (-150, -118), (800, 40)), key, 28, GOLD, bold=True)] + children)


def wizard(g):
    """The wizard's objects, the children of the loadout canvas after its
    shade and title, and the ChoicesController fields that point into them."""
    items = catalogue(g)
    pics = pictures(g)
    soldiers = [tile(g, f"Soldier{k}", "Soldiers", i, pics[i], grid(k), kind_texts(g, items[i]), True)
                for k, i in enumerate(SOLDIERS)]
    vehicles = [tile(g, f"Vehicle{k}", "Vehicles", i, pics[i], grid(k), kind_texts(g, items[i]), False)
                for k, i in enumerate(VEHICLES)]
    planes = [tile(g, f"Plane{k}", "Planes", i, pics[i], grid(k), kind_texts(g, items[i]), True)
              for k, i in enumerate(PLANES)]
    upgrade_tiles = [g.obj(f"Upgrade{l}", [g.rect((0.5, 0.5), (-410 + 130 * l, 0), (96, 96)),
                                           g.comp("Image", sprite="meta_locked", enabled=False),
                                           g.comp("ChoicesHover", choicesType="Upgrades")]) for l in range(5)]
    upgrade_tiles.append(g.obj("End", [g.rect()]))
    rows = g.obj("Rows", [g.stretch()], children=[
        g.obj("Row0", [g.rect()]),
        g.obj("Row1", [g.rect((0.5, 0.5), (0, 40), (800, 200))], children=[
            g.text("Soldier", g.rect((0.5, 1), (0, -10), (600, 36)), "", 26, GOLD, bold=True),
            g.obj("Tiles", [g.rect((0.5, 0.5), (0, 0), (800, 110))], children=upgrade_tiles)]),
    ])
    check = lambda name, pos: g.image(name, g.rect((0.5, 0.5), pos, (40, 40)), sprite="check_mark", raycast=False,
                                      enabled=False)
    pages = g.obj("Pages", [g.stretch()], children=[
        page(g, "Soldiers", "loadout_soldiers", soldiers + [
            slot(g, "SoldierSlot", (-450, -110)), check("SoldierCheck", (-390, -110)),
            g.obj("More", [g.rect((0.5, 0.5), (150, -110), (300, 56)), g.comp("Image", color=[0.22, 0.3, 0.2, 0.95]),
                           g.comp("Button", onClick=[g.call("#ChoicesController", "ChoicesController", "NextInside", 1)])],
                  children=[keyed(g, "Label", g.stretch(), "loadout_more", 22, bold=True)]),
        ], active=True),
        page(g, "Vehicles", "loadout_vehicles", vehicles),
        page(g, "Planes", "loadout_planes", planes + [slot(g, f"PlaneSlot{k}", (-450 + 100 * k, -110)) for k in range(2)]),
        page(g, "Upgrades", "loadout_upgrades", [rows] + [slot(g, f"UpgradeSlot{k}", (-450 + 100 * k, -110))
                                                          for k in range(5)] + [check("UpgradeCheck", (60, -110))]),
    ])
    description = g.obj("Description", [g.rect((1, 0.5), (-170, -10), (300, 520)),
                                        g.comp("Image", color=[0.12, 0.14, 0.11, 1], raycastTarget=False)],
                        tag="ChoicesDescription", children=[
        g.image("Picture", g.rect((0.5, 1), (0, -90), (120, 120)), (1, 1, 1, 1), raycast=False, enabled=False,
                children=[g.image("Inner", g.rect(), (1, 1, 1, 0), raycast=False)]),
        g.text("Name", g.rect((0.5, 1), (0, -170), (280, 34)), "", 24, GOLD, bold=True, enabled=False),
        g.text("Long", g.rect((0.5, 1), (0, -230), (280, 80)), "", 17, enabled=False),
        g.text("Short", g.rect((0.5, 1), (0, -300), (280, 40)), "", 16, (0.8, 0.9, 0.7, 1), enabled=False),
        g.obj("HowTo", [g.rect((0.5, 1), (0, -350), (280, 30)),
                        g.comp("Text", text="", fontSize=17, color=list(GOLD), alignment="MiddleCenter",
                               raycastTarget=False, horizontalOverflow="Overflow", enabled=False)], children=[
            g.text("Details", g.rect((0.5, 0), (0, -40), (280, 60), pivot=(0.5, 1)), "", 15, enabled=False)]),
    ])
    # modes[0] and [3]: the hint shown without details; [1] and [2]: the details header and panel.
    hint_entry = g.obj("Entry", [g.rect()], children=[
        g.obj("A", [g.rect()]), g.obj("B", [g.rect()]),
        g.image("Mark", g.rect(), (1, 1, 1, 0), raycast=False, children=[g.text("Label", g.rect(), "", 16)])])
    modes = [
        g.obj("Hints", [g.rect((1, 0.5), (-170, 120), (300, 60))], active=False, children=[
            g.obj("List", [g.rect()], children=[hint_entry])]),
        g.obj("DetailsHeader", [g.rect((1, 0.5), (-170, 270), (300, 30))], children=[
            g.obj("Entry", [g.rect()], children=[
                g.obj("A", [g.rect()]), g.obj("B", [g.rect()]),
                g.image("Mark", g.rect(), (1, 1, 1, 0), raycast=False, children=[g.text("Label", g.rect(), "", 16)])])]),
        keyed(g, "Hint", g.rect((1, 0.5), (-170, 0), (300, 60)), "loadout_hint", 18),
    ]
    modes[2]["active"] = False
    toggle = g.obj("Details", [g.rect((1, 1), (-170, -50), (200, 40)), g.comp("Image", color=[0.2, 0.25, 0.2, 1]),
                               g.comp("Toggle", onValueChanged=[{"target": "#ChoicesController",
                                                                 "component": "ChoicesController",
                                                                 "method": "ChangeMode", "dynamic": True}])],
                   children=[keyed(g, "Label", g.stretch(), "loadout_details", 20)])
    warning = g.obj("BalanceWarning", [g.stretch()], active=False, children=[
        g.image("Shade", g.stretch(), (0, 0, 0, 0.7)),
        keyed(g, "Text", g.rect((0.5, 0.5), (0, 60), (700, 80)), "loadout_wipe_warning", 26),
        g.obj("Go", [g.rect((0.5, 0.5), (-120, -40), (200, 56)), g.comp("Image", color=[0.55, 0.42, 0.18, 1]),
                     g.comp("Button", onClick=[g.call("#ChoicesController", "ChoicesController", "NextInside", 0)])],
              children=[keyed(g, "Label", g.stretch(), "start_battle", 22, bold=True)]),
        g.obj("Cancel", [g.rect((0.5, 0.5), (120, -40), (200, 56)), g.comp("Image", color=[0.3, 0.22, 0.18, 1]),
                         g.comp("Button", onClick=[g.call("#ChoicesController", "ChoicesController", "HPPopDown")])],
              children=[keyed(g, "Label", g.stretch(), "menu_back", 22, bold=True)]),
    ])
    start = g.obj("StartBattle", [g.rect((0.5, 0), (0, 150), (320, 72)), g.comp("Image", color=[0.55, 0.42, 0.18, 1]),
                                  g.comp("Button", onClick=[g.call("#ChoicesController", "ChoicesController",
                                                                   "SetSelectedPref")])],
                  children=[g.text("Label", g.stretch(), "Start", 30, bold=True)])
    back = g.obj("PageBack", [g.rect((0, 0), (150, 150), (200, 52)), g.comp("Image", color=[0.3, 0.22, 0.18, 0.95]),
                              g.comp("Button")],
                 children=[keyed(g, "Label", g.stretch(), "loadout_previous", 22, bold=True)])
    equip = g.obj("Equip", [g.rect((0.5, 0.5), (4000, 4000), (110, 36)), g.comp("Image", color=[0.25, 0.6, 0.25, 1]),
                            g.comp("Button")], tag="EquipButton",
                  children=[keyed(g, "Label", g.stretch(), "loadout_equip", 18, bold=True)])
    remove = g.obj("Remove", [g.rect((0.5, 0.5), (4000, 4200), (30, 30)), g.comp("Image", sprite="remove_x"),
                              g.comp("Button")], tag="RemoveButton")
    children = [g.obj("Wizard", [g.stretch()], children=[toggle, pages, description] + modes +
                      [start, back, equip, remove, warning])]
    upgrades = []
    for i, entry in enumerate(items):
        ups = []
        for t in range(1, 6):
            key = f"{entry['name']}_upgrade{t}"
            ups.append({"name": english(g, key + "_name"), "sprite": f"meta_tier{t}",
                        "longDescription": english(g, key + "_des")})
        upgrades.append({"name": entry["name"], "upgrades": ups})
    fields = {
        "insides": [f"{W}/Pages/{n}" for n in ("Soldiers", "Vehicles", "Planes", "Upgrades")],
        "finalSoldiers": [f"{W}/Pages/Soldiers/SoldierSlot"],
        "finalPlanes": [f"{W}/Pages/Planes/PlaneSlot{k}" for k in range(2)],
        "finalUpgrades": [f"{W}/Pages/Upgrades/UpgradeSlot{k}" for k in range(5)],
        "startBattleButton": f"{W}/StartBattle", "backButton": f"{W}/PageBack",
        "soldiersCheckFull": f"{W}/Pages/Soldiers/SoldierCheck", "upgradesCheckFull": f"{W}/Pages/Upgrades/UpgradeCheck",
        "unitsUpgrade": upgrades, "upgradeUiParent": f"{W}/Pages/Upgrades/Rows",
        "modes": [f"{W}/Hints", f"{W}/DetailsHeader", f"{W}/Description", f"{W}/Hint"],
        "balanceWarning": f"{W}/BalanceWarning",
    }
    return children, fields


# ---- pictures ----------------------------------------------------------------

def make_sprites(g):
    def rounded(x, y, w, h, r):
        cx = min(max(x, r), w - r)
        cy = min(max(y, r), h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def panel(w, h, fill, rim, r=18, band=6):
        def px(x, y):
            x, y = x + 0.5, y + 0.5
            if not rounded(x, y, w, h, r):
                return (0, 0, 0, 0)
            if not rounded(x - band, y - band, w - 2 * band, h - 2 * band, max(1, r - band)) or \
                    x < band or y < band or x > w - band or y > h - band:
                return rim
            shade = 1 - 0.25 * y / h
            return tuple(int(c * shade) for c in fill[:3]) + (fill[3],)
        return px

    g.write_png("sprites/card_locked.png", 600, 400, panel(600, 400, (46, 52, 44, 255), (90, 96, 84, 255)))
    g.write_png("sprites/card_owned.png", 600, 400, panel(600, 400, (78, 72, 46, 255), (200, 176, 104, 255)))
    g.write_png("sprites/tree_frame.png", 210, 210, panel(210, 210, (28, 32, 28, 255), (70, 74, 66, 255), 14, 5))
    g.write_png("sprites/tree_frame_owned.png", 210, 210, panel(210, 210, (52, 58, 42, 255), (200, 176, 104, 255),
                                                                14, 5))
    g.write_png("sprites/meta_locked.png", 60, 60, panel(60, 60, (34, 38, 34, 255), (80, 84, 76, 255), 10, 4))
    g.write_png("sprites/meta_owned.png", 60, 60, panel(60, 60, (80, 70, 40, 255), (236, 206, 120, 255), 10, 4))
    g.write_png("sprites/card_unlock.png", 320, 60, panel(320, 60, (150, 110, 40, 255), (236, 206, 120, 255), 14, 4))
    g.write_png("sprites/card_badge.png", 120, 40, panel(120, 40, (60, 120, 60, 255), (180, 230, 160, 255), 10, 3))
    g.write_png("sprites/tile_select.png", 112, 112, lambda x, y: (255, 255, 255, 255)
                if min(x, y, 111 - x, 111 - y) < 5 else (0, 0, 0, 0))

    def lock(x, y):
        x, y = x + 0.5, y + 0.5
        if 48 <= x <= 112 and 74 <= y <= 128:
            return (120, 124, 112, 255) if not (76 <= x <= 84 and 90 <= y <= 112) else (40, 44, 40, 255)
        if 18 <= math.hypot(x - 80, y - 74) <= 26 and y <= 74:
            return (120, 124, 112, 255)
        return (0, 0, 0, 0)
    g.write_png("sprites/card_lock.png", 160, 160, lock)

    def tier(n):
        def px(x, y):
            x, y = x + 0.5, y + 0.5
            # n chevrons stacked, gold on a dark disc
            if math.hypot(x - 22, y - 22) > 21:
                return (0, 0, 0, 0)
            for k in range(n):
                cy = 30 - k * 6 + (n - 1) * 3
                if abs(y - (cy - (8 - abs(x - 22)) * 0.6)) <= 1.6 and abs(x - 22) <= 10:
                    return (236, 206, 120, 255)
            return (40, 46, 38, 255)
        return px
    for n in range(1, 6):
        g.write_png(f"sprites/meta_tier{n}.png", 44, 44, tier(n))

    def cross(x, y):
        x, y = x + 0.5, y + 0.5
        if math.hypot(x - 15, y - 15) > 14:
            return (0, 0, 0, 0)
        if abs(x - y) <= 2.5 or abs(x + y - 30) <= 2.5:
            return (255, 255, 255, 255)
        return (200, 200, 200, 255)
    g.write_png("sprites/remove_x.png", 30, 30, cross)

    def tick(x, y):
        x, y = x + 0.5, y + 0.5
        d1 = abs((y - 22) - (x - 8)) <= 3 and 8 <= x <= 17
        d2 = abs((y - 31) + (x - 17) * 1.1) <= 3 and 15 <= x <= 34
        return (90, 220, 90, 255) if d1 or d2 else (0, 0, 0, 0)
    g.write_png("sprites/check_mark.png", 40, 40, tick)
