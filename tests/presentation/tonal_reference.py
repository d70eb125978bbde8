#!/usr/bin/env python3
"""Reference tones for tonal_palette_test, computed apart from the C++ code.

Forward CAM16 (standard viewing conditions) gives the seed's hue and chroma; each tone is then
found by brute force: of the sRGB colours whose L* rounds to the tone, the one nearest (in
CAM16-UCS) to the wanted hue and chroma, or, when the gamut cannot reach that chroma, the most
colourful one of that hue. Usage: tonal_reference.py 0xFF00837E 40 90
"""
import math
import sys

M = [[0.41233895, 0.35762064, 0.18051042], [0.2126, 0.7152, 0.0722], [0.01932141, 0.11916382, 0.95034478]]
CAT = [[0.401288, 0.650173, -0.051461], [-0.250268, 1.204414, 0.045854], [-0.002079, 0.048952, 0.953127]]
WHITE = [95.047, 100.0, 108.883]


def mul(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def lin(c):
    c /= 255.0
    return 100 * (c / 12.92 if c <= 0.040449936 else ((c + 0.055) / 1.055) ** 2.4)


def y_from_lstar(l):
    ft = (l + 16) / 116
    return 100 * (ft ** 3 if ft ** 3 > 216 / 24389 else l / (24389 / 27))


def lstar(rgb):
    y = mul(M, [lin(c) for c in rgb])[1] / 100
    return 116 * y ** (1 / 3) - 16 if y > 216 / 24389 else 24389 / 27 * y


LA = 200 / math.pi * y_from_lstar(50) / 100
F = 1.0
C = 0.69
D = min(1, max(0, F * (1 - (1 / 3.6) * math.exp((-LA - 42) / 92))))
RGBW = mul(CAT, WHITE)
RGBD = [D * 100 / w + 1 - D for w in RGBW]
K = 1 / (5 * LA + 1)
FL = K ** 4 * LA + 0.1 * (1 - K ** 4) ** 2 * (5 * LA) ** (1 / 3)
N = y_from_lstar(50) / 100
Z = 1.48 + math.sqrt(N)
NBB = 0.725 / N ** 0.2


def adapt(v):
    f = (FL * abs(v) / 100) ** 0.42
    return math.copysign(400 * f / (f + 27.13), v)


AW = (lambda a: (2 * a[0] + a[1] + 0.05 * a[2]) * NBB)([adapt(RGBD[i] * RGBW[i]) for i in range(3)])


def cam(rgb):
    cone = mul(CAT, mul(M, [lin(c) for c in rgb]))
    ra, ga, ba = [adapt(RGBD[i] * cone[i]) for i in range(3)]
    a = (11 * ra - 12 * ga + ba) / 11
    b = (ra + ga - 2 * ba) / 9
    u = (20 * ra + 20 * ga + 21 * ba) / 20
    p2 = (40 * ra + 20 * ga + ba) / 20
    hue = math.degrees(math.atan2(b, a)) % 360
    j = 100 * (p2 * NBB / AW) ** (C * Z)
    hp = hue + 360 if hue < 20.14 else hue
    e = 0.25 * (math.cos(math.radians(hp) + 2) + 3.8)
    t = 50000 / 13 * e * F * NBB * math.hypot(a, b) / (u + 0.305)
    chroma = t ** 0.9 * (1.64 - 0.29 ** N) ** 0.73 * math.sqrt(j / 100)
    return hue, chroma, j


def ucs(hue, chroma):
    m = math.log1p(0.0228 * chroma * FL ** 0.25) / 0.0228
    return m * math.cos(math.radians(hue)), m * math.sin(math.radians(hue))


def tone(hue, chroma, t, step=1):
    best, best_key = None, None
    wa, wb = ucs(hue, chroma)
    for r in range(0, 256, step):
        for g in range(0, 256, step):
            for b in range(0, 256, step):
                if abs(lstar((r, g, b)) - t) > 0.5:
                    continue
                h, c, _ = cam((r, g, b))
                dh = abs((h - hue + 180) % 360 - 180)
                if dh > 2:
                    continue
                a_, b_ = ucs(h, c)
                key = math.hypot(a_ - wa, b_ - wb)
                if best_key is None or key < best_key:
                    best, best_key = (r, g, b), key
    return best


if __name__ == "__main__":
    seed = int(sys.argv[1], 16)
    h, c, _ = cam(((seed >> 16) & 255, (seed >> 8) & 255, seed & 255))
    chroma = max(48, c)
    print(f"seed hue {h:.3f} chroma {c:.3f}; primary palette chroma {chroma:.3f}")
    for t in sys.argv[2:]:
        r, g, b = tone(h, chroma, float(t))
        hh, cc, _ = cam((r, g, b))
        print(f"tone {t}: 0x{r:02X}{g:02X}{b:02X} (hue {hh:.2f}, chroma {cc:.2f}, L* {lstar((r, g, b)):.2f})")
