#!/usr/bin/python3
"""Independent judge of the resistance methods, written from the published formulas
(ITTC-1957, Holtrop & Mennen, Hollenbach, Delft series 1998, van Oortmerssen, KAPER)
with the program's documented choices at the guards and edges.

Reads metric hulls from the file named in argv[1]:
    ship <name>
    <field> <value>          (fields of the shared inputs, metric)
    speeds <v1> <v2> ...
and prints one line per value: <ship>|<method>|<speed>|<name>|<value>.
"""
import math
import sys

G = 9.81


def ratio(a, b, limit=0.0):
    if b == 0 or not abs(b) > limit:
        return 0.0
    q = a / b
    return q if math.isfinite(q) else 0.0


def power(x, y):
    if not x > 0:
        return 0.0
    try:
        p = x ** y
    except OverflowError:
        return 0.0
    return p if math.isfinite(p) else 0.0


def positive(x):
    return x if math.isfinite(x) and x > 0 else 0.0


class Hull:
    def __init__(self, f):
        self.f = f
        g = lambda k: float(f.get(k, 0.0))
        self.rho = g('density')
        self.coef = g('coefficient')
        self.temp = g('Watertemperature')
        self.T = g('Draft')
        self.trim = g('Trim')
        self.Los = g('LengthOverSurface')
        self.Lpp = g('Lpp')
        self.L = g('Lwl')
        self.Beam = g('Beam')
        self.B = g('Bwl')
        self.disp = g('Displacement')
        self.Am = g('Am')
        self.lcf = g('LCF')
        self.Awp = g('Awp')
        self.lcob = g('LongitudinalCOB')
        self.S = g('WettedSurface')
        self.stern = int(g('SternType'))
        self.estimate = int(g('EstimateEntranceAngle'))
        self.angle = g('EntranceAngle')
        self.At = g('TransomArea')
        self.nskegs, self.skeg = int(g('NSkegs')), g('SkegArea')
        self.nprops, self.D = int(g('NProps')), g('PropDiam')
        self.aea0, self.pd = g('AeA0'), g('P_D')
        self.shaft = g('ShaftArea')
        self.nrudders, self.rudder, self.ruddertype = int(g('NRudders')), g('RudderArea'), int(g('RudderType'))
        self.bilge = g('BilgeKeelArea')
        self.nbrackets, self.brackets = int(g('NBrackets')), g('ShaftBracketsArea')
        self.nbossings, self.strut, self.hullboss = int(g('NBossings')), g('StrutBossingsArea'), g('HullBossingsArea')
        self.nthrusters, self.dthr = int(g('NThrusters')), g('BowThrusterDiam')
        self.fins, self.dome = g('StabilizerFinArea'), g('DomeArea')
        self.abt, self.zb = g('BulbArea'), g('BulbAreaCenter')
        # derived
        self.vol = self.disp / self.rho / self.coef if self.rho and self.coef else 0.0
        self.nu = 1e-6 * ((43.4233 - 31.38 * self.rho) * (self.temp + 20) ** (1.72 * self.rho - 2.202)
                          + 4.7478 - 5.779 * self.rho)
        self.Cb = ratio(self.vol, self.Lpp * self.Beam * self.T, 1e-6)
        self.CBlwl = ratio(self.vol, self.L * self.B * self.T)
        self.Cm = ratio(self.Am, self.B * self.T, 1e-10)
        self.Cwp = ratio(self.Awp, self.L * self.B, 1e-10)
        self.Cp = ratio(self.vol, self.L * self.Am, 1e-10)
        self.TA = self.T - self.trim / 2
        self.TF = self.T + self.trim / 2
        self.lcb = ratio((self.lcob - self.Lpp / 2) * 100, self.L)
        self.lcb_fpp = ratio(self.Lpp - self.lcob, self.L)
        self.lcf_fpp = self.Lpp - self.lcf if self.Lpp != 0 and self.lcf > 0 else 0.0
        run = self.L * (1 - self.Cp + 0.06 * self.Cp * ratio(self.lcb, 4 * self.Cp - 1))
        self.LR = positive(run)
        self.Sapp = (self.nrudders * self.rudder + self.brackets + self.nskegs * self.skeg + self.strut
                     + self.hullboss + self.nprops * self.shaft + self.fins + self.dome + self.bilge)
        self.form_base = 1 - self.Cp - 0.0225 * self.lcb
        self.iE = self.entrance_angle()

    def entrance_angle(self):
        a = self.angle
        if self.estimate:
            if self.L < 1e-10 or self.B < 1e-10 or self.Cwp >= 1 or self.Cp >= 1:
                a = 0.0
            else:
                q = self.form_base ** 0.6367 if self.form_base >= 0 else 0.0
                e = -(power(self.L / self.B, 0.80856) * power(1 - self.Cwp, 0.30484) * q
                      * power(self.LR / self.B, 0.34574) * power(100 * self.vol / self.L ** 3, 0.16302))
                a = 1 + 89 * math.exp(e)
        return min(max(a, 0.0), 89.99)


