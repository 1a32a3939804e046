"""The infantry kinds of the player's side: sniper, SMG gunner (and its mega
unit), shotgun, machine gunner, bicycle bomber, bayonet charger, medic tent
and its soldier, shield bearer and flamethrower, with their projectiles,
effects and animator controllers. tools/make_content.py calls
templates(g) and animations(g) with itself as `g`.

Every figure follows docs/looks.md: the player's khaki, olive and blue,
built from primitive meshes; the range trigger stays the last child.
"""

KHAKI = [0.78, 0.66, 0.45, 1]
TROUSERS = [0.5, 0.47, 0.3, 1]
OLIVE = [0.34, 0.39, 0.2, 1]
BLUE = [0.12, 0.32, 0.95, 1]
SKIN = [0.88, 0.7, 0.56, 1]
WOOD = [0.42, 0.27, 0.12, 1]
BOOTS = [0.3, 0.2, 0.12, 1]
GUNMETAL = [0.2, 0.2, 0.22, 1]
STEEL = [0.66, 0.7, 0.74, 1]
TENT_WHITE = [0.95, 0.95, 0.92, 1]
CROSS_RED = [0.86, 0.08, 0.08, 1]
TANK_ORANGE = [0.85, 0.35, 0.08, 1]

def template_ref(g, name):
    """"@name" when that template exists (the commander abilities bring the
    shell and the mine), else None, which leaves the field out."""
    import os
    return "@" + name if os.path.exists(os.path.join(g.CONTENT, "templates", name + ".json")) else None


def comp(g, kind, **fields):
    return g.comp(kind, **{k: v for k, v in fields.items() if v is not None})


# Road kinds stand with their bodies a little above the feet, so that the
# placement marker's body meets neither the road nor the grass under it.
ROAD_LIFT = 0.15


def health_bar(g, height):
    return g.obj("HealthBar", [g.comp("RectTransform", sizeDelta=[320, 70]),
                               g.comp("Canvas", renderMode="WorldSpace"), g.comp("Healthbar")],
                 pos=(0, height, 0), scale=(0.01, 0.01, 0.01), children=[
        g.obj("Background", [g.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                             g.comp("Image", color=[0.05, 0.05, 0.05, 0.85], raycastTarget=False)]),
        g.obj("Fill", [g.comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-10, -10]),
                       g.comp("Image", color=[0.25, 0.85, 0.3, 1], raycastTarget=False, imageType="Filled",
                              fillMethod="Horizontal", fillAmount=1)]),
    ])


def range_circle(g, size):
    return g.obj("RangeCircle", [g.comp("RectTransform", sizeDelta=[size, size]),
                                 g.comp("Image", sprite="ui_dot", color=[1, 1, 1, 0.12], raycastTarget=False)],
                 rot=(90, 0, 0))


def range_trigger(g, radius, unit_range=True):
    comps = [g.comp("SphereCollider", isTrigger=True, radius=radius)]
    if unit_range:
        comps.append(g.comp("UnitRange"))
    return g.obj("Range", comps, layer="UnitRange", active=False)


def figure(g, lift=0.0, helmet=OLIVE, jacket=KHAKI):
    """The soldier's own parts, in the rifleman's proportions."""
    y = lift
    return [
        g.mesh("Body", "capsule", jacket, pos=(0, 1.85 + y, 0), scale=(0.9, 0.62, 0.62)),
        g.mesh("Helmet", "sphere", helmet, pos=(0, 2.9 + y, 0), scale=(0.72, 0.48, 0.72)),
        g.mesh("Legs", "cylinder", TROUSERS, pos=(0, 0.72 + y, 0), scale=(0.72, 0.62, 0.52)),
        g.mesh("Boots", "cube", BOOTS, pos=(0, 0.14 + y, 0.05), scale=(0.78, 0.28, 0.62)),
        g.mesh("Sash", "cylinder", BLUE, pos=(0, 1.95 + y, 0), scale=(0.97, 0.18, 0.69)),
        g.mesh("Head", "sphere", SKIN, pos=(0, 2.66 + y, 0), scale=(0.46, 0.5, 0.46)),
        g.mesh("Brim", "cylinder", helmet, pos=(0, 2.8 + y, 0), scale=(0.9, 0.025, 0.9)),
    ]


