# Shear force and bending moment of a beam under a piecewise-linear net load, integrated
# exactly piece by piece with numpy polynomials. Input lines: "piece x0 x1 q0 q1" (load
# per unit length, linear from q0 at x0 to q1 at x1; pieces may overlap and add up) and
# "at x" (where to print "x SF M"). Any remainder at the last end is taken off linearly
# from the first end, shear first and the moment of the corrected shear after it.
import sys
import numpy as np
from numpy.polynomial import Polynomial as P

pieces, points = [], []
for line in open(sys.argv[1]):
    f = line.split()
    if not f:
        continue
    if f[0] == "piece":
        pieces.append(tuple(float(v) for v in f[1:5]))
    elif f[0] == "at":
        points.append(float(f[1]))

cuts = sorted({p[0] for p in pieces} | {p[1] for p in pieces})
a, b = cuts[0], cuts[-1]


def load_on(x0, x1):
    q = P([0.0])
    for p0, p1, q0, q1 in pieces:
        if p0 <= x0 and x1 <= p1 and p1 > p0:
            slope = (q1 - q0) / (p1 - p0)
            q = q + P([q0 - slope * p0, slope])
    return q


# Per interval: SF and M polynomials, continuous across the cuts.
segments = []
sf0 = m0 = 0.0
for x0, x1 in zip(cuts[:-1], cuts[1:]):
    q = load_on(x0, x1)
    sf = q.integ(lbnd=x0) + sf0
    m = sf.integ(lbnd=x0) + m0
    segments.append((x0, x1, sf, m))
    sf0, m0 = sf(x1), m(x1)
R = sf0
# The moment of the corrected shear: M - R (x - a)^2 / (2 (b - a)); then its remainder.
Q = m0 - R * (b - a) / 2.0


def values(x):
    for x0, x1, sf, m in segments:
        if x0 <= x <= x1:
            s = sf(x) - R * (x - a) / (b - a)
            mm = m(x) - R * (x - a) ** 2 / (2.0 * (b - a)) - Q * (x - a) / (b - a)
            return s, mm
    return 0.0, 0.0


for x in points:
    s, mm = values(x)
    print("%.9g %.9g %.9g" % (x, s, mm))
