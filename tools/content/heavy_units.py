"""The heavy kinds of the player's side: the bazooka soldier, the tank, the
half-track with its riders, the armoured car, the mortar, the grenade
launcher, the fighter plane and the field cannon, with their projectiles,
effects, animations and the fly-in of the fighter plane. tools/make_content.py
calls build(g) with itself as `g`; level_objects(g) gives the first level's
fly-in spawner and gunboat.

Colours follow docs/looks.md: khaki and olive, the blue team mark on every
kind where the camera sees it.
"""

KHAKI = [0.78, 0.66, 0.45, 1]
OLIVE_KHAKI = [0.5, 0.47, 0.3, 1]
OLIVE = [0.34, 0.39, 0.2, 1]
DARK_OLIVE = [0.24, 0.28, 0.15, 1]
BLUE = [0.12, 0.32, 0.95, 1]
SKIN = [0.88, 0.7, 0.56, 1]
STEEL = [0.22, 0.23, 0.22, 1]
TRACK = [0.12, 0.12, 0.11, 1]
NO_ROTATION = None


def _c(g, kind, **fields):
    return g.comp(kind, **fields)


# ---- shared parts ----------------------------------------------------------------

def range_circle(g, radius):
    return g.obj("RangeCircle", [_c(g, "RectTransform", sizeDelta=[2 * radius, 2 * radius]),
                                 _c(g, "Image", sprite="ui_dot", color=[1, 1, 1, 0.12], raycastTarget=False)],
                 rot=(90, 0, 0))


