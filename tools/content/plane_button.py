"""The plane button of every battle scene, once the fighter plane's template
exists: a button over the unit bar's left end that buys the plane at once
(MouseController.InstantiatePlane 0), its affordability point and the radial
fill of its cooldown."""
import os

PLANE = "Unit_Plane01"
COOLDOWN = 45


def available(g):
    return os.path.exists(os.path.join(g.CONTENT, "templates", PLANE + ".json"))


def controller_fields(g):
    if not available(g):
        return {}
    return {"planes": ["@" + PLANE], "planesGreenPoints": ["#PlaneCanvas/PlaneButton/Point"],
            "cooldownImages": ["#PlaneCanvas/PlaneButton/Cooldown"], "cooldownTimes": [COOLDOWN]}


def scene_objects(g):
    if not available(g):
        return []
    cooldown = g.image("Cooldown", g.stretch(), (0, 0, 0, 0.55), raycast=False)
    cooldown["components"][1].update({"imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0})
    point = g.image("Point", g.rect((1, 1), (-8, -8), (16, 16)), (0, 1, 0, 1), sprite="ui_dot", raycast=False,
                    extra=[g.comp("Animator", controller="HudPulse")])
    button = g.button("PlaneButton", g.rect((1, 0), (-800, 110), (76, 76)), (0.2, 0.3, 0.2, 0.9),
                      [g.call("#MouseController", "MouseController", "InstantiatePlane", 0)],
                      sprite="unit_slot", children=[
                          g.image("Picture", g.rect((0.5, 0.5), (0, 4), (60, 44)), sprite="icon_plane", raycast=False),
                          g.text("Price", g.rect((0.5, 0), (0, 10), (70, 20)), "300", 16, bold=True),
                          cooldown, point])
    c = g.canvas("PlaneCanvas", [button], order=1)
    c["components"][1]["scaleFactor"] = g.HUD_SMALL_SCALE
    return [c]


def write(g):
    g.write_png("sprites/icon_plane.png", 64, 48, lambda x, y: (
        (84, 97, 56, 255) if (abs(y - 24) <= 4 and 6 <= x <= 58) or (abs(x - 40) <= 5 and 6 <= y <= 42)
        or (abs(x - 12) <= 3 and 16 <= y <= 32) else (0, 0, 0, 0)))