def renderers(root, children, prefix=""):
    """Paths of every child with a renderer, for PlaceableBuilding.gm."""
    out = []
    for c in children:
        path = prefix + "/" + c["name"]
        if any(k.get("type") == "MeshRenderer" for k in c.get("components", [])):
            out.append("#" + root + path)
        out += renderers(root, c.get("children", []), path)
    return out


def body(g, height=3.4, lift=0.0, radius=0.5):
    return g.comp("CapsuleCollider", isTrigger=True, radius=radius, height=height, center=[0, lift + height / 2, 0])


def unit(g, name, kind, display, price, damage, fire_rate, health, range_rad, controller, children, *,
         unit_type=None, extra=None, unit_fields=None, animator=None, collider=None, placeable=True,
         health_height=3.7):
    fields = dict(unitWeapon=kind, unitType=unit_type or kind, unitName=display, staticUnitPrice=price,
                  unitPrice=price, rangeImg=f"#{name}/RangeCircle", damage=damage, bulletSpeed=120,
                  fireRate=fire_rate, maxHealth=health, healthbar=f"#{name}/HealthBar/Fill",
                  rangeObject=f"#{name}/Range", enemyLayerMask=["Default", "Debris", "Enemy", "Obstacle"], armor=0,
                  armorPenetration=1, rangeRad=range_rad, speed=0, fireRateTemp=fire_rate, reloadTime=1)
    fields.update(unit_fields or {})
    comps = [comp(g, "Unit", **fields)]
    if controller:
        comps.append(controller)
    comps += [collider or body(g),
              g.comp("Rigidbody", isKinematic=True, useGravity=False, mass=70)]
    if animator:
        comps.append(g.comp("Animator", controller=animator))
    comps.append(g.comp("AudioSource", playOnAwake=False, maxDistance=120, mixerGroup="Sound"))
    comps += extra or []
    if placeable:
        comps.append(g.comp("PlaceableBuilding", gm=renderers(name, children),
                            layerMaskGorund=["Ground", "Unit", "Obstacle"]))
    return g.obj(name, comps, tag="Unit", layer="Unit", children=children)


def weapon(g, name, length, color, y=1.9, x=0.42, width=0.1):
    """A gun along the figure's right side and its muzzle at the far end."""
    return [g.mesh(name, "cube", color, pos=(x, y, 0.45), scale=(width, width, length)),
            g.obj("Muzzle", pos=(x, y, 0.45 + length / 2 + 0.05))]


# ---- the kinds ---------------------------------------------------------------------------

def sniper(g):
    name = "Unit_Sniper"
    children = [range_circle(g, 40)] + figure(g) + weapon(g, "Rifle", 2.2, WOOD) + [
        g.mesh("Scope", "cylinder", GUNMETAL, pos=(0.42, 2.05, 0.6), rot=(90, 0, 0), scale=(0.12, 0.3, 0.12)),
        g.mesh("Cape", "cube", OLIVE, pos=(0, 1.95, -0.35), scale=(0.9, 1.1, 0.12)),
        health_bar(g, 3.7), range_trigger(g, 40)]
    ctrl = comp(g, "SniperController", bulletProjector=f"#{name}/Muzzle", magazineCapacity=5, relaodingDelay=2,
                  waitAnimationToShoot=0.1, shooting=["sniper_rifle"], blockLayerMask=["Obstacle"],
                  artilleryBomb=template_ref(g, "Ability_Shell"), smokePartical="@fx_SniperSmoke")
    return unit(g, name, "Sniper", "Sniper", 150, 120, 2.5, 90, 40, ctrl, children, animator="UnitSniper",
                unit_fields=dict(bulletSpeed=200, armorPenetration=5))


