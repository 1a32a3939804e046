"""The tutorial level (build index 7) on the first map, its commander
dialogue in three languages, and the shortcut overlay of every level.
tools/make_content.py calls write(); tools/make_localisation.py reads TEXTS."""

# One sentence per step that types one, in the order the script takes them.
SENTENCES = [
    (0, "Commander! The enemy is landing on the beach. Welcome to the front.",
     "指挥官！敌人正在海滩登陆。欢迎来到前线。", "Командир! Враг высаживается на берег. Добро пожаловать на фронт."),
    (1, "Touch the screen, or press Next, when you are ready.",
     "准备好后，触摸屏幕或点击下一步。", "Коснитесь экрана или нажмите «Далее», когда будете готовы."),
    (3, "Here they come! They are heading for our base.",
     "他们来了！他们正冲向我们的基地。", "Они идут! Они направляются к нашей базе."),
    (4, "Pick the rifleman from the unit bar and put three of them beside the road.",
     "从单位栏选择步枪兵，在道路旁部署三名。", "Выберите стрелка на панели отрядов и поставьте троих у дороги."),
    (6, "Well done. Your riflemen fire at every enemy in range.",
     "干得好。你的步枪兵会射击范围内的所有敌人。", "Отлично. Стрелки бьют по каждому врагу в зоне огня."),
    (7, "Enemies give experience. A full bar lets you choose a card: take the medic.",
     "敌人会提供经验。经验条满后可以选择卡片：选择医疗兵。", "Враги дают опыт. Полная шкала даёт выбор карты: возьмите санитара."),
    (8, "Place the medic's tent near your wounded soldiers.",
     "把医疗帐篷放在受伤士兵附近。", "Поставьте палатку санитара рядом с ранеными."),
    (9, "More enemies are coming, and an armoured car with them.",
     "更多敌人来了，还有一辆装甲车。", "Идут новые враги, а с ними броневик."),
    (10, "Take the sniper card. Snipers hit armoured cars from far away.",
     "选择狙击手卡片。狙击手可以远距离打击装甲车。", "Возьмите карту снайпера. Снайперы поражают броневики издалека."),
    (11, "Put the sniper where he can see the road.",
     "把狙击手放在能看到道路的地方。", "Поставьте снайпера так, чтобы он видел дорогу."),
    (12, "A new wave! Get ready for it.",
     "新一波敌人！做好准备。", "Новая волна! Приготовьтесь."),
    (13, "Choose an upgrade card: it makes a unit kind stronger.",
     "选择一张升级卡片：它会让一种单位变得更强。", "Выберите карту улучшения: она усиливает род войск."),
    (14, "The enemy keeps coming. Hold the line!",
     "敌人源源不断。守住防线！", "Враг не унимается. Держите оборону!"),
    (15, "Take the paratroopers: a plane drops three of them beside your units.",
     "选择空降兵：飞机会在你的部队旁空投三名伞兵。", "Возьмите десант: самолёт сбросит троих рядом с вашими бойцами."),
    (16, "I will help you myself. This is my rifle and my bazooka.",
     "我会亲自帮助你。这是我的步枪和火箭筒。", "Я помогу вам сам. Вот моя винтовка и мой гранатомёт."),
    (17, "These are my magazines. Each wave fills them again.",
     "这是我的弹匣。每一波都会重新装满。", "Это мои магазины. Каждая волна пополняет их."),
    (18, "Here is some money for more soldiers.",
     "这些钱可以用来招募更多士兵。", "Вот деньги на новых бойцов."),
    (19, "Press Left Control, or touch my portrait, to aim my rifle.",
     "按左Ctrl键或触摸我的头像来瞄准。", "Нажмите левый Ctrl или коснитесь моего портрета, чтобы прицелиться."),
    (20, "Touch an enemy to fire at it.",
     "触摸敌人即可射击。", "Коснитесь врага, чтобы выстрелить."),
    (21, "Press the right mouse button to switch to the bazooka.",
     "按鼠标右键切换到火箭筒。", "Нажмите правую кнопку мыши, чтобы взять гранатомёт."),
    (23, "Good shooting! Now defeat the riflemen on the road.",
     "打得好！现在消灭道路上的步枪兵。", "Меткий выстрел! Теперь разбейте стрелков на дороге."),
    (24, "Mines are ready: press Z or this button to choose them.",
     "地雷已就绪：按Z键或点击此按钮选择。", "Мины готовы: нажмите Z или эту кнопку."),
    (25, "Put three mines on the road.",
     "在道路上放置三颗地雷。", "Поставьте три мины на дорогу."),
    (26, "Mines blow up enemies that walk over them. They need time to come back.",
     "地雷会炸毁踩到的敌人。它们需要时间恢复。", "Мины взрывают врагов, что наступают на них. Им нужно время на перезарядку."),
    (27, "A tank is coming! Destroy it.",
     "坦克来了！摧毁它。", "Идёт танк! Уничтожьте его."),
    (28, "The tank is destroyed!",
     "坦克被摧毁了！", "Танк уничтожен!"),
    (29, "Well fought, commander.",
     "打得漂亮，指挥官。", "Хороший бой, командир."),
    (30, "This button speeds up the battle.",
     "这个按钮可以加快战斗。", "Эта кнопка ускоряет бой."),
    (31, "This one pauses it and opens the settings.",
     "这个按钮可以暂停并打开设置。", "Эта ставит бой на паузу и открывает настройки."),
    (32, "Here you choose your units during the battle.",
     "在这里你可以在战斗中选择单位。", "Здесь вы выбираете отряды во время боя."),
    (33, "Press K in a battle to see every shortcut.",
     "战斗中按K键查看所有快捷键。", "Нажмите K в бою, чтобы увидеть все сочетания клавиш."),
    (34, "Your training is over. Good luck on the front!",
     "训练结束。祝你在前线好运！", "Обучение окончено. Удачи на фронте!"),
]

