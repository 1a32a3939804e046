"""The commander of every battle scene: an officer on the base's roof, out of
the enemies' reach (he has no collider for them to find), with a scoped
rifle and a bazooka; his animation controller, the cursors, sprites and
bullet templates, the HUD tagged "CommanderAmmo" with the aim overlay, and
the pools his shots come from."""
import math

# The officer's own colours: a dark olive tunic and peaked cap, the player's
# blue team sash, brown leather.
TUNIC = [0.3, 0.32, 0.2, 1]
BREECHES = [0.42, 0.38, 0.26, 1]
CAP = [0.24, 0.26, 0.16, 1]
LEATHER = [0.35, 0.2, 0.1, 1]
SASH = [0.12, 0.32, 0.95, 1]
SKIN = [0.88, 0.7, 0.56, 1]
WOOD = [0.45, 0.28, 0.14, 1]
STEEL = [0.25, 0.25, 0.28, 1]
TUBE = [0.33, 0.38, 0.22, 1]

ROOF_HEIGHT = 3.45
SNIPER_DAMAGE, BAZOOKA_DAMAGE = 400, 250


def write(g):
    sprites(g)
    templates(g)
    animations(g)


def scene_objects(g):
    """The commander by the level's base and his canvas."""
    return [officer(g, g.BASE), hud(g)]


def officer(g, base):
    """The commander object standing on the bunker's roof at `base` (x, z)."""
    weapons = [
        # weapons 0: the bazooka, hidden at the start.
        g.obj("Bazooka", pos=(0.45, 1.75, 0.1), children=[
            g.mesh("Tube", "cylinder", TUBE, rot=(90, 0, 0), scale=(0.28, 0.8, 0.28)),
            g.mesh("Grip", "cube", WOOD, pos=(0, -0.25, 0.1), scale=(0.1, 0.3, 0.12))]),
        # weapons 1: the scoped rifle.
        g.obj("Rifle", pos=(0.4, 1.45, 0.3), children=[
            g.mesh("Stock", "cube", WOOD, scale=(0.1, 0.14, 1.2)),
            g.mesh("Barrel", "cylinder", STEEL, pos=(0, 0.05, 0.75), rot=(90, 0, 0), scale=(0.05, 0.4, 0.05)),
            g.mesh("Scope", "cylinder", STEEL, pos=(0, 0.16, 0.15), rot=(90, 0, 0), scale=(0.08, 0.22, 0.08))]),
    ]
    figure = [
        g.mesh("Legs", "cube", BREECHES, pos=(0, 0.5, 0), scale=(0.55, 1, 0.38)),
        g.mesh("Boots", "cube", LEATHER, pos=(0, 0.15, 0.03), scale=(0.58, 0.3, 0.45)),
        g.mesh("Tunic", "cube", TUNIC, pos=(0, 1.4, 0), scale=(0.72, 0.85, 0.45)),
        g.mesh("Sash", "cube", SASH, pos=(0, 1.45, 0), rot=(0, 0, 35), scale=(0.16, 1.0, 0.5)),
        g.mesh("Belt", "cube", LEATHER, pos=(0, 1.05, 0), scale=(0.74, 0.1, 0.47)),
        g.mesh("Head", "sphere", SKIN, pos=(0, 2.05, 0), scale=(0.42, 0.42, 0.42)),
        g.mesh("Cap", "cylinder", CAP, pos=(0, 2.3, 0), scale=(0.5, 0.09, 0.5)),
        g.mesh("Peak", "cube", LEATHER, pos=(0, 2.25, 0.27), scale=(0.36, 0.04, 0.18)),
    ]
    line = g.obj("ShotLine", [g.comp("LineRenderer", width=1.5, color=[1, 0.85, 0.3, 0.8], enabled=False)])
    x, z = base
    return g.obj("Commander", [
        g.comp("NewCommanderController", weapons=["#Commander/Bazooka", "#Commander/Rifle"],
               muzzle="#Commander/Muzzle", layerMask=["Enemy", "Obstacle", "Ground"],
               cursorTexture="cursor_bazooka", sniperCursor="cursor_sniper", mainCursor="cursor_main",
               hotSpot=[16, 16], bazookaDamage=BAZOOKA_DAMAGE, sniperDamage=SNIPER_DAMAGE,
               sniperShooting=["sniper_crack"], bazookaShooting=["rocket_whoosh"], specialSound=["special_ready"],
               commanderImages=["commander_ready", "commander_empty"], overly="#CommanderCanvas/AimOverlay",
               maxScale=[1.25, 1.25, 1]),
        g.comp("Animator", controller="Commander"),
        g.comp("Unit", unitWeapon="Sniper", unitType="Commander", unitName="Commander", maxHealth=1000,
               staticUnitPrice=0, unitPrice=0)],
        pos=(x, ROOF_HEIGHT, z - 2), children=weapons + figure + [g.obj("Muzzle", pos=(0.4, 1.6, 1.2)), line])


