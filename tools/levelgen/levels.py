#!/usr/bin/env python3
"""Writes the level templates 1-30 and the par times from a compact plan of each level."""
import json, os, random, re

# the game's tree: LASTEVAC_ROOT, else the tree this copy lives in (tools/levelgen/), else the main checkout
ROOT = os.environ.get("LASTEVAC_ROOT") or next(
    (r for r in (os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")), "/work/main")
     if os.path.isdir(os.path.join(r, "resources", "Levels"))), "/work/main")
OUT = os.environ.get("LEVELS_OUT", ROOT + "/resources/Levels")
HAVE = set(os.path.splitext(f)[0] for f in os.listdir(ROOT + "/resources/Prefabs/Enemies"))
BOSS = {1: "BossBrute", 2: "BossMortar", 3: "BossTitan"}
PAGE = {
    1: dict(backdrop="Countryside", music="musicLevel1", hp=0.0, spd=0.0, dmg=0.0, rate=(1.2, 2.4)),
    2: dict(backdrop="Desert", music="musicLevel2", hp=0.05, spd=0.03, dmg=0.05, rate=(1.3, 2.5)),
    3: dict(backdrop="Ruins", music="musicLevel3", hp=0.1, spd=0.06, dmg=0.1, rate=(1.3, 2.5)),
}
# average coins an enemy leaves (drop chance x mean value)
DROP = {"Walker": 1.4, "Runner": 1.4, "Burrower": 1.4, "Shooter": 2.1, "Thrower": 2.1, "Heavy": 7.5,
        "Caller": 3.5, "BossBrute": 30, "BossMortar": 40, "BossTitan": 55}


HP = {"Walker": 100, "Runner": 70, "Burrower": 110, "Shooter": 90, "Thrower": 90, "Heavy": 320, "Caller": 250,
      "BossBrute": 1600, "BossMortar": 2500, "BossTitan": 3800}
# damage of one shot of the rifle and the pistol a player who upgrades steadily has on each page
# (counted at the guns' first step, so that a player who never upgrades is not left without ammunition)
SHOT = {1: (28, 37), 2: (28, 37), 3: (28, 37)}
PACK = {1: 30, 2: 45, 3: 60}


def E(n):
    return "Prefabs/Enemies/" + n


class Level:
    def __init__(self, n, mission, comment, info="", seed=None):
        self.n = n
        self.page = (n - 1) // 10 + 1
        self.idx = (n - 1) % 10
        self.p = PAGE[self.page]
        self.mission = mission
        self.comment = comment
        self.info = info
        self.children = []
        self.triggers = []
        self.props = []
        self.limits = None
        self.rnd = random.Random(seed if seed is not None else n * 7919)
        self.coinEstimate = 0.0
        self.spawnTime = 0.0
        self.enemyCount = 0
        self.par = 0

    def tune(self, extra=0.0):
        k = self.idx / 9.0 + extra
        t = {}
        hp = self.p["hp"] + 0.1 * k
        spd = self.p["spd"] + 0.03 * k
        dmg = self.p["dmg"] + 0.05 * k
        if self.page == 1 and self.idx < 3:
            hp = spd = dmg = 0
        if hp > 0.005: t["customHealth"] = round(hp, 2)
        if spd > 0.005: t["customSpeed"] = round(spd, 2)
        if dmg > 0.005: t["customAttackDmg"] = round(dmg, 2)
        return t

    def entry(self, kinds, count, pos="LeftAndRight", wait=3.0, rate=None, extra=0.0, tune=True):
        if isinstance(kinds, str): kinds = [kinds]
        rate = rate or self.p["rate"]
        e = {"enemy": [E(k) for k in kinds], "numberEnemy": count, "spawnPos": pos, "wait": wait,
             "rateMin": rate[0], "rateMax": rate[1]}
        if tune: e.update(self.tune(extra))
        self.enemyCount += count
        hpf = 1 + (e.get("customHealth", 0) if tune else 0)
        self.hp = getattr(self, "hp", 0) + count * hpf * sum(HP.get(k, 100) for k in kinds) / len(kinds)
        self.coinEstimate += count * sum(DROP.get(k, 1.4) for k in kinds) / len(kinds)
        per = (1.1 if pos == "Middle" else 0.1) + (rate[0] + rate[1]) / 2
        return e, wait + count * per

    def wave(self, x, entries, start=False, limits=(9, 10), wait=0.0):
        spawns = []
        t = wait
        for e, d in entries:
            spawns.append(e)
            t += d
        comps = []
        if not start:
            comps.append({"type": "BoxCollider2D", "size": [1, 6], "offset": [0, 0], "isTrigger": True})
        trig = {"type": "WaveTrigger", "beginOnStart": start, "useLimitOption": limits is not None,
                "enemyWave": {"wait": wait, "enemySpawns": spawns}}
        if limits is not None:
            trig["limitLeft"], trig["limitRight"] = limits
        comps.append(trig)
        name = "WaveStart" if start else "Wave%d" % (sum(t["name"] != "WaveStart" for t in self.triggers) + 1)
        self.triggers.append({"name": name, "position": [x, -2], "components": comps})
        return t

    def add(self, kind, x, y, **f):
        node = {"template": "Prefabs/" + kind, "name": "%s%d" % (kind.split("/")[-1], len(self.props) + 1),
                "position": [round(x, 1), round(y, 1)]}
        if kind == "Coin":
            v = f.get("value", 5)
            node["components"] = [{"type": "CoinItem", "rewarded": v}]
            self.coinEstimate += v
        elif kind == "BulletPack" and PACK[self.page] != 30:
            node["components"] = [{"type": "BulletPack", "amount": PACK[self.page]}]
        elif kind == "BarrelRewarded":
            a = f.get("amount", 2)
            node["components"] = [{"type": "Barrel", "amount": a}]
            self.coinEstimate += 5 * a
        self.props.append(node)

    def write(self, extra_children=()):
        root = [{"type": "LevelWave", "mission": self.mission}]
        if self.info: root[0]["missionInformation"] = self.info
        root.append({"type": "LevelMusic", "music": self.p["music"]})
        if self.limits:
            root.append({"type": "LevelCameraLimits", "limitLeft": self.limits[0], "limitRight": self.limits[1]})
        head = [{"template": "Prefabs/Backgrounds/" + self.p["backdrop"]},
                {"name": "Enemies",
                 # the ground cracks where a burrowing enemy is about to come up
                 "components": [{"type": "LevelEnemyManager", "spawnPositionA": "Enemies/SpawnTop",
                                 "spawnPositionB": "Enemies/SpawnBottom",
                                 "dunGround": "Prefabs/Enemies/GroundCrackFX"}],
                 "children": [{"name": "SpawnTop", "position": [0, -1.0]},
                              {"name": "SpawnBottom", "position": [0, -3.4]}]}]
        if self.limits:
            # the strike area: called rockets come down anywhere over the stretch the player walks
            left, right = self.limits[0] + 3, self.limits[1] - 3
            head.append({"name": "StrikeArea", "layer": "Ignore Raycast", "position": [(left + right) / 2, -2.2],
                         "components": [{"type": "BoxCollider2D", "size": [right - left, 2.8], "isTrigger": True},
                                        {"type": "RocketManager", "rocket": "Prefabs/Rocket", "sound": "rocketFall"}]})
        doc = {"name": "Level %d" % self.n, "components": root,
               "children": head + self.triggers + self.props + list(extra_children)}
        text = json.dumps(doc, indent=2)
        text = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]", text)
        text = "{\n  // " + self.comment + "\n" + text[2:]
        with open(os.path.join(OUT, "Level %d.json" % self.n), "w") as f:
            f.write(text + "\n")


