#!/usr/bin/env python3
"""Writes assets/city/traffic.json from the city's road grid: path-car loops in the
right-hand lanes with a gate at every signalled approach, AI cars on routes of their own,
the car that catches fire, and the intersections' signal types. Car places that break the
placement rules (near a start point, a pump, the refinery or water; an AI trigger over a
start) are skipped here and checked again by the game's loader.

Lanes are shared by no two kinds of traffic: path cars drive the inner ring clockwise (its
inside lanes) and the outer ring anticlockwise (its outside lanes); each AI car runs
clockwise round one of the four middle-edge blocks, one car a block, in the lanes those
rings leave free.
Every turn is a right turn in a quarter of its crossing of its own, or a left turn at an
outer corner, so no two flows cross. Corners are rounded with points on a quarter circle
so cars keep to the asphalt."""
import json, math, os

ROOT = os.path.join(os.path.dirname(__file__), "..")
city = json.load(open(os.path.join(ROOT, "assets/city/city.json")))
LANE = city["roadWidth"] / 4  # m from the centre line to the middle of a lane
GATE_BACK = 14                # m before an intersection's centre where a car waits
TURN_R = 7.0                  # m: lane-centre radius of a corner; the car's inner side clears the kerb
TURN_STEPS = 4                # pieces of the quarter circle

signalled = {tuple(x["at"]): x for x in city["intersections"] if x["signals"]}
EDGE = 150

def missing_arm(at):
    x, z = at
    if x == -EDGE: return 1   # no arm to the west: nothing comes heading east
    if x == EDGE: return 3
    if z == -EDGE: return 0
    if z == EDGE: return 2
    return None

junctions = []
for at, x in signalled.items():
    m = missing_arm(at)
    j = {"name": x["name"], "type": 3 if m is not None else 4}
    if m is not None: j["missing"] = m
    junctions.append(j)

def heading(d):
    return int(round(math.degrees(math.atan2(d[0], d[1])))) % 360

def right_of(d):
    return (d[1], -d[0])  # heading north (0, 1): east (1, 0)

def turn(c, d, d2):
    """The rounded corner at crossing c from heading d to heading d2, lane to lane: a quarter
    circle tangent to both lane lines, from where it leaves the first to where it joins the
    second (both ends included)."""
    r, r2 = right_of(d), right_of(d2)
    corner = (c[0] + (r[0] + r2[0]) * LANE, c[1] + (r[1] + r2[1]) * LANE)
    centre = (corner[0] + (d2[0] - d[0]) * TURN_R, corner[1] + (d2[1] - d[1]) * TURN_R)
    out = []
    for k in range(TURN_STEPS + 1):
        a = math.pi / 2 * k / TURN_STEPS
        out.append([round(centre[0] + TURN_R * (-d2[0] * math.cos(a) + d[0] * math.sin(a)), 2),
                    round(centre[1] + TURN_R * (-d2[1] * math.cos(a) + d[1] * math.sin(a)), 2)])
    return out