def hud(g):
    """The canvas with the aim overlay under the HUD tagged "CommanderAmmo":
    the portrait (ready and empty), the rifle and bazooka icons and their
    counts. Left of the ability bar's top, clear of the screen's edge bands."""
    overlay = g.image("AimOverlay", g.stretch(), (1, 1, 1, 0), raycast=False)
    counts = []
    for k, (name, sprite) in enumerate((("SniperIcon", "icon_rifle"), ("BazookaIcon", "icon_bazooka"))):
        counts.append(g.image(name, g.rect((1, 1), (36, -28 - 48 * k), (44, 44)), sprite=sprite, raycast=False,
                              children=[g.text("Count", g.rect((1, 0.5), (30, 0), (50, 40), pivot=(0, 0.5)), "0",
                                               30, align="MiddleLeft", bold=True)]))
    portrait = g.image("Portrait", g.rect((0.5, 0.5), (0, 0), (110, 110)), sprite="commander_ready",
                       children=counts, extra=[g.comp("Animator", controller="CommanderSprite"),
                                               g.comp("CommanderSpriteFallBack", cc="#Commander")])
    frame = g.image("Frame", g.rect((0.5, 0.5), (0, 0), (124, 124)), (0.08, 0.1, 0.08, 0.6), raycast=False,
                    children=[portrait])
    ammo = g.obj("CommanderAmmo", [g.rect((0, 0), (200, 330), (124, 124))], children=[frame], tag="CommanderAmmo")
    c = g.canvas("CommanderCanvas", [overlay, ammo], order=1)
    c["components"][1]["scaleFactor"] = g.HUD_SMALL_SCALE
    return c


def animations(g):
    """The commander's stances and shots, and the portrait's flash."""
    recoil = lambda path, back: [{"path": path, "component": "Transform", "field": "localPosition", "channel": 2,
                                  "keys": [[0, 0.3 if path == "Rifle" else 0.1], [0.06, back],
                                           [0.3, 0.3 if path == "Rifle" else 0.1]]}]
    raise_ = lambda path, y: [{"path": path, "component": "Transform", "field": "localPosition", "channel": 1,
                               "keys": [[0, y - 0.3], [0.2, y]]}]
    g.write_json("animations/Commander.json", {
        "parameters": [{"name": "Start"}, {"name": "Bazooka"}, {"name": "Fire", "type": "trigger"}],
        "clips": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "AimRifle", "length": 0.2, "loop": False, "curves": raise_("Rifle", 1.75)},
            {"name": "AimBazooka", "length": 0.2, "loop": False, "curves": raise_("Bazooka", 2.05)},
            {"name": "FireRifle", "length": 0.3, "loop": False, "curves": recoil("Rifle", 0.05),
             "events": [{"time": 0.02, "method": "SniperFire"}]},
            {"name": "FireBazooka", "length": 0.3, "loop": False, "curves": recoil("Bazooka", -0.2),
             "events": [{"time": 0.02, "method": "BazookaFire"}]},
            {"name": "ToBazooka", "length": 0.3, "loop": False,
             "events": [{"time": 0.15, "method": "ChangeWeapon"}, {"time": 0.3, "method": "ChangeMouseToBazooka"}]},
            {"name": "ToRifle", "length": 0.3, "loop": False,
             "events": [{"time": 0.15, "method": "ChangeWeapon"}, {"time": 0.3, "method": "ChangeMouseToSniper"}]},
        ],
        "layers": [{"name": "Base", "defaultState": "IdleRifle", "states": [
            {"name": "IdleRifle", "clip": "Idle"}, {"name": "AimRifle", "clip": "AimRifle"},
            {"name": "FireRifle", "clip": "FireRifle"}, {"name": "ToBazooka", "clip": "ToBazooka"},
            {"name": "IdleBazooka", "clip": "Idle"}, {"name": "AimBazooka", "clip": "AimBazooka"},
            {"name": "FireBazooka", "clip": "FireBazooka"}, {"name": "ToRifle", "clip": "ToRifle"}],
            "transitions": [
                {"from": "IdleRifle", "to": "ToBazooka", "conditions": [{"parameter": "Bazooka"}]},
                {"from": "AimRifle", "to": "ToBazooka", "conditions": [{"parameter": "Bazooka"}]},
                {"from": "ToBazooka", "to": "IdleBazooka", "exitTime": 1, "conditions": []},
                {"from": "IdleBazooka", "to": "ToRifle", "conditions": [{"parameter": "Bazooka", "mode": "false"}]},
                {"from": "AimBazooka", "to": "ToRifle", "conditions": [{"parameter": "Bazooka", "mode": "false"}]},
                {"from": "ToRifle", "to": "IdleRifle", "exitTime": 1, "conditions": []},
                {"from": "IdleRifle", "to": "AimRifle", "conditions": [{"parameter": "Start"}]},
                {"from": "AimRifle", "to": "IdleRifle", "conditions": [{"parameter": "Start", "mode": "false"}]},
                {"from": "AimRifle", "to": "FireRifle", "conditions": [{"parameter": "Fire"}]},
                {"from": "FireRifle", "to": "AimRifle", "exitTime": 1, "conditions": []},
                {"from": "IdleBazooka", "to": "AimBazooka", "conditions": [{"parameter": "Start"}]},
                {"from": "AimBazooka", "to": "IdleBazooka", "conditions": [{"parameter": "Start", "mode": "false"}]},
                {"from": "AimBazooka", "to": "FireBazooka", "conditions": [{"parameter": "Fire"}]},
                {"from": "FireBazooka", "to": "AimBazooka", "exitTime": 1, "conditions": []}]}],
    })
    flash = [[0, 1], [0.15, 0.45], [0.3, 1], [0.45, 0.45], [0.6, 1]]
    g.write_json("animations/CommanderSprite.json", {
        "parameters": [],
        "clips": [{"name": "CommanderSpriteActive", "length": 0.6, "loop": False,
                   "curves": [{"path": "", "component": "Image", "field": "color", "channel": 1, "keys": flash}],
                   "events": [{"time": 0.6, "method": "ChangeSprite"}]}],
        "layers": [{"name": "Base", "defaultState": "CommanderSpriteActive",
                    "states": [{"name": "CommanderSpriteActive", "clip": "CommanderSpriteActive"}],
                    "transitions": []}],
    })