def smg_children(g, name, mega=False):
    # Child 1 turns to the target; the merge hides children 1 and 2.
    upper = g.obj("Upper", children=[
        g.mesh("Body", "capsule", KHAKI, pos=(0, 1.85, 0), scale=(0.9, 0.62, 0.62)),
        g.mesh("Sash", "cylinder", BLUE, pos=(0, 1.95, 0), scale=(0.97, 0.18, 0.69)),
        g.mesh("Head", "sphere", SKIN, pos=(0, 2.66, 0), scale=(0.46, 0.5, 0.46)),
        g.mesh("Helmet", "sphere", OLIVE, pos=(0, 2.9, 0), scale=(0.72, 0.48, 0.72)),
        g.mesh("Brim", "cylinder", OLIVE, pos=(0, 2.8, 0), scale=(0.9, 0.025, 0.9)),
        g.mesh("Gun", "cube", GUNMETAL, pos=(0.42, 1.8, 0.4), scale=(0.14, 0.2, 0.8)),
        g.mesh("Drum", "cylinder", GUNMETAL, pos=(0.42, 1.62, 0.35), scale=(0.3, 0.08, 0.3)),
        g.obj("Muzzle", pos=(0.42, 1.8, 0.85))])
    lower = g.obj("Lower", children=[
        g.mesh("Legs", "cylinder", TROUSERS, pos=(0, 0.72, 0), scale=(0.72, 0.62, 0.52)),
        g.mesh("Boots", "cube", BOOTS, pos=(0, 0.14, 0.05), scale=(0.78, 0.28, 0.62))])
    children = [range_circle(g, 30), upper, lower, health_bar(g, 3.7)]
    if mega:
        children += [g.mesh("Banner", "cube", BLUE, pos=(0, 3.6, -0.4), scale=(0.9, 0.5, 0.05)),
                     g.mesh("Pole", "cylinder", WOOD, pos=(0, 3, -0.45), scale=(0.06, 1.1, 0.06))]
    return children + [range_trigger(g, 30 if not mega else 36)]


def smg(g, mega=False):
    name = "Unit_SMG_Mega" if mega else "Unit_SMG"
    ctrl = g.comp("SMGController", bulletProjector=f"#{name}/Upper/Muzzle", magazineCapacity=30,
                  relaodingDelay=1.5, waitAnimationToShoot=0.03, shooting=["smg_burst"])
    return unit(g, name, "SMG", "Mega SMG" if mega else "SMG gunner", 300 if mega else 100, 12 if mega else 6,
                0.12 if mega else 0.18, 400 if mega else 100, 30, ctrl, smg_children(g, name, mega),
                animator="UnitSMG", unit_fields=dict(magazine=30, mega=mega, bulletSpeed=110))


def shotgun(g):
    name = "Unit_Shotgun"
    children = [range_circle(g, 24)] + figure(g) + weapon(g, "Shotgun", 1.1, WOOD, width=0.14) + [
        g.mesh("Shells", "cube", [0.7, 0.2, 0.15, 1], pos=(0, 1.5, 0.33), scale=(0.8, 0.12, 0.06)),
        health_bar(g, 3.7), range_trigger(g, 18)]
    ctrl = g.comp("ShotgunController", magazineCapacity=4, bulletProjector=f"#{name}/Muzzle", relaodingDelay=1.5,
                  shooting=["shotgun_blast"], reloading=["shotgun_pump"])
    return unit(g, name, "Shotgun", "Shotgun", 120, 30, 1.1, 120, 18, ctrl, children, animator="UnitShotgun",
                unit_fields=dict(bulletSpeed=90))