TEXTS = {f"tutorial_{step}": (en, ch, ru) for step, en, ch, ru in SENTENCES}
TEXTS.update({
    "tutorial_commander": ("Commander Hale", "黑尔指挥官", "Командир Хейл"),
    "menu_tutorial": ("Tutorial", "教程", "Обучение"),
    "dialogue_next": ("Next", "下一步", "Далее"),
})

# name, enemy groups, wave time, award. Wave 1 brings the armoured car; the
# one named "Wave 3" makes the director pause the script; the last brings
# the tank that the script waits for.
WAVES = [
    ("Wave 1", [("Enemy_M1", 4)], 12, 50),
    ("Wave 2", [("Enemy_M1", 3), ("Unit_Armored_GR", 1)], 12, 60),
    ("Wave 3", [("Enemy_M1", 4)], 12, 60),
    ("Wave 4", [("Enemy_M1", 6)], 12, 80),
    ("Wave 5", [("Enemy_M1", 3), ("Enemy_Tank", 1)], 14, 100),
]

START_MONEY = 150  # three riflemen

BOX = (940, 210)
# The tutorial's canvas is laid out for 1920 x 1080, where the dialogue
# script's box and arrow positions fall on the screen; the rest of the
# canvas is drawn GROW times larger so that it keeps its size on screen at
# the game's 1280 x 720.
REFERENCE = (1920, 1080)
GROW = 1.5


def portrait(x, y):
    """The commander: a khaki face under an olive helmet on a dark ground."""
    cx, cy = 48, 52
    if (x - cx) ** 2 / 30 ** 2 + (y - 34) ** 2 / 22 ** 2 <= 1 and y < 40:
        return (86, 98, 52, 255)
    if (x - cx) ** 2 / 22 ** 2 + (y - cy) ** 2 / 26 ** 2 <= 1:
        return (222, 182, 146, 255)
    if y > 76 and abs(x - cx) < 34:
        return (120, 104, 66, 255)
    return (34, 40, 30, 255)


def arrow(x, y):
    """A gold arrow pointing down."""
    if (y < 34 and abs(x - 32) < 8) or (34 <= y < 62 and abs(x - 32) < 62 - y):
        return (236, 206, 120, 255)
    return (0, 0, 0, 0)


def box_animation(g):
    """"IsOpen" slides the box's frame into view and away again; the box
    itself stays active, so the script's routines on it keep running."""
    def clip(name, y0, y1):
        return {"name": name, "length": 0.3, "loop": False, "curves": [
            {"path": "Frame", "component": "RectTransform", "field": "anchoredPosition", "channel": 1,
             "keys": [[0, y0], [0.3, y1]]}]}
    return {"parameters": [{"name": "IsOpen", "type": "bool", "default": False}],
            "clips": [clip("Closed", -3000, -3000), clip("Open", -3000, 0), clip("Close", 0, -3000)],
            "layers": [{"name": "Base", "defaultState": "Closed", "states": [
                {"name": "Closed", "clip": "Closed"}, {"name": "Open", "clip": "Open"},
                {"name": "Close", "clip": "Close"}],
                "transitions": [
                    {"from": "Closed", "to": "Open", "conditions": [{"parameter": "IsOpen", "mode": "true"}]},
                    {"from": "Close", "to": "Open", "conditions": [{"parameter": "IsOpen", "mode": "true"}]},
                    {"from": "Open", "to": "Close", "conditions": [{"parameter": "IsOpen", "mode": "false"}]}]}]}