def health_bar(g, y):
    return g.obj("HealthBar", [_c(g, "RectTransform", sizeDelta=[320, 70]), _c(g, "Canvas", renderMode="WorldSpace"),
                               _c(g, "Healthbar")], pos=(0, y, 0), scale=(0.01, 0.01, 0.01), children=[
        g.obj("Background", [_c(g, "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                             _c(g, "Image", color=[0.05, 0.05, 0.05, 0.85], raycastTarget=False)]),
        g.obj("Fill", [_c(g, "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-10, -10]),
                       _c(g, "Image", color=[0.25, 0.85, 0.3, 1], raycastTarget=False, imageType="Filled",
                          fillMethod="Horizontal", fillAmount=1)])])


def range_object(g, radius):
    return {"name": "Range", "layer": "UnitRange", "active": False,
            "components": [_c(g, "SphereCollider", isTrigger=True, radius=radius), _c(g, "UnitRange")]}


def unit(g, name, kind, title, price, damage, speed, rate, health, range_, armor=0, pen=1, **extra):
    fields = dict(unitWeapon=kind, unitType=kind, unitName=title, staticUnitPrice=price, unitPrice=price,
                  rangeImg=f"#{name}/RangeCircle", damage=damage, bulletSpeed=speed, fireRate=rate,
                  maxHealth=health, healthbar=f"#{name}/HealthBar/Fill", rangeObject=f"#{name}/Range",
                  enemyLayerMask=["Default", "Debris", "Enemy", "Obstacle"], armor=armor, armorPenetration=pen,
                  rangeRad=range_, fireRateTemp=rate)
    fields.update(extra)
    return _c(g, "Unit", **fields)


def body_parts(children):
    """Paths of every child that renders, for the placement tint."""
    out = []

    def walk(o, path):
        p = path + "/" + o["name"]
        if any(c["type"] == "MeshRenderer" for c in o.get("components", [])):
            out.append(p)
        for ch in o.get("children", []):
            walk(ch, p)
    for ch in children:
        walk(ch, "")
    return out


def template(g, name, comps, parts, radius, bar_y, tag="Unit", placeable=True, extra_children=()):
    children = [range_circle(g, radius)] + parts + list(extra_children) + [health_bar(g, bar_y),
                                                                             range_object(g, radius)]
    if placeable:
        gm = [f"#{name}" + p for p in body_parts(parts)]
        comps = comps + [_c(g, "PlaceableBuilding", gm=gm, layerMaskGorund=["Ground", "Unit", "Obstacle"])]
    g.write_json(f"templates/{name}.json", {"name": name, "tag": tag, "layer": "Unit", "components": comps,
                                              "children": children})


def soldier(g, extra, sash=True):
    """A standing soldier of the player's side, facing +z, and `extra` parts."""
    parts = [
        g.mesh("Body", "cube", KHAKI, pos=(0, 1.85, 0), scale=(0.9, 0.62, 0.62)),
        g.mesh("Helmet", "sphere", OLIVE, pos=(0, 2.9, 0), scale=(0.72, 0.48, 0.72)),
        g.mesh("Legs", "cube", OLIVE_KHAKI, pos=(0, 0.72, 0), scale=(0.72, 0.62, 0.52)),
        g.mesh("Boots", "cube", [0.25, 0.2, 0.14, 1], pos=(0, 0.14, 0.05), scale=(0.78, 0.28, 0.62)),
        g.mesh("Head", "sphere", SKIN, pos=(0, 2.66, 0), scale=(0.46, 0.5, 0.46)),
        g.mesh("Brim", "cylinder", OLIVE, pos=(0, 2.8, 0), scale=(0.9, 0.025, 0.9)),
    ]
    if sash:
        parts.append(g.mesh("Sash", "cube", BLUE, pos=(0, 1.95, 0), scale=(0.97, 0.18, 0.69)))
    return parts + extra


def soldier_body():
    return [{"type": "CapsuleCollider", "isTrigger": True, "radius": 0.5, "height": 3.4, "center": [0, 1.7, 0]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 70}]


def audio(g, distance=160):
    return _c(g, "AudioSource", playOnAwake=False, maxDistance=distance, mixerGroup="Sound")


def shoot_animation(g, name, params, shoot_state="Shoot", events=(("InstantiadBullet", 0.05),), length=0.3,
                    recoil=None, fire_param="Attacking", aim_param="Firing", extra_states=(), extra_transitions=(),
                    extra_clips=()):
    """Idle, Aim and a firing clip whose events fire the weapon."""
    clip = {"name": shoot_state, "length": length, "loop": False,
            "events": [{"time": t, "method": m} for m, t in events]}
    if recoil:
        path, axis, rest, back = recoil
        clip["curves"] = [{"path": path, "component": "Transform", "field": "localPosition", "channel": axis,
                           "keys": [[0, rest], [0.05, back], [length, rest]]}]
    states = [{"name": "Idle", "clip": "Idle"}, {"name": "Aim", "clip": "Aim"}, {"name": shoot_state, "clip": shoot_state},
              {"name": "Dead", "clip": "Idle"}] + list(extra_states)
    transitions = [{"from": "Any State", "to": "Dead", "conditions": [{"parameter": "Dead"}]},
                   {"from": "Idle", "to": "Aim", "conditions": [{"parameter": aim_param}]},
                   {"from": "Aim", "to": shoot_state, "conditions": [{"parameter": fire_param}]},
                   {"from": "Aim", "to": "Idle", "conditions": [{"parameter": aim_param, "mode": "false"}]},
                   {"from": shoot_state, "to": "Aim", "exitTime": 1}] + list(extra_transitions)
    g.write_json(f"animations/{name}.json", {
        "parameters": [{"name": p} if isinstance(p, str) else p for p in params + ["Dead"]],
        "clips": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Aim", "length": 1, "loop": True}, clip]
        + list(extra_clips),
        "layers": [{"name": "Base", "defaultState": "Idle", "states": states, "transitions": transitions}]})


# ---- the kinds -------------------------------------------------------------------

def bazooka(g):
    name = "Unit_Bazooka"
    parts = soldier(g, [
        g.mesh("Tube", "cylinder", DARK_OLIVE, pos=(0.38, 2.45, 0.25), rot=(90, 0, 0), scale=(0.3, 0.95, 0.3)),
        g.mesh("TubeBand", "cylinder", BLUE, pos=(0.38, 2.45, -0.3), rot=(90, 0, 0), scale=(0.34, 0.08, 0.34)),
        g.obj("Muzzle", pos=(0.38, 2.45, 1.4)),
    ])
    comps = [unit(g, name, "Bazooka", "Bazooka", 100, 70, 70, 2.5, 100, 28, pen=5, reloadTime=2),
             _c(g, "UnitBazController", bulletProjector=f"#{name}/Muzzle", magazineCapacity=1, relaodingDelay=2,
                sound="rocket_whoosh")] + soldier_body() + [_c(g, "Animator", controller="UnitBazooka"), audio(g)]
    template(g, name, comps, parts, 28, 3.7)
    shoot_animation(g, "UnitBazooka", ["Attacking", "Firing", "Relaoding"], length=0.5,
                    recoil=("Tube", 2, 0.25, -0.1))


def tank(g):
    name = "Unit_Tank"
    turret = g.obj("Turret", pos=(0, 3.1, 0), children=[
        g.mesh("Dome", "cylinder", OLIVE, pos=(0, 0, 0), scale=(2.6, 0.45, 2.6)),
        g.mesh("Ring", "cylinder", BLUE, pos=(0, -0.4, 0), scale=(2.75, 0.12, 2.75)),
        g.mesh("Gun", "cylinder", STEEL, pos=(0, 0.1, 2.6), rot=(90, 0, 0), scale=(0.35, 1.8, 0.35)),
        # Ahead of the hull's collider, which ends 3.6 in front of the tank.
        g.obj("Muzzle", pos=(0, 0.1, 4.8)),
    ])
    parts = [
        g.mesh("Hull", "cube", OLIVE_KHAKI, pos=(0, 1.9, 0), scale=(3.6, 1.4, 6.4)),
        g.mesh("Band", "cube", BLUE, pos=(0, 2.15, 0), scale=(3.7, 0.3, 6.5)),
        g.mesh("TrackLeft", "cube", TRACK, pos=(-2.05, 0.8, 0), scale=(0.9, 1.5, 6.8)),
        g.mesh("TrackRight", "cube", TRACK, pos=(2.05, 0.8, 0), scale=(0.9, 1.5, 6.8)),
        turret,
        g.obj("DeathFirePos", pos=(0, 7, 0)),
    ]
    comps = [unit(g, name, "Tank", "Tank", 600, 120, 80, 3, 1500, 70, armor=10, pen=12, magazine=40,
                  deathFirePos=f"#{name}/DeathFirePos"),
             _c(g, "UnitTankController", Barrel=f"#{name}/Turret", staticRotSpeed=20,
                bulletProjector=f"#{name}/Turret/Muzzle", sound="cannon_shot"),
             _c(g, "PatrolingObject", speed=4),
             {"type": "BoxCollider", "isTrigger": True, "size": [4.6, 3.4, 7.2], "center": [0, 1.7, 0]},
             {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 20000},
             _c(g, "Animator", controller="UnitTank"), audio(g, 220)]
    template(g, name, comps, parts, 70, 5.2, placeable=False)
    g.write_json("animations/UnitTank.json", {
        "parameters": [{"name": "Fire", "type": "trigger"}, {"name": "Dead"}],
        "clips": [{"name": "Idle", "length": 1, "loop": True},
                  {"name": "Shoot", "length": 0.6, "loop": False, "events": [{"time": 0.05, "method": "InstantiadBullet"}],
                   "curves": [{"path": "Turret/Gun", "component": "Transform", "field": "localPosition", "channel": 2,
                               "keys": [[0, 2.6], [0.06, 2.0], [0.6, 2.6]]}]}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Shoot", "clip": "Shoot"}], "transitions": [
            {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Fire"}]},
            {"from": "Shoot", "to": "Idle", "exitTime": 1}]}]})


def half_track(g):
    name = "Unit_M3HalfTrack"
    # The hand stands it 3.2 above the ground it is put on.
    base = -3.2
    riders = []
    for k in range(3):
        figure = g.obj("Figure", children=[
            g.mesh("Body", "cube", KHAKI, pos=(0, 0.55, 0), scale=(0.8, 0.6, 0.55)),
            g.mesh("Sash", "cube", BLUE, pos=(0, 0.6, 0), scale=(0.86, 0.16, 0.6)),
            g.mesh("Head", "sphere", SKIN, pos=(0, 1.15, 0), scale=(0.42, 0.46, 0.42)),
            g.mesh("Helmet", "sphere", OLIVE, pos=(0, 1.35, 0), scale=(0.66, 0.44, 0.66))])
        riders.append(g.obj(f"Rider{k}", [_c(g, "Unit", unitWeapon="M1", unitType="M1", unitName="Rider", maxHealth=100)],
                            pos=(-0.7 + 0.7 * k, base + 2.4, -1.6 + 0.9 * k), children=[figure]))
    gun = g.obj("Gun", pos=(0, base + 3.6, 0.4), children=[
        g.mesh("Barrel", "cylinder", STEEL, pos=(0, 0, 0.7), rot=(90, 0, 0), scale=(0.18, 0.8, 0.18)),
        g.obj("Muzzle", pos=(0, 0, 1.6))])
    parts = [
        g.mesh("Cab", "cube", OLIVE_KHAKI, pos=(0, base + 1.9, 2.2), scale=(2.6, 1.6, 2.2)),
        g.mesh("Floor", "cube", OLIVE_KHAKI, pos=(0, base + 1.2, -1), scale=(2.6, 0.3, 4.2)),
        g.mesh("SideLeft", "cube", OLIVE, pos=(-1.25, base + 1.9, -1), scale=(0.12, 1.2, 4.2)),
        g.mesh("SideRight", "cube", OLIVE, pos=(1.25, base + 1.9, -1), scale=(0.12, 1.2, 4.2)),
        g.mesh("Rear", "cube", OLIVE, pos=(0, base + 1.9, -3.05), scale=(2.6, 1.2, 0.12)),
        g.mesh("Band", "cube", BLUE, pos=(0, base + 2.3, 2.2), scale=(2.7, 0.25, 2.3)),
        g.mesh("TrackLeft", "cube", TRACK, pos=(-1.1, base + 0.55, -1.2), scale=(0.6, 1.1, 3.4)),
        g.mesh("TrackRight", "cube", TRACK, pos=(1.1, base + 0.55, -1.2), scale=(0.6, 1.1, 3.4)),
        g.mesh("WheelLeft", "cylinder", TRACK, pos=(-1.2, base + 0.6, 2.5), rot=(0, 0, 90), scale=(1.1, 0.25, 1.1)),
        g.mesh("WheelRight", "cylinder", TRACK, pos=(1.2, base + 0.6, 2.5), rot=(0, 0, 90), scale=(1.1, 0.25, 1.1)),
        gun,
        g.obj("DropPos", pos=(0, base + 2.1, 0)),
        g.obj("DeathFirePos", pos=(0, base + 3, 0)),
    ] + riders
    comps = [unit(g, name, "M3HalfTrack", "Half-track", 350, 12, 120, 0.15, 900, 30, armor=6, pen=3, reloadTime=2,
                  applyForce=False),
             _c(g, "M3_HalfTrackController", bulletProjector=f"#{name}/Gun/Muzzle", weaponGO=f"#{name}/Gun",
                magazineCapacity=30, relaodingDelay=2, waitAnimationToShoot=0.1, shooting=["machine_gun_burst"],
                blockLayerMask=["Obstacle"], insideSoldiers=[f"#{name}/Rider{k}/Figure" for k in range(3)],
                deathFirePos=f"#{name}/DeathFirePos", dropPos=f"#{name}/DropPos", bazookaUnit="@Unit_Bazooka"),
             {"type": "BoxCollider", "isTrigger": True, "size": [2.8, 3, 6.6], "center": [0, base + 1.5, 0]},
             {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 9000},
             _c(g, "Animator", controller="UnitM3HalfTrack"), audio(g)]
    template(g, name, comps, parts, 30, base + 5.4)
    g.write_json("animations/UnitM3HalfTrack.json", {
        "parameters": [{"name": "Placed"}, {"name": "Dead"}],
        "clips": [{"name": "Idle", "length": 1, "loop": True},
                  {"name": "Shoot", "length": 0.45, "loop": True,
                   "events": [{"time": 0.05, "method": "SetBulletProjectorYRotation"},
                              {"time": 0.1, "method": "InstantiadBullet"},
                              {"time": 0.25, "method": "InstantiadBullet"},
                              {"time": 0.4, "method": "InstantiadBullet"}]}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Shoot", "clip": "Shoot"}], "transitions": [
            {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Placed"}]},
            {"from": "Shoot", "to": "Idle", "conditions": [{"parameter": "Placed", "mode": "false"}]}]}]})


def armored(g):
    name = "Unit_Armored"
    parts = [
        g.mesh("Hull", "cube", OLIVE_KHAKI, pos=(0, 1.5, 0), scale=(2.4, 1.3, 4.4)),
        g.mesh("Band", "cube", BLUE, pos=(0, 1.75, 0), scale=(2.5, 0.25, 4.5)),
        g.mesh("Turret", "cylinder", OLIVE, pos=(0, 2.4, -0.3), scale=(1.4, 0.35, 1.4)),
        g.mesh("Gun", "cylinder", STEEL, pos=(0, 2.45, 0.8), rot=(90, 0, 0), scale=(0.16, 0.8, 0.16)),
        g.obj("Muzzle", pos=(0, 2.45, 1.8)),
    ] + [g.mesh(f"Wheel{i}", "cylinder", TRACK, pos=(x, 0.55, z), rot=(0, 0, 90), scale=(1.1, 0.3, 1.1))
         for i, (x, z) in enumerate([(-1.25, 1.4), (1.25, 1.4), (-1.25, -1.4), (1.25, -1.4)])]
    comps = [unit(g, name, "Armored", "Armoured car", 250, 10, 120, 0.3, 600, 28, armor=5, pen=2, reloadTime=2),
             _c(g, "UnitArmordController", bulletProjector=f"#{name}/Muzzle", magazineCapacity=20, relaodingDelay=2,
                shooting=["machine_gun_burst"]),
             {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.6, 4.6], "center": [0, 1.3, 0]},
             {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 6000},
             _c(g, "Animator", controller="UnitArmored"), audio(g)]
    template(g, name, comps, parts, 28, 3.6)
    shoot_animation(g, "UnitArmored", ["Attacking", "Firing", "Relaoding", "Reloading", "Burst"], length=0.2,
                    extra_clips=[{"name": "Burst", "length": 0.5, "loop": False, "events": [
                        {"time": t, "method": "InstantiadBullet"} for t in (0.05, 0.2, 0.35)]}],
                    extra_states=[{"name": "Burst", "clip": "Burst"}],
                    extra_transitions=[{"from": "Aim", "to": "Burst",
                                        "conditions": [{"parameter": "Attacking"}, {"parameter": "Burst"}]},
                                       {"from": "Burst", "to": "Aim", "exitTime": 1}])
    # Burst first: the plain shot's transition is tried after it.
    path = "animations/UnitArmored.json"
    import json
    import os
    with open(os.path.join(g.OUT, path), encoding="utf-8") as f:
        data = json.load(f)
    tr = data["layers"][0]["transitions"]
    burst = [t for t in tr if t["to"] == "Burst" and t["from"] == "Aim"]
    data["layers"][0]["transitions"] = [t for t in tr if t not in burst]
    data["layers"][0]["transitions"].insert(2, burst[0])
    g.write_json(path, data)


# Both lobbing weapons drop an enemy they start a shot at within 50, so
# their reach goes well beyond that.
def mortar(g):
    name = "Unit_M2Mortar"
    parts = [
        g.mesh("Plate", "cylinder", STEEL, pos=(0, 0.1, 0), scale=(1.6, 0.1, 1.6)),
        g.mesh("PlateBand", "cylinder", BLUE, pos=(0, 0.22, 0), scale=(1.0, 0.04, 1.0)),
        g.mesh("Tube", "cylinder", DARK_OLIVE, pos=(0, 1.1, 0.35), rot=(-20, 0, 0), scale=(0.32, 1.0, 0.32)),
        g.mesh("Bipod", "cube", STEEL, pos=(0, 0.6, 0.9), scale=(0.9, 0.08, 0.08)),
        g.obj("Barrel", pos=(0, 1.9, 0.6)),
        g.obj("Crew", pos=(-1.1, 0, -0.6), children=soldier(g, [])),
    ]
    comps = [unit(g, name, "M2Mortar", "Mortar", 150, 90, 0, 3, 100, 90, pen=3, reloadTime=3),
             _c(g, "M2MortarController", bulletProjector=f"#{name}/Barrel", magazineCapacity=3, relaodingDelay=3,
                waitAnimationToShoot=0.3, shooting=["mortar_thump"])] + soldier_body() + [
        _c(g, "Animator", controller="UnitM2Mortar"), audio(g, 300)]
    template(g, name, comps, parts, 90, 3.7)
    shoot_animation(g, "UnitM2Mortar", ["Attacking", "Firing"], events=(("InstantiadBullet", 0.35),), length=0.6,
                    recoil=("Tube", 1, 1.1, 0.9))


def launcher(g):
    name = "Unit_M7"
    parts = soldier(g, [
        g.mesh("Launcher", "cylinder", DARK_OLIVE, pos=(0.4, 1.95, 0.55), rot=(90, 0, 0), scale=(0.42, 0.55, 0.42)),
        g.mesh("Stock", "cube", [0.45, 0.32, 0.18, 1], pos=(0.4, 1.85, -0.15), scale=(0.16, 0.22, 0.6)),
        g.obj("Barrel", pos=(0.4, 1.95, 1.2)),
    ])
    comps = [unit(g, name, "M7", "Grenade launcher", 120, 35, 0, 1.5, 100, 80, pen=2, reloadTime=1.5),
             _c(g, "GrenadeLuncherController", bulletProjector=f"#{name}/Barrel", magazineCapacity=4,
                shooting=["mortar_thump"])] + soldier_body() + [
        _c(g, "Animator", controller="UnitM7"), audio(g, 300)]
    template(g, name, comps, parts, 80, 3.7)
    shoot_animation(g, "UnitM7", ["Attacking", "Firing", "Relaoding",
                                  {"name": "ReloadSpeed", "type": "float", "default": 1}],
                    length=0.4, recoil=("Launcher", 2, 0.55, 0.3),
                    extra_clips=[{"name": "Reload", "length": 1.2, "loop": False,
                                  "events": [{"time": 1.15, "method": "FillMagazine"}]}],
                    extra_states=[{"name": "Reload", "clip": "Reload", "speedParameter": "ReloadSpeed"}],
                    extra_transitions=[{"from": "Any State", "to": "Reload", "conditions": [{"parameter": "Relaoding"}]},
                                       {"from": "Reload", "to": "Idle",
                                        "conditions": [{"parameter": "Relaoding", "mode": "false"}]}])


def plane(g):
    name = "Unit_Plane01"
    parts = [
        g.mesh("Fuselage", "capsule", OLIVE, rot=(90, 0, 0), scale=(1.1, 3.4, 1.1)),
        g.mesh("Wings", "cube", OLIVE, pos=(0, 0, 0.4), scale=(11, 0.18, 1.9)),
        g.mesh("Tail", "cube", OLIVE, pos=(0, 0.5, -3), scale=(3.6, 0.14, 1.0)),
        g.mesh("Fin", "cube", OLIVE, pos=(0, 1.1, -3), scale=(0.14, 1.2, 1.0)),
        g.mesh("RoundelLeft", "cylinder", BLUE, pos=(-3.8, 0.1, 0.4), scale=(1.3, 0.02, 1.3)),
        g.mesh("RoundelRight", "cylinder", BLUE, pos=(3.8, 0.1, 0.4), scale=(1.3, 0.02, 1.3)),
        g.mesh("Propeller", "cube", STEEL, pos=(0, 0, 3.45), scale=(2.4, 0.2, 0.08)),
        g.obj("Gun1", pos=(-2.4, -0.1, 1.6)),
        g.obj("Gun2", pos=(2.4, -0.1, 1.6)),
    ]
    comps = [unit(g, name, "Plane01", "Fighter plane", 300, 40, 150, 0.2, 90, 150, pen=4),
             _c(g, "Plane01Controller", speed=30, timeToFire=4, bulletProjector01=f"#{name}/Gun1",
                bulletProjector02=f"#{name}/Gun2", fireRate=0.2, RangeRadious=150, shooting=["autocannon_burst"],
                timeToDrop=6, bomb="@PlaneBomb", attackUI="@AttackMarker"),
             {"type": "BoxCollider", "isTrigger": True, "size": [11, 1.4, 7], "center": [0, 0, 0]},
             {"type": "Rigidbody", "isKinematic": True, "useGravity": True, "mass": 3000},
             audio(g, 250)]
    template(g, name, comps, parts, 1, 2.2, placeable=False)
    # The fly-in: a copy of the plane's look crossing the field, switching the
    # real plane on at the end of its clip.
    look = [dict(p) for p in parts if p["name"] not in ("Gun1", "Gun2")]
    g.write_json("templates/PlaneFlyIn.json", {"name": "PlaneFlyIn", "components": [
        _c(g, "PlaneFlight"), _c(g, "PlaneForward", speed=0.9),
        _c(g, "Animator", controller="PlaneFlyIn")], "children": look})
    g.write_json("animations/PlaneFlyIn.json", {
        "parameters": [],
        "clips": [{"name": "FlyIn", "length": 3, "loop": False, "events": [{"time": 2.95, "method": "EnablePlane"}]},
                  {"name": "Gone", "length": 1, "loop": True}],
        "layers": [{"name": "Base", "defaultState": "FlyIn", "states": [
            {"name": "FlyIn", "clip": "FlyIn"}, {"name": "Gone", "clip": "Gone"}],
            "transitions": [{"from": "FlyIn", "to": "Gone", "exitTime": 1}]}]})
    g.write_json("templates/AttackMarker.json", {"name": "AttackMarker", "components": [
        _c(g, "RectTransform", sizeDelta=[60, 60]),
        _c(g, "Image", sprite="ui_dot", color=[0.9, 0.2, 0.15, 0.55], raycastTarget=False)]})
    g.write_json("templates/PlaneBomb.json", {"name": "PlaneBomb", "layer": "Projectile", "components": [
        _c(g, "Bomb", bombType="Allie", damage=80, force=30, radious=12, explosionsAudio=["explosion"]),
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
        {"type": "Rigidbody", "isKinematic": False, "useGravity": True, "mass": 50}],
        "children": [g.mesh("Shell", "capsule", STEEL, rot=(90, 0, 0), scale=(0.5, 0.7, 0.5))]})


def canon(g):
    name = "Unit_Canon"
    parts = [
        g.obj("Relay", [_c(g, "CanonTrigger"), _c(g, "Animator", controller="UnitCanonRelay")]),
        g.mesh("Axle", "cylinder", STEEL, pos=(0, 0.8, 0), rot=(0, 0, 90), scale=(0.2, 1.3, 0.2)),
        g.mesh("WheelLeft", "cylinder", TRACK, pos=(-1.2, 0.8, 0), rot=(0, 0, 90), scale=(1.6, 0.2, 1.6)),
        g.mesh("WheelRight", "cylinder", TRACK, pos=(1.2, 0.8, 0), rot=(0, 0, 90), scale=(1.6, 0.2, 1.6)),
        g.mesh("Shield", "cube", OLIVE, pos=(0, 1.5, 0.3), scale=(2.2, 1.4, 0.12)),
        g.mesh("Band", "cube", BLUE, pos=(0, 1.95, 0.32), scale=(2.25, 0.2, 0.14)),
        g.mesh("Trail", "cube", OLIVE_KHAKI, pos=(0, 0.5, -1.8), rot=(-12, 0, 0), scale=(0.35, 0.25, 3.2)),
        g.mesh("Barrel", "cylinder", STEEL, pos=(0, 1.3, 1.6), rot=(90, 0, 0), scale=(0.28, 1.5, 0.28)),
        g.obj("Muzzle", pos=(0, 1.3, 3.3)),
    ]
    comps = [unit(g, name, "Canon", "Field cannon", 250, 90, 90, 3, 400, 45, armor=4, pen=8, reloadTime=3),
             _c(g, "CanonController", bulletProjector=f"#{name}/Muzzle", magazineCapacity=4, relaodingDelay=3,
                waitAnimationToShoot=0.3, shooting=["cannon_shot"], blockLayerMask=["Obstacle"]),
             {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.4, 3.2], "center": [0, 1.2, 0]},
             {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 1500},
             _c(g, "Animator", controller="UnitCanon"), audio(g, 250)]
    template(g, name, comps, parts, 45, 3.2)
    g.write_json("animations/UnitCanon.json", {
        "parameters": [{"name": "Placed"}, {"name": "Dead"}],
        "clips": [{"name": "Idle", "length": 1, "loop": True},
                  {"name": "Shoot", "length": 0.8, "loop": True, "events": [{"time": 0.4, "method": "InstantiadBullet"}],
                   "curves": [{"path": "Barrel", "component": "Transform", "field": "localPosition", "channel": 2,
                               "keys": [[0, 1.6], [0.42, 1.6], [0.47, 1.1], [0.8, 1.6]]}]}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Shoot", "clip": "Shoot"}], "transitions": [
            {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Placed"}]},
            {"from": "Shoot", "to": "Idle", "conditions": [{"parameter": "Placed", "mode": "false"}]}]}]})
    g.write_json("animations/UnitCanonRelay.json", {
        "parameters": [{"name": "Fire"}],
        "clips": [{"name": "Idle", "length": 1, "loop": True},
                  {"name": "Fire", "length": 0.5, "loop": False, "events": [{"time": 0.4, "method": "CanonFire"}]}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Fire", "clip": "Fire"}], "transitions": [
            {"from": "Idle", "to": "Fire", "conditions": [{"parameter": "Fire"}]},
            {"from": "Fire", "to": "Idle", "exitTime": 1}]}]})