class Method:
    def __init__(self, h, knots):
        self.h = h
        self.V = knots
        self.v = knots * 1852 / 3600
        self.q = 0.5 * h.rho * self.v ** 2

    def froude_length(self):
        return self.h.L

    def Fn(self):
        fl = self.froude_length()
        if fl <= 0:
            return 1e-6
        return max(self.v / math.sqrt(G * fl), 1e-6)

    def Cf(self):
        rn = ratio(self.v * self.h.L, self.h.nu)
        if rn <= 0:
            return 0.0
        return 0.075 / (math.log10(rn) - 2) ** 2

    def Rf(self):
        return self.q * self.h.S * self.Cf()

    def t(self):
        return 0.0

    def w(self):
        return 0.0

    def etaR(self):
        h = self.h
        if h.nprops > 1:
            return 0.9737 + 0.111 * (h.Cp - 0.0225 * h.lcb) - 0.06325 * h.pd
        return 0.9922 - 0.05908 * h.aea0 + 0.07424 * (h.Cp - 0.0225 * h.lcb)

    def etaH(self):
        return ratio(1 - self.t(), 1 - self.w())

    def Pe(self):
        return self.v * self.Rt()

    def thrust(self):
        if self.h.nprops <= 0 or self.v < 1e-10:
            return 0.0
        return self.Pe() / self.v / (1 - self.t()) / self.h.nprops

    def Pd(self):
        va = self.v * (1 - self.w())
        D = self.h.D
        ct = 0.0
        if va > 1e-10 and D > 1e-10:
            ct = self.thrust() / (0.5 * self.h.rho * va * va * math.pi * D * D / 4)
        eta0 = 2 / (1 + math.sqrt(1 + ct)) - 0.175
        etad = self.etaR() * self.etaH() * eta0
        return self.Pe() / etad if etad > 1e-10 else 0.0


def hm_form_factor(h, cstern):
    if abs(h.L) < 1e-4 or abs(h.vol) < 1e-4 or h.LR < 1e-4 or h.Cp >= 1:
        return 0.0
    c14 = 1 + 0.011 * cstern
    return 0.93 + 0.487118 * c14 * (h.B / h.L) ** 1.06806 * (h.T / h.L) ** 0.46106 * (h.L / h.LR) ** 0.121563 \
        * (h.L ** 3 / h.vol) ** 0.36486 * (1 - h.Cp) ** -0.604247


def hm_c3(h, B, abt, hb):
    c3 = ratio(0.56 * abt ** 1.5, B * h.T * (0.31 * math.sqrt(abt) + h.TF - hb))
    return c3 if c3 > 0 else 0.0