def mg(g):
    name = "Unit_Mg"
    # Child 1 is the gun that turns to the target.
    gun = g.obj("Gun", pos=(0, 1.2, 0.6), children=[
        g.mesh("Barrel", "cube", GUNMETAL, pos=(0, 0, 0.7), scale=(0.16, 0.16, 1.6)),
        g.mesh("Stock", "cube", WOOD, pos=(0, 0, -0.25), scale=(0.22, 0.26, 0.5)),
        g.mesh("Bipod", "cube", GUNMETAL, pos=(0, -0.5, 1.1), scale=(0.5, 0.9, 0.06)),
        g.obj("Muzzle", pos=(0, 0, 1.55))])
    crouch = [g.mesh("Body", "capsule", KHAKI, pos=(0, 1.3, -0.4), scale=(0.9, 0.55, 0.62)),
              g.mesh("Sash", "cylinder", BLUE, pos=(0, 1.4, -0.4), scale=(0.97, 0.16, 0.69)),
              g.mesh("Head", "sphere", SKIN, pos=(0, 2.0, -0.3), scale=(0.46, 0.5, 0.46)),
              g.mesh("Helmet", "sphere", OLIVE, pos=(0, 2.25, -0.3), scale=(0.72, 0.48, 0.72)),
              g.mesh("Brim", "cylinder", OLIVE, pos=(0, 2.15, -0.3), scale=(0.9, 0.025, 0.9)),
              g.mesh("Legs", "cube", TROUSERS, pos=(0, 0.35, -0.7), scale=(0.72, 0.7, 1.2)),
              g.mesh("Sandbag", "capsule", [0.62, 0.56, 0.4, 1], pos=(0, 0.35, 1.0), rot=(0, 0, 90),
                     scale=(0.6, 1.2, 0.6))]
    children = [range_circle(g, 44), gun] + crouch + [health_bar(g, 3.2), range_trigger(g, 44)]
    ctrl = g.comp("MGController", bulletProjector=f"#{name}/Gun/Muzzle", magazineCapacity=40, relaodingDelay=2.5,
                  waitAnimationToShoot=0.03, shooting=["mg_rattle"], blockLayerMask=["Obstacle"])
    return unit(g, name, "Mg", "Machine gunner", 200, 8, 0.12, 150, 44, ctrl, children, animator="UnitMg",
                unit_fields=dict(magazine=40, bulletSpeed=130, slowingSpeed=0.6),
                collider=body(g, height=2.6))


def bicycle(g):
    name = "Unit_Bicycle"
    y = ROAD_LIFT
    frame = [g.mesh("FrontWheel", "cylinder", GUNMETAL, pos=(0, 0.55 + y, 0.9), rot=(0, 0, 90),
                    scale=(1.1, 0.06, 1.1)),
             g.mesh("BackWheel", "cylinder", GUNMETAL, pos=(0, 0.55 + y, -0.9), rot=(0, 0, 90),
                    scale=(1.1, 0.06, 1.1)),
             g.mesh("Frame", "cube", [0.25, 0.35, 0.2, 1], pos=(0, 0.95 + y, 0), rot=(20, 0, 0),
                    scale=(0.1, 0.1, 1.7)),
             g.mesh("Bars", "cube", GUNMETAL, pos=(0, 1.45 + y, 0.8), scale=(0.9, 0.07, 0.07)),
             g.mesh("Charge", "cube", [0.55, 0.25, 0.12, 1], pos=(0, 1.0 + y, -0.85), scale=(0.6, 0.45, 0.5))]
    rider = [g.mesh("Body", "capsule", KHAKI, pos=(0, 1.9 + y, -0.15), scale=(0.8, 0.55, 0.55)),
             g.mesh("Sash", "cylinder", BLUE, pos=(0, 2.0 + y, -0.15), scale=(0.87, 0.16, 0.62)),
             g.mesh("Head", "sphere", SKIN, pos=(0, 2.6 + y, -0.05), scale=(0.42, 0.46, 0.42)),
             g.mesh("Helmet", "sphere", OLIVE, pos=(0, 2.82 + y, -0.05), scale=(0.66, 0.44, 0.66))]
    children = [range_circle(g, 30)] + frame + rider + [health_bar(g, 3.5 + y), range_trigger(g, 30)]
    ctrl = comp(g, "UnitBicycleController", minePrefab=template_ref(g, "Ability_Mine"), radious=9, damage=220, force=20, speed=14,
                  explosionsAudio=["satchel_blast"])
    return unit(g, name, "Bicycle", "Bicycle bomber", 100, 220, 1, 40, 30, ctrl, children, unit_type="Bicycle",
                collider=body(g, height=2.9, lift=y, radius=0.45))