# ---- projectiles and effects --------------------------------------------------------

def projectiles(g):
    blast_audio = "@BlastAudio"
    g.write_json("templates/BlastAudio.json", {"name": "BlastAudio", "components": [
        _c(g, "AudioSource", playOnAwake=False, maxDistance=250, mixerGroup="Sound")]})

    def flying(name, comp, collider, look):
        g.write_json(f"templates/{name}.json", {"name": name, "layer": "Projectile", "components": [
            comp, collider, {"type": "Rigidbody", "isKinematic": True, "useGravity": False}], "children": look})

    rocket_look = [g.mesh("Body", "cylinder", DARK_OLIVE, rot=(90, 0, 0), scale=(0.3, 0.6, 0.3)),
                   g.mesh("Nose", "cone", STEEL, pos=(0, 0, 0.7), rot=(90, 0, 0), scale=(0.3, 0.3, 0.3))]
    for name, special in (("UnitBazookaBullet", False), ("UnitBazookaBulletS", True)):
        flying(name, _c(g, "USBazBullet", damageRadius=10, force=30, waitAfterDie=3, explosionsAudio=["explosion"],
                        audioSourcePrefab=blast_audio, special=special),
               {"type": "SphereCollider", "isTrigger": True, "radius": 0.4}, rocket_look)
    tracer = [g.mesh("Tracer", "capsule", [1, 0.85, 0.4, 1], rot=(90, 0, 0), scale=(0.06, 0.3, 0.06))]
    flying("UnitArmoredBullet", _c(g, "UnitArmordBullet", force=5, waitAfterDie=1.5),
           {"type": "BoxCollider", "isTrigger": True, "size": [0.3, 0.3, 1.6]}, tracer)
    flying("UnitPlane01Bullet", _c(g, "Plane01Bullet", staticDamageRad=8, damageRadius=8, force=10, waitAfterDie=3),
           {"type": "BoxCollider", "isTrigger": True, "size": [0.4, 0.4, 2]}, tracer)
    flying("CanonBullet", _c(g, "CanonBullet", damageRadius=12, force=30, waitAfterDie=3,
                             explosionsAudio=["explosion"], audioSourcePrefab=blast_audio),
           {"type": "SphereCollider", "isTrigger": True, "radius": 0.35},
           [g.mesh("Shell", "capsule", STEEL, rot=(90, 0, 0), scale=(0.3, 0.45, 0.3))])
    # Lobbed shells: the body's mass turns the fixed impulses into ranges
    # (75 degrees up for the mortar, 12 for the launcher). The mortar's shell
    # is a little heavier, so that it falls short of the spot its target held
    # when it was fired, where a target walking towards the mortar arrives
    # during the long flight.
    for name, radius, mass in (("UnitM2MortarBullet", 14, 1.0), ("UnitM7Bullet", 8, 0.88)):
        g.write_json(f"templates/{name}.json", {"name": name, "layer": "Projectile", "components": [
            _c(g, "M2MortarBullet", radious=radius, force=20, waitAfterDie=8, explosionsAudio=["explosion"],
               audioSourcePrefab=blast_audio, myRigidbody=f"#{name}"),
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.3},
            {"type": "Rigidbody", "isKinematic": False, "useGravity": True, "mass": mass}],
            "children": [g.mesh("Shell", "capsule", DARK_OLIVE, rot=(90, 0, 0), scale=(0.3, 0.4, 0.3))]})