def sprites(g):
    """Cursors, the portraits and the weapon icons."""
    def cursor(rel, inside, colour):
        g.write_png(rel, 32, 32, lambda x, y: colour if inside(x + 0.5, y + 0.5) else (0, 0, 0, 0))

    ring = lambda r0, r1: (lambda x, y: r0 <= math.hypot(x - 16, y - 16) <= r1)
    cross = lambda x, y: (abs(x - 16) <= 1 or abs(y - 16) <= 1) and math.hypot(x - 16, y - 16) <= 14
    cursor("sprites/cursor_sniper.png", lambda x, y: ring(9, 11)(x, y) or cross(x, y), (240, 40, 30, 255))
    cursor("sprites/cursor_bazooka.png", lambda x, y: ring(11, 14)(x, y) or ring(0, 3)(x, y), (255, 150, 30, 255))
    cursor("sprites/cursor_main.png", lambda x, y: x >= 2 and y <= 30 and (30 - y) >= (x - 2) * 1.6
           and (30 - y) <= 26, (245, 245, 240, 255))

    def portrait(rel, uniform, bg):
        def px(x, y):
            d = math.hypot(x - 32, y - 38)
            if math.hypot(x - 32, y - 40) <= 13:
                return (224, 178, 143, 255)                       # the face
            if 50 <= y <= 56 and abs(x - 32) <= 18:
                return (62, 66, 41, 255)                          # the cap's crown
            if 47 <= y < 50 and abs(x - 32) <= 14:
                return (90, 52, 26, 255)                          # its peak
            if y <= 24 and abs(x - 32) <= 24 - (24 - y) * 0.1:
                return uniform                                    # the shoulders
            return bg if d < 40 else (0, 0, 0, 0)
        g.write_png(rel, 64, 64, px)

    portrait("sprites/commander_ready.png", (77, 82, 51, 255), (60, 120, 70, 255))
    portrait("sprites/commander_empty.png", (90, 90, 90, 255), (110, 60, 55, 255))
    g.write_png("sprites/icon_rifle.png", 64, 64, lambda x, y: (
        (115, 72, 36, 255) if abs(y - 32 + (x - 32) * 0.2) <= 3 and 6 <= x <= 58 else
        (70, 70, 75, 255) if abs(y - 39 + (x - 32) * 0.2) <= 2 and 20 <= x <= 38 else (0, 0, 0, 0)))
    g.write_png("sprites/icon_bazooka.png", 64, 64, lambda x, y: (
        (84, 97, 56, 255) if abs(y - 32) <= 6 and 4 <= x <= 60 else
        (115, 72, 36, 255) if 14 <= y < 26 and 26 <= x <= 32 else (0, 0, 0, 0)))


def templates(g):
    """The commander's bullets: the plain one and the special one with its
    own long red tracer, which passes through every enemy on its way."""
    def bullet(name, special, tracer, length):
        return g.obj(name, [g.comp("SniperBullet", force=10, waitAfterDie=1.5, **({"special": True} if special else {})),
                            g.comp("BoxCollider", isTrigger=True, size=[0.3, 0.3, length]),
                            g.comp("Rigidbody", isKinematic=True, useGravity=False)],
                     layer="Projectile", children=[
                         g.obj("Tracer", [g.comp("MeshRenderer", mesh="capsule", color=tracer)],
                               rot=(90, 0, 0), scale=(0.08 if special else 0.06, length / 5, 0.08 if special else 0.06))])
    g.write_json("templates/CommanderSniperBullet.json", bullet("CommanderSniperBullet", False, [1, 0.95, 0.7, 1], 5))
    g.write_json("templates/CommanderSniperBulletS.json", bullet("CommanderSniperBulletS", True, [1, 0.25, 0.15, 1], 8))