def charger(g):
    name = "Unit_Charging"
    children = [range_circle(g, 30)] + figure(g, ROAD_LIFT) + weapon(g, "Rifle", 1.3, WOOD, y=1.9 + ROAD_LIFT) + [
        g.mesh("Bayonet", "cube", STEEL, pos=(0.42, 1.9 + ROAD_LIFT, 1.3), scale=(0.05, 0.05, 0.5)),
        health_bar(g, 3.7 + ROAD_LIFT), range_trigger(g, 16)]
    ctrl = g.comp("UnitM1BayonetController", force=10, staticSpeed=10, speed=10)
    return unit(g, name, "Charging", "Bayonet charger", 90, 120, 1, 160, 30, ctrl, children, unit_type="Bicycle",
                animator="UnitCharging", collider=body(g, height=3.2, lift=ROAD_LIFT),
                unit_fields=dict(artilleryBomb=template_ref(g, "Ability_Shell"), armor=2))


def medic_soldier(g):
    name = "Unit_MedicSoldier"
    children = [range_circle(g, 6)] + figure(g, helmet=TENT_WHITE) + [
        g.mesh("Cross", "cube", CROSS_RED, pos=(0, 3.2, 0), scale=(0.5, 0.05, 0.14)),
        g.mesh("CrossBar", "cube", CROSS_RED, pos=(0, 3.2, 0), scale=(0.14, 0.05, 0.5)),
        g.mesh("Bag", "cube", TENT_WHITE, pos=(-0.5, 1.4, 0), scale=(0.25, 0.45, 0.5)),
        health_bar(g, 3.7), range_trigger(g, 3, unit_range=False)]
    ctrl = g.comp("MedicSoldierController", staticSpeed=8, healRate=1.5, radiusHealingEffect="@fx_RadiusHeal",
                  layerMask=["Obstacle"], shooting=["medic_heal"])
    return unit(g, name, "Medic", "Medic", 0, 0, 1, 80, 0, ctrl, children, animator="UnitMedicSoldier",
                placeable=False)


def medic(g):
    name = "Unit_Medic"
    tent = [g.mesh("Tent", "cube", TENT_WHITE, pos=(0, 1.6, 0), scale=(5, 3.2, 4)),
            g.mesh("Roof", "cube", TENT_WHITE, pos=(0, 3.6, 0), rot=(0, 0, 45), scale=(2.4, 2.4, 4.1)),
            g.mesh("Cross", "cube", CROSS_RED, pos=(0, 5.05, 0), scale=(2.6, 0.1, 0.8)),
            g.mesh("CrossBar", "cube", CROSS_RED, pos=(0, 5.05, 0), scale=(0.8, 0.1, 2.6)),
            g.mesh("Door", "cube", [0.3, 0.28, 0.22, 1], pos=(0, 1.1, 2.01), scale=(1.4, 2.2, 0.05)),
            g.mesh("Band", "cube", BLUE, pos=(0, 0.2, 0), scale=(5.1, 0.3, 4.1))]
    children = [range_circle(g, 50)] + tent + [health_bar(g, 6.2), range_trigger(g, 25, unit_range=False)]
    ctrl = g.comp("MedicTentController", medicSoldier="@Unit_MedicSoldier", range=f"#{name}/Range",
                  searchRate=0.2)
    return unit(g, name, "Medic", "Medic", 150, 0, 1, 300, 25, ctrl, children,
                collider=g.comp("BoxCollider", isTrigger=True, size=[5, 4.5, 4], center=[0, 2.25, 0]),
                health_height=6.2)


def shield(g):
    name = "Unit_Shield"
    y = ROAD_LIFT
    children = [range_circle(g, 20)] + figure(g, y) + [
        g.mesh("Shield", "cube", STEEL, pos=(0, 1.75 + y, 0.75), scale=(2.4, 3.1, 0.18)),
        g.mesh("Rim", "cube", [0.5, 0.54, 0.58, 1], pos=(0, 3.3 + y, 0.75), scale=(2.5, 0.16, 0.22)),
        g.mesh("Slit", "cube", GUNMETAL, pos=(0, 2.6 + y, 0.85), scale=(0.9, 0.12, 0.05)),
        g.mesh("Mark", "cube", BLUE, pos=(0, 1.2 + y, 0.85), scale=(2.2, 0.25, 0.05)),
        health_bar(g, 4.0 + y), range_trigger(g, 20)]
    ctrl = g.comp("ShieldController", shooting=["shield_clang"])
    return unit(g, name, "Shield", "Shield bearer", 120, 0, 1, 500, 20, ctrl, children, unit_type="Shield",
                animator="UnitShield", unit_fields=dict(armor=10),
                collider=g.comp("BoxCollider", isTrigger=True, size=[3, 3.3, 1.5], center=[0, 1.65 + y + 0.05, 0.3]))


