"""The settings menu of every scene and the level's pause menu, written by
tools/make_content.py (the levels) and tools/make_menu.py (the menu)."""


def keyed(g, name, r, key, size=24, color=(1, 1, 1, 1), bold=False, kind=None, enabled=True):
    """A text shown in the current language from `key`."""
    binder = g.comp("TextLocaliserUI", localisedString=key)
    if kind:
        binder["textType"] = kind
    return g.text(name, r, "", size, color, bold=bold, enabled=enabled, extra=[binder])


def key_button(g, name, r, color, calls, key, size=26, kind="Button"):
    return g.obj(name, [r, g.comp("Image", color=list(color)), g.comp("Button", onClick=calls)],
                 children=[keyed(g, "Label", g.stretch(), key, size, bold=True, kind=kind)])


def pause_menu(g):
    """The level's pause menu: resume, restart, give up, and its Options."""
    rect = g.rect
    panel = g.image("Panel", rect((0.5, 0.5), (0, 0), (420, 360)), (0.1, 0.12, 0.1, 0.92), children=[
        keyed(g, "Title", rect((0.5, 1), (0, -40), (400, 50)), "pause_title", 36, bold=True),
        key_button(g, "Resume", rect((0.5, 0.5), (0, 40), (280, 60)), (0.25, 0.4, 0.25, 1),
                   [g.call("#Core", "Core", "ResumeGame")], "pause_resume"),
        key_button(g, "Restart", rect((0.5, 0.5), (0, -35), (280, 60)), (0.4, 0.35, 0.2, 1),
                   [g.call("#Core", "Core", "ReloadLevel")], "pause_restart"),
        key_button(g, "GiveUp", rect((0.5, 0.5), (0, -110), (280, 60)), (0.45, 0.2, 0.2, 1),
                   [g.call("#Core", "Core", "EndGame")], "pause_giveup"),
    ])
    menu = g.canvas("PauseMenu", [g.image("Shade", g.stretch(), (0, 0, 0, 0.5)), panel], order=20, enabled=False)
    # The level's settings menu: its return to the main menu serves the results screen too.
    menu["components"].append(g.comp("Options"))
    return menu


def pause_hint(g):
    """The hint over the battle while it is paused."""
    return keyed(g, "PauseHint", g.rect((0.5, 0.5), (0, 120), (500, 60)), "pause_title", 40, bold=True,
                 enabled=False)
