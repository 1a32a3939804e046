"""The settings of every scene and the level's pause menu, written by
tools/make_content.py (the levels) and tools/make_menu.py (the menu). The
settings page is one function: the menu's Options canvas and each level's
pause menu hold the same lists, sliders and buttons; only the menu's page
has the language buttons, since a language picked in a level would not
reach the next scene."""

TEXTS = {
    "pause_title": ("Paused", "已暂停", "Пауза"),
    "pause_resume": ("Resume", "继续", "Продолжить"),
    "pause_restart": ("Restart", "重新开始", "Заново"),
    "pause_giveup": ("Give up", "放弃", "Сдаться"),
    "settings_resolution": ("Resolution", "分辨率", "Разрешение"),
    "settings_shadows": ("Shadows", "阴影", "Тени"),
    "settings_texture": ("Textures", "纹理", "Текстуры"),
    "settings_pp": ("Effects", "特效", "Эффекты"),
    "settings_aa": ("Anti-aliasing", "抗锯齿", "Сглаживание"),
    "settings_shake": ("Camera shake", "镜头震动", "Тряска камеры"),
    "settings_volume": ("Volume", "音量", "Громкость"),
    "settings_music": ("Music", "音乐", "Музыка"),
    "settings_camera_speed": ("Camera speed", "镜头速度", "Скорость камеры"),
    "settings_fov": ("Field of view", "视野", "Обзор"),
    "settings_reset": ("Reset", "重置", "Сбросить"),
    "settings_honor": ("Free honor points", "免费荣誉点数", "Бесплатные очки чести"),
    "option_on": ("On", "开", "Вкл."),
    "option_off": ("Off", "关", "Выкл."),
    "option_high": ("High", "高", "Высокие"),
    "option_low": ("Low", "低", "Низкие"),
    "option_full": ("Full", "完整", "Полные"),
    "option_half": ("Half", "一半", "Половина"),
    "option_quarter": ("Quarter", "四分之一", "Четверть"),
    "option_eighth": ("Eighth", "八分之一", "Восьмая"),
    "option_aa8": ("8 samples", "8倍", "8 выборок"),
    "option_aa4": ("4 samples", "4倍", "4 выборки"),
    "option_aa2": ("2 samples", "2倍", "2 выборки"),
    "ad_no_video": ("No video is available now.", "暂时没有可观看的视频。", "Сейчас нет доступного видео."),
}

LISTS = [
    # row name, Options field, label key, handler, option keys (None: filled in code)
    ("Resolution", "resolutionDropdwon", "settings_resolution", "SetResolution", None),
    ("Shadows", "shadowsDropdown", "settings_shadows", "ChangeShadows", ["option_on", "option_off"]),
    ("Texture", "TextureDropdown", "settings_texture", "ChangeTexture",
     ["option_full", "option_half", "option_quarter", "option_eighth"]),
    ("Effects", "ppDropdown", "settings_pp", "ChangePP", ["option_high", "option_low"]),
    ("AntiAliasing", "antiAliasingDropdown", "settings_aa", "ChangeAntiAliasing",
     ["option_aa8", "option_aa4", "option_aa2", "option_off"]),
    ("CameraShake", "cameraShakeDropdown", "settings_shake", "ChangeClouds", ["option_on", "option_off"]),
]

SLIDERS = [
    # row name, Options field (or None), label key, handler, value, range
    ("Volume", "audioSlider", "settings_volume", "SetVolume", 1, (0, 1)),
    ("Music", "musicSlider", "settings_music", "SetMusicVolume", 1, (0, 1)),
    ("CameraSpeed", "cameraSenSilder", "settings_camera_speed", "SetCameraSpeed", 1, (0, 2)),
    ("FieldOfView", None, "settings_fov", "SetCameraFOV", 0.5, (0, 1)),
]

ROW = 44
WIDGET = (0.22, 0.27, 0.2, 1)


def keyed(g, name, r, key, size=24, color=(1, 1, 1, 1), bold=False, kind=None, enabled=True, align="MiddleCenter"):
    """A text shown in the current language from `key`."""
    binder = g.comp("TextLocaliserUI", localisedString=key)
    if kind:
        binder["textType"] = kind
    return g.text(name, r, "", size, color, align, bold, enabled=enabled, extra=[binder])


def key_button(g, name, r, color, calls, key, size=26, kind="Button"):
    return g.obj(name, [r, g.comp("Image", color=list(color)), g.comp("Button", onClick=calls)],
                 children=[keyed(g, "Label", g.stretch(), key, size, bold=True, kind=kind)])


def english(key):
    return TEXTS[key][0]