def flamethrower(g):
    name = "Unit_Flamethrower"
    children = [range_circle(g, 20)] + figure(g) + weapon(g, "Nozzle", 1.2, GUNMETAL, y=1.6) + [
        g.mesh("TankLeft", "capsule", TANK_ORANGE, pos=(-0.3, 1.9, -0.6), scale=(0.45, 0.55, 0.45)),
        g.mesh("TankRight", "capsule", TANK_ORANGE, pos=(0.3, 1.9, -0.6), scale=(0.45, 0.55, 0.45)),
        g.mesh("Hose", "cube", GUNMETAL, pos=(0.38, 1.45, -0.1), scale=(0.08, 0.08, 0.9)),
        health_bar(g, 3.7),
        # The fire of its death, just before the range trigger.
        g.obj("DeathFire", active=False, children=[
            g.mesh("Flames", "cone", [1, 0.45, 0.1, 1], pos=(0, 1.5, 0), scale=(2.5, 3, 2.5))]),
        range_trigger(g, 14)]
    ctrl = g.comp("FlamethrowerController", bulletProjector=f"#{name}/Muzzle", magazineCapacity=3,
                  relaodingDelay=2, shooting=["flame_roar"], reloading=["fuel_hiss"])
    return unit(g, name, "Flamethrower", "Flamethrower", 160, 35, 1.6, 130, 14, ctrl, children,
                animator="UnitFlamethrower")


# ---- projectiles and effects ---------------------------------------------------------------------

def bullet(g, name, kind, color, length, fields):
    """A pooled bullet whose box is at least as long as one physics step of
    its flight, so that it cannot step over an enemy."""
    return g.obj(name, [g.comp(kind, **fields),
                        g.comp("BoxCollider", isTrigger=True, size=[0.3, 0.3, length]),
                        g.comp("Rigidbody", isKinematic=True, useGravity=False)], layer="Projectile", children=[
        g.mesh("Tracer", "capsule", color, rot=(90, 0, 0), scale=(0.06, length / 5, 0.06))])


def flame(g):
    """The flame's trigger volume grows from the nozzle; its picture, child 0,
    is what the range upgrade rescales."""
    return g.obj("FlamethrowerBullet", [
        g.comp("FlamethrowerBullet", force=2, waitAfterDie=1.5),
        g.comp("BoxCollider", isTrigger=True, size=[7, 6, 0]),
        g.comp("Rigidbody", isKinematic=True, useGravity=False)], layer="Projectile", children=[
        g.obj("Fire", [g.comp("ParticleSystem", playOnAwake=True, loop=True, duration=1.5, rateOverTime=40,
                              startLifetime=0.5, startSpeed=18, startSize=1.2, startColor=[1, 0.5, 0.1, 0.9],
                              maxParticles=40)], scale=(1, 1, 1))])


def burst(g, name, color, count, size, life=0.5, speed=6, sound=None):
    """A one-shot spray of particles; with `sound`, that clip plays at each spawn."""
    comps = [g.comp("ReSpawnFx")]
    if sound:
        comps.append(g.comp("AudioSource", clip=sound, playOnAwake=True, spatialBlend=1, maxDistance=120,
                            mixerGroup="Sound"))
    return g.obj(name, comps, children=[
        g.obj("Particles", [g.comp("ParticleSystem", playOnAwake=False, loop=False, duration=life,
                                   rateOverTime=0, bursts=[{"time": 0, "count": count}], startLifetime=life,
                                   startSpeed=speed, startSize=size, startColor=color, maxParticles=count * 2)])])


def smoke(g):
    """The sniper's smoke screen: a copy that lasts its cloud's life."""
    return g.obj("fx_SniperSmoke", [g.comp("ParticleSystem", playOnAwake=True, loop=False, duration=5,
                                           rateOverTime=12, startLifetime=4, startSpeed=1.5, startSize=6,
                                           startColor=[0.85, 0.85, 0.85, 0.6], maxParticles=60)])