def dialogue_box(g):
    """The box on "TutorialCanvas": child 0 the frame with the portrait, the
    name and the text (children 0, 1, 2) and the Next button; the arrow
    beside it on the canvas. The script moves the box by its left edge (its
    pivot), and puts the name and the text at x = 300 from the frame's left
    edge in some languages: both start right of the portrait there, and the
    text wraps inside the frame."""
    rect = g.rect
    box = "#TutorialCanvas/DialogueBox"
    left = (0, 0.5)
    text = g.text("Text", rect(left, (300, -45), (600, 120), pivot=left), "", 28, align="UpperLeft")
    text["components"][1]["horizontalOverflow"] = "Wrap"
    frame = g.image("Frame", rect((0.5, 0.5), (0, -3000), BOX), (0.08, 0.1, 0.08, 0.94), children=[
        g.image("Portrait", rect(left, (40, 0), (180, 180), pivot=left), sprite="tutorial_portrait", raycast=False),
        g.text("Name", rect(left, (300, 70), (600, 40), pivot=left), "", 30, (0.95, 0.85, 0.55, 1), "MiddleLeft",
               True),
        text,
        g.obj("Next", [rect((1, 0), (-80, 28), (130, 40)), g.comp("Image", color=[0.25, 0.4, 0.25, 1]),
                       g.comp("Button", onClick=[g.call(box, "DialogueManager", "DisplayNextSentence")])],
              active=False, children=[g.text("Label", g.stretch(), "", 26, bold=True, extra=[
                  g.comp("TextLocaliserUI", localisedString="dialogue_next", textType="SmallButton")])]),
    ])
    frame["components"][1]["raycastTarget"] = True
    f = box + "/Frame"
    keys = [f"tutorial_{step}" for step, _, _, _ in SENTENCES]
    dm = g.comp("DialogueManager", commanderImageSprite=f + "/Portrait", commanderNameText=f + "/Name",
                dialogueText=f + "/Text", anim=box, nextButton=f + "/Next", animatedArrow="#TutorialCanvas/Arrow")
    trigger = g.comp("DialogueTrigger", dialogue={"commanderName": "", "commanderImage": "tutorial_portrait",
                                                  "sentences": [en for _, en, _, _ in SENTENCES]})
    localiser = g.comp("DialogLocaliserUI", localisedStrings=keys, commanderNameString="tutorial_commander")
    box_obj = g.obj("DialogueBox", [rect((0, 0), (450, 250), BOX, pivot=left),
                                    g.comp("Animator", controller="DialogueBox"), dm, trigger, localiser],
                    children=[frame])
    arrow_obj = g.image("Arrow", rect((0.5, 0), (0, 250), (96, 96), pivot=(0.5, 0)), sprite="tutorial_arrow",
                        active=False, raycast=False)
    return [box_obj, arrow_obj]


def shortcuts(g):
    """The keyboard-shortcut overlay that K shows in every level (faded by
    its alpha, so it starts clear), and the level's TutorialManager."""
    rect = g.rect
    rows = [("K", "shortcut_k"), ("1-9", "shortcut_units"), ("Z", "shortcut_mines"),
            ("Esc", "shortcut_pause"), ("Ctrl", "shortcut_commander")]
    children = []
    for i, (key, text_key) in enumerate(rows):
        children.append(g.text(f"Key{i}", rect((0, 1), (70, -50 - 40 * i), (90, 34)), "", 22,
                               (0.95, 0.85, 0.55, 1), bold=True,
                               extra=[g.comp("TextLocaliserUI", localisedString="key_" + key.lower())]))
        children.append(g.text(f"Does{i}", rect((0, 1), (280, -50 - 40 * i), (320, 34)), "", 20, align="MiddleLeft",
                               extra=[g.comp("TextLocaliserUI", localisedString=text_key)]))
    overlay = g.image("Shortcuts", rect((1, 0.5), (-230, 0), (420, 250)), (0.05, 0.06, 0.05, 0), raycast=False,
                      children=children)
    manager = g.obj("TutorialManager", [g.comp("TutorialManager", shortcuts="#TutorialCanvas/Shortcuts")])
    return overlay, manager


TEXTS.update({
    "key_k": ("K", "K", "K"),
    "key_1-9": ("1-9", "1-9", "1-9"),
    "key_z": ("Z", "Z", "Z"),
    "key_esc": ("Esc", "Esc", "Esc"),
    "key_ctrl": ("Ctrl", "Ctrl", "Ctrl"),
    "shortcut_k": ("Show or hide these keys", "显示或隐藏快捷键", "Показать или скрыть клавиши"),
    "shortcut_units": ("Pick a unit", "选择单位", "Выбрать отряд"),
    "shortcut_mines": ("Mines", "地雷", "Мины"),
    "shortcut_pause": ("Pause", "暂停", "Пауза"),
    "shortcut_commander": ("The commander aims", "指挥官瞄准", "Командир целится"),
})