def hm_ca(h, B, abt, hb):
    if abs((h.TF + 0.31 * math.sqrt(abt) - hb) * B * h.T) < 1e-4 or h.L < 1e-5:
        return 0.0
    c4 = min(h.TF / h.L, 0.04)
    c2 = math.exp(-1.89 * math.sqrt(hm_c3(h, B, abt, hb)))
    return 0.006 * (h.L + 100) ** -0.16 - 0.00205 + 0.003 * math.sqrt(h.L / 7.5) * h.CBlwl ** 4 * c2 * (0.04 - c4)


def hm_wake(h, k1, cf, cstern, abt, hb):
    B, T, L, D, TA = h.B, h.T, h.L, h.D, h.TA
    cv = k1 * cf + hm_ca(h, B, abt, hb)
    if h.nprops > 1:
        if B * T < 1e-10:
            return 0.0
        return 0.3095 * h.CBlwl + 10 * cv * h.CBlwl - 0.23 * D / math.sqrt(B * T)
    if TA <= 1e-10 or D <= 1e-10 or L <= 1e-10:
        return 0.0
    if B / TA >= 5:
        c8 = h.S * (7 * B / TA - 25) / (L * D * (B / TA - 3))
    else:
        c8 = B * h.S / (L * D * TA)
    c9 = c8 if c8 <= 28 else 32 - 16 / (c8 - 24)
    c11 = TA / D if TA / D <= 2 else 0.0833333 * (TA / D) ** 3 + 1.33333
    if h.Cp < 0.7:
        c19 = 0.12997 / (0.95 - h.CBlwl) - 0.11056 / (0.95 - h.Cp)
    else:
        c19 = 0.18567 / (1.3571 - h.Cm) - 0.71276 + 0.38648 * h.Cp
    c20 = 1 + 0.015 * cstern
    cp1 = 1.45 * h.Cp - 0.315 - 0.0225 * h.lcb
    return (c9 * c20 * cv * (L / TA) * (0.050776 + 0.93405 * c11 * cv / (1 - cp1))
            + 0.27915 * c20 * math.sqrt(B / (L * (1 - cp1))) + c19 * c20)


CSTERN = {0: -25.0, 1: -10.0, 2: 0.0, 3: 10.0}


