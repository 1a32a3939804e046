#!/usr/bin/env python3
"""Writes content/localisation.csv, the game's texts in English, Chinese and
Russian, from the tables below. Unit keys are built from the unit catalogue's
names (tools/content/catalogue.json) the way the game builds them: the name,
lower-cased with its spaces removed, + "_name", "_des", "_special",
"_upgrade" + tier + "_name" / "_des".

    python3 tools/make_localisation.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Where localisation.csv is written: content/, or the folder given by --out.
OUT = os.path.join(ROOT, "content")

# One row per unit kind, in UnitWeapon order: name, description, special.
UNITS = [
    (("Rifleman", "步枪兵", "Стрелок"),
     ("A steady infantryman with an M1 rifle.", "装备M1步枪的可靠步兵。", "Надёжный пехотинец с винтовкой M1."),
     ("Throws grenades when upgraded.", "升级后可投掷手榴弹。", "После улучшения бросает гранаты.")),
    (("Bazooka", "火箭筒兵", "Гранатомётчик"),
     ("Fires rockets that burst among vehicles.", "发射可在车辆间爆炸的火箭弹。", "Стреляет ракетами, которые рвутся среди техники."),
     ("Prefers aircraft and armour.", "优先攻击飞机和装甲。", "Предпочитает самолёты и броню.")),
    (("Sniper", "狙击手", "Снайпер"),
     ("Hits armoured cars from far away.", "远距离打击装甲车。", "Поражает броневики издалека."),
     ("Calls artillery strikes.", "呼叫炮火支援。", "Вызывает артиллерийский удар.")),
    (("Machine gunner", "机枪手", "Пулемётчик"),
     ("Sprays bullets that pierce and slow.", "发射可穿透并减速敌人的子弹。", "Поливает очередями, которые пробивают и замедляют."),
     ("Bullets slow enemies down.", "子弹会让敌人减速。", "Пули замедляют врагов.")),
    (("Bicycle bomber", "自行车爆破兵", "Велосипедист-подрывник"),
     ("Rides at the enemy and explodes.", "骑车冲向敌人并引爆。", "Мчится к врагу и взрывается."),
     ("Placed on the road.", "放置在道路上。", "Ставится на дорогу.")),
    (("Medic", "医疗兵", "Санитар"),
     ("A tent whose medics heal wounded soldiers.", "帐篷中的医疗兵会治疗受伤士兵。", "Палатка, чьи санитары лечат раненых."),
     ("Heals the units around it.", "治疗周围的单位。", "Лечит бойцов вокруг.")),
    (("Armoured car", "装甲车", "Броневик"),
     ("Fires bursts of slowing bullets.", "发射可减速敌人的连发子弹。", "Стреляет очередями замедляющих пуль."),
     ("Tough and fast-firing.", "坚固且射速快。", "Прочный и скорострельный.")),
    (("Mortar", "迫击炮", "Миномёт"),
     ("Lobs shells over the lines.", "越过战线投射炮弹。", "Забрасывает мины через линию фронта."),
     ("Needs no line of sight.", "无需视线。", "Не нуждается в прямой видимости.")),
    (("Fighter plane", "战斗机", "Истребитель"),
     ("Flies in, strafes and bombs.", "飞入战场扫射并投弹。", "Прилетает, обстреливает и бомбит."),
     ("Launched from the unit bar.", "从单位栏起飞。", "Вылетает с панели отрядов.")),
    (("Bayonet charger", "刺刀冲锋兵", "Штыковой боец"),
     ("Runs at ground enemies and stabs.", "冲向地面敌人并刺杀。", "Бросается на пехоту врага со штыком."),
     ("Placed on the road.", "放置在道路上。", "Ставится на дорогу.")),
    (("Anti-aircraft gun", "防空炮", "Зенитное орудие"),
     ("Tracks aircraft first and fires bursting shells.", "优先追踪飞机并发射爆炸弹。", "Первым делом ловит самолёты и бьёт разрывными снарядами."),
     ("Shells burst near their target.", "炮弹在目标附近爆炸。", "Снаряды рвутся рядом с целью.")),
    (("Half-track", "半履带车", "Полугусеничный броневик"),
     ("Fires its machine gun and sets down soldiers.", "用机枪射击并放下士兵。", "Стреляет из пулемёта и высаживает бойцов."),
     ("Counts as four units.", "算作四个单位。", "Считается за четыре отряда.")),
    (("SMG gunner", "冲锋枪手", "Автоматчик"),
     ("Fast fire at short range.", "近距离快速射击。", "Быстрый огонь на ближней дистанции."),
     ("Many of them merge into a mega unit.", "多名可合并为超级单位。", "Несколько бойцов сливаются в мега-отряд.")),
    (("Field cannon", "野战炮", "Полевое орудие"),
     ("Fires high-explosive shells.", "发射高爆炮弹。", "Стреляет осколочно-фугасными снарядами."),
     ("Heavy damage in an area.", "范围重伤害。", "Тяжёлый урон по площади.")),
    (("Flamethrower", "火焰喷射兵", "Огнемётчик"),
     ("Burns targets with a growing flame.", "用不断扩大的火焰灼烧目标。", "Сжигает цели нарастающим пламенем."),
     ("Short range, high damage.", "射程短，伤害高。", "Малая дальность, большой урон.")),
    (("Shotgun", "霰弹枪手", "Стрелок с дробовиком"),
     ("Fires fans of pellets.", "发射扇形弹丸。", "Стреляет веером дроби."),
     ("Deadly up close.", "近距离致命。", "Смертоносен вблизи.")),
    (("Tank", "坦克", "Танк"),
     ("Patrols its track and fires rockets.", "沿轨道巡逻并发射火箭弹。", "Патрулирует свой путь и стреляет ракетами."),
     ("Costs 1200 commander points too.", "还需消耗1200指挥点数。", "Стоит ещё 1200 очков командира.")),
    (("Grenade launcher", "榴弹发射器", "Гранатомёт"),
     ("Lobs grenades by a distance table.", "按距离表抛射榴弹。", "Забрасывает гранаты по таблице дальностей."),
     ("Needs no line of sight.", "无需视线。", "Не нуждается в прямой видимости.")),
    (("Shield bearer", "盾牌兵", "Щитоносец"),
     ("Blocks the road with his shield.", "用盾牌挡住道路。", "Перекрывает дорогу щитом."),
     ("Placed on the road.", "放置在道路上。", "Ставится на дорогу.")),
]

# Upgrade names and descriptions of the units built so far, by catalogue index: (tier 1..5).
UPGRADES = {
    1: [
        (("Wide blast", "大范围爆破", "Широкий взрыв"),
         ("Rockets burst wider and hit harder near the centre.", "火箭弹爆炸范围更大，中心伤害更高。", "Ракеты рвутся шире и бьют сильнее у центра.")),
        (("Slowing blast", "减速爆破", "Замедляющий взрыв"),
         ("Enemies caught in the blast slow down.", "被爆炸波及的敌人会减速。", "Задетые взрывом враги замедляются.")),
        (("Cheaper rockets", "廉价火箭", "Дешёвые ракеты"),
         ("The bazooka costs a fifth less.", "火箭筒兵价格降低五分之一。", "Базука стоит на пятую часть меньше.")),
        (("Homing rockets", "追踪火箭", "Самонаводящиеся ракеты"),
         ("Every rocket homes on its target.", "每枚火箭都会追踪目标。", "Каждая ракета наводится на цель.")),
        (("Tough", "坚韧", "Стойкость"),
         ("20% more health.", "生命值增加20%。", "На 20% больше здоровья.")),
    ],
    6: [
        (("Armour plates", "装甲板", "Бронеплиты"),
         ("25% more health.", "生命值增加25%。", "На 25% больше здоровья.")),
        (("Crew escapes", "乘员逃生", "Экипаж спасается"),
         ("A rifleman takes the wrecked car's place.", "装甲车被毁后由一名步枪兵接替。", "На месте подбитой машины встаёт стрелок.")),
        (("Escort", "护航", "Сопровождение"),
         ("Units placed near it get 5 more armour.", "在其附近部署的单位护甲增加5。", "Отряды рядом с ней получают 5 брони.")),
        (("Veteran crew", "老兵乘员", "Опытный экипаж"),
         ("A badge of a seasoned crew.", "资深乘员的徽章。", "Знак опытного экипажа.")),
        (("Burst fire", "连发", "Очереди"),
         ("Fires in bursts.", "以连发方式射击。", "Стреляет очередями.")),
    ],
    7: [
        (("Quick reload", "快速装填", "Быстрая перезарядка"),
         ("Reloads 18% faster.", "装填速度提高18%。", "Перезаряжается на 18% быстрее.")),
        (("Heavy shells", "重型炮弹", "Тяжёлые мины"),
         ("25% more damage.", "伤害增加25%。", "На 25% больше урона.")),
        (("Spotter", "观察员", "Корректировщик"),
         ("A badge of a trained spotter.", "训练有素的观察员徽章。", "Знак опытного корректировщика.")),
        (("Shock", "震慑", "Оглушение"),
         ("Shells stun for a second; kills pay more.", "炮弹造成一秒眩晕；击杀奖励更多。", "Мины оглушают на секунду; убийства приносят больше.")),
        (("Piercing shells", "穿甲炮弹", "Бронебойные мины"),
         ("6 more armour piercing.", "穿甲增加6。", "Бронепробитие больше на 6.")),
    ],
    8: [
        (("Wide shells", "大范围炮弹", "Широкие снаряды"),
         ("Cannon shells burst 50% wider.", "机炮炮弹爆炸范围扩大50%。", "Снаряды пушек рвутся на 50% шире.")),
        (("Armoured cockpit", "装甲座舱", "Бронированная кабина"),
         ("25% more health.", "生命值增加25%。", "На 25% больше здоровья.")),
        (("Armoured belly", "装甲机腹", "Бронированное брюхо"),
         ("Enemy tank and bazooka shells do less harm.", "敌方坦克和火箭筒炮弹伤害降低。", "Снаряды вражеских танков и базук слабее.")),
        (("Quick search", "快速索敌", "Быстрый поиск"),
         ("Finds a new target in half the time.", "寻找新目标的时间减半。", "Ищет новую цель вдвое быстрее.")),
        (("Bombs", "炸弹", "Бомбы"),
         ("Drops bombs as it flies.", "飞行时投下炸弹。", "Сбрасывает бомбы в полёте.")),
    ],
    11: [
        (("Dismount", "下车", "Высадка"),
         ("The riders get out when it is destroyed.", "车辆被毁时乘员下车。", "Бойцы высаживаются, когда машину подбивают.")),
        (("Quick salvage", "快速清理", "Быстрая эвакуация"),
         ("The wreck is cleared after 10 s.", "残骸在10秒后被清除。", "Обломки убирают через 10 с.")),
        (("Bazooka team", "火箭筒小队", "Расчёт базук"),
         ("The riders become bazooka soldiers.", "乘员换成火箭筒兵。", "Бойцы становятся гранатомётчиками с базуками.")),
        (("Fast gunner", "快速射手", "Быстрый стрелок"),
         ("30% shorter pause between shots.", "射击间隔缩短30%。", "Паузы между выстрелами на 30% короче.")),
        (("Rally", "集结", "Сплочение"),
         ("Units around it get 20% more health.", "周围单位生命值增加20%。", "Отряды вокруг получают на 20% больше здоровья.")),
    ],
    13: [
        (("Long barrel", "长炮管", "Длинный ствол"),
         ("A wider range circle.", "射程圈更大。", "Шире круг дальности.")),
        (("High explosive", "高爆弹", "Фугасные снаряды"),
         ("Shells burst 20% wider.", "炮弹爆炸范围扩大20%。", "Снаряды рвутся на 20% шире.")),
        (("Drilled crew", "训练有素的炮组", "Слаженный расчёт"),
         ("Fires faster.", "射击更快。", "Стреляет быстрее.")),
        (("Gun shield", "炮盾", "Орудийный щит"),
         ("20% more health, and a heal.", "生命值增加20%，并获得治疗。", "На 20% больше здоровья и лечение.")),
        (("Fire support", "火力支援", "Огневая поддержка"),
         ("Units placed near it deal more damage.", "在其附近部署的单位伤害更高。", "Отряды рядом с ним бьют сильнее.")),
    ],
    17: [
        (("Long throw", "远距抛射", "Дальний бросок"),
         ("Range grows by a fifth.", "射程增加五分之一。", "Дальность больше на пятую часть.")),
        (("Sturdy", "结实", "Крепкий"),
         ("25% more health.", "生命值增加25%。", "На 25% больше здоровья.")),
        (("Fast reload", "快速装填", "Быстрая перезарядка"),
         ("Reloads 10% faster.", "装填速度提高10%。", "Перезаряжается на 10% быстрее.")),
        (("Sticky grenades", "黏性榴弹", "Вязкие гранаты"),
         ("Grenades slow the enemies they hit.", "榴弹使被击中的敌人减速。", "Гранаты замедляют задетых врагов.")),
        (("Heavy grenades", "重型榴弹", "Тяжёлые гранаты"),
         ("10% more damage.", "伤害增加10%。", "На 10% больше урона.")),
    ],
    0: [
        (("Grenades", "手榴弹", "Гранаты"),
         ("Throws a grenade when the magazine runs dry.", "弹匣打空时投掷一枚手榴弹。", "Бросает гранату, когда кончается магазин.")),
        (("Marksman", "神射手", "Меткий стрелок"),
         ("Aims well over a 40% longer range.", "精准射程提高40%。", "Точная стрельба на 40% дальше.")),
        (("Double magazine", "双倍弹匣", "Двойной магазин"),
         ("Reloads twice as many rounds.", "每次装填双倍弹药。", "Перезаряжает вдвое больше патронов.")),
        (("Long range", "远程", "Дальнобойность"),
         ("Range grows by 30%.", "射程增加30%。", "Дальность растёт на 30%.")),
        (("Last aid", "最后的救助", "Последняя помощь"),
         ("A dying rifleman heals his neighbours.", "阵亡的步枪兵会治疗身边的战友。", "Погибая, стрелок лечит соседей.")),
    ],
    10: [
        (("Fast loader", "快速装填", "Быстрое заряжание"),
         ("Reloads a second faster.", "装填快一秒。", "Перезаряжается на секунду быстрее.")),
        (("Wide burst", "大范围爆炸", "Широкий разрыв"),
         ("Shells burst 50% wider.", "炮弹爆炸范围扩大50%。", "Снаряды рвутся на 50% шире.")),
        (("Field repair", "战地维修", "Полевой ремонт"),
         ("Repairs itself while damaged.", "受损时自动修复。", "Чинится, пока повреждено.")),
        (("Long reach", "远程打击", "Большая досягаемость"),
         ("Engages aircraft farther away.", "可攻击更远的飞机。", "Бьёт самолёты на большей дистанции.")),
        (("Quick traverse", "快速转向", "Быстрый поворот"),
         ("Turns 80% faster.", "转向速度提高80%。", "Поворачивается на 80% быстрее.")),
    ],
    2: [
        (("Artillery spotter", "炮兵观察员", "Артиллерийский наводчик"),
         ("Every 20 s an artillery strike falls on a sniper's target.", "每20秒对狙击手的目标发动一次炮击。", "Каждые 20 с артиллерия бьёт по цели снайпера.")),
        (("Long sight", "远视", "Дальний прицел"),
         ("Hits surely at twice the distance.", "精准射击距离翻倍。", "Точно бьёт вдвое дальше.")),
        (("Armour-piercing rounds", "穿甲弹", "Бронебойные пули"),
         ("10 more armour piercing.", "穿甲增加10。", "Бронепробитие больше на 10.")),
        (("Smoke screen", "烟幕", "Дымовая завеса"),
         ("Every 15 s smoke hides the sniper and the units beside him.", "每15秒释放烟幕，掩护狙击手及其身边的单位。", "Каждые 15 с дым скрывает снайпера и бойцов рядом.")),
        (("Tough", "坚韧", "Стойкость"),
         ("20% more health.", "生命值增加20%。", "На 20% больше здоровья.")),
    ],
    3: [
        (("Slowing rounds", "减速弹", "Замедляющие пули"),
         ("Bullets carry the gunner's slowing power.", "子弹带有机枪手的减速效果。", "Пули несут замедляющую силу пулемётчика.")),
        (("Piercing rounds", "穿透弹", "Пробивные пули"),
         ("A bullet passes through its first enemy.", "子弹可穿透第一个敌人。", "Пуля пробивает первого врага насквозь.")),
        (("Suppression", "压制", "Подавление"),
         ("Every hit slows the enemy, and reloading takes no time.", "每次命中都会减速敌人，且装填无需时间。", "Каждое попадание замедляет врага, а перезарядка мгновенна.")),
        (("Long range", "远程", "Дальнобойность"),
         ("Aims well out to 78 instead of 60.", "精准射程从60提高到78。", "Точный огонь на 78 вместо 60.")),
        (("Tough", "坚韧", "Стойкость"),
         ("25% more health.", "生命值增加25%。", "На 25% больше здоровья.")),
    ],
    4: [
        (("Fast rider", "快速骑行", "Быстрый ездок"),
         ("Rides 30% faster.", "骑行速度提高30%。", "Едет на 30% быстрее.")),
        (("Sturdy", "结实", "Крепкий"),
         ("35% more health.", "生命值增加35%。", "На 35% больше здоровья.")),
        (("Mines", "地雷", "Мины"),
         ("Leaves two mines where he explodes, three if he is shot.", "爆炸处留下两颗地雷，被击毙时留下三颗。", "Оставляет две мины на месте взрыва, три — если его подстрелят.")),
        (("Big charge", "大号炸药", "Большой заряд"),
         ("The blast is 50% wider.", "爆炸范围扩大50%。", "Взрыв на 50% шире.")),
        (("Cheap bikes", "廉价自行车", "Дешёвые велосипеды"),
         ("The bomber costs 30% less.", "自行车爆破兵价格降低30%。", "Подрывник стоит на 30% меньше.")),
    ],
    5: [
        (("Thorough care", "细心治疗", "Тщательный уход"),
         ("Every heal restores 40% of the missing health.", "每次治疗恢复40%的损失生命值。", "Каждое лечение возвращает 40% потерянного здоровья.")),
        (("Quick hands", "快手", "Быстрые руки"),
         ("Pauses between heals are 25% shorter.", "治疗间隔缩短25%。", "Паузы между лечениями на 25% короче.")),
        (("Fast feet", "快步", "Быстрые ноги"),
         ("Medics run 25% faster.", "医疗兵奔跑速度提高25%。", "Санитары бегают на 25% быстрее.")),
        (("Field hospital", "野战医院", "Полевой госпиталь"),
         ("Every 10 s the medic heals each unit near him by 10% of its health.", "每10秒为身边的每个单位恢复10%生命值。", "Каждые 10 с санитар лечит бойцов рядом на 10% здоровья.")),
        (("Wide search", "广域巡视", "Широкий обход"),
         ("Looks for the wounded three times as far.", "搜寻伤员的范围扩大三倍。", "Ищет раненых втрое дальше.")),
    ],
    9: [
        (("Sprint", "冲刺", "Рывок"),
         ("Runs 30% faster until his first stab.", "首次刺杀前奔跑速度提高30%。", "Бежит на 30% быстрее до первого удара.")),
        (("Tough", "坚韧", "Стойкость"),
         ("30% more health.", "生命值增加30%。", "На 30% больше здоровья.")),
        (("Cheap charge", "廉价冲锋", "Дешёвая атака"),
         ("The charger costs 30% less.", "刺刀冲锋兵价格降低30%。", "Штыковой боец стоит на 30% меньше.")),
        (("Last stand", "最后一搏", "Последний рывок"),
         ("A dying charger stuns the enemies around him for a second.", "阵亡时使周围敌人眩晕一秒。", "Погибая, оглушает врагов вокруг на секунду.")),
        (("Call for fire", "呼叫炮火", "Вызов огня"),
         ("A dying charger calls an artillery strike on his spot.", "阵亡时对所在位置呼叫炮击。", "Погибая, вызывает артиллерийский удар на себя.")),
    ],
    12: [
        (("Drum magazine", "弹鼓", "Дисковый магазин"),
         ("15 more rounds a magazine.", "弹匣容量增加15发。", "На 15 патронов больше в магазине.")),
        (("Quick reload", "快速装填", "Быстрая перезарядка"),
         ("Reloads 30% faster.", "装填速度提高30%。", "Перезаряжается на 30% быстрее.")),
        (("Tough", "坚韧", "Стойкость"),
         ("20 more health.", "生命值增加20。", "На 20 больше здоровья.")),
        (("Wide reach", "扩大射程", "Большой охват"),
         ("Range grows by 30%.", "射程增加30%。", "Дальность растёт на 30%.")),
        (("Last call", "最后呼叫", "Последний вызов"),
         ("A dying gunner calls an air strike on one of the enemy's roads.", "阵亡时呼叫空袭轰炸敌人的一条道路。", "Погибая, вызывает авиаудар по одной из дорог врага.")),
    ],
    14: [
        (("Quick refill", "快速补充", "Быстрая заправка"),
         ("Refills twice as fast.", "补充燃料速度提高一倍。", "Заправляется вдвое быстрее.")),
        (("Hot flame", "炽热火焰", "Жаркое пламя"),
         ("20% more damage.", "伤害增加20%。", "На 20% больше урона.")),
        (("Safe tanks", "安全燃料罐", "Надёжные баллоны"),
         ("His tanks do not blow up around him when he falls.", "阵亡时燃料罐不会在身边爆炸。", "Когда он падает, баллоны не взрываются вокруг.")),
        (("Long flame", "长焰", "Длинное пламя"),
         ("The flame keeps growing and the range is a quarter wider.", "火焰持续延长，射程扩大四分之一。", "Пламя всё растёт, а дальность больше на четверть.")),
        (("Spreading fire", "蔓延之火", "Растекающийся огонь"),
         ("The flame burns every enemy it reaches.", "火焰会灼烧触及的每个敌人。", "Пламя жжёт каждого врага, которого достаёт.")),
    ],
    15: [
        (("Extra shell", "额外弹药", "Лишний патрон"),
         ("One more shell a magazine.", "弹匣多装一发。", "На один патрон больше в магазине.")),
        (("Quick reload", "快速装填", "Быстрая перезарядка"),
         ("Reloads 25% faster.", "装填速度提高25%。", "Перезаряжается на 25% быстрее.")),
        (("Long barrel", "长枪管", "Длинный ствол"),
         ("Range grows by 43%.", "射程增加43%。", "Дальность растёт на 43%.")),
        (("Tough", "坚韧", "Стойкость"),
         ("30% more health.", "生命值增加30%。", "На 30% больше здоровья.")),
        (("Wide spread", "广角散射", "Широкий разлёт"),
         ("Each shot spreads its pellets in seven directions.", "每次射击弹丸向七个方向散射。", "Каждый выстрел разлетается дробью в семи направлениях.")),
    ],
    16: [
        (("Track guards", "履带护板", "Щитки гусениц"),
         ("+5 health", "生命+5", "+5 здоровья")),
        (("Thicker hull", "加厚车体", "Толстый корпус"),
         ("+10 health", "生命+10", "+10 здоровья")),
        (("Spaced armour", "间隔装甲", "Разнесённая броня"),
         ("+15 health", "生命+15", "+15 здоровья")),
        (("Cast turret", "铸造炮塔", "Литая башня"),
         ("+20 health", "生命+20", "+20 здоровья")),
        (("Heavy armour", "重型装甲", "Тяжёлая броня"),
         ("+25 health", "生命+25", "+25 здоровья")),
    ],
    18: [
        (("Big shield", "大盾", "Большой щит"),
         ("The shield covers more of the road.", "盾牌覆盖更多道路。", "Щит перекрывает больше дороги.")),
        (("Shield wall", "盾墙", "Стена щитов"),
         ("Each unit placed near him raises his armour by 20%.", "在其附近部署的每个单位使其护甲提高20%。", "Каждый отряд рядом с ним повышает его броню на 20%.")),
        (("Steel plates", "钢板", "Стальные пластины"),
         ("25% more armour.", "护甲增加25%。", "На 25% больше брони.")),
        (("Parting mines", "临别地雷", "Прощальные мины"),
         ("Leaves two mines when he dies.", "阵亡时留下两颗地雷。", "Погибая, оставляет две мины.")),
        (("Parting grenades", "临别手榴弹", "Прощальные гранаты"),
         ("Throws three grenades when he dies.", "阵亡时投出三枚手榴弹。", "Погибая, бросает три гранаты.")),
    ],
}

# The stats panel's rows, for the upgrade texts made from a meta upgrade's
# bonuses (units without upgrade texts of their own).
STATS = [("damage", "伤害", "урона"), ("fire rate", "射速", "скорострельности"), ("health", "生命", "здоровья"),
         ("range", "射程", "дальности"), ("blast radius", "爆炸半径", "радиуса взрыва"),
         ("reload", "装填", "перезарядки"), ("armour", "护甲", "брони"), ("armour piercing", "穿甲", "бронепробития"),
         ("speed", "速度", "скорости")]
RANKS = ["I", "II", "III", "IV", "V"]


def made_upgrades(entry):
    """Tier names and descriptions from the bonuses of each meta upgrade."""
    out = []
    for t, meta in enumerate(entry.get("secondaryItems", [])[:5]):
        name = (f"Rank {RANKS[t]}", f"{t + 1}级", f"Ранг {RANKS[t]}")
        parts = [(v, STATS[i]) for i, v in enumerate(meta.get("tooAdd", [])) if v and i < len(STATS)]
        if parts:
            des = (", ".join(f"+{v} {s[0]}" for v, s in parts), "，".join(f"{s[1]}+{v}" for v, s in parts),
                   ", ".join(f"+{v} {s[2]}" for v, s in parts))
        else:
            des = ("A veteran's skill.", "老兵的技巧。", "Опыт ветерана.")
        out.append((name, des))
    return out


TEXTS = {
    "you_lose": ("You lost the base", "基地失守", "База потеряна"),
    "game_ended": ("Battle given up", "战斗已放弃", "Бой окончен"),
    "game_win": ("Victory!", "胜利！", "Победа!"),
    "fully_upgraded": ("Fully upgraded", "已满级", "Полностью улучшено"),
    "new_upgrade!": ("New upgrade!", "新升级！", "Новое улучшение!"),
    "max_upgrade": ("Max upgrade", "最高升级", "Максимум"),
    "next_upgrade": ("Next upgrade", "下一次升级", "Следующее улучшение"),
    "heals": ("Heals", "治疗", "Лечение"),
    "kills": ("Kills", "击杀", "Убийства"),
    "unit_special": ("Special", "特殊能力", "Особое"),
    "stats_nodamage": ("Damage", "伤害", "Урон"),
    "stats_nofirerate": ("Fire rate", "射速", "Скорострельность"),
    "stats_norange": ("Range", "射程", "Дальность"),
    "stats_noexrange": ("Blast radius", "爆炸半径", "Радиус взрыва"),
    "stats_noaccuracy": ("Accuracy", "精准度", "Точность"),
    "stats_noarmor": ("Armour", "护甲", "Броня"),
    "stats_noarmorpene": ("Armour piercing", "穿甲", "Бронепробитие"),
    "stats_nospeed": ("Speed", "速度", "Скорость"),
    "m1_button": ("Unlock", "解锁", "Открыть"),
    "unlockmode_button": ("Unlocks at wave 20 HTL mode", "坚守模式第20波解锁", "Открывается на 20-й волне обороны"),
    "equipped": ("Equipped", "已装备", "Выбрано"),
    "coin_rush_passive": ("Coin rush", "金币潮", "Золотая лихорадка"),
    "coin_rush_des": ("Gain 200 money at once, 100 in hold-the-line.", "立即获得200金钱，坚守模式中为100。", "Сразу 200 монет, в режиме обороны 100."),
    "extra_reward_passive": ("Extra reward", "额外奖励", "Дополнительная награда"),
    "extra_reward_des": ("The next wave's reward grows by half.", "下一波的奖励增加一半。", "Награда за следующую волну вырастет наполовину."),
    "artillery_strike_passive": ("Artillery strike", "炮火打击", "Артиллерийский удар"),
    "artillery_strike_des": ("Five shells fall on one of the enemy's roads.", "五发炮弹落在敌人的一条道路上。", "Пять снарядов падают на одну из дорог врага."),
    "healing_bandage_passive": ("Healing bandage", "治疗绷带", "Лечебная повязка"),
    "healing_bandage_des": ("The base regains 100 health, up to 500.", "基地恢复100点生命值，最多恢复到500。", "База восстанавливает 100 здоровья, но не больше 500."),
    "airborn_passive": ("Airborne", "空降兵", "Десант"),
    "airborn_des": ("A plane drops three paratroopers beside your units.", "一架飞机在你的部队旁空投三名伞兵。", "Самолёт сбрасывает трёх десантников рядом с вашими бойцами."),
    "sild_des_0o": ("News from the front", "前线快讯", "Вести с фронта"),
    "news_1": ("The landings have begun", "登陆已经开始", "Высадка началась"),
    "news_2": ("Hold the line in the snow", "在雪地中坚守防线", "Держите оборону в снегах"),
    "news_3": ("Paratroopers over the bridges", "伞兵飞越桥梁", "Десант над мостами"),
    "menu_play": ("Play", "开始", "Играть"),
    "menu_settings": ("Settings", "设置", "Настройки"),
    "menu_quit": ("Quit", "退出", "Выход"),
    "menu_back": ("Back", "返回", "Назад"),
    "menu_next": ("Next", "下一步", "Далее"),
    "difficulty_title": ("Choose the difficulty", "选择难度", "Выберите сложность"),
    "difficulty_easy": ("Easy", "简单", "Легко"),
    "difficulty_normal": ("Normal", "普通", "Нормально"),
    "difficulty_hard": ("Hard", "困难", "Тяжело"),
    "select_map": ("Choose a battlefield", "选择战场", "Выберите поле боя"),
    "map_1": ("The farm road", "农场小路", "Дорога у фермы"),
    "map_2": ("The ruined village", "废墟村庄", "Разрушенная деревня"),
    "map_3": ("The six roads", "六条大路", "Шесть дорог"),
    "map_4": ("The long front", "漫长战线", "Длинный фронт"),
    "map_5": ("The last stand", "最后一战", "Последний рубеж"),
    "map_htl": ("Hold the line", "坚守防线", "Удержать рубеж"),
    "htl_title": ("HOLD THE LINE", "坚守防线", "УДЕРЖАТЬ РУБЕЖ"),
    "htl_prepare": ("Forty rounds, each larger than the last. Prepare for battle!",
                    "四十轮进攻，一轮比一轮猛烈。准备战斗！", "Сорок раундов, каждый сильнее прежнего. К бою!"),
    "loadout_title": ("Your forces", "你的部队", "Ваши войска"),
    "start_battle": ("Start the battle", "开始战斗", "В бой"),
    "loading_ready": ("Press any key", "按任意键继续", "Нажмите любую клавишу"),
    "results_honor": ("Honor points", "荣誉点数", "Очки чести"),
    "results_wave": ("Wave reached", "到达波次", "Достигнутая волна"),
    "results_kills": ("Enemies killed", "击杀敌人", "Убито врагов"),
    "results_losses": ("Units lost", "损失单位", "Потеряно бойцов"),
    "results_again": ("Play again", "再玩一次", "Ещё раз"),
    "results_menu": ("Main menu", "主菜单", "Главное меню"),
    "wave_title": ("WAVE", "波次", "ВОЛНА"),
    "next_wave": ("Next wave in", "下一波倒计时", "До следующей волны"),
    "prepare_battle": ("Place your units beside the roads", "在道路旁部署你的部队", "Расставьте бойцов у дорог"),
    "menu_units": ("Units", "单位", "Отряды"),
    "tree_title": ("Unlock units", "解锁单位", "Открытие отрядов"),
    "stats_health": ("Health", "生命", "Здоровье"),
    "loadout_soldiers": ("Choose a soldier", "选择士兵", "Выберите бойца"),
    "loadout_vehicles": ("Vehicles", "载具", "Техника"),
    "loadout_planes": ("Choose up to two planes", "最多选择两架飞机", "Выберите до двух самолётов"),
    "loadout_upgrades": ("Choose five upgrades", "选择五项升级", "Выберите пять улучшений"),
    "loadout_more": ("Planes and upgrades", "飞机与升级", "Самолёты и улучшения"),
    "loadout_hint": ("Tap a card twice to take it", "双击卡片即可选择", "Дважды нажмите на карточку, чтобы взять её"),
    "loadout_details": ("Details", "详情", "Подробно"),
    "loadout_wipe_warning": ("Starting will spend all your honor points", "开始将花光所有荣誉点数",
                             "Начало боя потратит все очки чести"),
    "loadout_previous": ("Previous", "上一步", "Назад"),
    "loadout_equip": ("Equip", "装备", "Взять"),
    "game_title": ("FRONTLINE", "FRONTLINE", "FRONTLINE"),  # the name stays in every language
    "game_over": ("GameOver!", "游戏结束！", "Игра окончена!"),
    "lang_en": ("English", "English", "English"),
    "lang_ch": ("中文", "中文", "中文"),
    "lang_ru": ("Русский", "Русский", "Русский"),
    "pause_title": ("Paused", "已暂停", "Пауза"),
    "pause_resume": ("Resume", "继续", "Продолжить"),
    "pause_restart": ("Restart", "重新开始", "Заново"),
    "pause_giveup": ("Give up", "放弃", "Сдаться"),
    "loadout_howto": ("How to use", "使用方法", "Как применять"),
    "loadout_howto_details": ("Pick it from the unit bar and place it beside a road.", "从单位栏选取并放在道路旁。",
                              "Возьмите его с панели отрядов и поставьте у дороги."),
}


def entries():
    path = os.path.join(ROOT, "tools", "content", "catalogue.json")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return data if isinstance(data, list) else data.get("items", [])


def stems():
    items = entries()
    if items:
        names = [str(e.get("name", "")) for e in items]
        if len(names) >= len(UNITS):
            return names[: len(UNITS)]
    return ["m1", "bazooka", "sniper", "mg", "bicycle", "medic", "armored", "m2mortar", "plane01", "charging",
            "bofors40mm", "m3halftrack", "smg", "canon", "flamethrower", "shotgun", "tank", "m7", "shield"]


def cell(s):
    return '"' + s.replace('"', "'") + '"'


def module_texts():
    """The TEXTS tables of the content modules in tools/content/ that keep
    their own texts beside the scenes that show them."""
    import importlib.util
    out = {}
    for name in ("settings", "tutorial"):
        path = os.path.join(ROOT, "tools", "content", name + ".py")
        if not os.path.exists(path):
            continue
        spec = importlib.util.spec_from_file_location(name, path)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        out.update(getattr(mod, "TEXTS", {}))
    return out


def main():
    rows = {}
    catalogue = entries()
    for i, stem in enumerate(stems()):
        (name, des, special) = UNITS[i]
        # Keys stand both as the catalogue writes the name and as a battle
        # reads it back from the save (lower case, no spaces).
        for k in {stem, stem.lower().replace(" ", "")}:
            rows[k + "_name"] = name
            rows[k + "_des"] = des
            rows[k + "_special"] = special
            made = made_upgrades(catalogue[i]) if i < len(catalogue) else []
            for t, (uname, udes) in enumerate(UPGRADES.get(i, made), start=1):
                rows[f"{k}_upgrade{t}_name"] = uname
                rows[f"{k}_upgrade{t}_des"] = udes
    rows.update(TEXTS)
    rows.update(module_texts())
    lines = ['"key","en","ch","ru"']
    for key in sorted(rows):
        en, ch, ru = rows[key]
        lines.append(",".join([key, cell(en), cell(ch), cell(ru)]))
    with open(os.path.join(OUT, "localisation.csv"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    import sys
    if "--out" in sys.argv:
        OUT = os.path.abspath(sys.argv[sys.argv.index("--out") + 1])
    main()
