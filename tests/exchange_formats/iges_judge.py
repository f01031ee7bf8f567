"""An independent reader of IGES 5.3 files as the suite writes them, with scipy's B-splines.

  layout FILE [NAME]     checks records, sections, directory and parameter layout and the
                         global section (NAME: the file name G4 must hold)
  surfaces FILE NET      compares every entity 128 with the uniform bicubic B-spline of the
                         control net in NET ("cols rows" then one "x y z" per line, row by
                         row), extended by ghost rows 2P0 - P1 and corners 4C - 2D - 2E + F
  seams FILE             normals where a surface's border meets a border of itself or another
  mirror FILE            each second surface against the first reflected in y = 0
  curves FILE U...       every entity 126 evaluated (rationally) at the parameters U, taken
                         on the valid range mapped onto 0..1
Prints "key value" lines.
"""
import sys

import numpy as np
from scipy.interpolate import BSpline


def records(path):
    data = open(path, "rb").read().decode("latin-1")
    lines = data.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def hollerith_fields(text, pd, rd):
    """Fields of a free-format text; strings come back as ('s', text)."""
    fields, i, n = [], 0, len(text)
    while i < n:
        while i < n and text[i] == " ":
            i += 1
        j = i
        while j < n and text[j].isdigit():
            j += 1
        if j > i and j < n and text[j] == "H":
            count = int(text[i:j])
            fields.append(("s", text[j + 1:j + 1 + count]))
            i = j + 1 + count
            while i < n and text[i] == " ":
                i += 1
        else:
            k = i
            while k < n and text[k] not in (pd, rd):
                k += 1
            fields.append(("v", text[i:k].strip()))
            i = k
        if i >= n or text[i] == rd:
            break
        if text[i] != pd:
            raise ValueError("no delimiter after field at %d" % i)
        i += 1
    return fields


def read(path):
    lines = records(path)
    sections = {c: [] for c in "SGDPT"}
    problems = []
    order = "SGDPT"
    last = 0
    for line in lines:
        if len(line) != 80:
            problems.append("length %d" % len(line))
            continue
        letter = line[72]
        if letter not in order or order.index(letter) < last:
            problems.append("section order at " + letter)
            continue
        last = order.index(letter)
        sections[letter].append(line)
    for letter, recs in sections.items():
        for i, rec in enumerate(recs):
            if rec[73:80] != str(i + 1).rjust(7):
                problems.append("sequence of %s %d" % (letter, i + 1))
    return sections, problems


def parse(path):
    sections, problems = read(path)
    g_text = "".join(r[:72] for r in sections["G"])
    g = hollerith_fields(g_text, ",", ";")
    d = sections["D"]
    if len(d) % 2:
        problems.append("odd D")
    entities = []
    p = sections["P"]
    for k in range(0, len(d) - 1, 2):
        l1, l2 = d[k], d[k + 1]
        f1 = [l1[i:i + 8] for i in range(0, 72, 8)]
        f2 = [l2[i:i + 8] for i in range(0, 72, 8)]
        for f in f1[:8] + f2[:5] + f2[8:9]:
            if f.strip() and (f != f.strip().rjust(8) or not f.strip().lstrip("-").isdigit()):
                problems.append("D field %r" % f)
        etype, ptr, color, count = int(f1[0]), int(f1[1]), int(f2[2]), int(f2[3])
        if int(f2[0]) != etype:
            problems.append("D type mismatch")
        recs = p[ptr - 1:ptr - 1 + count]
        for r in recs:
            if r[64] != " ":
                problems.append("P column 65")
            if int(r[65:72]) != k + 1:
                problems.append("P back pointer")
        owned = [r for r in p if int(r[65:72]) == k + 1]
        if len(owned) != count:
            problems.append("P line count")
        text = "".join(r[:64] for r in recs)
        values = [v for _, v in hollerith_fields(text, ",", ";")]
        entities.append({"type": etype, "color": color, "values": values, "de": k + 1})
    t = sections["T"][0] if sections["T"] else ""
    want = "S%7dG%7dD%7dP%7d" % tuple(len(sections[c]) for c in "SGDP")
    if t[:32] != want:
        problems.append("T counts " + t[:32])
    return g, entities, problems


def surface(values):
    v = [float(x) for x in values[1:]]
    k1, k2, m1, m2 = (int(x) for x in v[0:4])
    at = 9
    s = np.array(v[at:at + k1 + m1 + 2]); at += k1 + m1 + 2
    t = np.array(v[at:at + k2 + m2 + 2]); at += k2 + m2 + 2
    w = np.array(v[at:at + (k1 + 1) * (k2 + 1)]); at += (k1 + 1) * (k2 + 1)
    pts = np.array(v[at:at + 3 * (k1 + 1) * (k2 + 1)]).reshape(k2 + 1, k1 + 1, 3)
    return {"s": s, "t": t, "m1": m1, "m2": m2, "w": w, "p": pts}