class HoltropMennen(Method):
    def __init__(self, h, knots):
        super().__init__(h, knots)
        self.cstern = CSTERN.get(h.stern, 0.0)
        self.hb = 0.0 if h.TF <= 1e-10 else min(h.zb, 0.6 * h.TF)
        self.abt = h.abt if h.abt > 0 else 0.0

    def valid(self):
        return not (self.h.estimate and self.h.form_base < 0)

    def k1(self):
        return hm_form_factor(self.h, self.cstern)

    def Rv(self):
        return self.k1() * self.q * self.Cf() * self.h.S

    def k2(self):
        h = self.h
        if h.Sapp <= 0:
            return 0.0
        kr = {0: 1.75, 1: 1.4, 2: 2.8}.get(h.ruddertype, 1.5)
        return (h.nrudders * h.rudder * kr + 3 * h.brackets + 1.75 * h.nskegs * h.skeg + 3 * h.strut
                + 2 * h.hullboss + 3 * h.nprops * h.shaft + 2.8 * h.fins + 2.7 * h.dome + 1.4 * h.bilge) / h.Sapp

    def Rapp(self):
        return self.q * self.h.Sapp * self.k2() * self.Cf()

    def Rbt(self):
        return math.pi * self.h.rho * self.v ** 2 * self.h.dthr ** 2 * 0.0075 * self.h.nthrusters

    def Rb(self):
        h, abt, hb = self.h, self.abt, self.hb
        if abt <= 0:
            return 0.0
        den = h.TF - 1.5 * hb
        if den == 0:
            return 0.0
        pb = 0.56 * math.sqrt(abt) / den
        q = G * (h.TF - hb - 0.25 * math.sqrt(abt)) + 0.15 * self.v ** 2
        if q <= 0:
            return 0.0
        fni = self.v / math.sqrt(q)
        return 0.11 * math.exp(-3 * pb ** -2) * fni ** 3 * abt ** 1.5 * h.rho * G / (1 + fni ** 2)

    def Rtr(self):
        h = self.h
        if h.At <= 0 or abs(h.B + h.B * h.Cwp) < 1e-5:
            return 0.0
        fnt = self.v / math.sqrt(2 * G * h.At / (h.B + h.B * h.Cwp))
        c6 = 0.2 * (1 - 0.2 * fnt) if fnt < 5 else 0.0
        return self.q * h.At * c6

    def Rcorr(self):
        return self.q * self.h.S * hm_ca(self.h, self.h.Beam, self.abt, self.hb)

    def Rw(self):
        h = self.h
        if not self.valid():
            return 0.0
        B, L, T, vol = h.Beam, h.L, h.T, h.vol
        fn = self.Fn()
        if T < 1e-10 or B < 1e-10 or h.Cm < 1e-10 or h.Am < 1e-10 or abs(fn) < 1e-4 or abs(vol) < 1e-4:
            return 0.0
        bl = B / L
        c7 = 0.229577 * bl ** 0.33333 if bl <= 0.11 else (bl if bl <= 0.25 else 0.5 - 0.0625 * L / B)
        c1 = 2223105 * c7 ** 3.78613 * (T / B) ** 1.07961 * (90 - h.iE) ** -1.37565
        c2 = math.exp(-1.89 * math.sqrt(hm_c3(h, B, self.abt, self.hb)))
        c5 = 1 - 0.8 * h.At / h.Am
        lam = 1.446 * h.Cp - 0.03 * L / B if L / B <= 12 else 1.446 * h.Cp - 0.36
        cp = h.Cp
        c16 = 8.07981 * cp - 13.8673 * cp ** 2 + 6.984388 * cp ** 3 if cp < 0.8 else 1.73014 - 0.7067 * cp
        m1 = 0.0140407 * L / T - 1.75254 * vol ** (1 / 3) / L - 4.79323 * B / L - c16
        r = L ** 3 / vol
        c15 = -1.69385 if r <= 512 else (-1.69385 + (L / vol ** (1 / 3) - 8) / 2.36 if r <= 1726.91 else 0.0)
        m4 = lambda F: 0.4 * c15 * math.exp(-0.034 * F ** -3.29)
        c17 = 6919.3 * h.Cm ** -1.3346 * (vol / L ** 3) ** 2.00977 * (max(L / B, 2) - 2) ** 1.40692
        m3 = -7.2035 * (B / L) ** 0.326869 * (T / B) ** 0.605375
        w = vol * h.rho * G
        rwa = lambda F: c1 * c2 * c5 * w * math.exp(m1 * F ** -0.9 + m4(F) * math.cos(lam * F ** -2))
        rwb = lambda F: c17 * c2 * c5 * w * math.exp(m3 * F ** -0.9 + m4(F) * math.cos(lam * F ** -2))
        if fn <= 0.4:
            return positive(rwa(fn))
        if fn < 0.55:
            return positive(rwa(0.4) + (10 * fn - 4) * (rwb(0.55) - rwa(0.4)) / 1.5)
        return positive(rwb(fn))

    def Rt(self):
        if not self.valid():
            return 0.0
        return self.Rw() + self.Rv() + self.Rbt() + self.Rapp() + self.Rb() + self.Rtr() + self.Rcorr()

    def t(self):
        h = self.h
        B, T, L, D = h.B, h.T, h.L, h.D
        if h.nprops > 1:
            if B * T < 1e-10:
                return 0.0
            return 0.325 * h.CBlwl - 0.1885 * D / math.sqrt(B * T)
        if L <= 1e-10 or D <= 1e-10:
            return 0.0
        return (0.25014 * (B / L) ** 0.28956 * (math.sqrt(B * T) / D) ** 0.2624
                / (1 - h.Cp + 0.0225 * h.lcb) ** 0.01762 + 0.0015 * self.cstern)

    def w(self):
        return hm_wake(self.h, self.k1(), self.Cf(), self.cstern, self.abt, self.hb)

    def values(self):
        return {'valid': float(self.valid()), 'Fn': self.Fn(), 'Cf': self.Cf(), 'K1': self.k1(),
                'Rv': self.Rv(), 'Rapp': self.Rapp(), 'Rbt': self.Rbt(), 'Rb': self.Rb(), 'Rtr': self.Rtr(),
                'Rw': self.Rw(), 'Rcorr': self.Rcorr(), 'Rtotal': self.Rt(), 't': self.t(), 'w': self.w(),
                'etaR': self.etaR(), 'etaH': self.etaH(), 'Pe': self.Pe(), 'Thrust': self.thrust(), 'Pd': self.Pd()}