def grow(o):
    """Draws an object made for a canvas at the screen's scale GROW times
    larger: its place, size and font sizes, and those of its children."""
    for c in o.get("components", []):
        if not c:
            continue
        if c["type"] == "RectTransform":
            c["anchoredPosition"] = [round(v * GROW, 3) for v in c["anchoredPosition"]]
            c["sizeDelta"] = [round(v * GROW, 3) for v in c["sizeDelta"]]
        elif c["type"] == "Text":
            c["fontSize"] = round(c["fontSize"] * GROW)
    for child in o.get("children", []):
        grow(child)


def add_overlay(g, scene, with_dialogue):
    """The overlay (and in the tutorial the dialogue box) on the scene's
    TutorialCanvas, before its pause hint, which stays last."""
    canvas = g.named(scene, "TutorialCanvas")
    if any(c["name"] == "Shortcuts" for c in canvas.get("children", [])):
        return scene
    overlay, manager = shortcuts(g)
    for c in canvas["components"]:
        if c and c["type"] == "CanvasScaler":
            c.update(uiScaleMode="ScaleWithScreenSize", referenceResolution=list(REFERENCE), matchWidthOrHeight=0.5)
    for o in [overlay] + canvas["children"]:
        grow(o)
    extra = [overlay] + (dialogue_box(g) if with_dialogue else [])
    canvas["children"] = extra + canvas["children"]
    scene["objects"].append(manager)
    return scene


def level_hook(g):
    """What make_content.py runs on each level scene before writing it."""
    return lambda scene: add_overlay(g, scene, False)


def write(g):
    g.write_png("sprites/tutorial_portrait.png", 96, 96, portrait)
    g.write_png("sprites/tutorial_arrow.png", 64, 64, arrow)
    g.write_json("animations/DialogueBox.json", box_animation(g))
    scene = g.on_map(g.PATHS, g.BASE, g.with_groups([(n, gr, s, a) for n, gr, s, a in WAVES], {}))
    for c in g.named(scene, "Core")["components"]:
        if c["type"] == "MoneySystem":
            c["money"] = START_MONEY
    add_overlay(g, scene, True)
    g.write_json("scenes/Tutorial.json", g.trim_pools(scene, WAVES))
    g.BUILD_LIST[7] = "scenes/Tutorial.json"


def menu_prompt(g):
    """The first-run prompt over the main menu, shown by the menu's Options
    until it is answered; its texts are written by TutorialMenu."""
    rect = g.rect
    root = "#TutorialMenu"
    panel = g.image("Panel", rect((0.5, 0.5), (0, 0), (520, 260)), (0.1, 0.12, 0.1, 0.97), children=[
        g.text("Title", rect((0.5, 1), (0, -34), (480, 44)), "", 30, (0.95, 0.85, 0.55, 1), bold=True),
        g.text("Tips", rect((0.5, 0.5), (0, 16), (480, 60)), "", 24),
        g.obj("Yes", [rect((0.5, 0), (-110, 46), (170, 56)), g.comp("Image", color=[0.25, 0.4, 0.25, 1]),
                      g.comp("Button", onClick=[g.call(root, "TutorialMenu", "Yes")])],
              children=[g.text("Label", g.stretch(), "", 24, bold=True)]),
        g.obj("No", [rect((0.5, 0), (110, 46), (170, 56)), g.comp("Image", color=[0.45, 0.2, 0.2, 1]),
                     g.comp("Button", onClick=[g.call(root, "TutorialMenu", "No")])],
              children=[g.text("Label", g.stretch(), "", 24, bold=True)]),
    ])
    panel["transform"] = {"scale": [1.25, 1.25, 1]}
    prompt = g.comp("TutorialMenu", canvas=root + "/Panel", startImage="#MainMenu/Home/PlayButtons/Play",
                    tutorialImage="#MainMenu/Home/PlayButtons/Tutorial", yesText=root + "/Panel/Yes/Label",
                    noText=root + "/Panel/No/Label", titleText=root + "/Panel/Title", tipsText=root + "/Panel/Tips")
    return g.obj("TutorialMenu", [g.comp("Canvas", sortingOrder=40), None, prompt], active=False,
                 children=[g.image("Shade", g.stretch(), (0, 0, 0, 0.6)), panel])