def settings_page(g, path, root):
    """The lists, sliders and buttons of the settings, as the object "Settings"
    at the path `root`; `path` is the object with the Options these controls
    call. Returns (the object, the Options fields)."""
    rect = g.rect
    rows, fields = [], {}
    y = 0
    for name, field, label, handler, keys in LISTS:
        row = root + "/" + name
        caption = g.text("Label", g.stretch(), english(keys[0]) if keys else "", 18)
        caption["components"][1]["text"] = ""
        dropdown = g.comp("Dropdown", captionText=row + "/List/Label",
                          onValueChanged=[dict(g.call(path, "Options", handler), dynamic=True)])
        extra = [dropdown]
        if keys:
            dropdown["options"] = [{"text": english(k)} for k in keys]
            extra.append(g.comp("DropdownLocaliserUI", localisedString=keys))
        rows.append(g.obj(name, [rect((0.5, 1), (0, -30 - y), (460, 38))], children=[
            keyed(g, "Name", rect((0, 0.5), (100, 0), (200, 36)), label, 20, kind="MediumText"),
            g.obj("List", [rect((1, 0.5), (-120, 0), (230, 36)), g.comp("Image", color=list(WIDGET))] + extra,
                  children=[caption]),
        ]))
        fields[field] = row + "/List"
        y += ROW
    for name, field, label, handler, value, (low, high) in SLIDERS:
        row = root + "/" + name
        slider = g.comp("Slider", minValue=low, maxValue=high, value=value, fillRect=row + "/Bar/Fill",
                        onValueChanged=[dict(g.call(path, "Options", handler), dynamic=True)])
        rows.append(g.obj(name, [rect((0.5, 1), (0, -30 - y), (460, 38))], children=[
            keyed(g, "Name", rect((0, 0.5), (100, 0), (200, 36)), label, 20, kind="MediumText"),
            g.obj("Bar", [rect((1, 0.5), (-120, 0), (230, 14)), g.comp("Image", color=list(WIDGET)), slider],
                  children=[g.image("Fill", rect((0, 0), (0, 0), (0, 0), anchor_max=(0, 1)),
                                    (0.95, 0.85, 0.55, 1), raycast=False)]),
        ]))
        if field:
            fields[field] = row + "/Bar"
        y += ROW
    rows.append(g.text("FocalLength", rect((1, 1), (-20, -30 - y + ROW), (60, 30)), "", 16))
    fields["cameraFocalLengthext"] = root + "/FocalLength"
    buttons = [("Reset", "settings_reset", "ResetOptions", (0.3, 0.3, 0.35, 1)),
               ("Quit", "menu_quit", "ApplicationQuit", (0.45, 0.2, 0.2, 1)),
               ("HonorPoints", "settings_honor", "GainHP", (0.55, 0.42, 0.18, 1))]
    for i, (name, key, handler, color) in enumerate(buttons):
        rows.append(key_button(g, name, rect((0.5, 1), (-155 + 155 * i, -40 - y), (145, 46)), color,
                               [g.call(path, "Options", handler)], key, 18, kind="SmallButton"))
    page = g.obj("Settings", [rect((0.5, 0.5), (0, 0), (460, y + 80))], children=rows)
    return page, fields


def music(g, clips):
    """The scene's music source, on the Options object."""
    return g.comp("AudioSource", playOnAwake=False, mixerGroup="Music", volume=0.5), {"musics": clips}


def wrapped(text):
    """A text widget whose long lines break inside its rectangle (the
    offer's question is longest in Russian)."""
    text["components"][1]["horizontalOverflow"] = "Wrap"
    return text


def offer_panel(g, path):
    """The honor-points offer at `path`, hidden until the settings' button
    shows it; its four texts are written by AD_HpChoiceMenu."""
    rect = g.rect
    panel = g.image("Panel", rect((0.5, 0.5), (0, 0), (620, 300)), (0.12, 0.14, 0.1, 0.98), children=[
        g.text("Title", rect((0.5, 1), (0, -36), (560, 44)), "", 30, (0.95, 0.85, 0.55, 1), bold=True),
        wrapped(g.text("Tips", rect((0.5, 0.5), (0, 20), (560, 90)), "", 22)),
        g.obj("Yes", [rect((0.5, 0), (-120, 50), (180, 56)), g.comp("Image", color=[0.25, 0.4, 0.25, 1]),
                      g.comp("Button", onClick=[g.call(path, "AD_HpChoiceMenu", "Ad_Yes")])],
              children=[g.text("Label", g.stretch(), "", 24, bold=True)]),
        g.obj("No", [rect((0.5, 0), (120, 50), (180, 56)), g.comp("Image", color=[0.45, 0.2, 0.2, 1]),
                     g.comp("Button", onClick=[g.call(path, "AD_HpChoiceMenu", "Ad_No")])],
              children=[g.text("Label", g.stretch(), "", 24, bold=True)]),
    ])
    menu = g.comp("AD_HpChoiceMenu", titleText=path + "/Panel/Title", tipsText=path + "/Panel/Tips",
                  yesText=path + "/Panel/Yes/Label", noText=path + "/Panel/No/Label", yesButton=path + "/Panel/Yes")
    offer = g.obj("AdChoiceMenu", [g.stretch(), menu], active=False,
                  children=[g.image("Shade", g.stretch(), (0, 0, 0, 0.5)), panel])
    return offer, {"AD_ChoiceMenu": path, "advertisePrefab": "@AndroidCustomAPI"}