HB_SETS = {
    False: dict(a=[-0.3382, 0.8086, -6.0258, -3.5632, 9.4405, 0.0146, 0, 0, 0, 0],
                b=[[-0.57424, 13.3893, 90.596], [4.6614, -39.721, -351.483], [-1.14215, -12.3296, 459.254]],
                d=[0.854, -1.228, 0.497], e=[2.1701, -0.1602], g=[0.642, -0.635, 0.15], t=0.19, etaR=1.009),
    True: dict(a=[-0.2748, 0.5747, -6.761, -4.3834, 8.8158, -0.1418, -0.1258, 0.0481, 0.1699, 0.0728],
               b=[[-5.3475, 55.6532, -114.905], [19.2714, -192.388, 388.333], [-14.3571, 142.738, -254.762]],
               d=[0.897, -1.457, 0.767], e=[1.8319, -0.1237], g=[0.5, 0.66, 0.5], t=0.14475, etaR=0.981),
}


class Hollenbach(Method):
    def __init__(self, h, knots):
        super().__init__(h, knots)
        self.c = HB_SETS[h.nprops > 1]

    def froude_length(self):
        h = self.h
        if h.Lpp == 0:
            return 0.0
        r = h.Los / h.Lpp
        if r < 1:
            return h.Los
        if r < 1.1:
            return h.Lpp + (h.Los - h.Lpp) * 2 / 3
        return 1.0667 * h.Lpp

    def valid(self):
        g, cb = self.c['g'], self.h.Cb
        return 0 <= self.Fn() <= g[0] + g[1] * cb + g[2] * cb ** 4 + 0.001

    def Rr(self):
        h, c = self.h, self.c
        if not self.valid() or h.L < 1e-10 or h.TA < 1e-10:
            return 0.0
        fn, cb = self.Fn(), h.Cb
        b = c['b']
        crs = (b[0][0] + b[0][1] * fn + b[0][2] * fn ** 2 + cb * (b[1][0] + b[1][1] * fn + b[1][2] * fn ** 2)
               + cb ** 2 * (b[2][0] + b[2][1] * fn + b[2][2] * fn ** 2)) / 10
        d = c['d']
        fnk = d[0] + d[1] * cb + d[2] * cb ** 2
        kfn = 1.0
        if fnk != 0:
            x = fn / fnk
            if x > 0 and x ** x >= 1:
                kfn = x ** x
        kl = c['e'][0] * h.Lpp ** c['e'][1] if h.Lpp > 0 else 1.0
        a = c['a']
        f = lambda x, e: 1.0 if e == 0 else power(x, e)
        dp = f(h.D / h.TA, a[5]) if h.D > 0 else 1.0
        cr = (crs * kfn * kl * f(h.T / h.B, a[0]) * f(h.Beam / h.Lpp, a[1]) * f(h.Los / h.L, a[2])
              * f(h.L / h.Lpp, a[3]) * f(1 + (h.TA - h.TF) / h.Lpp, a[4]) * dp * f(1 + h.nrudders, a[6])
              * f(1 + h.nbrackets, a[7]) * f(1 + h.nbossings, a[8]) * f(1 + h.nthrusters, a[9]))
        return positive(cr * self.q * h.B * h.T)

    def Rt(self):
        return self.Rf() + self.Rr() if self.valid() else 0.0

    def t(self):
        return self.c['t']

    def etaR(self):
        return self.c['etaR']

    def w(self):
        return hm_wake(self.h, hm_form_factor(self.h, 0.0), self.Cf(), 0.0, 0.0, 0.0)

    def values(self):
        return {'valid': float(self.valid()), 'Fn': self.Fn(), 'Rf': self.Rf(), 'Rr': self.Rr(), 'Rtotal': self.Rt(),
                't': self.t(), 'w': self.w(), 'etaR': self.etaR(), 'Pe': self.Pe(), 'Thrust': self.thrust(),
                'Pd': self.Pd()}


