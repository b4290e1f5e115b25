#!/usr/bin/env python3
"""Writes assets/course.json, the driving course of the game scene.

The course is a closed road loop around a central plateau that holds the garage. Hills
cross the loop so the road climbs and falls; ramps sit on straight stretches with an even
grade (no crest under the jump), with a bonus star in the air above each landing. A fence
closes the playable area, with mountains behind it that hide the end of the terrain. The
time trial's 70 gates follow each other along the road at GATE_SPACING, lap after lap, so
a gate's 6 seconds buy about the time it takes to reach the next one. Everything is computed
from fixed numbers, so running this again writes the same file byte for byte.

Coordinates: metres, y up; yaw in degrees about +y, 0 looking along +z, 90 along +x.

    python3 tools/make_course.py [OUTPUT]      (default: assets/course.json)
"""
import json
import math
import random
import sys
from pathlib import Path

ROAD_WIDTH = 12.0           # m, asphalt edge to edge
CELL = 10.0                 # m, terrain grid spacing
HALF_EXTENT = 550.0         # m, the terrain spans -HALF_EXTENT..HALF_EXTENT on x and z
LOOP_SAMPLES = 2400         # samples of the centre line used for arc length and flattening
ROAD_POINT_SPACING = 12.0   # m between road control points
MAX_GRADE = 0.14            # steepest road slope, rise over run
CHECKPOINTS = 70
GATE_SPACING = 120.0        # m of road from one trial gate to the next
FENCE_RADIUS = 458.0        # in the loop's ellipse measure hypot(x, z / 0.9): the playable edge
FENCE_POINTS = 96           # corners of the fence polygon
RAMP_COUNT = 4
# A ramp of 7 degrees: steeper ones kick the car's nose up at the foot so hard that it leaves
# the lip still pitching nose down, and at 60 mph a car without driving aids lands on its
# roof (12 degrees: 10 m long, 2.2 m high). 2 m still lifts a car to the bonus star above the
# landing at 45 mph.
RAMP_LENGTH = 16.0          # m
RAMP_HEIGHT = 2.0           # m
NUMBERED_STARS = 51
BONUS_NUMBERS = ["52", "60", "77", "99"]   # outside 1..51: wallet only, not the counter
GARAGE_CENTRE = (0.0, 0.0)
GARAGE_SIZE = [36.0, 6.0, 20.0]            # m: width (x), height, depth (z)
GARAGE_FLOOR_CLEARANCE = 0.2               # m, plateau below the garage floor
SHOWCASE_X = [-12.0, -4.0, 4.0, 12.0]      # m, car spots across the garage
SHOWCASE_Z = -2.0                          # m, leaves room in front for the showcase camera
SHOWCASE_YAW = 55.0                        # deg, three-quarter view toward the camera side


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3.0 - 2.0 * t)


def loop_xz(u):
    """Centre line of the loop, u in [0, 1)."""
    th = 2.0 * math.pi * u
    r = 330.0 + 55.0 * math.sin(2.0 * th + 0.7) + 30.0 * math.sin(3.0 * th + 1.9) \
        + 14.0 * math.sin(5.0 * th + 0.3)
    return r * math.cos(th), 0.9 * r * math.sin(th)


# Hills crossing the loop (at loop parameter u) and a few off the road for the skyline.
ROAD_HILLS = [(0.12, 14.0, 55.0), (0.31, 9.0, 40.0), (0.47, 18.0, 70.0),
              (0.63, 11.0, 45.0), (0.82, 16.0, 60.0)]
FREE_HILLS = [(-150.0, 120.0, 22.0, 60.0), (160.0, -110.0, 18.0, 50.0),
              (120.0, 170.0, 12.0, 40.0), (-170.0, -150.0, 15.0, 45.0)]


def natural_height(x, z):
    h = 3.0 * math.sin(x / 47.0) * math.cos(z / 61.0) + 1.5 * math.sin((x + z) / 23.0)
    for u, height, sigma in ROAD_HILLS:
        hx, hz = loop_xz(u)
        h += height * math.exp(-((x - hx) ** 2 + (z - hz) ** 2) / (2.0 * sigma * sigma))
    for hx, hz, height, sigma in FREE_HILLS:
        h += height * math.exp(-((x - hx) ** 2 + (z - hz) ** 2) / (2.0 * sigma * sigma))
    # Mountains behind the fence close the view: steep enough that the terrain's end, 90 m
    # further out, stays hidden behind their ridge from anywhere a car can be.
    r = math.hypot(x, z / 0.9)
    h += 70.0 * smoothstep(FENCE_RADIUS - 10.0, FENCE_RADIUS + 60.0, r)
    return h