def radius_heal(g):
    """The area heal's picture on the world canvas: a green ring."""
    return g.obj("fx_RadiusHeal", [g.comp("RectTransform", sizeDelta=[400, 400]),
                                   g.comp("Image", sprite="ui_dot", color=[0.3, 0.95, 0.4, 0.25],
                                          raycastTarget=False)])


TEMPLATES = [sniper, lambda g: smg(g), lambda g: smg(g, True), shotgun, mg, bicycle, charger, medic_soldier, medic,
             shield, flamethrower]


def templates(g):
    for make in TEMPLATES:
        t = make(g)
        g.write_json(f"templates/{t['name']}.json", t)
    g.write_json("templates/UnitSniperBullet.json",
                 bullet(g, "UnitSniperBullet", "SniperBullet", [1, 0.95, 0.7, 1], 5,
                        dict(force=10, waitAfterDie=1.5)))
    g.write_json("templates/UnitMGBullet.json",
                 bullet(g, "UnitMGBullet", "MGBullet", [1, 0.8, 0.3, 1], 3,
                        dict(force=3, waitAfterDie=1.2, slowing=0.6)))
    g.write_json("templates/FlamethrowerBullet.json", flame(g))
    g.write_json("templates/fx_BicycleExplosion.json", burst(g, "fx_BicycleExplosion", [1, 0.55, 0.15, 1], 40, 2.2,
                                                              life=0.8, speed=12))
    g.write_json("templates/fx_BayonetHit.json", burst(g, "fx_BayonetHit", [0.75, 0.05, 0.05, 1], 10, 0.4,
                                                        sound="bayonet_stab"))
    g.write_json("templates/fx_SniperSmoke.json", smoke(g))
    g.write_json("templates/fx_RadiusHeal.json", radius_heal(g))


# ---- animator controllers ------------------------------------------------------------------------

def param(name, kind=None):
    return {"name": name} if kind is None else {"name": name, "type": kind}


def clip(name, length, loop, events=(), curves=()):
    c = {"name": name, "length": length, "loop": loop}
    if events:
        c["events"] = [{"time": t, "method": m} for t, m in events]
    if curves:
        c["curves"] = list(curves)
    return c


def curve(path, field, channel, keys, component="Transform"):
    return {"path": path, "component": component, "field": field, "channel": channel, "keys": keys}


def death_clip():
    return clip("Dead", 0.6, False, curves=[curve("", "localEulerAngles", 2, [[0, 0], [0.6, 90]])])


def controller(params, clips, states, transitions, default="Idle"):
    return {"parameters": params, "clips": clips,
            "layers": [{"name": "Base", "defaultState": default,
                        "states": [{"name": s, "clip": c} for s, c in states], "transitions": transitions}]}


def when(parameter, false=False):
    c = {"parameter": parameter}
    if false:
        c["mode"] = "false"
    return c


def go(a, b, *conditions, exit_time=None):
    t = {"from": a, "to": b}
    if conditions:
        t["conditions"] = list(conditions)
    if exit_time is not None:
        t["exitTime"] = exit_time
    return t


def shooter(fire_path, fire_event, fire_length, fire_flag, aim_flag, reload_flag, extra_params=(),
            reload_events=(), loop_fire=False, fire_channel=2, kick=(0.45, 0.3), fire_from_idle=False):
    """Idle, aim, fire and reload for the kinds that shoot by animation event."""
    fire = clip("Fire", fire_length, loop_fire, events=[(fire_length / 3, fire_event)],
                curves=[curve(fire_path, "localPosition", fire_channel,
                              [[0, kick[0]], [fire_length / 3, kick[1]], [fire_length, kick[0]]])])
    params = [param(p) for p in dict.fromkeys(p for p in (fire_flag, aim_flag, reload_flag, "Dead") if p)]
    params += list(extra_params)
    states = [("Idle", "Idle"), ("Fire", "Fire"), ("Dead", "Dead")]
    clips = [clip("Idle", 1, True), fire, death_clip()]
    transitions = [go("Any State", "Dead", when("Dead"))]
    if aim_flag:
        states.append(("Aim", "Aim"))
        clips.append(clip("Aim", 1, True))
        transitions += [go("Idle", "Aim", when(aim_flag)), go("Aim", "Idle", when(aim_flag, True)),
                        go("Aim", "Fire", when(fire_flag))]
        transitions.append(go("Fire", "Aim", exit_time=1) if not loop_fire else go("Fire", "Aim", when(fire_flag, True)))
        if fire_from_idle:
            transitions.append(go("Idle", "Fire", when(fire_flag)))
    else:
        transitions += [go("Idle", "Fire", when(fire_flag)), go("Fire", "Idle", when(fire_flag, True))]
    if reload_flag:
        states.append(("Reload", "Reload"))
        clips.append(clip("Reload", 1, True, events=list(reload_events)))
        transitions += [go("Idle", "Reload", when(reload_flag)), go("Reload", "Idle", when(reload_flag, True))]
        if aim_flag:
            transitions.append(go("Aim", "Reload", when(reload_flag)))
    return controller(params, clips, states, transitions)