OM_ROWS = [
    [79.32134, -0.09287, -0.00209, -246.45895, 187.13664, -1.42893, 0.11898, 0.15727, -0.00064, -2.52862, 0.50619,
     1.62851],
    [6714.884, 19.83, 2.66997, -19662.023, 14099.904, 137.33614, -13.36938, -4.49852, 0.021, 216.44923, -35.07602,
     -128.72536],
    [-908.4437, 2.52704, -0.35794, 755.1866, -48.93952, 9.86873, -0.77652, 3.7902, -0.01879, -9.24399, 1.28571,
     250.6491],
    [3012.1455, 2.71437, 0.25521, -9198.809, 6886.604, -159.92694, 16.23621, -0.82014, 0.00225, 236.3797, -44.1782,
     207.2558],
]


class Oortmerssen(Method):
    def Rr(self):
        h = self.h
        if h.B < 1e-10 or h.T < 1e-10 or h.Cp <= 1e-10:
            return 0.0
        L = (h.Lpp + h.L) / 2
        lb, cwl, bt = L / h.B, h.iE * h.L / h.B, h.B / h.T
        terms = [1, h.lcb, h.lcb ** 2, h.Cp, h.Cp ** 2, lb, lb ** 2, cwl, cwl ** 2, bt, bt ** 2, h.Cm]
        d = [sum(c * x for c, x in zip(row, terms)) / 1000 for row in OM_ROWS]
        m = 0.14347 * h.Cp ** -2.1976
        f = self.Fn() ** -2
        e = math.exp(-m * f)
        return positive((d[0] * math.exp(-m * f / 9) + d[1] * e + d[2] * e * math.sin(f) + d[3] * e * math.cos(f))
                        * G * h.disp)

    def Rt(self):
        return self.Rf() + self.Rr()

    def values(self):
        return {'Fn': self.Fn(), 'Rf': self.Rf(), 'Rr': self.Rr(), 'Rtotal': self.Rt(), 'Pe': self.Pe()}


DS_TABLE = [
    [-0.0011, 0.0008, 0.0019, 0.0034, 0.0067, 0.0047, -0.0026, -0.0143, -0.0172, 0.0524, 0.0853],
    [0.0134, -0.3042, -0.2531, -0.2138, -1.2345, -0.238, 2.0402, 2.746, 6.1913, -0.7434, -6.403],
    [0.0546, 0.2708, 0.1738, 0.081, 0.8451, -0.0034, -1.4961, -1.5509, -5.5973, -4.0591, -0.3355],
    [-0.0226, -0.0052, -0.0021, -0.0024, -0.0023, -0.0745, 0.0563, 0.3024, 0.512, 0.7613, 0.8627],
    [-0.0101, 0.0108, 0.0153, 0.0263, 0.0491, 0.0327, -0.0691, -0.1403, 0.1598, 1.1479, 1.6084],
    [0.0162, 0.0356, 0.0389, 0.0248, 0.056, -0.0293, -0.3757, -0.6665, -0.173, 2.0372, 3.0899],
    [-0.0083, -0.0047, 0.0015, 0.0122, 0.031, 0.0717, 0.1865, 0.3066, 0.5165, 0.9483, 0.8388],
    [-0.0037, 0.2882, 0.2399, 0.1841, 1.1359, 0.1627, -2.203, -2.9032, -6.2597, -0.0103, 5.7329],
    [-0.0605, -0.252, -0.16, -0.0588, -0.6731, 0.0978, 1.1861, 0.9853, 4.6126, 3.6522, 0.4062],
]