def loop(corners):
    """Right-lane points round the corners (in travel order), with gates."""
    pts, gates = [], []
    n = len(corners)
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        d = ((b[0] - a[0]) / abs(b[0] - a[0] + b[1] - a[1]), (b[1] - a[1]) / abs(b[0] - a[0] + b[1] - a[1]))
        r = right_of(d)
        length = abs(b[0] - a[0]) + abs(b[1] - a[1])
        # every grid intersection on the way, the corner b included
        for k in range(1, int(length // 100) + 1):
            c = (a[0] + d[0] * 100 * k, a[1] + d[1] * 100 * k)
            wait = (c[0] - d[0] * GATE_BACK + r[0] * LANE, c[1] - d[1] * GATE_BACK + r[1] * LANE)
            pts.append([round(wait[0], 2), round(wait[1], 2)])
            if c in signalled:
                gates.append({"point": len(pts) - 1, "intersection": signalled[c]["name"], "approach": heading(d) // 90})
            # through the crossing to the lane beyond it (or round the corner)
            nxt = corners[(i + 2) % n] if c == b else None
            d2 = d
            if nxt is not None:
                d2 = ((nxt[0] - b[0]) / abs(nxt[0] - b[0] + nxt[1] - b[1]), (nxt[1] - b[1]) / abs(nxt[0] - b[0] + nxt[1] - b[1]))
            r2 = right_of(d2)
            if d2 != d:
                pts.extend(turn(c, d, d2))
            out = (c[0] + d2[0] * GATE_BACK + r2[0] * LANE, c[1] + d2[1] * GATE_BACK + r2[1] * LANE)
            pts.append([round(out[0], 2), round(out[1], 2)])
    return pts, gates

def seg_points(pts, spacing):
    """Places every `spacing` m along the closed polyline: (x, z, segment index)."""
    out, carry = [], 0.0
    for i in range(len(pts)):
        a, b = pts[i], pts[(i + 1) % len(pts)]
        L = math.dist(a, b)
        t = carry
        while t < L:
            out.append((a[0] + (b[0] - a[0]) * t / L, a[1] + (b[1] - a[1]) * t / L, i))
            t += spacing
        carry = t - L
    return out

keep_clear = []
for l in city["levels"]:
    keep_clear.append(tuple(l["start"]["at"]))
    keep_clear.append(tuple(l["truckpos"]["at"]))
for p in city["pumps"]:
    keep_clear.append(tuple(p["at"]))
keep_clear.append(tuple(city["refinery"]["bay"]))

def water_gap(p):
    best = 1e9
    for w in city["water"]:
        (x0, z0), (x1, z1) = w["min"], w["max"]
        dx = max(x0 - p[0], 0, p[0] - x1)
        dz = max(z0 - p[1], 0, p[1] - z1)
        best = min(best, math.hypot(dx, dz) if (dx or dz) else 0)
    return best

lvl1 = city["levels"][0]["start"]["at"]
def in_level1_corridor(p):
    return abs(p[0] - lvl1[0]) < 6 and lvl1[1] - 5 < p[1] < 50

def clear(p, margin=15.0):
    if any(math.dist(p, q) < margin for q in keep_clear): return False
    if water_gap(p) < margin: return False
    if in_level1_corridor(p): return False
    # not inside an intersection
    for c in [(x, z) for x in (-150, -50, 50, 150) for z in (-150, -50, 50, 150)]:
        if abs(p[0] - c[0]) < 12 and abs(p[1] - c[1]) < 12: return False
    return True

def nearest_point(pts, p, seg):
    return (seg + 1) % len(pts)  # the car starts heading for the next point

paths = []
palette = [[0.2, 0.45, 0.85], [0.95, 0.95, 0.92], [0.85, 0.75, 0.2], [0.3, 0.65, 0.35], [0.55, 0.3, 0.6], [0.9, 0.5, 0.15]]
def add_path(name, corners, count, speed):
    pts, gates = loop(corners)
    total = sum(math.dist(pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts)))
    cars = []
    for (x, z, seg) in seg_points(pts, total / (count * 2)):
        if len(cars) >= count: break
        if not clear((x, z)): continue
        if cars and math.dist((x, z), cars[-1]["at"]) < 25: continue
        cars.append({"at": [round(x, 2), round(z, 2)], "next": nearest_point(pts, (x, z), seg),
                     "colour": palette[(len(paths) + len(cars)) % len(palette)]})
    paths.append({"name": name, "speed": speed, "points": pts, "gates": gates, "cars": cars})

inner = [(-50, -50), (-50, 50), (50, 50), (50, -50)]      # clockwise seen from above
outer = [(-150, -150), (-150, 150), (150, 150), (150, -150)]
add_path("Inner Ring Clockwise", inner, 10, 8)
add_path("Outer Ring Anticlockwise", list(reversed(outer)), 24, 9)

def rect(x0, z0, x1, z1):
    return [(x0, z0), (x0, z1), (x1, z1), (x1, z0)]

TRIGGER = [24, 6, 40]
def trigger_clear(p, h):
    # the trigger box about the car, turned with it (headings are multiples of 90)
    hw, hl = (TRIGGER[0] / 2, TRIGGER[2] / 2) if h % 180 == 0 else (TRIGGER[2] / 2, TRIGGER[0] / 2)
    return not any(abs(q[0] - p[0]) < hw + 3 and abs(q[1] - p[1]) < hl + 3 for q in keep_clear)

ai = []
for ring, corners in [("West", rect(-150, -50, -50, 50)), ("East", rect(50, -50, 150, 50)),
                      ("South", rect(-50, -150, 50, -50)), ("North", rect(-50, 50, 50, 150))]:
    pts, _ = loop(corners)
    total = sum(math.dist(pts[i], pts[(i + 1) % len(pts)]) for i in range(len(pts)))
    n = 0
    # One car a block: AI cars sleep where the truck left them, and a second car on the same
    # loop would wait behind a sleeping one for good, the truck behind it out of its reach.
    for (x, z, seg) in seg_points(pts, 10):
        if n >= 1: break
        a, b = pts[seg], pts[(seg + 1) % len(pts)]
        h = heading((b[0] - a[0], b[1] - a[1]))
        if h % 90: continue
        if not clear((x, z)) or not trigger_clear((x, z), h): continue
        if any(math.dist((x, z), c["at"]) < 40 for c in ai): continue
        n += 1
        ai.append({"name": f"{ring} Runner {n}", "route": pts, "at": [round(x, 2), round(z, 2)], "heading": h,
                   "speed": 10, "trigger": TRIGGER, "colour": palette[(len(ai) * 2 + 1) % len(palette)]})

enemy = None
# Parked at the right-hand kerb of a lane no traffic drives, well clear of the lanes beside it
# (an AI car turning into its lane sees a car at the kerb of that lane and stands).
for cand in [(-100, 43.8), (-125, 55.8)]:
    if clear(cand, 20):
        enemy = cand
        break
doc = {
    "_about": "Traffic of the level scene, made for this project by scripts/make_traffic.py. Metres; x east, z north; headings in degrees clockwise from north. Approaches 0..3 are the signal heads of traffic heading north, east, south and west.",
    "signals": {"green": 8, "yellow": 2, "red": 8},
    "intersections": junctions,
    "paths": paths,
    "aiCars": ai,
    "enemyCars": [{"name": "Smoking Hatchback", "at": [enemy[0], enemy[1]], "heading": 90 if enemy[1] < 50 else 270, "health": 5}],
}
with open(os.path.join(ROOT, "assets/city/traffic.json"), "w") as f:
    json.dump(doc, f, indent=1)
print(len(junctions), "intersections;", sum(len(p["cars"]) for p in paths), "path cars;", len(ai), "AI cars")