class Loop:
    """The centre line sampled by arc length, with the road's height profile."""

    def __init__(self):
        raw = [loop_xz(i / LOOP_SAMPLES) for i in range(LOOP_SAMPLES)]
        self.xz = raw
        self.s = [0.0]
        for i in range(1, LOOP_SAMPLES + 1):
            a, b = raw[i - 1], raw[i % LOOP_SAMPLES]
            self.s.append(self.s[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
        self.length = self.s[-1]
        self.y = self._profile()

    def _profile(self):
        n = LOOP_SAMPLES
        ground = [natural_height(x, z) for x, z in self.xz]
        step = self.length / n
        # Moving average over about 80 m keeps the climbs but drops the small bumps.
        half = max(1, int(40.0 / step))
        y = [sum(ground[(i + k) % n] for k in range(-half, half + 1)) / (2 * half + 1)
             for i in range(n)]
        # Limit the grade both ways round the loop until it holds everywhere.
        limit = MAX_GRADE * step
        for _ in range(200):
            changed = False
            for i in range(n):
                for j in ((i + 1) % n, (i - 1) % n):
                    if y[j] > y[i] + limit:
                        y[j] = y[i] + limit
                        changed = True
            if not changed:
                break
        return y

    def at(self, s):
        """(x, y, z) and unit heading (dx, dz) at arc length s (wraps)."""
        s %= self.length
        lo, hi = 0, LOOP_SAMPLES
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.s[mid] <= s:
                lo = mid
            else:
                hi = mid
        i, j = lo, (lo + 1) % LOOP_SAMPLES
        t = (s - self.s[lo]) / max(1e-9, self.s[lo + 1] - self.s[lo])
        x = self.xz[i][0] + (self.xz[j][0] - self.xz[i][0]) * t
        z = self.xz[i][1] + (self.xz[j][1] - self.xz[i][1]) * t
        y = self.y[i] + (self.y[j] - self.y[i]) * t
        dx, dz = self.xz[j][0] - self.xz[i][0], self.xz[j][1] - self.xz[i][1]
        d = math.hypot(dx, dz)
        return (x, y, z), (dx / d, dz / d)

    def curvature(self, s, span=30.0):
        """Heading change in degrees over `span` metres around s."""
        _, a = self.at(s - span / 2)
        _, b = self.at(s + span / 2)
        return abs(math.degrees(math.atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1])))


def yaw_of(d):
    return math.degrees(math.atan2(d[0], d[1]))


def terrain_heights(loop):
    cells = int(round(2 * HALF_EXTENT / CELL))
    # Bucket the centre line so each grid vertex only looks at the road near it.
    bucket = 40.0
    buckets = {}
    for i, (x, z) in enumerate(loop.xz):
        buckets.setdefault((int(math.floor(x / bucket)), int(math.floor(z / bucket))), []).append(i)
    flat = ROAD_WIDTH / 2 + 5.0     # m from the centre line: exactly road height
    blend = flat + 28.0             # m: back to the natural ground
    gx, gz = GARAGE_CENTRE
    garage_y = natural_height(gx, gz)
    rows = []
    for iz in range(cells + 1):
        z = -HALF_EXTENT + iz * CELL
        row = []
        for ix in range(cells + 1):
            x = -HALF_EXTENT + ix * CELL
            h = natural_height(x, z)
            # The garage plateau, a little below the garage's own floor so the two never
            # fight over the same pixels.
            w = 1.0 - smoothstep(45.0, 90.0, math.hypot(x - gx, z - gz))
            h += (garage_y - GARAGE_FLOOR_CLEARANCE - h) * w
            best, best_i = 1e18, -1
            bx, bz = int(math.floor(x / bucket)), int(math.floor(z / bucket))
            for ox in (-1, 0, 1):
                for oz in (-1, 0, 1):
                    for i in buckets.get((bx + ox, bz + oz), ()):
                        px, pz = loop.xz[i]
                        d = (px - x) ** 2 + (pz - z) ** 2
                        if d < best:
                            best, best_i = d, i
            if best_i >= 0:
                d = math.sqrt(best)
                w = 1.0 - smoothstep(flat, blend, d)
                h += (loop.y[best_i] - h) * w
            row.append(round(h, 2))
        rows.append(row)
    return cells, rows, garage_y


