"""The camera rig of every battle scene: the pivot "CameraRig" with its
CameraManager, child 0 the main camera (the one that zooms and pinches),
child 1 a backdrop camera that the base controller switches on at the start.
The backdrop draws first, at a lower depth, and its far plane ends just past
its near one, so the world is drawn once, by the main camera.

A view is given as the camera's place and pitch; the pivot stands where the
camera looks at the ground, the offset holds the pitch and the starting zoom
the distance, so the rig puts the camera back where it was asked."""
import math

FOV = 44                  # the widest the pinch allows
SKY = [0.55, 0.7, 0.85, 1]
# The input sources raise unit moves; the rig scales them by 0.003 and these.
PAN_SPEED = 6000          # an edge scroll: 18 units a second
ROTATE_SPEED = 15000      # a right drag: 45 degrees a second
ZOOM_SPEED = 50000        # a wheel notch at 60 frames a second: 7.5 units
NEAR_ZOOM = 40            # the closest the camera comes to its pivot


def rig(g, camera_pos, pitch, half_extent, far_plane=400):
    """The rig for a camera at `camera_pos` pitched `pitch` degrees down, with
    the pivot kept over the map, whose half extents (x, z) are `half_extent`."""
    x, y, z = camera_pos
    run = y / math.tan(math.radians(pitch))
    pivot = (x, 0, z + run)
    distance = math.hypot(y, run)
    offset = [10, round(10 * math.tan(math.radians(pitch)), 4)]
    manager = g.comp("CameraManager", cameraOffset=offset, lookAtOffset=0, inOustSpeed=PAN_SPEED,
                     lateralSpeed=PAN_SPEED, rotateSpeed=ROTATE_SPEED,
                     minBounds=[-half_extent[0], -half_extent[1]], maxBounds=[half_extent[0], half_extent[1]],
                     zoomSpeed=ZOOM_SPEED, nearZoomLimit=NEAR_ZOOM,
                     farZoomLimit=round(max(distance * 1.2, NEAR_ZOOM + 1), 2),
                     startingZoom=round(distance, 3))
    main = g.obj("Main Camera", [g.comp("Camera", fieldOfView=FOV, farClipPlane=far_plane, clearColor=SKY,
                                        minimumAspect=16 / 9),
                                 g.comp("AudioListener")], tag="MainCamera")
    backdrop = g.obj("Backdrop", [dict(g.comp("Camera", depth=-1, nearClipPlane=0.3, farClipPlane=0.31,
                                              clearColor=SKY), enabled=False)])
    return g.obj("CameraRig", [manager], pos=pivot, children=[main, backdrop])


def sources(g):
    """The touch and mouse sources that steer the rig."""
    return g.obj("CameraInput", [g.comp("KeyboardInputManager"), g.comp("MouseInputManager")])


def from_old_view(g, camera_pos, half_extent):
    """A rig for a view given as the place of a camera pitched 50 degrees with
    a 54-degree field of view: the same look point, moved back until the
    narrower field covers as much of the ground there."""
    x, y, z = camera_pos
    pitch = 50
    run = y / math.tan(math.radians(pitch))
    factor = math.tan(math.radians(27)) / math.tan(math.radians(FOV / 2))
    look = (x, 0, z + run)
    camera = (x, y * factor, look[2] - run * factor)
    return rig(g, camera, pitch, half_extent)


# The HUD's clickable parts moved in from the screen's edges: a pointer in a
# band of 5 % of the screen at an edge scrolls the view, so no button may
# reach into one. In canvas units the widest bands are those of 4:3 windows
# below 1280 pixels, where the canvas keeps its factor of 0.6: 85 at the
# sides and 64 at the top and bottom of 1024 x 768 (80 and 45 at 1280 x 720).
HUD_SHIFTS = {"SpeedButton": (-70, -54), "PlayButton": (-70, -54), "PauseButton": (-70, -54),
              "AbilityBar": (70, 46), "UnitBar": (-50, 34)}
TOP_BUTTON_HEIGHT = 44


def keep_clear_of_edges(hud):
    """Moves the HUD's buttons and bars listed above out of the edge bands."""
    for child in hud["children"]:
        shift = HUD_SHIFTS.get(child["name"])
        if not shift:
            continue
        r = child["components"][0]
        x, y = r.get("anchoredPosition", [0, 0])
        r["anchoredPosition"] = [x + shift[0], y + shift[1]]
        if child["name"] in ("SpeedButton", "PlayButton", "PauseButton"):
            r["sizeDelta"] = [r["sizeDelta"][0], TOP_BUTTON_HEIGHT]
    return hud