def effects(g):
    def fx(name, count, life, speed, size, color, gravity=0):
        ps = dict(playOnAwake=False, loop=False, duration=0.2, rateOverTime=0, bursts=[{"time": 0, "count": count}],
                  startLifetime=life, startSpeed=speed, startSize=size, startColor=color, maxParticles=count * 2)
        if gravity:
            ps["gravityModifier"] = gravity
        g.write_json(f"templates/fx_{name}.json", {"name": f"fx_{name}", "components": [_c(g, "ReSpawnFx")],
                                                    "children": [g.obj("Particles", [_c(g, "ParticleSystem", **ps)])]})
    fx("TankExplosion", 40, 0.7, 11, 1.5, [1, 0.5, 0.15, 1])
    fx("Plane01Explosion", 20, 0.4, 7, 0.8, [1, 0.65, 0.25, 1])
    fx("ShipMuzzle", 12, 0.2, 5, 0.9, [1, 0.8, 0.35, 1])
    fx("MortarMuzzle", 10, 0.3, 3, 0.6, [0.8, 0.78, 0.7, 1])
    fx("CanonFireFX", 14, 0.2, 6, 0.8, [1, 0.75, 0.3, 1])
    fx("CanonShakeWave", 16, 0.5, 8, 0.5, [0.75, 0.7, 0.6, 1])
    fx("TrackFire", 10, 1.6, 2, 1.4, [0.95, 0.45, 0.1, 1])
    fx("Disolve", 16, 0.6, 2, 0.5, [0.85, 0.9, 1, 1])