def pause_menu(g):
    """The level's pause menu: resume, restart and give up on the left, the
    settings on the right, and the level's Options."""
    rect = g.rect
    page, fields = settings_page(g, "#PauseMenu", "#PauseMenu/Panel/Settings")
    page["components"][0]["anchoredPosition"] = [200, -10]
    source, tunes = music(g, ["battle_music_loop"])
    fields.update(tunes)
    panel = g.image("Panel", rect((0.5, 0.5), (0, 0), (980, 600)), (0.1, 0.12, 0.1, 0.92), children=[
        keyed(g, "Title", rect((0.5, 1), (0, -40), (400, 50)), "pause_title", 36, bold=True),
        key_button(g, "Resume", rect((0.5, 0.5), (-270, 40), (280, 60)), (0.25, 0.4, 0.25, 1),
                   [g.call("#Core", "Core", "ResumeGame")], "pause_resume"),
        key_button(g, "Restart", rect((0.5, 0.5), (-270, -35), (280, 60)), (0.4, 0.35, 0.2, 1),
                   [g.call("#Core", "Core", "ReloadLevel")], "pause_restart"),
        key_button(g, "GiveUp", rect((0.5, 0.5), (-270, -110), (280, 60)), (0.45, 0.2, 0.2, 1),
                   [g.call("#Core", "Core", "EndGame")], "pause_giveup"),
        page,
    ])
    offer, ads = offer_panel(g, "#PauseMenu/AdChoiceMenu")
    fields.update(ads)
    menu = g.canvas("PauseMenu", [g.image("Shade", g.stretch(), (0, 0, 0, 0.5)), panel, offer], order=20,
                    enabled=False)
    # The level's settings menu: its return to the main menu serves the results screen too.
    menu["components"] += [g.comp("Options", **fields), source]
    return menu


def find_path(objects, test, prefix="#"):
    for o in objects:
        path = prefix + o["name"]
        if test(o):
            return path, o
        found = find_path(o.get("children", []), test, path + "/")
        if found:
            return found
    return None


def finish_level(scene):
    """The camera-shake receiver on the level's main camera, switched by the
    pause menu's Options, and the camera rig whose speeds its sensitivity
    slider scales."""
    found = find_path(scene["objects"], lambda o: o.get("tag") == "MainCamera")
    options = find_path(scene["objects"], lambda o: o["name"] == "PauseMenu")
    if not found or not options:
        return scene
    path, camera = found
    if not any(c["type"] == "CameraShake" for c in camera.get("components", [])):
        camera.setdefault("components", []).append({"type": "CameraShake"})
    rig = find_path(scene["objects"], lambda o: any(c["type"] == "CameraManager" for c in o.get("components", [])))
    for c in options[1]["components"]:
        if c["type"] == "Options":
            c["cloudsProjector"] = path
            if rig:
                c["cameraManager"] = rig[0]
    return scene


def pause_hint(g):
    """The hint over the battle while it is paused."""
    return keyed(g, "PauseHint", g.rect((0.5, 0.5), (0, 120), (500, 60)), "pause_title", 40, bold=True,
                 enabled=False)



def level_hook(g):
    """What make_content.py runs on each level scene before writing it."""
    return finish_level


def menu_options(g, title, languages, close):
    """The menu's Options canvas: the title, the language buttons and the
    close button on the left, the settings on the right, and the menu's
    Options with its music."""
    page, fields = settings_page(g, "#Options", "#Options/Panel/Settings")
    page["components"][0]["anchoredPosition"] = [250, -20]
    languages["components"][0]["anchoredPosition"] = [-300, 100]
    close["components"][0]["anchorMin"] = close["components"][0]["anchorMax"] = [0.5, 0.5]
    close["components"][0]["anchoredPosition"] = [-300, -150]
    source, tunes = music(g, ["menu_music_loop"])
    fields.update(tunes)
    title["components"][0]["anchoredPosition"] = [0, -35]
    panel = g.image("Panel", g.rect((0.5, 0.5), (0, 0), (1100, 620)), (0.08, 0.1, 0.08, 0.92),
                    children=[title, languages, page, close])
    offer, ads = offer_panel(g, "#Options/AdChoiceMenu")
    fields.update(ads)
    return g.obj("Options", [g.comp("Canvas", sortingOrder=30, enabled=False), None, g.comp("Options", **fields),
                             source], children=[g.image("Shade", g.stretch(), (0, 0, 0, 0.55)), panel, offer])