# ----- enemy mixes: what a page has met so far ------------------------------------------------------------
def pool(lv):
    n = lv.n
    base = ["Walker"]
    if n >= 1: base.append("Runner")
    if n >= 2: base.append("Shooter")
    if n >= 3: base += ["Thrower", "Heavy"]
    if n >= 4: base.append("Caller")
    if n >= 5: base.append("Burrower")
    return base


def pick_entries(lv, total, chunk, side_options, big_every=3):
    """Breaks `total` enemies into entries of mixed kinds."""
    kinds = pool(lv)
    out = []
    left = total
    i = 0
    while left > 0:
        c = min(left, chunk + lv.rnd.randint(-1, 1))
        c = max(c, 1)
        r = lv.rnd.random()
        if "Burrower" in kinds and r < 0.15:
            k, pos = ["Burrower"], "Middle"
            c = min(c, 3 + lv.page)
        elif "Heavy" in kinds and i % big_every == big_every - 1:
            k, pos = ["Heavy"] if lv.page == 1 else ["Heavy", "Walker"], lv.rnd.choice(side_options)
            c = min(c, lv.page)
        elif "Caller" in kinds and r > 0.88:
            k, pos = ["Caller"], lv.rnd.choice(side_options)
            c = min(c, lv.page)
        else:
            mix = lv.rnd.sample(kinds[:4] if len(kinds) >= 4 else kinds, min(len(kinds), 1 + lv.page // 2 + (lv.idx > 5)))
            mix = [m for m in mix if m not in ("Heavy", "Caller")] or ["Walker"]
            k, pos = mix, lv.rnd.choice(side_options)
            if all(m in ("Shooter", "Thrower") for m in k):
                # a crowd that only shoots from afar leaves the player no one to push back
                c = min(c, 3)
        wait = 1.0 if i == 0 else round(lv.rnd.uniform(2.5, 4.5), 1)
        out.append(lv.entry(k, c, pos, wait))
        left -= c
        i += 1
    return out


# ----- mission builders -----------------------------------------------------------------------------------
MISSION_TEXT = {
    "Survior": "Hold out for %d seconds!",
    "DefenseFence": "Guard the fence for %d seconds!",
}


def scatter_props(lv, x0, x1, coins, barrels, hearts, packs, guns=0, y=(-3.3, -1.3)):
    span = x1 - x0
    def xs(k, off):
        return [x0 + span * (i + off) / k for i in range(k)]
    for x, v in zip(xs(len(coins), 0.3), coins):
        lv.add("Coin", x + lv.rnd.uniform(-1, 1), lv.rnd.uniform(*y), value=v)
    for j, x in enumerate(xs(len(barrels), 0.5)):
        kind, a = barrels[j]
        if kind == "R":
            lv.add("BarrelRewarded", x, lv.rnd.uniform(*y), amount=a)
        else:
            lv.add("BarrelExplosion", x, lv.rnd.uniform(*y))
    for x in xs(hearts, 0.7):
        lv.add("Heart", x, lv.rnd.uniform(*y))
    for x in xs(packs, 0.15):
        lv.add("BulletPack", x, lv.rnd.uniform(*y))
    for x in xs(guns, 0.6):
        lv.add("GunPickup", x, lv.rnd.uniform(*y))


def coin_set(lv, target):
    """Placed coins that top the level's drops up to about `target`."""
    need = max(0, target - lv.coinEstimate)
    value = 10 + 5 * lv.page
    k = max(1, int(round(need / value)))
    return [value] * k


def normal_level(n, length, comment, protect=False, info="", elite=None):
    lv = Level(n, {"missionType": "ProtectMan" if protect else "Normal", "showHelicopter": "OnStart"}, comment, info)
    lv.limits = (-5, length + 5)
    total = {1: 18, 2: 38, 3: 54}[lv.page] + int(2.7 * min(lv.idx, 7))
    nw = max(3, int((length - 20) / 16))
    xs = [14 + i * (length - 26) / (nw - 1) for i in range(nw)]
    per = total // (nw + 1)
    fight = 0.0
    # a light welcome at the start
    fight += lv.wave(0, [lv.entry(["Walker"] if lv.page == 1 else ["Walker", "Runner"], max(3, per // 2), "Right", 2)],
                     start=True, limits=None)
    rest = total - max(3, per // 2)
    for i, x in enumerate(xs):
        cnt = rest // nw + (1 if i < rest % nw else 0)
        entries = pick_entries(lv, cnt, 3 + lv.page // 2, ["LeftAndRight", "Left", "Right"])
        if elite and elite in HAVE and i == len(xs) - 1:
            # a boss of an earlier page turns up as the last wave's champion
            entries.append(lv.entry([elite], 1, "Right", 4))
        # the held stretch reaches well past the trigger, so the view can keep the player in its middle
        # (enemies come in at its edges), and stops short of the next trigger
        spacing = (xs[1] - xs[0]) if len(xs) > 1 else 30
        fight += lv.wave(round(x, 1), entries, limits=(9, round(min(18, spacing - 3), 1)))
    barrels = [("X", 0), ("R", 3 + lv.page), ("X", 0)] + ([("R", 3 + lv.page)] if lv.page >= 2 else [])
    guns = 1 if (lv.idx in (4, 8) or lv.page >= 2) else 0
    packs = 1 + (lv.page >= 2)
    packs += ammo_packs(lv, packs, guns)
    scatter_props(lv, 6, length - 6, [], barrels, lv.page + 1 + (lv.idx >= 5), packs, guns=guns)
    lv.packs = packs
    target = {1: 190, 2: 290, 3: 380}[lv.page] + 6 * lv.idx
    scatter_coins(lv, 6, length - 6, coin_set(lv, target))
    decorate(lv, [round(length * 0.22 + lv.rnd.uniform(-3, 3)), round(length * 0.68 + lv.rnd.uniform(-3, 3))])
    zone_sets(lv, 6, length - 12)
    if protect:
        lv.add("Babe", round(length * 0.35), -2.2)
    lv.add("Helicopter", length, -2.2)
    lv.par = par_time(lv, length, fight)
    return lv


def ammo_packs(lv, have_packs, have_guns):
    """Bullet packs needed on top of what the level already gives, so the guns never run dry."""
    rifle, pistol = SHOT[lv.page]
    eff = 0.4  # misses, overkill and shots at barrels
    supply = (150 + have_guns * 150) * rifle * eff + 60 * pistol * eff
    per_pack = PACK[lv.page] * (rifle + pistol) * eff
    need = lv.hp * 1.15 - supply - have_packs * per_pack
    return max(0, int(need / per_pack + 0.999))


SCENERY = {1: "HayBale", 2: "Sandbags", 3: "CarWreck"}


def decorate(lv, xs):
    for x in xs:
        lv.add("Backgrounds/" + SCENERY[lv.page], x, round(lv.rnd.uniform(-0.85, -0.7), 2))


def par_time(lv, length, fight):
    """A good player: walks the road at full speed, and each held wave lasts as long as its enemies keep
    coming plus a few seconds for the last ones; boarding and the flight out take about 4 s."""
    held = sum(1 for t in lv.triggers if t["name"] != "WaveStart")
    walk = length / 6.0
    return int(round(0.8 * (walk + fight + 3 * held + 4) / 5.0) * 5)


def zone_sets(lv, x0, x1):
    """Sets of three effect zones every twelve units over the stretch the player fights on."""
    x = x0
    while x <= x1:
        lv.add("Zones/ZoneSet", x, -2.2)
        x += 12


def scatter_coins(lv, x0, x1, coins):
    for i, v in enumerate(coins):
        x = x0 + (x1 - x0) * (i + 0.3) / max(1, len(coins))
        lv.add("Coin", x + lv.rnd.uniform(-1, 1), lv.rnd.uniform(-3.3, -1.3), value=v)


def timed_level(n, timer, comment, fence=False):
    kind = "DefenseFence" if fence else "Survior"
    lv = Level(n, {"missionType": kind, "showHelicopter": "Timer", "timer": timer}, comment, MISSION_TEXT[kind] % timer)
    total = {1: 20, 2: 38, 3: 52}[lv.page] + int(2.7 * lv.idx)
    sides = ["Left", "Left", "Left", "Right"] if fence else ["LeftAndRight", "Left", "Right"]
    entries = pick_entries(lv, total, 4 + lv.page // 2, sides)
    span = sum(d for _, d in entries)
    # stretch or squeeze the schedule so that the last enemy comes shortly before the helicopter
    goal = timer * 0.85
    scale = goal / span if span > 0 else 1
    rate = lv.p["rate"]
    fixed = []
    for e, d in entries:
        e["wait"] = round(max(1.0, e["wait"] * scale), 1)
        f = max(0.5, min(3.0, scale))
        e["rateMin"] = round(rate[0] * f, 2)
        e["rateMax"] = round(rate[1] * f, 2)
        fixed.append((e, d * scale))
    lv.limits = (-9, 9)  # the whole stand is in view from the first moment
    lv.wave(0, fixed, start=True, limits=(9, 9))
    barrels = [("X", 0), ("R", 3 + lv.page), ("X", 0)]
    guns = 1 if (lv.idx in (1, 5) or lv.page >= 2) else 0
    packs = 1 + (lv.page >= 2)
    packs += ammo_packs(lv, packs, guns)
    scatter_props(lv, -5 if not fence else -3, 7, [], barrels, lv.page + 1 + (timer > 100), packs, guns=guns)
    lv.packs = packs
    target = {1: 190, 2: 290, 3: 380}[lv.page] + 6 * lv.idx
    scatter_coins(lv, -1.5, 7.5, coin_set(lv, target))
    zone_sets(lv, 0, 0)
    if fence:
        lv.add("Fence", -6, -3.75)
    lv.add("Helicopter", 6, -2.2)
    lv.par = int(round((timer + 6) / 5.0) * 5)
    return lv


# ----- set pieces -----------------------------------------------------------------------------------------
def boss_kinds(page, fallback):
    name = BOSS[page]
    return [name] if name in HAVE else fallback


def level10():
    lv = Level(10, {"missionType": "Normal", "showHelicopter": "OnStart"},
               "Set piece: the farmyard gate. A short road, then the yard is shut and its brute comes with the herd.",
               "Beat the brute, reach the helicopter!")
    lv.limits = (-5, 66)
    fight = lv.wave(0, [lv.entry(["Walker", "Runner"], 4, "Right", 2)], start=True, limits=None)
    fight += lv.wave(16, pick_entries(lv, 10, 4, ["LeftAndRight", "Right"]), limits=(9, 15))
    # the yard: the camera holds the whole arena while the boss wave lasts
    boss = boss_kinds(1, ["Heavy"])
    yard = [lv.entry(["Walker", "Runner"], 6, "LeftAndRight", 1),
            lv.entry(boss, 1 if boss != ["Heavy"] else 2, "Right", 3, extra=0.5 if boss == ["Heavy"] else 0),
            lv.entry(["Shooter", "Thrower"], 4, "Left", 3),
            lv.entry(["Burrower"], 3, "Middle", 4),
            lv.entry(["Runner", "Walker"], 6, "LeftAndRight", 3)]
    fight += lv.wave(40, yard, limits=(9, 10))
    for x, y in [(34, -1.6), (38, -3.2), (44, -1.6), (47, -3.0)]:
        lv.add("BarrelExplosion", x, y)
    lv.add("BarrelRewarded", 24, -2.6, amount=5)
    lv.add("BarrelRewarded", 52, -2.2, amount=6)
    lv.add("Heart", 30, -2.8)
    lv.add("Heart", 50, -1.8)
    lv.add("BulletPack", 28, -1.6)
    lv.add("GunPickup", 36, -2.4)
    for i in range(ammo_packs(lv, 1, 1)):
        lv.add("BulletPack", 12 + 9 * i, -3.0 + 1.2 * (i % 2))
    scatter_coins(lv, 6, 58, coin_set(lv, 300))
    decorate(lv, [9, 21, 31, 37, 45, 56])
    zone_sets(lv, 6, 49)
    lv.add("Helicopter", 61, -2.2)
    lv.par = par_time(lv, 61, fight)
    return lv


def level20():
    lv = Level(20, {"missionType": "DefenseFence", "showHelicopter": "Timer", "timer": 120},
               "Set piece: the siege of the depot. Raiders storm the fence from the left while the mortar shells it from the right.",
               "Hold the depot fence for 120 seconds!")
    boss = boss_kinds(2, ["Thrower", "Heavy"])
    entries = [lv.entry(["Walker", "Runner"], 8, "Left", 2),
               lv.entry(["Shooter"], 4, "Right", 4),
               lv.entry(["Heavy", "Walker"], 4, "Left", 5),
               lv.entry(boss, 1 if len(boss) == 1 else 4, "Right", 6),
               lv.entry(["Burrower"], 4, "Middle", 5),
               lv.entry(["Runner", "Thrower"], 8, "Left", 4),
               lv.entry(["Caller"], 2, "Left", 5),
               lv.entry(["Walker", "Runner", "Heavy"], 10, "Left", 4),
               lv.entry(["Shooter", "Thrower"], 6, "LeftAndRight", 5)]
    lv.limits = (-9, 9)
    lv.wave(0, entries, start=True, limits=(9, 9))
    lv.add("Fence", -6, -3.75)
    for x, y in [(-4.5, -1.4), (-4.5, -3.3), (-1, -2.4)]:
        lv.add("BarrelExplosion", x, y)
    lv.add("BarrelRewarded", 3, -3.0, amount=6)
    lv.add("BarrelRewarded", 5, -1.5, amount=6)
    for x, y in [(1, -1.6), (4, -3.2)]:
        lv.add("Heart", x, y)
    lv.add("BulletPack", 2, -2.2)
    lv.add("BulletPack", 0, -3.2)
    lv.add("GunPickup", 6.5, -3.0)
    lv.add("GunPickup", -2, -1.4)
    for i in range(ammo_packs(lv, 2, 2)):
        lv.add("BulletPack", -3 + 2.2 * i, -3.1 + 1.5 * (i % 2))
    scatter_coins(lv, -3, 7, coin_set(lv, 420))
    decorate(lv, [-8, -2.5, 2, 7.5])
    zone_sets(lv, 0, 0)
    lv.add("Helicopter", 6, -2.2)
    lv.par = 125
    return lv


def level30():
    lv = Level(30, {"missionType": "Normal", "showHelicopter": "OnStart"},
               "Set piece: the last evacuation. The long avenue through the ruins, three held crossings and the titan at the last.",
               "Fight through to the last helicopter!")
    length = 132
    lv.limits = (-5, length + 5)
    fight = lv.wave(0, [lv.entry(["Walker", "Runner"], 6, "Right", 2)], start=True, limits=None)
    for x in (16, 34, 52, 70, 88):
        fight += lv.wave(x, pick_entries(lv, 9, 4, ["LeftAndRight", "Left", "Right"]), limits=(9, 15))
    boss = boss_kinds(3, ["Heavy", "Caller"])
    final = [lv.entry(["Runner", "Walker"], 8, "LeftAndRight", 1),
             lv.entry(boss, 1 if len(boss) == 1 else 4, "Right", 3, extra=0.5 if len(boss) > 1 else 0),
             lv.entry(["Shooter", "Thrower"], 4, "LeftAndRight", 5),
             lv.entry(["Burrower"], 5, "Middle", 4),
             lv.entry(["Caller"], 2, "Left", 4),
             lv.entry(["Heavy", "Runner", "Walker"], 10, "LeftAndRight", 4)]
    fight += lv.wave(112, final, limits=(9, 13))  # room to keep off the titan
    scatter_props(lv, 8, 100, [], [("X", 0), ("R", 6), ("X", 0), ("R", 6), ("X", 0), ("R", 6)], 3, 4, guns=2)
    for x, y in [(106, -1.6), (109, -3.1), (116, -1.6), (119, -3.0)]:
        lv.add("BarrelExplosion", x, y)
    # the titan's arena is the longest fight of the game: a heart on each side of it
    lv.add("Heart", 122, -2.4)
    lv.add("Heart", 110, -1.8)
    lv.add("BulletPack", 104, -2.4)
    lv.add("GunPickup", 108, -2.0)
    for i in range(ammo_packs(lv, 5, 3)):
        lv.add("BulletPack", 20 + 18 * i, -3.0 + 1.2 * (i % 2))
    scatter_coins(lv, 6, 126, coin_set(lv, 520))
    decorate(lv, [11, 27, 44, 61, 79, 97, 110, 121])
    zone_sets(lv, 6, length - 12)
    lv.add("Helicopter", length, -2.2)
    lv.par = par_time(lv, length, fight)
    return lv


def plan():
    L = []
    # page 1: fields and farms
    L.append(normal_level(1, 56, "Reach the helicopter at the far end of the fields."))
    L.append(timed_level(2, 60, "Survive in the meadow until the helicopter arrives."))
    L.append(timed_level(3, 70, "Defend the fence of the farm until the helicopter arrives.", fence=True))
    L.append(normal_level(4, 60, "Find the survivor in the fields and bring her to the helicopter.", protect=True,
                          info="Bring the survivor to the helicopter!"))
    L.append(normal_level(5, 64, "Through the orchards to the helicopter; the first burrowers come up from below."))
    L.append(timed_level(6, 80, "Hold the crossroads until the helicopter arrives."))
    L.append(timed_level(7, 85, "Defend the barn's fence against the herd from the woods.", fence=True))
    L.append(normal_level(8, 68, "Along the river road to the helicopter."))
    L.append(normal_level(9, 70, "Lead the farmer's daughter out of the village.", protect=True,
                          info="Bring the farmer's daughter out!"))
    L.append(level10())
    # page 2: the desert at dusk
    L.append(normal_level(11, 80, "Across the dunes to the helicopter at the oil field."))
    L.append(timed_level(12, 90, "Defend the pump station's fence in the desert.", fence=True))
    L.append(timed_level(13, 90, "Survive at the dry well until the helicopter arrives."))
    L.append(normal_level(14, 84, "Bring the engineer from the derricks to the helicopter.", protect=True,
                          info="Get the engineer to the helicopter!"))
    L.append(normal_level(15, 88, "Through the canyon road to the helicopter."))
    L.append(timed_level(16, 100, "Hold the fence of the desert camp.", fence=True))
    L.append(timed_level(17, 105, "Survive the sandstorm night at the crossroads."))
    L.append(normal_level(18, 92, "Escort the medic along the pipeline.", protect=True,
                          info="Keep the medic alive on the way!"))
    L.append(normal_level(19, 96, "The long road past the mesas to the helicopter.", elite="BossBrute"))
    L.append(level20())
    # page 3: the ruined city at night
    L.append(normal_level(21, 100, "Into the ruined city: down the first street to the helicopter."))
    L.append(normal_level(22, 104, "Find the survivor in the ruins and bring her out.", protect=True,
                          info="Bring the survivor out of the ruins!"))
    L.append(timed_level(23, 110, "Survive on the square until the helicopter arrives."))
    L.append(timed_level(24, 115, "Defend the barricade of the shelter.", fence=True))
    L.append(normal_level(25, 108, "Through the burning blocks to the helicopter."))
    L.append(normal_level(26, 112, "Lead the scientist through the city to the helicopter.", protect=True,
                          info="Get the scientist to the helicopter!"))
    L.append(timed_level(27, 125, "Hold out at the fallen bridge until the helicopter arrives."))
    L.append(timed_level(28, 130, "Hold the last barricade of the city.", fence=True))
    L.append(normal_level(29, 120, "The ring road to the last landing zone.", elite="BossMortar"))
    L.append(level30())
    return L


if __name__ == "__main__":
    import sys
    only = set(int(a) for a in sys.argv[1:])
    levels = plan()
    pars = {}
    for lv in levels:
        if not only or lv.n in only:
            lv.write()
        pars["Level %d" % lv.n] = lv.par
        print("Level %2d page %d %-12s enemies %3d hp %6d packs %2d coins~%4d par %3d" % (
            lv.n, lv.page, lv.mission["missionType"], lv.enemyCount, lv.hp, getattr(lv, "packs", -1), lv.coinEstimate, lv.par))
    # the coins are measured (the level checker prints what the bot earned on each level) and kept here;
    # a new level starts from the estimate, a little under it since not every drop is picked up
    path = ROOT + "/tools/levelcheck/pars.json"
    known = {}
    if os.path.exists(path):
        with open(path) as f:
            known = {k: v for k, v in json.load(f).items() if isinstance(v, dict)}
    estimates = {"Level %d" % lv.n: int(lv.coinEstimate * 0.8) for lv in levels}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join('  "%s": {"par": %d, "coins": %d}' % (
            k, v, known.get(k, {}).get("coins", estimates[k])) for k, v in pars.items()) + "\n}\n")
