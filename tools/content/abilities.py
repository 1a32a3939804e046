"""The commander abilities' share of the battle content: the ability bar of
the HUD (its own group, anchored bottom left), the markers and wire slots
under "CanvasWorld", the artillery strike points under the base, the Core
fields that point at them, and the templates the abilities make (planes,
bombs, shells, the heavy bomb and its blast, mines, wire and the pooled
bursts; the light tank is the bought tank, Unit_Tank, of tools/content/
heavy_units.py). tools/make_content.py calls these with itself as `g`.
"""

NAMES = ["mine", "drop", "bomber", "wire", "tank"]
STARTERS = ["Mine", "AirDrop", "AirBomber", "Barbwire", "LightTank"]
PRICES = [100, 200, 300, 800, 1200]
TSAR_PRICE = 500
# Bombs, shells, mines and wire stand on a layer that line-of-sight and
# placement queries leave out.
QUIET_LAYER = "Ignore Raycast"
# Where the ability planes and the pending mines start, and where the heavy
# bomb plane leaves to: both off the field, the exit past the enemy side.
PROJECTOR = (60, 30, -110)
LANDING_END = (-170, 0, 0)
# A shell starts 80 above its point pitched 130 degrees and comes down about
# 67 towards -z, so each strike point lies that far +z of its road.
SHELL_REACH = 67


# ---- HUD -----------------------------------------------------------------------

SHOWN = ["Mines", "Supply drop", "Bomber", "Barbed wire", "Tank"]


