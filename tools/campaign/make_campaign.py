#!/usr/bin/env python3
"""Writes the sample campaign's data files: the stage maps with their object
layers, descriptions and event boxes, the intermissions and special maps,
the stage lists, the map items the maps use, the event packs and the staff
roll.

Run from the top of the source tree:  python3 tools/campaign/make_campaign.py
Every file is written in Shift-JIS with CR LF line ends, as the game reads
them. Maps that this script does not list (the lab room 11, the stage-1 boss
room 10, the slot machine rooms 25 and 65 and the gate room 88) are left as
they are, but for their terrain's tiles, which take their stage's look.
"""

import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")

ROWS = 14

# Terrain chip ids (data\maps\Block000.txt and BlockPlayer.txt).
FLOOR = 8
WALL_TOP = (1, 2, 3)
WALL_BOTTOM = 4
PILLAR = (5, 6, 7)
SLOPE_L, SLOPE_R = 16, 17
HALF_L_A, HALF_L_B, HALF_R_A, HALF_R_B = 18, 19, 20, 21
LEDGE, LEDGE_END = 24, 25
MOSS, TUFT = 14, 11
PLAYER_BARRIER, OTHERS_BARRIER = 30, 31
RAIL_H, RAIL_V = 129, 130
RAIL_TOP_LEFT, RAIL_TOP_RIGHT, RAIL_BOTTOM_LEFT, RAIL_BOTTOM_RIGHT = 131, 132, 163, 164
OPEN_IDS = {0, 8, 9, 10, 11, 12, 13, 14, 15, 28, 29, 30, 31, 129, 130, 131, 132, 163, 164}

# Scenes (GSceneType).
SCENE_TITLE, SCENE_CLEAR, SCENE_GAME, SCENE_FREE = 1, 4, 3, 7