def build(g):
    projectiles(g)
    effects(g)
    bazooka(g)
    tank(g)
    half_track(g)
    armored(g)
    mortar(g)
    launcher(g)
    plane(g)
    canon(g)


# ---- the first level ----------------------------------------------------------------

def level_objects(g):
    """The fighter plane's fly-in spawner and the gunboat off the right shore,
    shelling six points on the three roads."""
    road_points = [g.PATHS[0][3], g.PATHS[1][4], g.PATHS[2][5], g.PATHS[0][6], g.PATHS[1][2], g.PATHS[2][3]]
    spawner = g.obj("PlaneSpawner", [_c(g, "PlaneSpawner", t="@PlaneFlyIn")], pos=(-20, 45, -60))
    muzzles = [g.obj(f"Muzzle{i}", pos=(-0.6 + 0.6 * i, 0.4, 3.2)) for i in range(3)]
    turret = g.obj("Turret", pos=(0, 3.4, 2), children=[
        g.mesh("Dome", "cylinder", [0.45, 0.47, 0.45, 1], scale=(2.2, 0.5, 2.2)),
        g.mesh("Ring", "cylinder", BLUE, pos=(0, -0.35, 0), scale=(2.3, 0.1, 2.3)),
    ] + [g.mesh(f"Gun{i}", "cylinder", STEEL, pos=(-0.6 + 0.6 * i, 0.4, 1.8), rot=(90, 0, 0),
                scale=(0.22, 1.4, 0.22)) for i in range(3)] + muzzles)
    aims = g.obj("AimPoints", children=[g.obj(f"Aim{i}", pos=(x, 0.5, z)) for i, (x, z) in enumerate(road_points)])
    boat = g.obj("Gunboat", [
        _c(g, "Unit", unitWeapon="Tank", unitType="Ship", unitName="Gunboat", armorPenetration=10, maxHealth=1000),
        _c(g, "ShipAttack", tower="#Gunboat/Turret",
           projectile=[f"#Gunboat/Turret/Muzzle{i}" for i in range(3)],
           myTarget=[f"#AimPoints/Aim{i}" for i in range(6)], damage=60, bulletSpeed=70, sound="cannon_shot",
           fireRate=2.5, staticRotSpeed=10),
        _c(g, "Animator", controller="Gunboat")], pos=(72, 0, 40), children=[
        g.mesh("Hull", "cube", [0.4, 0.42, 0.4, 1], pos=(0, 1.2, 0), scale=(5, 2, 14)),
        g.mesh("Bow", "cube", [0.4, 0.42, 0.4, 1], pos=(0, 1.2, 7.6), rot=(0, 45, 0), scale=(3.5, 2, 3.5)),
        g.mesh("Deck", "cube", [0.55, 0.5, 0.4, 1], pos=(0, 2.3, 0), scale=(4.6, 0.2, 13)),
        g.mesh("Bridge", "cube", [0.45, 0.47, 0.45, 1], pos=(0, 3.6, -3), scale=(3, 2.4, 3)),
        g.mesh("Band", "cube", BLUE, pos=(0, 1.9, 0), scale=(5.1, 0.3, 14.1)),
        turret])
    g.write_json("animations/Gunboat.json", {
        "parameters": [{"name": "Attack", "type": "trigger"}],
        "clips": [{"name": "Idle", "length": 1, "loop": True},
                  {"name": "Attack", "length": 0.5, "loop": False, "events": [{"time": 0.1, "method": "Fire"}]}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack"}], "transitions": [
            {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
            {"from": "Attack", "to": "Idle", "exitTime": 1}]}]})
    return [spawner, aims, boat]