class DelftSeries(Method):
    def valid(self):
        return 0 <= self.Fn() <= 0.6001

    @staticmethod
    def coefficient(row, fn):
        r = DS_TABLE[row]
        if fn > 0.6:
            return r[10]
        k = min(max(int((fn - 0.1) / 0.05), 0), 9)
        fk = 0.1 + 0.05 * k
        return r[k] + (fn - fk) / 0.05 * (r[k + 1] - r[k])

    def rr_at(self, fn):
        h = self.h
        if h.L <= 1e-10 or h.Awp <= 1e-10 or h.S <= 1e-10 or h.lcf_fpp <= 1e-10:
            return 0.0
        a = [self.coefficient(i, fn) for i in range(9)]
        L, vol = h.L, h.vol
        lcb = h.lcb_fpp * L
        k = vol ** (1 / 3) / L
        x = (a[0] + k * (a[1] * lcb / L + a[2] * h.Cp + a[3] * vol ** (2 / 3) / h.Awp + a[4] * h.B / L)
             + k * (a[5] * vol ** (2 / 3) / h.S + a[6] * lcb / h.lcf_fpp + a[7] * (lcb / L) ** 2 + a[8] * h.Cp ** 2))
        return positive(x * vol * h.rho * G)

    def Rr(self):
        if not self.valid():
            return 0.0
        fn = self.Fn()
        if fn < 0.1:
            return positive(self.rr_at(0.1) * (self.v / math.sqrt(G * self.h.L) / 0.1) ** 2)
        return self.rr_at(fn)

    def Rt(self):
        return self.Rf() + self.Rr() if self.valid() else 0.0

    def values(self):
        return {'valid': float(self.valid()), 'Fn': self.Fn(), 'Rf': self.Rf(), 'Rr': self.Rr(), 'Rtotal': self.Rt()}


FT = 0.304801
LONG_TON = 1.016046976
KP_A = [[1, 1, 1, 1, 1.01, 1.05, 1.05, 1.13, 1.62, 1.61, 1.55, 1.54, 1.52, 1.52],
        [1.48, 1.48, 1.48, 1.49, 1.22, 1.27, 1.8, 1.63, 1.32, 1.02, 1, 1, 1, 1]]
KP_B = [[1, 1, 1, 1, 1, 1.08, 1.05, 1.2, 1.45, 1.44, 1.42, 1.43, 1.4, 1.4],
        [1.45, 1.45, 1.45, 1.4, 1.18, 1.43, 2.17, 1.89, 1.29, 1.04, 1, 1, 1, 1]]
KP_C = [[1, 1, 1, 1, 1.01, 1.1, 1.07, 1.27, 1.43, 1.44, 1.38, 1.39, 1.41, 1.41],
        [1.47, 1.47, 1.47, 1.32, 1.17, 1.51, 2.47, 2.08, 1.33, 1.07, 1, 1, 1, 1]]
KP_D = [[1] * 15,
        [1.0159, 1.0159, 1.01627, 1.017, 1.0175, 1.0179, 1.0176, 1.017, 1.0155, 1.0126, 1, 0.9752, 0.95, 0.93, 0.93],
        [1.01775, 1.01775, 1.018, 1.0185, 1.019, 1.019, 1.019, 1.019, 1.018, 1.015, 1.0011, 0.9784, 0.95, 0.93,
         0.93],
        [1.0275, 1.0275, 1.028, 1.029, 1.03, 1.03, 1.03, 1.03, 1.027, 1.023, 1.0075, 0.9821, 0.965, 0.95, 0.95],
        [1.04562, 1.04562, 1.04591, 1.0465, 1.0471, 1.047, 1.046, 1.044, 1.038, 1.031, 1.008, 0.9875, 0.97, 0.96,
         0.96]]


