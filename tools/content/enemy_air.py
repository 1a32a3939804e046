"""The battles that bring the enemy aircraft: the two last campaign maps and
the hold-the-line field, written through the same level functions as the
earlier maps (tools/make_content.py passes itself in as `g`).

Every map lays a road 20 units to -z of each lane, where a car's passengers
are set down, so they land on a road and walk on."""
import math

# Five lanes 20 apart, and the road below the last one.
LEVEL4_LANES = [40, 20, 0, -20, -40]
LEVEL5_LANES = [50, 30, 10, -10, -30, -50]
HTL_LANES = [30, 10, -10, -30]
LANE_X = [-64, -50, -36, -22, -8, 6, 18, 30, 40, 48]
LANE_WIGGLE = [0, 2, -1, 1.5, -2, 1, -1.5, 1, -0.5, 0]

PLANE = "Unit_Plane_Attack_GR"
BOMBER = "Enemy_JU87"

# Beyond the riflemen: three ground kinds a wave, attack planes from the
# first, dive bombers from the third; the last wave brings no aircraft (a
# plane that climbs out, or a bomber whose run ends, counts as a kill and
# would win the battle).
LEVEL4_EXTRAS = [
    [("Unit_Bicycle_GR", 3), ("Unit_Sniper_GR", 2), ("Enemy_M1Bayonet", 4), (PLANE, 1)],
    [("Unit_Bazooka_GR", 3), ("Enemy_Car", 2), ("Unit_Armored_GR", 2), (PLANE, 1)],
    [("Enemy_M2Mortar", 2), ("Enemy_CarBayonet", 2), ("Enemy_Motorcycle", 3), (PLANE, 2), (BOMBER, 1)],
    [("Enemy_HalfTrack", 2), ("Unit_Bicycle_GR", 4), ("Unit_Sniper_GR", 3), (PLANE, 2), (BOMBER, 1)],
    [("Enemy_Tank", 2), ("Enemy_M1Bayonet", 6), ("Unit_Bazooka_GR", 4), (PLANE, 2), (BOMBER, 2)],
    [("Enemy_Car", 3), ("Unit_Armored_GR", 3), ("Enemy_M2Mortar", 2), (PLANE, 3), (BOMBER, 2)],
    [("Enemy_BigTank", 1), ("Enemy_HalfTrack", 2), ("Enemy_Motorcycle", 4), (PLANE, 3), (BOMBER, 2)],
    [("Unit_Bazooka_GR", 6), ("Unit_Sniper_GR", 4), ("Unit_Armored_GR", 5)],
]
LEVEL4_RIFLEMEN = [12, 13, 14, 15, 16, 17, 18, 20]
LEVEL4_CARRIERS = {1: 1, 2: 1, 3: 2, 4: 2, 5: 3, 6: 3, 7: 4, 8: 4}