def write_text(relative, lines):
    """One file of the data tree, Shift-JIS, every line ended by CR LF."""
    path = os.path.join(DATA, *relative.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = b"".join(line.encode("cp932") + b"\r\n" for line in lines)
    with open(path, "wb") as out:
        out.write(data)


# ----------------------------------------------------------------------------
# Map items that the campaign adds to data\maps\MapItemList.txt. Each range
# is laid out so that the chip id tells the modder what it does.

def exit_item(chip, neutral, next_map, scene, clear_mode):
    return "%d,NEUTRAL,%d,%d,%d,3,0,%d" % (chip, neutral, next_map, scene, clear_mode)


ITEM_BLOCK_BEGIN = "# --- campaign items (written by tools/campaign/make_campaign.py) ---"
ITEM_BLOCK_END = "# --- end of campaign items ---"


# Frames between the children of an endless generator on MARINE; THE GREAT ONE lets
# one out every tenth of it. The imps' den holds two holes, each at half that pace.
ENDLESS_HOLE_INTERVAL = 2000
DEN_HOLE_INTERVAL = 2 * ENDLESS_HOLE_INTERVAL

EGG_SACK = 613
MONSTER_HOUSE_HOLE = 614
DEN_OGRE_HOLE, DEN_GOLDEN_IMP_HOLE, DEN_FROG_HOLE = 615, 616, 617


def campaign_items():
    lines = [
        ITEM_BLOCK_BEGIN,
        "#   810 - 849   talk object (neutral 23) that plays event pack id - 800 (800 - 809 above)",
        "#   860 - 899   talk object with a glow (neutral 27) that plays event pack id - 850",
        "#  1200 - 1310  tall gate (neutral 3) to map id - 1200 in the game scene: it opens",
        "#               once the map's hostile enemies are gone, then leads on",
        "#  1400 - 1510  exit (neutral 28) to map id - 1400 in the free-play scene",
        "#  1520 - 1630  tall gate to map id - 1520 in the free-play scene",
        "#  1640 - 1750  exit to the current-place screen of the stage that starts on map id - 1640",
        "#  1390         exit to the title;  1391  tall gate to the title",
        "#   607 - 617   more enemy generators (child type, colour, direction, first wait, interval, count):",
        "#               the interval is divided by the difficulty's wait divisor (ten on THE GREAT ONE)",
        "#               and the count multiplied by its count factor; an endless hole (54), and every",
        "#               generator of a den (maps 80, 107-110), starts its count again for ever",
    ]
    lines += ["%d,NEUTRAL,23,%d,-1" % (800 + k, k) for k in range(10, 50)]
    lines += ["%d,NEUTRAL,27,%d,-1" % (850 + k, k) for k in range(10, 50)]
    lines += [exit_item(1200 + m, 3, m, SCENE_GAME, 0) for m in range(0, 111)]
    lines += [exit_item(1400 + m, 28, m, SCENE_FREE, 0) for m in range(0, 111)]
    lines += [exit_item(1520 + m, 3, m, SCENE_FREE, 0) for m in range(0, 111)]
    lines += [exit_item(1640 + m, 28, m, SCENE_CLEAR, 1) for m in range(0, 111)]
    lines += [
        "1390,NEUTRAL,28,-1,1,3,0,-1",
        "1391,NEUTRAL,3,-1,1,3,0,-1",
        # Spawn holes and their kin: child type, colour, direction, first wait, interval, count.
        # What they let out, with what the room places, stays within about thirty living
        # enemies on every difficulty for a player who shoots nothing.
        "607,ENEMY,2,3,0,0,30,80,6",
        "608,ENEMY,43,39,0,0,40,90,5",
        "609,ENEMY,43,64,0,0,60,150,3",
        "610,ENEMY,2,12,0,0,20,70,6",
        # An endless hole never runs dry: only its slow pace keeps the room from filling.
        "611,ENEMY,54,38,0,0,30,%d,4" % ENDLESS_HOLE_INTERVAL,
        "612,ENEMY,2,52,0,0,40,90,5",
        # The egg sack, whose own count would hatch fifty broods of four: three here.
        "613,ENEMY,33,-1,0,-1,100,50,3",
        # The monster house's endless hole of ogres.
        "614,ENEMY,54,39,0,4,60,%d,3" % ENDLESS_HOLE_INTERVAL,
        # The dens' holes: in a den every generator is endless, so these come slowly.
        "615,ENEMY,43,39,0,0,40,%d,5" % DEN_HOLE_INTERVAL,
        "616,ENEMY,43,64,0,0,60,%d,3" % DEN_HOLE_INTERVAL,
        "617,ENEMY,2,52,0,0,40,%d,5" % ENDLESS_HOLE_INTERVAL,
        ITEM_BLOCK_END,
    ]
    return lines


def update_item_list():
    path = os.path.join(DATA, "maps", "MapItemList.txt")
    with open(path, "rb") as f:
        text = f.read().decode("cp932")
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    if ITEM_BLOCK_BEGIN in lines:
        begin = lines.index(ITEM_BLOCK_BEGIN)
        end = lines.index(ITEM_BLOCK_END)
        lines = lines[:begin] + lines[end + 1:]
        while lines and lines[-1] == "":
            lines.pop()
    lines += [""] + campaign_items()
    write_text("maps/MapItemList.txt", lines)


# Chip ids by meaning.
START = 100


def enemy(t):
    return 200 + t


def item(t):
    return 400 + t


def neutral(t):
    return 500 + t


def talk(pack):
    return 800 + pack


def glow_talk(pack):
    return 850 + pack


def exit_to(m):
    return 1000 + m


def gate_to(m):
    return 1200 + m


def free_exit_to(m):
    return 1400 + m


def free_gate_to(m):
    return 1520 + m


def stage_exit_to(m):
    return 1640 + m


EXIT_TO_TITLE = 1390
GATE_TO_TITLE = 1391


# ----------------------------------------------------------------------------
# A map: terrain grid, object grid, event boxes.

class Map:
    def __init__(self, index, title, width, seed=0):
        self.index = index
        self.title = title
        self.width = width
        self.seed = seed
        self.terrain = [[0] * width for _ in range(ROWS)]
        self.objects = [[0] * width for _ in range(ROWS)]
        self.boxes = []
        for r in range(ROWS):
            for c in range(width):
                if r < 3:
                    self.terrain[r][c] = WALL_TOP[(c + r + seed) % 3]
                elif r == ROWS - 1:
                    self.terrain[r][c] = WALL_BOTTOM
                elif c == 0 or c == width - 1:
                    self.terrain[r][c] = WALL_TOP[0]
                else:
                    self.terrain[r][c] = self.floor_at(c, r)

    def floor_at(self, c, r):
        h = (c * 7 + r * 13 + self.seed * 5) % 29
        return 8 + h if h < 8 else FLOOR

    def set(self, c, r, chip):
        assert 0 <= c < self.width and 0 <= r < ROWS, (self.index, c, r)
        self.terrain[r][c] = chip

    # Terrain stamps --------------------------------------------------------
    def rock(self, c, r):
        """A boulder: two blocks on top of a row cut by steep diagonals."""
        self.set(c + 1, r, PILLAR[0])
        self.set(c + 2, r, PILLAR[1])
        self.set(c, r + 1, SLOPE_L)
        self.set(c + 1, r + 1, PILLAR[2])
        self.set(c + 2, r + 1, PILLAR[0])
        self.set(c + 3, r + 1, SLOPE_R)

    def ridge(self, c, r):
        """A low ridge with gentle diagonals at both ends, laid in pairs."""
        for i, chip in enumerate((HALF_L_A, HALF_L_B, PILLAR[0], PILLAR[0], HALF_R_B, HALF_R_A)):
            self.set(c + i, r, chip)

    def ledge(self, c, r, n):
        """A one-way ledge: passed toward the back, it stops a step toward the front."""
        for i in range(n - 1):
            self.set(c + i, r, LEDGE)
        self.set(c + n - 1, r, LEDGE_END)

    def canopy(self, c, r, n):
        """A mossy patch under an overhang, laid as drawn floor: the chips meant
        to be drawn in front of the objects (28, 29) are drawn by nothing, so a
        player would see holes in the floor there."""
        for i in range(n):
            self.set(c + i, r, MOSS if i % 2 == 0 else TUFT)

    def fence(self, c, r, n, player_only):
        """A column of barrier cells: for the player only, or for everyone else only."""
        for i in range(n):
            self.set(c, r + i, PLAYER_BARRIER if player_only else OTHERS_BARRIER)

    def rails(self, c, r, w, h):
        """A loop of rail panels that the rail riders follow: corners and straights."""
        for i in range(1, w - 1):
            self.set(c + i, r, RAIL_H)
            self.set(c + i, r + h - 1, RAIL_H)
        for i in range(1, h - 1):
            self.set(c, r + i, RAIL_V)
            self.set(c + w - 1, r + i, RAIL_V)
        self.set(c, r, RAIL_TOP_LEFT)
        self.set(c + w - 1, r, RAIL_TOP_RIGHT)
        self.set(c, r + h - 1, RAIL_BOTTOM_LEFT)
        self.set(c + w - 1, r + h - 1, RAIL_BOTTOM_RIGHT)

    def pillar(self, c, r, h):
        for i in range(h):
            self.set(c, r + i, PILLAR[i % 3])

    def wall(self, c0, r0, c1, r1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.set(c, r, WALL_TOP[(c + r) % 3])

    # Objects ----------------------------------------------------------------
    def put(self, c, r, chip):
        assert self.terrain[r][c] in OPEN_IDS, ("object on a solid cell", self.index, c, r, chip)
        assert self.objects[r][c] == 0, ("two objects in one cell", self.index, c, r, chip)
        self.objects[r][c] = chip

    def puts(self, chip, cells):
        for c, r in cells:
            self.put(c, r, chip)

    def box(self, c, r, w, h, pack):
        self.boxes.append((c, r, w, h, pack))

    # Files --------------------------------------------------------------------
    def write(self):
        base = "maps/map%03d" % self.index
        assert any(START in row for row in self.objects), ("no start point", self.index)
        look = look_of_map(self.index)
        write_text(base + ".csv", ["// Map %d (%s): terrain, %d columns of 32-pixel tiles by %d rows"
                                   % (self.index, self.title, self.width, ROWS)]
                   + [",".join(str(stage_tile(v, look)) for v in row) for row in self.terrain])
        write_text(base + "-object.csv",
                   ["// Map %d (%s): objects (map item ids of data\\maps\\MapItemList.txt, 0 for none)"
                    % (self.index, self.title)]
                   + [",".join(str(v) for v in row) for row in self.objects])
        write_text(base + ".emp", ["# Map %d (%s): map description" % (self.index, self.title),
                                   "Size=%d,%d" % (self.width, ROWS), "PlayerStartIndex=0"])
        box_path = os.path.join(DATA, "maps", "map%03d.txt" % self.index)
        if self.boxes:
            write_text(base + ".txt", ["# Map %d (%s): event boxes, x,y,w,h,event pack in tiles"
                                       % (self.index, self.title)]
                       + ["%d,%d,%d,%d,%d" % b for b in self.boxes])
        elif os.path.exists(box_path):
            os.remove(box_path)


MAPS = []

# Maps kept as they stand (their layers are not written here): only their
# descriptions, so that their set-up reads every file it looks for.
KEPT_MAPS = ((2, "the neutrals' yard", 30), (10, "stage 1, boss room: King Roller", 20), (11, "lab", 20))


def new_map(index, title, width, seed=0):
    m = Map(index, title, width, seed)
    MAPS.append(m)
    return m


# ----------------------------------------------------------------------------
# Stage 1: the outskirts. 1 (kept as it is, its exit led on) -> 5 -> 6 -> 7 -> 10
# (boss room, kept as it is).

def stage1():
    m = new_map(5, "stage 1: the sentry lanes", 44, 2)
    m.wall(10, 3, 11, 6)
    m.wall(22, 9, 23, 12)
    m.ledge(14, 7, 5)
    m.ledge(28, 5, 4)
    m.rock(34, 9)
    m.put(2, 8, START)
    m.put(4, 5, talk(5))
    # A turret trooper walks the loop its four turn markers draw.
    m.put(15, 4, enemy(5))
    m.put(14, 4, neutral(14))
    m.put(20, 4, neutral(11))
    m.put(20, 11, neutral(12))
    m.put(14, 11, neutral(13))
    m.puts(enemy(10), [(26, 4), (38, 11)])
    m.puts(enemy(12), [(30, 8), (33, 4)])
    m.put(25, 11, enemy(13))
    m.put(40, 6, enemy(1))
    m.puts(neutral(22), [(8, 11), (9, 11)])
    m.put(17, 9, item(2))
    m.put(36, 5, item(21))
    m.put(42, 8, exit_to(6))

    m = new_map(6, "stage 1: the pillar yard", 32, 3)
    # The column wall leaves a gap of four rows: wide enough to find and
    # pass at the first try, as a walk into the yard should be.
    m.pillar(10, 3, 3)
    m.pillar(10, 10, 3)
    m.ridge(16, 6)
    m.canopy(23, 10, 3)
    m.put(3, 8, START)
    m.puts(enemy(1), [(14, 4), (20, 10), (24, 5)])
    m.put(18, 9, enemy(16))
    m.put(26, 8, enemy(6))
    m.put(13, 11, enemy(9))
    m.puts(neutral(0), [(8, 5), (8, 11)])
    m.put(7, 8, item(8))
    m.put(22, 4, item(22))
    m.put(30, 7, exit_to(7))

    m = new_map(7, "stage 1: the last corridor", 28, 4)
    m.wall(1, 3, 26, 4)
    m.wall(1, 11, 26, 12)
    m.rock(12, 5)
    m.put(2, 8, START)
    m.put(6, 6, talk(30))
    m.box(20, 5, 1, 6, 20)
    m.put(9, 9, item(0))
    m.put(16, 9, item(9))
    m.put(18, 6, enemy(12))
    m.put(26, 8, exit_to(10))


# ----------------------------------------------------------------------------
# Stage 2: the waterworks. 12 -> 13 -> (14 -> 15 mid-boss | 16) -> 23 -> 25.

def stage2():
    m = new_map(12, "stage 2, first map: the cistern", 36, 5)
    # A rail loop, rows 8 to 11 and columns 11 to 17, with a train of four
    # cars set on its top straight.
    m.rails(11, 8, 7, 4)
    m.ledge(20, 5, 5)
    m.rock(22, 9)
    m.ridge(27, 11)
    m.put(3, 8, START)
    m.put(5, 5, talk(31))
    m.put(14, 8, 605)
    m.put(8, 4, 600)
    m.puts(enemy(4), [(16, 5), (28, 7)])
    m.put(20, 9, enemy(14))
    m.put(26, 4, enemy(15))
    m.put(31, 10, enemy(6))
    m.put(9, 12, item(1))
    m.put(27, 12, item(23))
    m.put(34, 8, exit_to(13))

    m = new_map(13, "stage 2: the fork", 34, 6)
    m.wall(16, 7, 32, 8)
    m.pillar(8, 4, 2)
    m.pillar(8, 10, 2)
    m.put(2, 8, START)
    m.put(5, 7, talk(32))
    m.puts(enemy(17), [(12, 5), (13, 11)])
    m.put(20, 4, enemy(30))
    m.put(22, 11, enemy(31))
    m.put(26, 5, enemy(9))
    m.put(28, 10, enemy(9))
    m.put(18, 10, item(3))
    # The upper road leads past the mid-boss, the lower one around it.
    m.put(32, 5, exit_to(14))
    m.put(32, 10, exit_to(16))

    m = new_map(14, "stage 2: the sluice (upper road)", 30, 7)
    m.ledge(6, 6, 4)
    m.ledge(12, 9, 4)
    m.ledge(18, 6, 4)
    m.canopy(24, 4, 2)
    m.put(2, 8, START)
    m.box(26, 3, 1, 10, 4)
    m.puts(enemy(16), [(10, 4), (16, 11)])
    m.puts(enemy(3), [(21, 8), (23, 10)])
    m.put(14, 4, neutral(32))
    m.put(9, 11, item(0))
    m.put(28, 8, exit_to(15))

    m = new_map(15, "stage 2: the frog pond (mid-boss)", 20, 8)
    m.rock(4, 4)
    m.rock(12, 10)
    m.put(3, 8, START)
    m.put(13, 7, enemy(60))
    m.put(2, 5, item(0))
    m.put(2, 11, item(2))
    m.put(18, 7, gate_to(23))

    m = new_map(16, "stage 2: the drain (lower road)", 30, 9)
    m.ridge(6, 5)
    m.ridge(16, 10)
    m.pillar(23, 4, 2)
    m.put(2, 8, START)
    m.puts(enemy(4), [(9, 8), (19, 6)])
    m.put(14, 11, enemy(14))
    m.put(24, 9, enemy(15))
    m.puts(neutral(0), [(12, 4), (12, 5), (21, 12)])
    m.put(26, 4, item(24))
    m.put(28, 8, exit_to(23))

    m = new_map(23, "stage 2: the pump hall", 32, 10)
    m.wall(12, 3, 13, 5)
    m.wall(12, 10, 13, 12)
    m.ledge(18, 8, 5)
    m.fence(25, 3, 4, False)
    m.put(2, 8, START)
    m.put(5, 5, talk(33))
    m.put(16, 8, 607)
    m.put(22, 5, enemy(6))
    m.put(22, 11, enemy(14))
    m.put(28, 9, enemy(31))
    m.put(8, 11, item(9))
    m.put(30, 8, exit_to(25))


# ----------------------------------------------------------------------------
# Stage 3: the overgrown ruins. 26 -> 27 -> (28 -> 49 mid-boss | 29) -> 52 -> 56.

def stage3():
    m = new_map(26, "stage 3, first map: the ruin gate", 34, 11)
    m.rock(9, 9)
    m.rock(20, 4)
    m.ridge(25, 10)
    m.canopy(15, 7, 2)
    m.put(2, 8, START)
    m.put(5, 6, talk(34))
    m.put(12, 5, EGG_SACK)
    m.put(16, 11, enemy(34))
    m.puts(enemy(42), [(22, 8), (28, 6)])
    m.put(30, 11, enemy(1))
    m.put(17, 4, item(4))
    m.put(32, 8, exit_to(27))

    m = new_map(27, "stage 3: the split stair", 32, 12)
    m.wall(14, 7, 30, 8)
    m.ledge(6, 5, 5)
    m.put(2, 8, START)
    m.put(4, 10, talk(35))
    m.put(12, 4, enemy(49))
    m.put(12, 11, enemy(50))
    m.puts(enemy(52), [(20, 5), (24, 10)])
    m.put(10, 9, item(0))
    m.put(30, 5, exit_to(28))
    m.put(30, 10, exit_to(29))

    m = new_map(28, "stage 3: the buddies' camp (upper road)", 32, 13)
    m.rock(14, 4)
    m.ledge(20, 9, 4)
    m.put(2, 8, START)
    m.put(4, 5, glow_talk(36))
    m.put(7, 11, 604)
    m.put(10, 8, enemy(40))
    m.put(8, 6, item(10))
    m.put(20, 6, 602)
    m.puts(enemy(38), [(24, 4), (25, 11)])
    m.put(27, 8, enemy(39))
    m.put(30, 8, exit_to(49))

    m = new_map(49, "stage 3: the Hoverer's hall (mid-boss)", 20, 14)
    m.pillar(5, 4, 2)
    m.pillar(5, 10, 2)
    m.pillar(14, 4, 2)
    m.pillar(14, 10, 2)
    m.put(2, 8, START)
    m.put(13, 7, enemy(61))
    m.put(3, 4, enemy(55))
    m.put(3, 12, item(0))
    m.put(18, 7, gate_to(52))

    m = new_map(29, "stage 3: the bramble path (lower road)", 32, 15)
    m.ridge(7, 4)
    m.ridge(7, 11)
    m.rock(18, 7)
    m.fence(26, 9, 3, False)
    m.put(2, 8, START)
    m.puts(enemy(51), [(12, 7), (24, 5)])
    m.put(16, 11, enemy(53))
    m.puts(enemy(52), [(22, 10), (27, 6)])
    m.put(14, 5, item(25))
    m.put(30, 8, exit_to(52))

    m = new_map(52, "stage 3: the den", 34, 16)
    m.wall(10, 3, 11, 6)
    m.wall(20, 9, 21, 12)
    m.canopy(26, 6, 3)
    m.put(2, 8, START)
    m.put(5, 10, talk(37))
    m.put(15, 7, 608)
    m.put(24, 4, 611)
    m.put(28, 10, enemy(39))
    m.put(17, 11, enemy(38))
    m.put(8, 5, item(9))
    m.put(32, 8, exit_to(56))

    m = new_map(56, "stage 3: the grabber's pit (boss)", 20, 17)
    m.put(3, 8, START)
    m.put(13, 7, enemy(56))
    m.put(2, 4, item(0))
    m.put(2, 12, item(0))


# ----------------------------------------------------------------------------
# Stage 4: the fortress. 37 -> 38 -> (42 -> 63 mid-boss | 43) -> 79 -> 88.

def stage4():
    m = new_map(37, "stage 4, first map: the outer wall", 34, 18)
    m.wall(12, 3, 13, 7)
    m.rock(20, 9)
    m.ledge(25, 6, 5)
    m.put(2, 8, START)
    m.put(5, 5, talk(38))
    m.puts(enemy(45), [(10, 10), (18, 5)])
    m.put(16, 11, enemy(46))
    m.put(24, 8, enemy(47))
    m.put(29, 11, enemy(62))
    m.put(8, 5, item(5))
    m.put(32, 8, exit_to(38))

    m = new_map(38, "stage 4: the barracks", 32, 19)
    m.wall(14, 7, 30, 8)
    m.ridge(6, 4)
    m.put(2, 8, START)
    m.put(4, 10, talk(39))
    m.puts(enemy(68), [(10, 9), (20, 4)])
    m.puts(enemy(71), [(18, 11), (25, 10)])
    m.put(24, 5, enemy(73))
    m.put(12, 12, item(0))
    m.put(30, 5, exit_to(42))
    m.put(30, 10, exit_to(43))

    m = new_map(42, "stage 4: the armoury (upper road)", 30, 20)
    m.rock(8, 4)
    m.canopy(14, 9, 4)
    m.put(2, 8, START)
    m.put(12, 6, 609)
    m.put(18, 4, enemy(73))
    m.put(22, 9, enemy(75))
    m.put(24, 6, enemy(76))
    m.put(25, 11, enemy(64))
    m.put(10, 11, item(6))
    m.put(28, 8, exit_to(63))

    m = new_map(63, "stage 4: the parade square (mid-boss: March King)", 20, 21)
    m.put(3, 8, START)
    m.put(12, 7, enemy(110))
    m.put(2, 4, item(0))
    m.put(18, 7, gate_to(79))

    m = new_map(43, "stage 4: the casemates (lower road)", 30, 22)
    m.pillar(7, 4, 3)
    m.pillar(7, 9, 3)
    m.ridge(15, 6)
    m.put(2, 8, START)
    m.puts(enemy(63), [(12, 4), (13, 11)])
    m.put(19, 10, enemy(82))
    m.puts(enemy(71), [(23, 5), (25, 9)])
    m.put(11, 8, item(7))
    m.put(28, 8, exit_to(79))

    m = new_map(79, "stage 4: the gate approach", 30, 23)
    m.wall(10, 3, 11, 5)
    m.wall(10, 11, 11, 12)
    m.ledge(16, 8, 4)
    m.put(2, 8, START)
    m.put(5, 5, talk(40))
    m.put(14, 5, enemy(73))
    m.put(14, 11, enemy(10))
    m.put(21, 7, enemy(47))
    m.put(24, 11, enemy(46))
    m.put(6, 11, item(9))
    m.put(28, 8, exit_to(88))


# ----------------------------------------------------------------------------
# Stage 5: the dark citadel. 39 -> 44 -> 91 (mid-boss) -> 45 -> 41 -> 106.

def stage5():
    m = new_map(39, "stage 5, first map: the dark hall", 34, 24)
    m.rock(10, 9)
    m.ridge(18, 4)
    m.fence(24, 8, 4, True)
    m.put(2, 8, START)
    m.put(5, 5, talk(41))
    m.put(16, 8, enemy(80))
    m.put(13, 5, enemy(83))
    m.put(20, 10, enemy(109))
    m.put(27, 6, enemy(88))
    m.put(8, 11, item(0))
    m.put(32, 8, exit_to(44))

    m = new_map(44, "stage 5: the watchtowers", 36, 25)
    m.canopy(8, 4, 4)
    m.ledge(14, 9, 6)
    m.put(2, 8, START)
    m.put(12, 7, enemy(109))
    m.puts(enemy(112), [(16, 5), (20, 6)])
    m.put(17, 11, enemy(111))
    m.put(26, 10, enemy(113))
    m.put(29, 5, enemy(114))
    m.put(6, 11, item(0))
    m.put(34, 8, exit_to(91))

    m = new_map(91, "stage 5: the hall of mirrors (mid-boss)", 20, 26)
    # The doppel calls its copies onto row 4 (columns 2, 4, 6, 13, 15 and 17)
    # and the gate waits for them: that row stays open floor, or a copy stands
    # inside a pillar where no shot reaches it.
    m.pillar(6, 6, 2)
    m.pillar(6, 10, 2)
    m.put(3, 8, START)
    m.put(14, 7, enemy(81))
    m.put(2, 4, item(0))
    m.put(18, 7, gate_to(45))

    m = new_map(45, "stage 5: the clock tower", 32, 27)
    m.wall(12, 3, 13, 6)
    m.rock(20, 9)
    m.put(2, 8, START)
    m.put(5, 10, talk(42))
    m.puts(enemy(89), [(10, 9), (16, 5)])
    m.put(18, 11, enemy(98))
    m.put(24, 5, enemy(115))
    m.put(27, 10, enemy(116))
    m.put(8, 5, item(9))
    m.put(30, 8, exit_to(41))

    m = new_map(41, "stage 5: the beam altar (boss)", 20, 28)
    m.put(3, 8, START)
    m.put(13, 7, enemy(41))
    m.put(2, 4, item(0))

    m = new_map(106, "stage 5: the orbiter's core (final boss)", 24, 29)
    m.put(3, 8, START)
    m.put(14, 7, enemy(0))
    m.put(2, 4, item(0))
    m.put(2, 12, item(9))


# ----------------------------------------------------------------------------
# Intermissions (free play after each stage's result), special maps.

def intermissions():
    for index, pack, next_first, seed in ((72, 10, 12, 30), (73, 11, 26, 31), (74, 12, 37, 32), (75, 13, 39, 33)):
        m = new_map(index, "intermission before the stage of map %d" % next_first, 20, seed)
        m.canopy(8, 3, 4)
        m.put(3, 8, START)
        m.put(7, 6, glow_talk(pack))
        m.put(5, 11, talk(14))
        m.put(10, 10, item(0))
        m.put(12, 10, item(1))
        m.put(14, 10, item(2))
        m.puts(item(20 + (seed % 8)), [(9, 4), (13, 4)])
        m.put(18, 8, stage_exit_to(next_first))


# Boss rush rooms: map, boss type, next room (the last one leads to the title).
BOSS_RUSH = ((67, 11), (68, 60), (69, 61), (70, 56), (76, 110), (77, 41), (78, 81), (81, 0))


def specials():
    for i, (index, boss) in enumerate(BOSS_RUSH):
        m = new_map(index, "boss rush, room %d" % (i + 1), 20, 40 + i)
        m.put(3, 8, START)
        m.put(13, 7, enemy(boss))
        m.put(2, 4, item(0))
        if i + 1 < len(BOSS_RUSH):
            m.put(18, 7, free_gate_to(BOSS_RUSH[i + 1][0]))
        else:
            m.put(18, 7, GATE_TO_TITLE)
        if i == 0:
            m.box(3, 8, 1, 1, 60)

    m = new_map(40, "monster house", 30, 50)
    m.rock(6, 4)
    m.rock(20, 9)
    m.ledge(12, 7, 6)
    m.put(14, 10, START)
    m.box(14, 10, 1, 1, 61)
    m.put(3, 11, 600)
    m.put(26, 4, 602)
    m.put(3, 5, 610)
    m.put(26, 11, 612)
    m.put(14, 4, MONSTER_HOUSE_HOLE)
    m.puts(enemy(1), [(8, 9), (20, 5), (24, 8)])
    m.put(10, 12, enemy(7))
    m.put(18, 12, enemy(12))
    m.put(22, 3, item(9))
    m.put(28, 7, GATE_TO_TITLE)

    # The enemy chamber: one of each family stands in rows.
    m = new_map(0, "enemy chamber", 40, 51)
    m.put(2, 8, START)
    m.box(2, 8, 1, 1, 62)
    types = (1, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 30, 31, 34, 38, 39, 42,
             45, 46, 47, 49, 50, 51, 52, 53, 62, 64, 68, 71, 73, 82, 83, 109, 112, 113, 114)
    for i, t in enumerate(types):
        m.put(8 + (i % 13) * 2 + (i // 13) % 2, 4 + (i // 13) * 3, enemy(t))
    m.put(5, 12, item(9))
    m.put(38, 8, EXIT_TO_TITLE)

    # Where some game overs lead: the captor's den, with no way out.
    dens = ((80, "the imps' den", (DEN_OGRE_HOLE, DEN_GOLDEN_IMP_HOLE, enemy(38), enemy(39), enemy(64)), 63),
            (107, "the frogs' pond", (DEN_FROG_HOLE, enemy(52), enemy(52)), 64),
            (108, "the shadows' hall", (enemy(45), enemy(46), enemy(45)), 65),
            (109, "the clingers' nest", (enemy(49), enemy(50), enemy(49)), 66),
            (110, "the blades' mill", (enemy(51), enemy(51), enemy(51)), 67))
    for index, title, chips, pack in dens:
        m = new_map(index, "after a game over: " + title, 20, index)
        m.rock(7, 4)
        m.put(3, 8, START)
        m.box(3, 8, 1, 1, pack)
        for i, chip in enumerate(chips):
            m.put(12 + (i % 3) * 2, 4 + i * 2, chip)


# ----------------------------------------------------------------------------
# Stage lists, event packs, staff roll.

STAGES = ((1, 5, 6, 7, 10), (12, 13, 14, 15, 16, 23, 25), (26, 27, 28, 29, 49, 52, 56),
          (37, 38, 42, 43, 63, 79, 88), (39, 44, 91, 45, 41, 106))


def lead_exits_of_kept_map(index, next_map):
    """Points every game-scene exit of a kept map's object layer at next_map."""
    path = os.path.join(DATA, "maps", "map%03d-object.csv" % index)
    with open(path, "rb") as f:
        lines = f.read().decode("cp932").split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = []
    for line in lines:
        if not line.startswith("//"):
            cells = [int(v) for v in line.split(",")]
            line = ",".join(str(exit_to(next_map)) if 1000 <= v <= 1110 else str(v) for v in cells)
        out.append(line)
    write_text("maps/map%03d-object.csv" % index, out)


# Each stage's own floor and wall tiles (data\maps\Block000.txt): the first
# stage's ids (walls 1-7, floor 8-15, diagonals 16-21, ledges 24 and 25) plus
# the stage's offset are tiles of the same kinds in the stage's look. The rest
# maps take the look of the stage they follow, the boss rush rooms their
# boss's stage, the dens their captors' stage, the others the first stage's.
STAGE_TILE_OFFSETS = {1: 0, 2: 192, 3: 224, 4: 256, 5: 288}
STAGE_TILE_IDS = set(range(1, 22)) | {24, 25}
LOOKS_OF_OTHER_MAPS = {72: 1, 73: 2, 74: 3, 75: 4, 65: 2,
                       67: 1, 68: 2, 69: 3, 70: 3, 76: 4, 77: 5, 78: 5, 81: 5,
                       80: 3, 107: 2, 108: 4, 109: 3, 110: 3}
# Kept maps whose terrain this script themes in place (and whose undrawn cells
# it mends): their other layers are written by hand.
KEPT_TERRAINS = (1, 2, 10, 11, 25, 65, 88)


def look_of_map(index):
    for stage, maps in enumerate(STAGES, 1):
        if index in maps:
            return stage
    return LOOKS_OF_OTHER_MAPS.get(index, 1)


def stage_tile(chip, stage):
    return chip + STAGE_TILE_OFFSETS[stage] if chip in STAGE_TILE_IDS else chip


def theme_kept_terrain(index):
    """Rewrites a kept map's terrain with its stage's tiles, in place. A cell
    the floor layer would leave undrawn (0, or 28 and 29, which nothing draws)
    becomes the stage's floor, so the player sees no hole. Cells already
    themed and all other ids stay as they are, so running it again changes
    nothing."""
    path = os.path.join(DATA, "maps", "map%03d.csv" % index)
    with open(path, "rb") as f:
        lines = f.read().decode("cp932").split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    look = look_of_map(index)
    out = []
    for line in lines:
        if not line.startswith("//"):
            cells = [int(v) for v in line.split(",")]
            line = ",".join(str(stage_tile(FLOOR if v in (0, 28, 29) else v, look)) for v in cells)
        out.append(line)
    write_text("maps/map%03d.csv" % index, out)


def map_setting():
    lines = [
        "# Map settings: the number of stage lists and the map indexes of each stage",
        "# read, but nothing in the game uses them: the stages and their first maps",
        "# are fixed in the title and clear scenes. They list the campaign's maps:",
        "#   stage 1  1 -> 5 -> 6 -> 7 -> 10 (boss: King Roller)",
        "#   stage 2  12 -> 13 -> 14 -> 15 (mid-boss: Leaper) -> 23 or 13 -> 16 -> 23; 23 -> 25 (boss: Slot King)",
        "#   stage 3  26 -> 27 -> 28 -> 49 (mid-boss: Hoverer) -> 52 or 27 -> 29 -> 52; 52 -> 56 (boss: Grabber)",
        "#   stage 4  37 -> 38 -> 42 -> 63 (mid-boss: March King) -> 79 or 38 -> 43 -> 79; 79 -> 88 (boss: the gatekeepers)",
        "#   stage 5  39 -> 44 -> 91 (mid-boss: Doppel) -> 45 -> 41 (boss: Beam Priestess) -> 106 (final boss: Orbiter)",
        "# Intermissions 72 to 75; boss rush 67, 68, 69, 70, 76, 77, 78, 81; monster house 40;",
        "# enemy chamber 0; lab 11; after some game overs 80, 107, 108, 109, 110; slot machine 65.",
        "STAGE_LINE=%d" % len(STAGES),
    ]
    lines += ["STAGE%02d=%s" % (i, ",".join(str(m) for m in s)) for i, s in enumerate(STAGES)]
    write_text("maps/MapSetting.txt", lines)


# The widths in bytes at which the talk windows cut a line: the centred
# window (layout 0, window 13) and the bottom one.
CENTRED_WIDTH, BOTTOM_WIDTH = 32, 72


class TalkLine(str):
    """A TALK line made by talk_line(): the only kind event_packs() writes."""


def talk_line(layout, window, colour, *texts):
    """One TALK line of an event pack: each text is one line of the window.

    The pack format separates its fields by commas, so a comma inside a text
    would start a new line of the window with the rest of the text after it.
    The window also cuts a text longer than its width in bytes wherever the
    width ends, in the middle of a word. Such texts are refused here rather
    than written as the game would not show them."""
    width = CENTRED_WIDTH if (layout, window) == (0, 13) else BOTTOM_WIDTH
    for text in texts:
        if "," in text:
            raise SystemExit("make_campaign.py: a talk text holds a comma, which would split its line "
                             "in the talk window; write it without one: %r" % text)
        if not text:
            raise SystemExit("make_campaign.py: an empty talk text would be dropped from the window")
        if len(text.encode("cp932")) > width:
            raise SystemExit("make_campaign.py: a talk text is longer than the %d bytes of its window "
                             "and would be cut inside a word; shorten it or give it two lines: %r" % (width, text))
    return TalkLine("TALK,%d,%d,%d,0,%s" % (layout, window, colour, ",".join(texts)))


def bottom(jp, en):
    return talk_line(1, 0, 0, jp, en)


def centred(jp, en, colour=0):
    return talk_line(0, 13, colour, jp, en)


PACKS = [
    # Packs 0 to 3, 10 and 20 are kept as they were written for the first
    # sample maps, which still use them.
    (0, [bottom("ここは訓練場だ。", "Zで撃つ、Xで撃ち方を変える。"),
         bottom("This is the training ground.", "Z fires and X changes the shot mode.")]),
    (1, [bottom("敵に近づいてSで掴み、投げつけろ。", "Grab an enemy with S and throw it.")]),
    (2, [centred("扉の向こうに気配がある……", "Something waits past the gate..."),
         centred("全部倒せば扉は開く。", "Beat them all to open the gate.", 1)]),
    (3, [bottom("回復アイテムは取っておけ。", "Keep the heal items for later.")]),
    (4, [centred("扉の向こうに気配がある……", "Something waits past the gate..."),
         centred("全部倒せば扉は開く。", "Beat them all to open the gate.", 1)]),
    (5, [bottom("砲台兵は矢印の床で向きを変える。", "Turret troopers turn where the arrows on the floor point."),
         bottom("段差は奥へは登れるが、手前へは降りられない。", "A ledge lets you climb toward the back but never down to the front.")]),
    (10, [centred("第一ステージ突破！", "Stage one cleared!")]),
    (11, [centred("第二ステージ突破！", "Stage two cleared!")]),
    (12, [centred("第三ステージ突破！", "Stage three cleared!")]),
    (13, [centred("第四ステージ突破！", "Stage four cleared!")]),
    (14, [bottom("ひと休みしたら右の出口へ。", "Rest a while and then take the exit on the right.")]),
    (20, [centred("見つけたぞ。", "Found you.", 1), bottom("ここから先は通さない。", "You shall not pass.")]),
    (30, [bottom("この先に大玉王がいる。", "The King Roller waits beyond this hall."),
          bottom("転がってくる玉は横へ避けろ。", "Step aside when it rolls at you.")]),
    (31, [bottom("水路の湧き穴は壊すまで兵を吐き出す。", "The spawn holes of the cistern spit soldiers until you break them.")]),
    (32, [bottom("上の道には大蛙が住んでいる。", "A giant frog lives on the upper road."),
          bottom("下の道は池を避けて回り込む。", "The lower road goes round the pond.")]),
    (33, [bottom("この先はスロット大王の賭場だ。", "Beyond lies the Slot King's gambling hall."),
          bottom("リールを止めるボタンを撃て。", "Shoot the buttons that stop the reels."),
          bottom("STOPボタンの真下へ寄り、上を押しながらZで撃て。", "Walk up under a STOP button: hold up and press Z to fire upward.")]),
    (34, [bottom("遺跡へようこそ。", "Welcome to the ruins."),
          bottom("卵袋から孵るものに気をつけて。", "Mind what hatches from the egg sacks.")]),
    (35, [bottom("上は仲間のいる道、下は茨の道。", "Up: the road of the buddies. Down: the bramble path.")]),
    (36, [bottom("仲間ロボが手を貸してくれる。", "The buddy bots lend you a hand."),
          bottom("仲間を三体撃つと、みんな敵に回るぞ。", "Shoot three of them and they all turn on you.")]),
    (37, [bottom("千手の主の穴はすぐそこだ。", "The Grabber's pit is close."),
          bottom("掴まれたら暴れて抜け出せ。", "Struggle free if it grabs you.")]),
    (38, [bottom("要塞の外壁。影法師が見張っている。", "The outer wall of the fortress. Shadows keep watch.")]),
    (39, [bottom("上は武器庫、下は砲台の並ぶ回廊。", "Up: the armoury. Down: the casemates with their guns.")]),
    (40, [bottom("門番は艦、戦車、機と姿を変える。", "The gatekeeper comes as a ship then a tank then a plane."),
          bottom("三つとも倒さなければ門は開かない。", "Beat all three or the gate stays shut."),
          bottom("部品が本体を守る。先に部品を全部壊せ。", "Its parts shield the body: break every part first."),
          bottom("部品の下の影の高さに立って撃てば当たる。", "Each part casts a shadow: stand level with it and your shots hit."),
          bottom("機の噴射口は奥と手前に三つずつ。影で見分けろ。", "The plane has three jets far and three near: find them by their shadows."),
          bottom("飛び去った機は反対側から戻ってくる。", "Once the plane flies off it comes back from the other side.")]),
    (41, [bottom("闇の核が明かりを奪っている。", "The dark core has swallowed the light."),
          bottom("核を壊せば闇は晴れる。", "Break the core and the darkness lifts.")]),
    (42, [bottom("時限爆弾は数えきる前に撃ち落とせ。", "Shoot the time bombs before they count down."),
          bottom("この先に光柱の巫女、その奥に円環機。", "Beyond: the Beam Priestess and behind her the Orbiter.")]),
    (60, [centred("ボスラッシュ", "Boss rush"),
          centred("全てのボスと連戦だ。", "Every boss one after another.", 1)]),
    (61, [centred("モンスターハウス", "Monster house"),
          centred("湧き穴を全部壊せば扉が開く。", "Break the holes; the gate opens.", 1)]),
    (62, [centred("エネミーチェンバー", "Enemy chamber"),
          centred("好きな相手と戦え。", "Fight whoever you like.", 1)]),
    (63, [centred("小鬼たちに捕まった……", "The imps caught you..."),
          centred("撃つこともできない。", "You cannot even shoot.", 1)]),
    (64, [centred("蛙の池に落ちた……", "You fell into the frogs' pond...")]),
    (65, [centred("影に囲まれた……", "Shadows all around...")]),
    (66, [centred("抱きつき虫の巣だ……", "The clingers' nest...")]),
    (67, [centred("回転刃の工房だ……", "The blades' mill...")]),
]

# The eight endings, pack 100 + b: b adds 4 when the run passed the Leaper
# (map 15 sets route flag 0), 2 when it passed the Hoverer (map 49, flag 1)
# and 1 when it passed the March King (map 63, flag 2). Each ending names the
# mid-bosses of its route and no other, so the talk never speaks of a fight
# the player did not have.
ENDINGS = [
    ("下の道ばかりを通って帰ってきた。", "You came home by every lower road.",
     "誰も君の戦いを覚えていない。", "No one remembers your fights."),
    ("要塞の門が開いたままになった。", "The fortress gate stands open.",
     "行進の王はもう行進しない。", "The March King marches no more."),
    ("仲間たちと帰り道を歩いた。", "You went home with the buddies.",
     "空中要塞は遺跡に落ちて眠る。", "The Hoverer sleeps in the ruins."),
    ("遺跡にも要塞にも朝が来た。", "Morning came to the ruins and the fortress.",
     "空中要塞も行進の王ももういない。", "The Hoverer and the March King are gone."),
    ("大蛙の池を越えて帰った。", "Home again past the Leaper's pond.",
     "仲間は遺跡に残った。", "The buddies stayed in the ruins."),
    ("遠くで鐘が鳴っている。", "Far away a bell was ringing.",
     "大蛙と行進の王の記憶だけが残る。", "Only the Leaper and the March King are remembered."),
    ("大蛙も空中要塞も越えてきた。", "The Leaper and the Hoverer lay behind.",
     "要塞だけが黙っていた。", "Only the fortress kept silent."),
    ("大蛙も空中要塞も行進の王も倒した。", "The Leaper and the Hoverer and the March King fell.",
     "本当の終わりだ。", "This is the true end."),
]


def event_packs():
    lines = [
        "# Event packs: a [number] line starts a pack, every line below it is one script line.",
        "# The game plays TALK (a talk window) and IMAGE (a picture) lines. Fields are separated",
        "# by commas and every field after the 0 is one line of the window, so a talk text",
        "# holds no comma; the centred window cuts a line after 32 bytes and the bottom one after",
        "# 72, inside a word if need be (make_campaign.py refuses both).",
        "# TALK,layout,window,colour,0,line,line...   layout 0 with window 13: the centred window,",
        "#   its text purple with colour 0 and green otherwise; any other layout: the bottom window.",
        "# IMAGE,image set,key   the event scene shows the picture, drawn before the talk window:",
        "#   the endings talk in the bottom window so that their picture shows above it.",
        "# The endings: pack 100 + route (flag 2 adds 1, flag 1 adds 2, flag 0 adds 4); after the",
        "# last talk of packs 100 to 106 pack 108 follows. Only TALK and IMAGE lines belong here:",
        "# on any other command a pack stops and waits for good.",
        "# Packs 0-9 training, 10-14 intermissions, 20 boss warning, 30-49 talk objects of the",
        "# stages, 60-62 special maps, 63-67 dens after a game over. Route flags: 0 the Leaper's",
        "# frog pond (map 15), 1 the Hoverer's hall (49), 2 the March King's parade square (63).",
    ]
    for index, items in PACKS:
        lines += ["", "[%d]" % index] + items
    for k, (jp1, en1, jp2, en2) in enumerate(ENDINGS):
        # The centred window would hide the picture, which lies under it.
        lines += ["", "[%d]" % (100 + k), "IMAGE,3,%d" % k,
                  talk_line(1, 0, 0, jp1, en1, jp2, en2),
                  bottom("終わり。", "The end.")]
    lines += ["", "[108]",
              bottom("ここまで遊んでくれてありがとう。", "Thank you for playing."),
              talk_line(1, 0, 0, "SORVEN")]
    for line in lines:
        # A TALK line written by hand would escape the comma check of talk_line().
        if line.startswith("TALK") and not isinstance(line, TalkLine):
            raise SystemExit("make_campaign.py: a TALK line not made by talk_line(): %r" % line)
    write_text("event/EventPack.txt", lines)


def staff_roll():
    lines = [
        "# The staff roll: one line every 100 pixels, from the top down.",
        "# A plain line is drawn as it stands. A line \"code,text\" shows a picture beside the text:",
        "# -3 the talking crystal, -2 the signal post, -1 the player, any other number the enemy type",
        "# of that number (58 the Grabber's shackle pillar).",
        "# Plain lines hold no comma: a comma makes the part before it a code.",
        "SORVEN",
        "STAFF ROLL",
        "-1,主人公　THE ONE WHO CAME BACK",
        "企画・監督　SORVEN TEAM",
        "PROJECT DIRECTOR : SORVEN TEAM",
        "プログラム　SORVEN TEAM",
        "PROGRAM : SORVEN TEAM",
        "グラフィック　SAMPLE DATA GENERATOR",
        "GRAPHICS : SAMPLE DATA GENERATOR",
        "サウンド　SAMPLE DATA GENERATOR",
        "SOUND : SAMPLE DATA GENERATOR",
        "CAST",
        "1,ザコ兵　GRUNT",
        "5,砲台兵　TURRET TROOPER",
        "12,追尾コウモリ　SEEKER BAT",
        "4,つりさがり　DANGLER",
        "33,卵袋　EGG SACK",
        "55,仲間ロボ　BUDDY BOT",
        "45,影法師　SHADOW",
        "109,見張り　LOOKOUT",
        "11,大玉王　KING ROLLER",
        "60,大蛙　LEAPER",
        "32,スロット大王　SLOT KING",
        "61,空中要塞　HOVERER",
        "56,千手の主　GRABBER",
        "110,行進の王　MARCH KING",
        "77,門番艦　GATE SHIP",
        "78,門番戦車　GATE TANK",
        "79,門番機　GATE PLANE",
        "81,ドッペル　DOPPEL",
        "41,光柱の巫女　BEAM PRIESTESS",
        "0,円環機　ORBITER",
        "58,晒し柱　SHACKLE PILLARS",
        "-2,立て札　SIGNAL POSTS",
        "-3,語る水晶　TALKING CRYSTALS",
        "テストプレイ　EVERYONE WHO PLAYS",
        "SPECIAL THANKS : YOU",
        "遊んでくれてありがとう。",
        "THANK YOU FOR PLAYING",
    ]
    write_text("event/StaffRoll.txt", lines)


def main():
    stage1()
    stage2()
    stage3()
    stage4()
    stage5()
    intermissions()
    specials()
    seen = set()
    for m in MAPS:
        assert m.index not in seen, ("map written twice", m.index)
        seen.add(m.index)
        m.write()
    for index, title, width in KEPT_MAPS:
        write_text("maps/map%03d.emp" % index, ["# Map %d (%s): map description" % (index, title),
                                                 "Size=%d,%d" % (width, ROWS), "PlayerStartIndex=0"])
    lead_exits_of_kept_map(1, 5)
    for index in KEPT_TERRAINS:
        theme_kept_terrain(index)
    update_item_list()
    map_setting()
    event_packs()
    staff_roll()
    print("wrote %d maps" % len(MAPS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