def tensor(knots_u, knots_v, deg_u, deg_v, pts, u, v, du=0, dv=0):
    rows = []
    for row in pts:
        b = BSpline(knots_u, row, deg_u, extrapolate=False)
        rows.append((b.derivative(du) if du else b)(u))
    b = BSpline(knots_v, np.array(rows), deg_v, extrapolate=False)
    return (b.derivative(dv) if dv else b)(v)


def eval_surface(sf, u, v, du=0, dv=0):
    s, t = sf["s"], sf["t"]
    uu = s[sf["m1"]] + u * (s[-sf["m1"] - 1] - s[sf["m1"]])
    vv = t[sf["m2"]] + v * (t[-sf["m2"] - 1] - t[sf["m2"]])
    return tensor(s, t, sf["m1"], sf["m2"], sf["p"], uu, vv, du, dv)


def normal(f, u, v):
    n = np.cross(f(u, v, 1, 0), f(u, v, 0, 1))
    return n / np.linalg.norm(n)


def reference(net_path):
    lines = open(net_path).read().split("\n")
    nc, nr = (int(x) for x in lines[0].split())
    pts = np.array([[float(x) for x in l.split()] for l in lines[1:1 + nc * nr]]).reshape(nr, nc, 3)
    q = np.zeros((nr + 2, nc + 2, 3))
    q[1:-1, 1:-1] = pts
    q[0, 1:-1] = 2 * pts[0] - pts[1]
    q[-1, 1:-1] = 2 * pts[-1] - pts[-2]
    q[1:-1, 0] = 2 * pts[:, 0] - pts[:, 1]
    q[1:-1, -1] = 2 * pts[:, -1] - pts[:, -2]
    for r, c, dr, dc in ((0, 0, 1, 1), (0, -1, 1, -1), (-1, 0, -1, 1), (-1, -1, -1, -1)):
        cr, cc = r + dr, c + dc
        q[r, c] = 4 * q[cr, cc] - 2 * q[cr, cc + dc] - 2 * q[cr + dr, cc] + q[cr + dr, cc + dc]
    ku = np.arange(-3, nc + 3, dtype=float)
    kv = np.arange(-3, nr + 3, dtype=float)

    def f(s, t, ds=0, dt=0):
        return tensor(ku, kv, 3, 3, q, s, t, ds, dt)
    size = float(np.max(np.abs(pts)))
    return f, nc, nr, size


def cmd_layout(path, name=None):
    g, entities, problems = parse(path)
    out = {}
    if len(g) < 25:
        problems.append("G has %d fields" % len(g))
    else:
        if g[0] != ("s", ",") or g[1] != ("s", ";"):
            problems.append("delimiters")
        if g[13][1] != "6" or g[14] != ("s", "M"):
            problems.append("units %r %r" % (g[13], g[14]))
        stamp = g[17][1]
        if not (len(stamp) == 15 and stamp[8] == "." and stamp.replace(".", "").isdigit()):
            problems.append("G18 %r" % stamp)
        if g[22][1] != "9":
            problems.append("G23")
        if name is not None and g[3] != ("s", name):
            problems.append("G4 %r" % (g[3],))
        coords = [0.0]
        for e in entities:
            if e["type"] == 128:
                coords += list(np.abs(surface(e["values"])["p"]).ravel())
        out["g20"] = float(g[19][1])
        out["maxabs"] = max(coords)
    out["surfaces"] = sum(1 for e in entities if e["type"] == 128)
    out["colours"] = sum(1 for e in entities if e["type"] == 314)
    out["problems"] = len(problems)
    for p in problems[:10]:
        print("problem", p.replace(" ", "_"))
    return out


def cmd_surfaces(path, net_path):
    _, entities, problems = parse(path)
    f, nc, nr, size = reference(net_path)
    grid = np.linspace(0, 1, 9)
    worst = worst_normal = 0.0
    matched = 0
    for e in entities:
        if e["type"] != 128:
            continue
        sf = surface(e["values"])
        g = lambda u, v, du=0, dv=0: eval_surface(sf, u, v, du, dv)
        # The patch's corners lie on knots of the reference: which ones tells the region.
        knots = [(i, j) for i in range(nc) for j in range(nr)]
        ref_at = {k: f(float(k[0]), float(k[1])) for k in knots}
        corner = {}
        for uv in ((0, 0), (1, 0), (0, 1)):
            p = g(*uv)
            best = min(knots, key=lambda k: np.linalg.norm(ref_at[k] - p))
            corner[uv] = np.array(best, dtype=float)
        matched += 1
        for u in grid:
            for v in grid:
                st = corner[(0, 0)] + u * (corner[(1, 0)] - corner[(0, 0)]) + v * (corner[(0, 1)] - corner[(0, 0)])
                worst = max(worst, np.linalg.norm(g(u, v) - f(*st)) / size)
                a = normal(g, min(max(u, 1e-9), 1 - 1e-9), min(max(v, 1e-9), 1 - 1e-9))
                b = normal(f, *st)
                # The reference's orientation follows the region's; compare as lines.
                jac = np.sign(np.cross(np.append(corner[(1, 0)] - corner[(0, 0)], 0),
                                       np.append(corner[(0, 1)] - corner[(0, 0)], 0))[2])
                angle = np.arccos(np.clip(np.dot(a, jac * b), -1, 1))
                worst_normal = max(worst_normal, angle)
    return {"matched": matched, "deviation": worst, "normal": worst_normal, "problems": len(problems)}