class Ground:
    """Height on the written grid's triangles: the ground the game really has. Each cell
    splits along the diagonal (i, j)-(i+1, j+1) when i + j is even, the other one otherwise,
    as the game's terrain mesh and physics height field do."""

    def __init__(self, rows):
        self.rows = rows
        self.cells = len(rows) - 1

    def at(self, x, z):
        fx = min(max((x + HALF_EXTENT) / CELL, 0.0), float(self.cells))
        fz = min(max((z + HALF_EXTENT) / CELL, 0.0), float(self.cells))
        ix, iz = min(int(fx), self.cells - 1), min(int(fz), self.cells - 1)
        tx, tz = fx - ix, fz - iz
        h00, h10 = self.rows[iz][ix], self.rows[iz][ix + 1]
        h01, h11 = self.rows[iz + 1][ix], self.rows[iz + 1][ix + 1]
        if (ix + iz) % 2 == 0:
            if tx >= tz:
                return h00 + tx * (h10 - h00) + tz * (h11 - h10)
            return h00 + tz * (h01 - h00) + tx * (h11 - h01)
        if tx + tz <= 1:
            return h00 + tx * (h10 - h00) + tz * (h01 - h00)
        return h11 + (1 - tx) * (h01 - h11) + (1 - tz) * (h10 - h11)

    def on(self, p, lift=0.0):
        """p moved onto the ground, `lift` metres above it."""
        return (p[0], self.at(p[0], p[2]) + lift, p[2])


def make_scenery(loop, ground):
    """Pine woods in clumps and boulders between the road and the mountains, never on the
    road's verge or the garage plateau. A fixed seed keeps them where they are."""
    rng = random.Random(51)
    clear = ROAD_WIDTH / 2 + 14.0  # m from the centre line
    items = []

    def clear_of_road(x, z):
        return all(math.hypot(px - x, pz - z) > clear for px, pz in loop.xz[::4])

    def place(kind, x, z, size):
        if math.hypot(x - GARAGE_CENTRE[0], z - GARAGE_CENTRE[1]) < 70.0:
            return
        if math.hypot(x, z / 0.9) > FENCE_RADIUS - 10.0 or not clear_of_road(x, z):
            return
        items.append({"kind": kind, "position": vec(ground.on((x, 0.0, z))),
                      "yaw": round(rng.uniform(0.0, 360.0), 1), "scale": round(size, 2)})

    for _ in range(34):
        cx, cz = rng.uniform(-480.0, 480.0), rng.uniform(-440.0, 440.0)
        for _ in range(rng.randint(4, 9)):
            place("tree", cx + rng.gauss(0.0, 14.0), cz + rng.gauss(0.0, 14.0), rng.uniform(0.8, 1.5))
    for _ in range(60):
        place("rock", rng.uniform(-480.0, 480.0), rng.uniform(-440.0, 440.0), rng.uniform(0.6, 2.0))
    return items


def vec(v):
    return [round(c, 3) for c in v]


def fence_polygon():
    """The playable area's edge, an ellipse in the loop's measure, as [x, z] corners."""
    out = []
    for k in range(FENCE_POINTS):
        th = 2.0 * math.pi * k / FENCE_POINTS
        out.append([round(FENCE_RADIUS * math.cos(th), 2), round(0.9 * FENCE_RADIUS * math.sin(th), 2)])
    return out