def bar(g):
    """The ability bar: five slots (button, cooldown, affordability point,
    pulse), the heavy bomb plane's button, and the place/cancel pair that
    Core shows while a marker placement is pending."""
    make_sprites(g)
    slots = []
    for i, (n, starter, price) in enumerate(zip(NAMES, STARTERS, PRICES)):
        if starter == "LightTank":
            calls = [g.call("#Core", "Core", starter, price)]
        else:
            calls = [g.call("#MouseController", "MouseController", "CancleUnit"),
                     g.call("#Core", "Core", "RemoveMine"), g.call("#Core", "Core", starter, price)]
        cooldown = g.image("Cooldown", g.rect((0.5, 0.5), (0, 0), (76, 76)), (0, 0, 0, 0.6), raycast=False)
        cooldown["components"][1].update({"imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 1})
        slots.append(g.obj(f"Ability{i}", [g.rect((0, 0), (60 + i * 90, 60), (80, 80))], children=[
            g.button("Button", g.rect((0.5, 0.5), (0, 0), (76, 76)), (0.15, 0.18, 0.15, 0.9), calls,
                     children=[g.image("Icon", g.rect((0.5, 0.5), (0, 4), (56, 56)), sprite="ability_" + n,
                                       raycast=False),
                               g.text("Price", g.rect((0.5, 0), (0, 10), (76, 20)), str(price), 16,
                                      (0.7, 0.85, 1, 1))]),
            cooldown,
            g.image("Point", g.rect((1, 1), (-8, -8), (16, 16)), (1, 0, 0, 1), sprite="ui_dot", raycast=False,
                    extra=[g.comp("Animator", controller="HudPulse")]),
            g.image("Pulse", g.rect((0.5, 0.5), (0, 0), (84, 84)), (1, 1, 1, 0), raycast=False,
                    extra=[g.comp("Animator", controller="HudPulse")]),
        ]))
    slots.append(g.obj("Ability5", [g.rect((0, 0), (60 + 5 * 90, 60), (80, 80))], children=[
        g.button("Button", g.rect((0.5, 0.5), (0, 0), (76, 76)), (0.22, 0.12, 0.12, 0.9),
                 [g.call("#Core", "Core", "Tsar", float(TSAR_PRICE))],
                 children=[g.image("Icon", g.rect((0.5, 0.5), (0, 4), (56, 56)), sprite="ability_tsar",
                                   raycast=False),
                           g.text("Price", g.rect((0.5, 0), (0, 10), (76, 20)), str(TSAR_PRICE), 16,
                                  (0.7, 0.85, 1, 1))])]))
    place = g.button("Place", g.rect((0.5, 0.5), (-66, 0), (120, 56)), (0.2, 0.45, 0.22, 0.95),
                     [g.call("#Core", "Core", "Place")],
                     children=[g.image("Icon", g.rect((0.5, 0.5), (0, 0), (40, 40)), sprite="unit_put",
                                       raycast=False)])
    cancel = g.button("Cancel", g.rect((0.5, 0.5), (66, 0), (120, 56)), (0.5, 0.2, 0.18, 0.95),
                      [g.call("#Core", "Core", "Cancel")],
                      children=[g.image("Icon", g.rect((0.5, 0.5), (0, 0), (40, 40)), sprite="unit_cancel",
                                        raycast=False)])
    slots.append(g.obj("PlaceMenu", [g.rect((0, 0), (330, 160), (260, 70))], children=[place, cancel],
                       active=False))
    # Each ability button names itself and its price in the tooltip box.
    for slot, title, price in zip(slots, SHOWN + ["Heavy bomber"], PRICES + [TSAR_PRICE]):
        slot["children"][0]["components"].append(g.comp("AbilityHover", abilityName=title, abilityPrice=price))
    return g.obj("AbilityBar", [g.rect((0, 0), (0, 0), (590, 200), pivot=(0, 0))], children=slots)


def core_fields(g=None):
    return {
        "cooldownTimes": [20, 40, 60, 60, 90],
        "cooldownImages": [f"#Canvas/AbilityBar/Ability{i}/Cooldown" for i in range(5)],
        "abilitiesPrices": PRICES,
        "abilityGreenPoints": [f"#Canvas/AbilityBar/Ability{i}/Point" for i in range(5)],
        "commanderObjects": ["@Ability_Barbwire"],
        "layerMaskGorund": ["Ground"],
        "lp": "@Ability_DropPlane",
        "tsarPlane": "@Ability_TsarPlane",
        "bomberPlane": "@Ability_BomberPlane",
        "mine": "@Ability_Mine",
        "artilleryBomb": "@Ability_Shell",
        "artilleryBombLow": "@Ability_ShellLow",
        "lightTank": "@Unit_Tank",
        "fallingArtSound": "shell_whistle",
        "placeButton": "#Canvas/AbilityBar/PlaceMenu",
    }


# ---- the field -------------------------------------------------------------------

def world(g, paths, canvas_rotation=(90, 0, 0), canvas_scale=0.05):
    """Child 0 of "CanvasWorld": the wire slots, the drop marker and the
    bomber marker. The group undoes the canvas's scale, so its children are
    in world units; it keeps the canvas's turn, so images lie flat."""
    s = 1 / canvas_scale

    def flat(name, size, sprite, pos=(0, 0, 0), color=(1, 1, 1, 0.9)):
        # Under a marker root turned to world Euler (0, yaw, 0).
        return g.obj(name, [g.comp("RectTransform", sizeDelta=list(size)),
                            g.comp("Image", sprite=sprite, color=list(color), raycastTarget=False)],
                     pos=pos, rot=(90, 0, 0))

    slots = []
    for k, (x, z) in enumerate(wire_slots(paths)):
        # In the canvas's plane: local (x, z, -height) is world (x, height, z).
        slots.append(g.obj(f"Slot{k}", [g.comp("RectTransform", sizeDelta=[2.5, 7]),
                                        g.comp("Image", sprite="marker_wire_slot", color=[1, 1, 1, 0.85]),
                                        g.comp("Button", onClick=[g.call("#Core", "Core", "InstantiateBarbwire", k)])],
                           pos=(x, z, -0.15)))
    drop = g.obj("DropMarker", [g.comp("RectTransform", sizeDelta=[1, 1])], active=False, children=[
        flat("Start", (5, 5), "marker_drop", (0, 0, -15)), flat("Drop", (6, 6), "marker_drop"),
        flat("End", (5, 5), "marker_drop", (0, 0, 15))])
    bomber = g.obj("BomberMarker", [g.comp("RectTransform", sizeDelta=[1, 1])], active=False, children=[
        flat("From", (5, 5), "marker_bomber_end", (0, 0, -15)), flat("Line", (1.2, 30), "marker_line"),
        flat("To", (5, 5), "marker_bomber_end", (0, 0, 15))])
    group = g.obj("Abilities", [g.comp("RectTransform", sizeDelta=[1, 1])], scale=(s, s, s), children=[
        g.obj("WireSlots", [g.comp("RectTransform", sizeDelta=[1, 1])], active=False, children=slots),
        drop, bomber])
    return group


def wire_slots(paths):
    """Two slots across each road, between its third and sixth waypoints."""
    out = []
    for p in paths:
        for a, b in ((2, 3), (5, 6)):
            (x0, z0), (x1, z1) = p[a], p[b]
            out.append(((x0 + x1) / 2, (z0 + z1) / 2))
    return out


def strike_points(g, paths, base):
    """The base's child 1: a point SHELL_REACH +z of each road at three
    places, in the base's local frame."""
    pts = []
    for r, p in enumerate(paths):
        for j in (2, 4, 6):
            x, z = p[j]
            pts.append(g.obj(f"Strike{r}_{j}", pos=(x - base[0], 0, z + SHELL_REACH - base[1])))
    return g.obj("StrikePoints", children=pts)


# ---- templates ---------------------------------------------------------------------

def propeller(g, name, pos):
    # Turned so that its up axis, which it spins about, is the plane's nose.
    return g.obj(name, [g.comp("SimpleRotate", rotateAmount=25, tickPerSecond=30)], pos=pos, rot=(90, 0, 0),
                 children=[g.mesh("Blade", "cube", [0.12, 0.12, 0.12, 1], scale=(2.6, 0.08, 0.18))])


def engine_sound(g, clip, volume=0.6):
    return g.comp("AudioSource", clip=clip, loop=True, playOnAwake=True, volume=volume, maxDistance=300,
                  mixerGroup="Sound")


def burst(g, name, color, count, speed, size, clip):
    return g.obj(name, [g.comp("ReSpawnFx"),
                        g.comp("AudioSource", clip=clip, playOnAwake=True, maxDistance=200, mixerGroup="Sound")],
                 children=[g.obj("Particles", [g.comp(
                     "ParticleSystem", playOnAwake=False, loop=False, duration=0.4, rateOverTime=0,
                     bursts=[{"time": 0, "count": count}], startLifetime=1.1, startSpeed=speed, startSize=size,
                     startColor=list(color), shape="Sphere", gravityModifier=0.3, simulationSpace="World",
                     maxParticles=count * 2,
                     colorOverLifetime={"start": [1, 1, 1, 1], "end": [0.3, 0.3, 0.3, 0]})])])


def templates(g):
    olive, dark, steel = [0.36, 0.4, 0.2, 1], [0.13, 0.13, 0.16, 1], [0.5, 0.52, 0.55, 1]
    # The bomber: olive, twin-engine, its nose along +z.
    g.write_json("templates/Ability_BomberPlane.json", g.obj("Ability_BomberPlane", [
        g.comp("BomberPlane", bomb="@Ability_Bomb", speed=40, dropEnd=[-170, 40, 0]),
        engine_sound(g, "plane_engine_loop")], children=[
        g.mesh("Fuselage", "cylinder", olive, rot=(90, 0, 0), scale=(1.5, 5, 1.5)),
        g.mesh("Cockpit", "sphere", [0.55, 0.7, 0.75, 1], pos=(0, 0.6, 3.6), scale=(1.1, 0.9, 1.6)),
        g.mesh("Wing", "cube", olive, pos=(0, 0, 0.5), scale=(15, 0.3, 2.4)),
        g.mesh("Tailplane", "cube", olive, pos=(0, 0.3, -4.6), scale=(5, 0.2, 1.2)),
        g.mesh("Fin", "cube", olive, pos=(0, 1.2, -4.6), scale=(0.2, 2, 1.3)),
        g.mesh("EngineL", "cylinder", [0.3, 0.34, 0.17, 1], pos=(-3.6, -0.2, 1.2), rot=(90, 0, 0),
               scale=(0.9, 1.6, 0.9)),
        g.mesh("EngineR", "cylinder", [0.3, 0.34, 0.17, 1], pos=(3.6, -0.2, 1.2), rot=(90, 0, 0),
               scale=(0.9, 1.6, 0.9)),
        propeller(g, "PropellerL", (-3.6, -0.2, 2.9)), propeller(g, "PropellerR", (3.6, -0.2, 2.9))]))
    # The transport: pale blue-grey, high wing, one big engine at the nose, fat body.
    pale = [0.62, 0.68, 0.74, 1]
    g.write_json("templates/Ability_DropPlane.json", g.obj("Ability_DropPlane", [
        g.comp("LandingUnit", units=["@Unit_M1_Para"], unitNumber=0, speed=40, dropEnd=[-170, 90, 0]),
        engine_sound(g, "plane_engine_loop", 0.5)], children=[
        g.mesh("Fuselage", "capsule", pale, rot=(90, 0, 0), scale=(2.6, 4.5, 2.6)),
        g.mesh("Wing", "cube", pale, pos=(0, 1.3, 0.8), scale=(18, 0.35, 2.6)),
        g.mesh("Stripe", "cube", [0.85, 0.75, 0.2, 1], pos=(0, 0, -1.5), scale=(2.7, 2.7, 0.5)),
        g.mesh("Tailplane", "cube", pale, pos=(0, 0.5, -5), scale=(6, 0.25, 1.4)),
        g.mesh("Fin", "cube", pale, pos=(0, 1.7, -5), scale=(0.25, 2.4, 1.6)),
        propeller(g, "Propeller", (0, 0, 5.1))]))
    # The heavy bomb plane: dark, long, four engines.
    wings = [g.mesh("Fuselage", "cylinder", dark, rot=(90, 0, 0), scale=(2, 8, 2)),
             g.mesh("Nose", "sphere", [0.3, 0.1, 0.1, 1], pos=(0, 0, 8), scale=(1.9, 1.9, 2.4)),
             g.mesh("Wing", "cube", dark, pos=(0, 0, 1), scale=(26, 0.4, 3.4)),
             g.mesh("Tailplane", "cube", dark, pos=(0, 0.4, -7.4), scale=(8, 0.25, 1.8)),
             g.mesh("Fin", "cube", [0.45, 0.08, 0.08, 1], pos=(0, 1.8, -7.4), scale=(0.3, 3, 2))]
    for k, x in enumerate((-9, -4.5, 4.5, 9)):
        wings.append(g.mesh(f"Engine{k}", "cylinder", [0.2, 0.2, 0.22, 1], pos=(x, -0.3, 1.8), rot=(90, 0, 0),
                            scale=(1, 1.5, 1)))
        wings.append(propeller(g, f"Propeller{k}", (x, -0.3, 3.4)))
    g.write_json("templates/Ability_TsarPlane.json", g.obj("Ability_TsarPlane", [
        g.comp("TsarPlane", bomb="@Ability_TsarBomb", speed=30),
        # Its own code leaves it circling the exit point: gone after its run.
        g.comp("ReSpawn", waitAfterDie=16),
        engine_sound(g, "engine_drone_loop", 0.7)], children=wings))

    # The bomber's bomb: a dark grey body, nose down (local -z) once released.
    g.write_json("templates/Ability_Bomb.json", g.obj("Ability_Bomb", [
        g.comp("Bomb", bombType="Allie", damage=150, force=30, radious=12, explosionsAudio=["explosion"]),
        g.comp("SphereCollider", isTrigger=True, radius=0.6), g.comp("Rigidbody")], layer=QUIET_LAYER, children=[
        g.mesh("Body", "capsule", [0.25, 0.26, 0.24, 1], rot=(90, 0, 0), scale=(0.7, 1.1, 0.7)),
        g.mesh("Fins", "cube", [0.2, 0.2, 0.2, 1], pos=(0, 0, 1.1), scale=(1.2, 1.2, 0.15))]))
    # The shells fly along +z: brass for the artillery, olive for the low shell.
    for name, color, damage, radius in (("Ability_Shell", [0.78, 0.62, 0.25, 1], 90, 9),
                                        ("Ability_ShellLow", [0.42, 0.45, 0.26, 1], 60, 7)):
        g.write_json(f"templates/{name}.json", g.obj(name, [
            g.comp("Bomb", bombType="Allie", damage=damage, force=20, radious=radius, artillery=True,
                   explosionsAudio=["explosion"]),
            g.comp("SphereCollider", isTrigger=True, radius=0.5), g.comp("Rigidbody", useGravity=False)],
            layer=QUIET_LAYER, children=[
            g.mesh("Case", "cylinder", color, rot=(90, 0, 0), scale=(0.5, 0.8, 0.5)),
            g.mesh("Tip", "sphere", [0.3, 0.3, 0.3, 1], pos=(0, 0, 0.8), scale=(0.5, 0.5, 0.7))]))
    # The heavy bomb: big, black with a red band; its blast does the hurting.
    g.write_json("templates/Ability_TsarBomb.json", g.obj("Ability_TsarBomb", [
        g.comp("TsarBomb", damage=600, force=60, radious=25, effect="@Ability_TsarBlast"),
        g.comp("SphereCollider", isTrigger=True, radius=1.2), g.comp("Rigidbody")], layer=QUIET_LAYER, children=[
        g.mesh("Body", "capsule", [0.08, 0.08, 0.08, 1], rot=(90, 0, 0), scale=(1.6, 2.2, 1.6)),
        g.mesh("Band", "cylinder", [0.7, 0.1, 0.1, 1], rot=(90, 0, 0), scale=(1.7, 0.2, 1.7)),
        g.mesh("Fins", "cube", [0.15, 0.15, 0.15, 1], pos=(0, 0, 2.2), scale=(2.6, 2.6, 0.2))]))
    g.write_json("templates/Ability_TsarBlast.json", g.obj("Ability_TsarBlast", [
        g.comp("HitObjectInWay"), g.comp("SphereCollider", isTrigger=True, radius=14),
        g.comp("Rigidbody", isKinematic=True, useGravity=False),
        g.comp("AudioSource", clip="explosion", playOnAwake=True, volume=1, maxDistance=300, mixerGroup="Sound")],
        layer=QUIET_LAYER, children=[g.obj("Particles", [g.comp(
            "ParticleSystem", playOnAwake=True, loop=False, duration=0.5, rateOverTime=0,
            bursts=[{"time": 0, "count": 160}], startLifetime=1.4, startSpeed=18, startSize=4,
            startColor=[1, 0.55, 0.15, 1], shape="Sphere", gravityModifier=0.2, simulationSpace="World",
            maxParticles=200, colorOverLifetime={"start": [1, 1, 1, 1], "end": [0.2, 0.2, 0.2, 0]})])]))
    # The mine: a flat olive disc with a red cap; the disc lies flat under
    # the mine's own turn of (-90, 0, 0).
    g.write_json("templates/Ability_Mine.json", g.obj("Ability_Mine", [
        g.comp("Mine", damage=120, force=20, radious=9, placed=False),
        g.comp("SphereCollider", radius=1.2), g.comp("Rigidbody", isKinematic=True)], layer=QUIET_LAYER, children=[
        g.mesh("Disc", "cylinder", [0.34, 0.36, 0.26, 1], rot=(90, 0, 0), scale=(2, 0.2, 2)),
        g.mesh("Cap", "cylinder", [0.75, 0.15, 0.1, 1], pos=(0, 0, 0.25), rot=(90, 0, 0), scale=(0.6, 0.12, 0.6))]))
    # The wire: posts and three strands along z, spanning a road along x at yaw 0.
    wood, strand = [0.42, 0.3, 0.18, 1], [0.62, 0.62, 0.6, 1]
    parts = [g.mesh(f"Post{k}", "cylinder", wood, pos=(0, 0.8, z), scale=(0.4, 0.8, 0.4))
             for k, z in enumerate((-3.4, 0, 3.4))]
    parts += [g.mesh(f"Strand{k}", "cube", strand, pos=(0, h, 0), rot=(18 * (k - 1), 0, 0), scale=(0.15, 0.15, 7))
              for k, h in enumerate((0.45, 0.9, 1.35))]
    g.write_json("templates/Ability_Barbwire.json", g.obj("Ability_Barbwire", [
        g.comp("Barbwire", slowPerc=0.5),
        g.comp("BoxCollider", isTrigger=True, size=[1.4, 2, 7], center=[0, 1, 0]),
        g.comp("Rigidbody", isKinematic=True, useGravity=False)], layer=QUIET_LAYER, children=parts))
    # The pooled bursts; each plays its sound again at every spawn.
    g.write_json("templates/fx_BombExplosion.json",
                 burst(g, "fx_BombExplosion", [0.95, 0.5, 0.12, 1], 70, 12, 2.2, "explosion"))
    g.write_json("templates/fx_BazookaExplosion.json",
                 burst(g, "fx_BazookaExplosion", [1, 0.8, 0.3, 1], 45, 9, 1.5, "explosion"))


# ---- pictures -------------------------------------------------------------------------

def make_sprites(g):
    def shape(rel, size, inside, fill):
        def px(x, y):
            return fill if inside(x + 0.5, y + 0.5) else (0, 0, 0, 0)
        g.write_png("sprites/" + rel + ".png", size, size, px)

    # The heavy bomb plane: a wide dark cross with four engines.
    shape("ability_tsar", 64, lambda x, y: (abs(y - 34) <= 4 and 4 <= x <= 60) or (abs(x - 32) <= 5 and 6 <= y <= 58)
          or (abs(y - 20) <= 3 and 22 <= x <= 42) or any(abs(x - ex) <= 3 and abs(y - 40) <= 4
                                                          for ex in (12, 22, 42, 52)), (200, 80, 70, 255))
    shape("marker_drop", 32, lambda x, y: 11 ** 2 <= (x - 16) ** 2 + (y - 16) ** 2 <= 15 ** 2
          or (x - 16) ** 2 + (y - 16) ** 2 <= 3 ** 2, (255, 255, 255, 255))
    shape("marker_bomber_end", 32, lambda x, y: abs(x - 16) + abs(y - 16) <= 14 and abs(x - 16) + abs(y - 16) >= 9,
          (255, 255, 255, 255))
    shape("marker_line", 8, lambda x, y: True, (255, 255, 255, 255))
    shape("marker_wire_slot", 32, lambda x, y: (x < 4 or x > 28 or y < 4 or y > 28) or abs(x - y) <= 2
          or abs(x + y - 32) <= 2, (240, 230, 120, 255))