def cmd_mirror(path):
    _, entities, _ = parse(path)
    sfs = [surface(e["values"]) for e in entities if e["type"] == 128]
    worst = worst_point = 0.0
    for a, b in zip(sfs[0::2], sfs[1::2]):
        fa = lambda u, v, du=0, dv=0: eval_surface(a, u, v, du, dv)
        fb = lambda u, v, du=0, dv=0: eval_surface(b, u, v, du, dv)
        na, nb = normal(fa, 0.5, 0.5), normal(fb, 0.5, 0.5)
        worst = max(worst, np.linalg.norm(nb - na * np.array([1, -1, 1])))
        pa, pb = fa(0.3, 0.6), fb(0.7, 0.6)
        worst_point = max(worst_point, np.linalg.norm(pb - pa * np.array([1, -1, 1])))
    return {"pairs": len(sfs) // 2, "normal": worst, "point": worst_point}


def cmd_seams(path):
    from scipy.optimize import minimize_scalar
    _, entities, _ = parse(path)
    sfs = [surface(e["values"]) for e in entities if e["type"] == 128]
    funcs = [(lambda sf: (lambda u, v, du=0, dv=0: eval_surface(sf, u, v, du, dv)))(sf) for sf in sfs]
    size = max(float(np.max(np.abs(sf["p"]))) for sf in sfs)
    edges = [lambda t: (t, 0.0), lambda t: (t, 1.0), lambda t: (0.0, t), lambda t: (1.0, t)]
    points = 0
    worst = 0.0
    for a, fa in enumerate(funcs):
        for b, fb in enumerate(funcs):
            for ia, ea in enumerate(edges):
                for t in np.linspace(0.05, 0.95, 10):
                    p = fa(*ea(t))
                    for ib, eb in enumerate(edges):
                        if a == b and ia == ib:
                            continue
                        r = minimize_scalar(lambda s: np.linalg.norm(fb(*eb(s)) - p), bounds=(0, 1),
                                            method="bounded", options={"xatol": 1e-12})
                        if r.fun > 1e-6 * size or r.x < 1e-6 or r.x > 1 - 1e-6:
                            continue
                        inside = lambda uv: tuple(min(max(x, 1e-9), 1 - 1e-9) for x in uv)
                        na, nb = normal(fa, *inside(ea(t))), normal(fb, *inside(eb(r.x)))
                        angle = np.arccos(np.clip(abs(np.dot(na, nb)), -1, 1))
                        worst = max(worst, angle)
                        points += 1
    return {"points": points, "normal": worst}


def cmd_curves(path, params):
    _, entities, _ = parse(path)
    out = {}
    n = 0
    for e in entities:
        if e["type"] != 126:
            continue
        v = [float(x) for x in e["values"][1:]]
        k, m = int(v[0]), int(v[1])
        at = 6
        knots = np.array(v[at:at + k + m + 2]); at += k + m + 2
        w = np.array(v[at:at + k + 1]); at += k + 1
        p = np.array(v[at:at + 3 * (k + 1)]).reshape(k + 1, 3)
        homogeneous = np.hstack([p * w[:, None], w[:, None]])
        spline = BSpline(knots, homogeneous, m, extrapolate=False)
        # The parameter runs over the whole knot vector, limited to the valid range.
        lo, hi = knots[m], knots[k + 1]
        for j, u in enumerate(params):
            h = spline(min(max(knots[0] + u * (knots[-1] - knots[0]), lo), hi))
            x = h[:3] / h[3]
            for axis, name in enumerate("xyz"):
                out["c%d_%d_%s" % (n, j, name)] = x[axis]
        n += 1
    return out


def main():
    cmd, path = sys.argv[1], sys.argv[2]
    if cmd == "layout":
        out = cmd_layout(path, sys.argv[3] if len(sys.argv) > 3 else None)
    elif cmd == "surfaces":
        out = cmd_surfaces(path, sys.argv[3])
    elif cmd == "seams":
        out = cmd_seams(path)
    elif cmd == "mirror":
        out = cmd_mirror(path)
    else:
        out = cmd_curves(path, [float(x) for x in sys.argv[3:]])
    for key, value in out.items():
        print(key, "%.17g" % value)


main()