def every_kind(n):
    """One group of each enemy kind but the riflemen, `n` of the light ones."""
    heavy = max(1, n // 2)
    return [("Unit_Bazooka_GR", n), ("Unit_Sniper_GR", heavy), ("Unit_Bicycle_GR", n), ("Unit_Armored_GR", heavy),
            ("Enemy_M1Bayonet", n + 1), ("Enemy_M2Mortar", heavy), ("Enemy_Car", heavy), ("Enemy_CarBayonet", heavy),
            ("Enemy_HalfTrack", heavy), ("Enemy_Tank", heavy), ("Enemy_BigTank", 1), ("Enemy_Motorcycle", n),
            (PLANE, heavy), (BOMBER, heavy)]


LEVEL5_EXTRAS = [
    [("Unit_Bicycle_GR", 3), ("Unit_Sniper_GR", 2), (PLANE, 1)],
    [("Unit_Bazooka_GR", 3), ("Enemy_M1Bayonet", 4), ("Enemy_Car", 2), (PLANE, 1)],
    [("Unit_Armored_GR", 2), ("Enemy_Motorcycle", 3), ("Enemy_M2Mortar", 2), (PLANE, 2), (BOMBER, 1)],
    every_kind(2), every_kind(2), every_kind(3), every_kind(3), every_kind(4), every_kind(4),
    [("Unit_Bazooka_GR", 8), ("Unit_Sniper_GR", 4), ("Enemy_BigTank", 2), ("Unit_Armored_GR", 6)],
]
LEVEL5_RIFLEMEN = [14, 15, 16, 17, 18, 19, 20, 21, 22, 24]
LEVEL5_CARRIERS = {1: 1, 2: 1, 3: 2, 4: 2, 5: 3, 6: 3, 7: 3, 8: 4, 9: 4, 10: 4}

# The hold-the-line round record, replayed and grown forty times.
HTL_RECORD = [("Unit_M1_Torvel_GR", 5), ("Unit_Bicycle_GR", 2), ("Unit_Bazooka_GR", 1), ("Unit_Armored_GR", 1),
              ("Unit_Sniper_GR", 1), ("Enemy_M1Bayonet", 1), ("Enemy_Car", 1), ("Enemy_CarBayonet", 1),
              ("Enemy_MotorcycleMega", 1), ("Enemy_MotorcycleMega2", 1), (PLANE, 1), ("Enemy_Motorcycle", 2)]
# Pools for the fortieth round: 29 riflemen and 52 bazookas in one round,
# with the survivors of the round before.
HTL_POOLS = {"M1": 70, "Bicycle": 24, "Bazooka": 64, "EnemyBazookaBullet": 48, "BazookaExplosion": 16,
             "Armored": 6, "Sniper": 6, "M1Bayonet": 8, "EnemyCar": 4, "EnemyCarBayonet": 4, "MegaMotor": 4,
             "Mega2Motor": 4, "Plane": 4, "EnemyMotorCycle": 6, "EnemyParachute": 12, "EnemyM1Bullet": 90,
             "EnemyArmoredBullet": 60}


def lane_paths(lanes):
    return [[(x, z + w) for x, w in zip(LANE_X, LANE_WIGGLE)] for z in lanes]


def roads(g, lanes):
    """A road under each lane and one more 20 to -z of the last."""
    out = []
    for r, z in enumerate(lanes + [lanes[-1] - 20]):
        out += g.road_segments([(x, z + w) for x, w in zip(LANE_X, LANE_WIGGLE)], "EnemyPath", f"Road{r + 1}")
    return g.obj("Roads", children=out)


def campaign_map(g, lanes, riflemen, extras, carriers, camera, ground, tree_spots):
    waves = g.riflemen_with(riflemen, extras)
    scene = g.on_map(lane_paths(lanes), (58, 0), waves, spawn_x=-70)
    g.set_view(scene, camera, ground)
    g.replace_object(scene, roads(g, lanes))
    g.replace_object(scene, g.obj("Scenery", children=g.trees(tree_spots)))
    top, bottom = lanes[0] + 10, lanes[-1] - 30
    g.charging_points(scene, [(-66, top), (-66, (top + bottom) / 2), (-66, bottom)])
    return g.with_carriers(g.trim_pools(scene, waves), carriers)


def level4(g):
    return campaign_map(g, LEVEL4_LANES, LEVEL4_RIFLEMEN, LEVEL4_EXTRAS, LEVEL4_CARRIERS, (-2, 88, -86), (15, 1, 12),
                        [(-45, 58), (-10, 60), (25, 58), (-45, -78), (-5, -80), (30, -78), (62, 40), (62, -50)])


def level5(g):
    return campaign_map(g, LEVEL5_LANES, LEVEL5_RIFLEMEN, LEVEL5_EXTRAS, LEVEL5_CARRIERS, (-2, 100, -100),
                        (15, 1, 15), [(-45, 66), (-10, 68), (25, 66), (-45, -88), (-5, -90), (30, -88), (64, 40),
                                      (64, -60)])


def start_panel(g):
    """The hold-the-line intro: a dark overlay, hidden when the intro ends,
    and the title with its caption, whose clip plays for 6.67 s."""
    title = g.obj("Title", [g.rect((0.5, 0.5), (0, 40), (1000, 260)),
                            dict(g.comp("Animator", controller="HoldTheLineStart"), enabled=False)], children=[
        g.text("Heading", g.rect((0.5, 0.5), (0, 50), (1000, 110)), "", 84, (0.95, 0.85, 0.55, 1), bold=True,
               extra=[g.comp("TextLocaliserUI", localisedString="htl_title")]),
        g.text("Caption", g.rect((0.5, 0.5), (0, -50), (1000, 50)), "", 32, (1, 0.95, 0.8, 1),
               extra=[g.comp("TextLocaliserUI", localisedString="htl_prepare")]),
    ])
    overlay = g.image("Overlay", g.stretch(), (0.02, 0.03, 0.05, 0.6), raycast=False)
    return g.canvas("StartCanvas", [overlay, title], order=40)


def hold_the_line(g):
    paths = lane_paths(HTL_LANES)
    record = [("Round", HTL_RECORD, 12, 250)]
    scene = g.on_map(paths, (58, 0), record, spawn_x=-70)
    g.set_view(scene, (-2, 76, -80), (15, 1, 11))
    g.named(scene, "Ground")["components"][0]["texture"] = "ground_snow"
    g.replace_object(scene, roads(g, HTL_LANES))
    scenery = g.trees([(-45, 46), (-10, 48), (25, 46), (-45, -66), (-5, -68), (30, -66), (62, 34), (62, -44)],
                      prefix="Pine")
    for tree in scenery:
        tree["children"][1]["components"][0]["color"] = [0.85, 0.9, 0.92, 1]
    g.replace_object(scene, g.obj("Scenery", children=scenery))
    g.named(scene, "Core")["components"][0]["gameMode"] = "HoldTheLine"

    # The campaign's director gives way to the hold-the-line one.
    old = g.named(scene, "WaveSpawner")
    campaign = old["components"][0]
    director = g.comp("HoldSpawner", waves=[{
        "name": "Round", "enemies": ["@" + t for t, _ in HTL_RECORD], "count": [n for _, n in HTL_RECORD],
        "dropDownNumber": 12, "rate": 1.5, "waveTime": 12, "waveAward": 250, "totalEnemyNumber": 0}],
        arrows=campaign["arrows"], waveText=campaign["waveText"], waveTextCount=campaign["waveTextCount"],
        spawnPoints=campaign["spawnPoints"], waveUI=campaign["waveUI"], waveBar=campaign["waveBar"],
        htlStartAnimator="#StartCanvas/Title", prepareForBattle="#StartCanvas/Title/Caption",
        transitionImage="#StartCanvas/Overlay")
    g.replace_object(scene, g.obj("WaveSpawner", [director, old["components"][1]], tag="WaveSpawner"))
    g.charging_points(scene, [(-66, 40), (-66, -50)])
    # The campaign director's captain, and the gunboat, which fires only while
    # a campaign wave is spawning, have no part here.
    scene["objects"] = [o for o in scene["objects"] if o["name"] not in ("EnemyCaptain", "Gunboat")]
    scene["objects"].append(start_panel(g))

    hud = g.named(scene, "Canvas")
    for child in hud["children"]:
        if child["name"] == "Hint":
            child["active"] = False
        if child["name"] == "TopBar":
            for part in child["children"]:
                if part["name"] == "WaveCount":
                    part["components"][1]["text"] = ""
    # The bombers come with many units on the field, outside the record.
    scene = g.trim_pools(scene, [("Round", HTL_RECORD + [(BOMBER, 0)], 12, 250)])
    pooler = g.named(scene, "ObjectPooler")["components"][0]
    for p in pooler["pools"]:
        if p["tag"] == "M1":
            p["prefab"] = "@Unit_M1_Torvel_GR"
        p["size"] = HTL_POOLS.get(p["tag"], p["size"])
    return scene


def animations(g):
    fade = [[0, 0], [0.8, 1], [5.6, 1], [6.6666665, 0]]
    g.write_json("animations/HoldTheLineStart.json", {
        "parameters": [],
        "clips": [{"name": "Show", "length": 6.6666665, "loop": False, "curves": [
            {"path": child, "component": "Text", "field": "color", "channel": 3, "keys": fade}
            for child in ("Heading", "Caption")] + [
            {"path": "Heading", "component": "Transform", "field": "localScale", "channel": c,
             "keys": [[0, 0.8], [0.8, 1], [6.6666665, 1.1]]} for c in (0, 1)]}],
        "layers": [{"name": "Base", "defaultState": "Show", "states": [{"name": "Show", "clip": "Show"}],
                    "transitions": []}],
    })


def snow(x, y):
    v = math.sin(x * 12.9898 + y * 78.233 + 3.0) * 43758.5453
    n = v - math.floor(v)
    return (int(222 + 22 * n), int(228 + 20 * n), int(236 + 19 * n), 255)


def write(g):
    g.write_png("sprites/ground_snow.png", 64, 64, snow)
    animations(g)
    g.write_json("scenes/HoldTheLine.json", hold_the_line(g))
    g.write_json("scenes/Level4.json", level4(g))
    g.write_json("scenes/Level5.json", level5(g))