def held(row, first, step, x):
    """Linear in the table, the edge value beyond it."""
    p = (x - first) / step
    if p <= 0:
        return row[0]
    if p >= len(row) - 1:
        return row[-1]
    k = int(p)
    return row[k] + (row[k + 1] - row[k]) * (p - k)


class Kaper(Method):
    def L_ft(self):
        return self.h.L / FT

    def in_tables(self):
        return self.h.Cp <= 0.48 or self.h.Cp >= 0.64

    def valid(self):
        return self.in_tables() and 0 <= self.V <= 1.4 * math.sqrt(self.L_ft()) + 0.01

    def Rr(self):
        h = self.h
        if not self.valid():
            return 0.0
        L, B, T, S = h.L / FT, h.B / FT, h.T / FT, h.S / FT ** 2
        wt = h.disp / LONG_TON
        if 0 in (L, B, T, S, h.Cp, wt) or h.lcb_fpp <= 0:
            return 0.0
        cv = 1000 * wt * 2240 / 64 / L ** 3
        slr = self.V / math.sqrt(L)
        k1 = 0.002 * math.sqrt(B / L) * (4 * slr) ** 4
        k2 = 0.005 * math.sin(0.01745 * h.iE) * (4 * slr) ** 2
        k3 = 1.2 + 0.8 * math.cos(3.65 * slr + 0.07) if slr < 1.5 else 1.152 + 0.56 * math.cos(3.65 * slr + 0.07)
        row = 1 if h.Cp >= 0.64 else 0
        a, b, c = (held(t[row], 0.4, 0.1, slr) for t in (KP_A, KP_B, KP_C))
        if cv <= 1:
            fcp = a
        elif cv < 1.5:
            fcp = a + (b - a) * (cv - 1) / 0.5
        elif cv < 2:
            fcp = b + (c - b) * (cv - 1.5) / 0.5
        else:
            fcp = c
        flcb = (0.5 / h.lcb_fpp) ** 0.35
        at_ax = h.At / h.Am if h.Am > 1e-10 else 0.0
        ftr = held([held(r, 0.3, 0.1, slr) for r in KP_D], 0.0, 0.01, at_ax)
        fs = 0.85 if 1.4 < slr < 1.6 else (0.75 if 1.6 <= slr < 3 else 1.0)
        r = (4 * flcb * wt * self.V ** 4 / L ** 2 + k1 + k2) * k3 * fcp * ftr * fs
        return positive(r * 0.4535924 * 9.81 / 1000)

    def Rt(self):
        return self.Rf() + self.Rr() if self.valid() else 0.0

    def values(self):
        return {'valid': float(self.valid()), 'Rf': self.Rf(), 'Rr': self.Rr(), 'Rtotal': self.Rt()}


METHODS = {'HM': HoltropMennen, 'HB': Hollenbach, 'OM': Oortmerssen, 'DS': DelftSeries, 'KP': Kaper}


def main():
    ships = []
    with open(sys.argv[1]) as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == 'ship':
                ships.append({'name': ' '.join(parts[1:]), 'fields': {}, 'speeds': []})
            elif parts[0] == 'speeds':
                ships[-1]['speeds'] = [float(x) for x in parts[1:]]
            else:
                ships[-1]['fields'][parts[0]] = parts[1]
    for ship in ships:
        hull = Hull(ship['fields'])
        print('%s|hull|0|iE|%.17g' % (ship['name'], hull.iE))
        print('%s|hull|0|LR|%.17g' % (ship['name'], hull.LR))
        for speed in ship['speeds']:
            for key, cls in METHODS.items():
                for name, value in cls(hull, speed).values().items():
                    print('%s|%s|%.17g|%s|%.17g' % (ship['name'], key, speed, name, value))


if __name__ == '__main__':
    main()