def animations(g):
    g.write_json("animations/UnitSniper.json", shooter("Rifle", "InstantiadBullet", 0.4, "Attacking", "Firing", None,
                                                             fire_from_idle=True))
    # The gunner sprays while "Placed" holds: one event per loop of the fire clip.
    g.write_json("animations/UnitSMG.json", shooter(
        "Upper/Gun", "InstantiadBullet", 0.12, "Placed", None, "Reloading", loop_fire=True, kick=(0.4, 0.3),
        extra_params=[param("Attacking"), param("ReloadingSpeed", "float")]))
    g.write_json("animations/UnitMg.json", shooter(
        "Gun/Barrel", "InstantiadBullet", 0.12, "Placed", None, None, loop_fire=True, kick=(0.7, 0.55)))
    g.write_json("animations/UnitShotgun.json", shooter(
        "Shotgun", "InstantiadBullet", 0.5, "Attacking", "Firing", "Relaoding",
        extra_params=[param("ReloadSpeed", "float")], reload_events=[(0.5, "ReloadSound")]))
    g.write_json("animations/UnitFlamethrower.json", shooter(
        "Nozzle", "InstantiadBullet", 0.6, "Attacking", "Firing", "Relaoding"))
    run = clip("Run", 0.5, True, curves=[curve("Legs", "localEulerAngles", 0, [[0, -15], [0.25, 15], [0.5, -15]])])
    g.write_json("animations/UnitCharging.json", controller(
        [param("Target"), param("Dead")], [clip("Idle", 1, True), run, death_clip()],
        [("Idle", "Idle"), ("Run", "Run"), ("Dead", "Dead")],
        [go("Any State", "Dead", when("Dead")), go("Idle", "Run", when("Target")),
         go("Run", "Idle", when("Target", True))]))
    walk = clip("Walk", 0.6, True, curves=[curve("Legs", "localEulerAngles", 0, [[0, -12], [0.3, 12], [0.6, -12]])])
    heal = clip("Heal", 0.8, True, curves=[curve("Body", "localEulerAngles", 0, [[0, 0], [0.4, 25], [0.8, 0]])])
    g.write_json("animations/UnitMedicSoldier.json", controller(
        [param("Healing"), param("Moving"), param("Dead")], [clip("Idle", 1, True), walk, heal, death_clip()],
        [("Idle", "Idle"), ("Walk", "Walk"), ("Heal", "Heal"), ("Dead", "Dead")],
        [go("Any State", "Dead", when("Dead")), go("Idle", "Walk", when("Moving")),
         go("Walk", "Idle", when("Moving", True)), go("Idle", "Heal", when("Healing")),
         go("Walk", "Heal", when("Healing")), go("Heal", "Idle", when("Healing", True))]))
    block = clip("Block", 0.3, False, curves=[curve("Shield", "localPosition", 2, [[0, 0.75], [0.1, 0.55], [0.3, 0.75]])])
    g.write_json("animations/UnitShield.json", controller(
        [param("Shield", "trigger"), param("Dead")], [clip("Idle", 1, True), block, death_clip()],
        [("Idle", "Idle"), ("Block", "Block"), ("Dead", "Dead")],
        [go("Any State", "Dead", when("Dead")), go("Idle", "Block", when("Shield")),
         go("Block", "Idle", exit_time=1)]))