def ramp_sites(loop, start_s):
    """Arc lengths for the ramps: straight run-ins and landings on one even grade, so no
    jump leaves a crest or lands on a slope falling away under the car."""
    L = loop.length

    def y(s):
        return loop.at(s)[0][1]

    def grade(a, b):
        return (y(b) - y(a)) / (b - a)

    scored = []
    for i in range(int(L // 10)):
        s = i * 10.0
        if not 150.0 < s < L - 150.0:
            continue
        run_in, landing = grade(s - 50.0, s), grade(s + 10.0, s + 60.0)
        bend = loop.curvature(s - 40.0, 80.0) + loop.curvature(s + 35.0, 50.0)
        even = -0.1 <= run_in <= 0.06 and -0.09 <= landing <= 0.02 and abs(run_in - landing) < 0.04
        scored.append((bend + 100.0 * abs(run_in - landing) + (0.0 if even else 1000.0), s))
    scored.sort()
    sites = []
    for _, s in scored:
        if all(abs(s - r) > L / 8 for r in sites):
            sites.append(s)
        if len(sites) == RAMP_COUNT:
            break
    return sorted(sites)


def gate_positions(loop, start_s, ramp_s):
    """Arc lengths of the trial gates: GATE_SPACING apart from the start line on, round the
    loop again and again; a gate that would stand on a ramp or under its jump moves past it."""
    out = []
    s = start_s
    for _ in range(CHECKPOINTS):
        at = s % loop.length
        for r in ramp_s:
            if r - 8.0 < at < r + 45.0:
                at = r + 45.0
        out.append(at)
        s += GATE_SPACING
    return out


def build():
    loop = Loop()
    cells, heights, garage_y = terrain_heights(loop)
    ground = Ground(heights)
    L = loop.length

    road_points = []
    n_points = int(L // ROAD_POINT_SPACING)
    for k in range(n_points):
        p, _ = loop.at(k * L / n_points)
        road_points.append(vec(ground.on(p)))

    # The start line; the spawn sits a little before checkpoint 0.
    start_s = 0.0
    spawn_p, spawn_d = loop.at(start_s - 25.0)
    spawn = {"position": vec(ground.on(spawn_p, 0.3)),
             "direction": vec((spawn_d[0], 0.0, spawn_d[1]))}

    ramp_s = ramp_sites(loop, start_s)
    checkpoints = []
    for s in gate_positions(loop, start_s, ramp_s):
        p, d = loop.at(s)
        checkpoints.append({"position": vec(ground.on(p)), "yaw": round(yaw_of(d), 2),
                            "width": ROAD_WIDTH + 4.0})

    ramps, bonus = [], []
    for s, number in zip(ramp_s, BONUS_NUMBERS):
        p, d = loop.at(s)
        ramps.append({"position": vec(ground.on(p)), "yaw": round(yaw_of(d), 2),
                      "width": 7.0, "length": RAMP_LENGTH, "height": RAMP_HEIGHT})
        q, _ = loop.at(s + 24.0)
        bonus.append({"carnum": number, "position": vec(ground.on(q, 4.5))})

    # Numbered stars between the checkpoints, weaving across the lane.
    stars = []
    offsets = [-3.0, 0.0, 3.0, 0.0]
    for k in range(NUMBERED_STARS):
        s = start_s + 40.0 + (k + 0.5) * (L - 60.0) / NUMBERED_STARS
        for r in ramp_s:
            if r - 6.0 < s < r + 32.0:
                s = r + 34.0  # never inside a ramp or under its jump
        p, d = loop.at(s)
        side = offsets[k % len(offsets)]
        x, z = p[0] + d[1] * side, p[2] - d[0] * side
        stars.append({"carnum": str(k + 1), "position": vec(ground.on((x, 0.0, z), 1.0))})
    stars.extend(bonus)

    scenery = make_scenery(loop, ground)

    gx, gz = GARAGE_CENTRE
    garage = {
        "position": vec((gx, garage_y, gz)), "yaw": 0.0, "size": GARAGE_SIZE,
        "cars": [{"position": vec((gx + x, garage_y, gz + SHOWCASE_Z)), "yaw": SHOWCASE_YAW}
                 for x in SHOWCASE_X],
    }

    return {
        "format": "garage51-course", "version": 1, "name": "Hill Loop",
        "length": round(L, 1),
        "terrain": {"origin": [-HALF_EXTENT, -HALF_EXTENT], "cellSize": CELL,
                    "cellsX": cells, "cellsZ": cells, "heights": heights},
        "road": {"width": ROAD_WIDTH, "points": road_points},
        "ramps": ramps,
        "stars": stars,
        "checkpoints": checkpoints,
        "spawn": spawn,
        "garage": garage,
        "scenery": scenery,
        "bounds": {"fence": fence_polygon()},
    }


def write(course, path):
    # One entry per line keeps the file diffable; the height grid goes one row per line.
    out = ["{"]
    keys = list(course.keys())
    for n, key in enumerate(keys):
        value = course[key]
        comma = "," if n + 1 < len(keys) else ""
        if key == "terrain":
            t = dict(value)
            rows = t.pop("heights")
            head = json.dumps(t)[:-1]
            out.append(f'  "terrain": {head}, "heights": [')
            out.extend("    " + json.dumps(r) + ("," if i + 1 < len(rows) else "")
                       for i, r in enumerate(rows))
            out.append("  ]}" + comma)
        elif key == "bounds":
            out.append(f'  "bounds": {json.dumps(value)}{comma}')
        elif isinstance(value, list) or (isinstance(value, dict) and key == "road"):
            items = value if isinstance(value, list) else value["points"]
            if isinstance(value, dict):
                out.append(f'  "road": {{"width": {json.dumps(value["width"])}, "points": [')
            else:
                out.append(f'  "{key}": [')
            out.extend("    " + json.dumps(it) + ("," if i + 1 < len(items) else "")
                       for i, it in enumerate(items))
            out.append(("  ]}" if isinstance(value, dict) else "  ]") + comma)
        else:
            out.append(f"  {json.dumps(key)}: {json.dumps(value)}{comma}")
    out.append("}")
    Path(path).write_text("\n".join(out) + "\n")


def main():
    root = Path(__file__).resolve().parent.parent
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets" / "course.json"
    course = build()
    write(course, path)
    json.loads(Path(path).read_text())  # the custom layout must still be plain JSON
    print(f"{path}: loop {course['length']} m, {len(course['road']['points'])} road points, "
          f"{len(course['stars'])} stars, {len(course['checkpoints'])} checkpoints, "
          f"{len(course['ramps'])} ramps")


if __name__ == "__main__":
    main()
