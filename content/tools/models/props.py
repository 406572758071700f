"""The 33 prop models, named and ordered like the prop kinds."""
import math
from model_dsl import *
from model_dsl import _r

WHITE = '#f6f6f4'
BLACK = '#222226'


def ring(prefix, R, r, y, n, cols, shadow=True):
    """A torus lying flat: n capsules along the circle of radius R, tube radius r."""
    out = []
    chord = 2 * R * math.sin(math.pi / n)
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        mid = (a0 + a1) / 2
        c = [R * math.cos(a0 + (a1 - a0) / 2) * math.cos(math.pi / n), y, R * math.sin(mid) * math.cos(math.pi / n)]
        # capsule along the tangent, long enough to overlap its neighbours
        L = chord + r * 0.9
        yaw = math.degrees(math.atan2(-math.sin(mid), math.cos(mid)))  # tangent direction
        out.append(node(f'{prefix}{i + 1}', c, [90, yaw, 0], [2 * r, L / 2, 2 * r],
                        [mr('Capsule', cols[i % len(cols)], shadow)]))
    return out


def disc_on_sphere(name, centre, n, dist, r, h, col):
    """A thin disc whose axis points along the unit normal n, its centre dist from centre."""
    x = math.degrees(math.acos(max(-1, min(1, n[1]))))
    y = math.degrees(math.atan2(n[0], n[2])) if abs(n[1]) < 0.9999 else 0
    p = [centre[i] + n[i] * dist for i in range(3)]
    return node(name, p, [x, y, 0], [2 * r, h / 2, 2 * r], [mr('Cylinder', col, False)])


def Apple():
    return [
        sph('Fruit', [0, 0.125, 0], [0.27, 0.25, 0.27], '#d6222b'),
        cyl('Stem', [0.004, 0.265, 0], 0.011, 0.07, '#6b4423', rot=[0, 0, -10], shadow=False),
        sph('Leaf', [0.05, 0.262, 0.005], [0.1, 0.012, 0.045], '#3f9b35', rot=[0, 15, 25], shadow=False),
    ], 'sphere'


def Book():
    red, gold, paper = '#b3262e', '#e8c040', '#f4eddb'
    return [
        box('CoverFront', [0, 0.15, 0.04], [0.22, 0.3, 0.012], red),
        box('CoverBack', [0, 0.15, -0.04], [0.22, 0.3, 0.012], red),
        box('Spine', [-0.104, 0.15, 0], [0.014, 0.3, 0.092], red),
        box('Pages', [0.0, 0.15, 0], [0.2, 0.284, 0.07], paper),
        box('Title', [0.01, 0.215, 0.047], [0.13, 0.05, 0.004], gold, shadow=False),
        box('SpineBandTop', [-0.112, 0.255, 0], [0.004, 0.016, 0.07], gold, shadow=False),
        box('SpineBandBottom', [-0.112, 0.045, 0], [0.004, 0.016, 0.07], gold, shadow=False),
    ], 'box'


def Bottle():
    glass = '#2e8b57'
    return [
        cyl('Body', [0, 0.11, 0], 0.065, 0.22, glass),
        sph('Shoulder', [0, 0.22, 0], [0.13, 0.11, 0.13], glass),
        cyl('Neck', [0, 0.3, 0], 0.024, 0.11, glass),
        cyl('Cap', [0, 0.362, 0], 0.028, 0.032, '#c0392b'),
        cyl('Label', [0, 0.1, 0], 0.067, 0.09, '#f5f0dc', shadow=False),
        cyl('LabelStripe', [0, 0.1, 0], 0.068, 0.02, '#c0392b', shadow=False),
    ], 'box'


def Cake():
    pink, cream, cherry = '#f48fb1', '#fff6ea', '#c4102a'
    parts = [
        cyl('Plate', [0, 0.0075, 0], 0.19, 0.015, WHITE),
        cyl('LayerBottom', [0, 0.05, 0], 0.15, 0.07, pink),
        cyl('Filling', [0, 0.095, 0], 0.153, 0.02, cream),
        cyl('LayerTop', [0, 0.135, 0], 0.15, 0.06, pink),
        cyl('Icing', [0, 0.175, 0], 0.156, 0.02, cream),
    ]
    for i in range(3):
        a = 2 * math.pi * i / 3 + 0.5
        parts.append(sph(f'Cherry{i + 1}', [0.095 * math.cos(a), 0.2, 0.095 * math.sin(a)], 0.045, cherry, shadow=False))
    parts += [
        cyl('Candle', [0, 0.225, 0], 0.011, 0.08, '#4aa3df', shadow=False),
        sph('Flame', [0, 0.282, 0], [0.024, 0.04, 0.024], '#ffb020', shadow=False),
    ]
    return parts, 'box'


def Donuts():
    dough = '#d9a05b'
    tops = ['#6d3b1f', '#fbf4e8', '#f48fb1']
    parts = []
    for i in range(2):
        base = i * 0.072
        dx = [0.012, -0.006][i]
        parts.append(sph(f'Dough{i + 1}', [dx, base + 0.043, -0.05], [0.27, 0.086, 0.27], dough))
        parts.append(sph(f'Frosting{i + 1}', [dx, base + 0.058, -0.05], [0.245, 0.062, 0.245], tops[i]))
    top = 0.072 + 0.089
    parts.append(cyl('Hole', [-0.006, top - 0.012, -0.05], 0.045, 0.03, '#7a4a22', shadow=False))
    # the front one stands on its edge, leaning back on the stack, so its hole shows through
    ringed = ring('Ring', 0.085, 0.042, 0.0, 8, [tops[2]])
    parts.append(group('Standing', [0, 0.13, 0.12], ringed, rot=[-75, 0, 0]))
    return parts, 'box'


def Glass():
    return [
        cyl('Base', [0, 0.012, 0], 0.06, 0.024, '#bfe3ee'),
        cyl('Water', [0, 0.1, 0], 0.057, 0.155, '#86caee'),
        cyl('Glass', [0, 0.218, 0], 0.058, 0.08, '#dff3f9'),
        cyl('Rim', [0, 0.259, 0], 0.06, 0.006, WHITE, shadow=False),
        seg('Straw', [0.0, 0.12, 0.0], [0.045, 0.34, 0.02], 0.008, '#e74c3c', mesh='Cylinder', shadow=False),
        cyl('Lemon', [-0.058, 0.252, 0.0], 0.042, 0.01, '#f7dc4a', rot=[0, 0, 75], shadow=False),
    ], 'box'


def IceCream():
    waffle = '#d9a35b'
    return [
        cone('Cone', [0, 0.11, 0], 0.065, 0.22, waffle, rot=[180, 0, 0]),
        cyl('ConeRim', [0, 0.215, 0], 0.069, 0.025, '#c48a45'),
        sph('ScoopPink', [0, 0.26, 0], 0.145, '#f7a8c0'),
        sph('Drip', [0.045, 0.222, 0.035], [0.05, 0.065, 0.05], '#f7a8c0', shadow=False),
        sph('ScoopMint', [0, 0.355, 0], 0.13, '#a8e6cf'),
        sph('Cherry', [0, 0.432, 0], 0.042, '#c4102a', shadow=False),
        cyl('CherryStem', [0.008, 0.466, 0], 0.004, 0.04, '#5a3d1e', rot=[0, 0, -20], shadow=False),
    ], 'box'


def Knife():
    steel = '#d5dbe0'
    return [
        box('Blade', [0.05, 0.01, 0], [0.22, 0.008, 0.068], steel),
        group('TipShape', [0.16, 0.01, 0], [
            box('Tip', [0, 0, 0], [0.0481, 0.008, 0.0481], steel, rot=[0, 45, 0])]),
        box('Bolster', [-0.068, 0.016, 0], [0.02, 0.03, 0.072], '#9aa3aa'),
        node('Handle', [-0.15, 0.022, 0], [0, 0, 90], [0.044, 0.07, 0.05], [mr('Capsule', '#2b2b2b')]),
        cyl('Rivet1', [-0.115, 0.022, 0], 0.008, 0.048, '#c8c8c8', shadow=False),
        cyl('Rivet2', [-0.18, 0.022, 0], 0.008, 0.048, '#c8c8c8', shadow=False),
    ], 'box'


def _tip_scale(parts):
    # stretch the diamond tip along the blade so the knife ends in a point
    for p in parts:
        if p['name'] == 'TipShape':
            p['scale'] = [2.8, 1, 1]
    return parts


def Pan():
    return [
        cyl('Base', [0, 0.0225, 0], 0.145, 0.045, '#2d2d30'),
        cyl('Surface', [0, 0.046, 0], 0.128, 0.004, '#505058', shadow=False),
        seg('Handle', [0.13, 0.035, 0], [0.36, 0.075, 0], 0.02, '#1c1c1c'),
        sph('EggWhite', [-0.01, 0.05, 0.01], [0.15, 0.02, 0.125], '#fafafa', shadow=False),
        sph('Yolk', [-0.005, 0.058, 0.015], [0.055, 0.032, 0.055], '#f5b301', shadow=False),
    ], 'box'


def Pot():
    enamel, dark = '#c0392b', '#2c2c2c'
    return [
        cyl('Body', [0, 0.085, 0], 0.13, 0.17, enamel),
        cyl('Rim', [0, 0.17, 0], 0.137, 0.016, '#a93226'),
        sph('Lid', [0, 0.178, 0], [0.27, 0.065, 0.27], '#bdc3c7'),
        sph('Knob', [0, 0.217, 0], [0.055, 0.038, 0.055], dark),
        box('HandleLeft', [-0.152, 0.14, 0], [0.05, 0.024, 0.07], dark),
        box('HandleRight', [0.152, 0.14, 0], [0.05, 0.024, 0.07], dark),
    ], 'box'


def Sandwich():
    bread = '#e6b877'
    return [
        box('BreadBottom', [0, 0.02, 0], [0.24, 0.04, 0.24], bread),
        box('Lettuce', [0, 0.046, 0], [0.262, 0.012, 0.262], '#5cb85c', rot=[0, 8, 0]),
        cyl('Tomato1', [0.075, 0.058, 0.085], 0.048, 0.014, '#e23b2e', shadow=False),
        cyl('Tomato2', [-0.08, 0.058, -0.06], 0.048, 0.014, '#e23b2e', shadow=False),
        box('Cheese', [0, 0.068, 0], [0.22, 0.01, 0.22], '#f7d038', rot=[0, 45, 0]),
        box('Ham', [0, 0.08, 0], [0.236, 0.014, 0.236], '#f1948a', rot=[0, -6, 0]),
        box('BreadTop', [0, 0.107, 0], [0.24, 0.04, 0.24], bread),
        cyl('Toothpick', [0, 0.15, 0], 0.004, 0.12, '#e8d3a0', shadow=False),
        sph('Olive', [0, 0.2, 0], 0.036, '#556b2f', shadow=False),
    ], 'box'


def Teapot():
    china, blue = '#f7f7f5', '#3a6fc4'
    return [
        sph('Body', [0, 0.12, 0], [0.26, 0.2, 0.26], china),
        cyl('Base', [0, 0.015, 0], 0.085, 0.03, china),
        cyl('Band', [0, 0.12, 0], 0.1315, 0.026, blue, shadow=False),
        cyl('Lid', [0, 0.222, 0], 0.075, 0.03, china),
        sph('Knob', [0, 0.252, 0], 0.042, blue, shadow=False),
        seg('Spout', [0.08, 0.09, 0], [0.205, 0.2, 0], 0.024, china),
        seg('HandleTop', [-0.1, 0.185, 0], [-0.175, 0.17, 0], 0.017, china),
        seg('HandleBack', [-0.175, 0.17, 0], [-0.17, 0.075, 0], 0.017, china),
        seg('HandleBottom', [-0.17, 0.075, 0], [-0.105, 0.065, 0], 0.017, china),
    ], 'box'


def Toaster():
    chrome, dark, toast, crust = '#cfd6dc', '#26262a', '#e6b16a', '#b0702e'
    parts = [
        box('Body', [0, 0.09, 0], [0.3, 0.16, 0.16], chrome),
        node('Top', [0, 0.17, 0], [0, 0, 90], [0.08, 0.15, 0.16], [mr('Cylinder', chrome)]),
        box('Base', [0, 0.0075, 0], [0.32, 0.015, 0.18], dark),
    ]
    for i, z in enumerate([-0.035, 0.035]):
        parts.append(box(f'Slot{i + 1}', [0, 0.206, z], [0.2, 0.012, 0.026], '#111114', shadow=False))
        parts.append(box(f'Toast{i + 1}', [0, 0.245, z], [0.16, 0.1, 0.016], toast))
        parts.append(box(f'Crust{i + 1}', [0, 0.296, z], [0.166, 0.014, 0.02], crust, shadow=False))
    parts += [
        box('Lever', [0.165, 0.15, 0], [0.03, 0.022, 0.045], dark),
        node('Dial', [-0.08, 0.085, 0.082], [90, 0, 0], [0.04, 0.006, 0.04], [mr('Cylinder', dark, False)]),
    ]
    return parts, 'box'


def TrashBag():
    bag, tie = '#26262b', '#f2c12e'
    return [
        sph('Sack', [0, 0.25, 0], [0.5, 0.5, 0.46], bag),
        sph('LumpLeft', [-0.12, 0.22, 0.08], [0.26, 0.28, 0.26], '#2e2e34'),
        sph('LumpRight', [0.11, 0.27, -0.07], [0.26, 0.28, 0.26], '#2e2e34'),
        cone('Gather', [0, 0.52, 0], 0.12, 0.16, bag),
        cyl('Tie', [0, 0.575, 0], 0.04, 0.025, tie, shadow=False),
        sph('Knot', [0, 0.61, 0], 0.07, '#303036'),
        sph('EarLeft', [-0.05, 0.635, 0], [0.13, 0.03, 0.055], '#303036', rot=[0, 0, 35]),
        sph('EarRight', [0.05, 0.635, 0], [0.13, 0.03, 0.055], '#303036', rot=[0, 0, -35]),
    ], 'box'


def Vase():
    blue, stem = '#2e6fb5', '#3c8d3c'
    parts = [
        sph('Body', [0, 0.13, 0], [0.22, 0.26, 0.22], blue),
        cyl('Foot', [0, 0.01, 0], 0.07, 0.02, blue),
        cyl('Band', [0, 0.13, 0], 0.1105, 0.03, '#f5f5f5', shadow=False),
        cyl('Neck', [0, 0.285, 0], 0.045, 0.12, blue),
        cyl('Lip', [0, 0.345, 0], 0.066, 0.022, '#4a8ad0'),
    ]
    flowers = [([0.075, 0.55, 0.03], '#e53935'), ([-0.07, 0.52, -0.02], '#fdd835'), ([0.0, 0.6, -0.05], '#ec407a')]
    for i, (p, col) in enumerate(flowers):
        parts.append(seg(f'Stem{i + 1}', [0, 0.3, 0], p, 0.008, stem, mesh='Cylinder', shadow=False))
        parts.append(sph(f'Flower{i + 1}', p, [0.075, 0.085, 0.075], col, shadow=False))
    return parts, 'box'


def BasketBall():
    R = 0.125
    seam = '#1e1e1e'
    inner = [
        sph('Ball', [0, 0, 0], 2 * R, '#e8751a'),
        node('SeamMeridian', [0, 0, 0], [0, 0, 90], [2 * (R + 0.0035), 0.004, 2 * (R + 0.0035)], [mr('Cylinder', seam, False)]),
        node('SeamEquator', [0, 0, 0], [0, 0, 0], [2 * (R + 0.0035), 0.004, 2 * (R + 0.0035)], [mr('Cylinder', seam, False)]),
    ]
    off = 0.085
    rr = math.sqrt(R * R - off * off) + 0.0035
    for i, s in enumerate([-1, 1]):
        inner.append(node(f'SeamCurve{i + 1}', [s * off, 0, 0], [0, 0, 90], [2 * rr, 0.004, 2 * rr], [mr('Cylinder', seam, False)]))
    return [group('Ball', [0, R, 0], inner, rot=[20, 35, 0])], 'sphere'


def Bone():
    bone = '#f3ead7'
    parts = [node('Shaft', [0, 0.035, 0], [0, 0, 90], [0.055, 0.11, 0.055], [mr('Capsule', bone)])]
    k = 1
    for sx in (-1, 1):
        for sz in (-1, 1):
            parts.append(sph(f'Knob{k}', [sx * 0.115, 0.036, sz * 0.03], 0.072, bone))
            k += 1
    return parts, 'box'


def CheeseStack():
    cheese, cheese2, hole = '#f5c542', '#f9d65c', '#c98a0a'
    parts = [
        cyl('Wheel1', [0, 0.04, 0], 0.15, 0.08, cheese),
        cyl('Wheel2', [0.03, 0.12, -0.01], 0.14, 0.08, cheese2, rot=[0, 0, 3]),
        cyl('Wheel3', [-0.015, 0.2, 0.01], 0.145, 0.08, cheese, rot=[2, 0, -2]),
    ]
    holes = [([0.06, 0.04, 0.137], [0.05, 0.04, 0.02]), ([-0.07, 0.03, 0.13], [0.035, 0.03, 0.02]),
             ([-0.03, 0.125, 0.124], [0.045, 0.04, 0.02]), ([0.02, 0.24, 0.03], [0.05, 0.012, 0.045]),
             ([-0.07, 0.24, -0.04], [0.035, 0.012, 0.03])]
    for i, (p, d) in enumerate(holes):
        rot = [0, math.degrees(math.atan2(p[0], p[2])), 0] if d[1] > 0.02 else None
        parts.append(sph(f'Hole{i + 1}', p, d, hole, rot=rot, shadow=False))
    return parts, 'box'


def Chicken():
    roast, roast2, bone = '#c8742b', '#dd8d3f', '#f6efe0'
    parts = [
        cyl('Plate', [0, 0.0075, 0], 0.2, 0.015, WHITE),
        sph('Body', [0, 0.1, -0.01], [0.27, 0.17, 0.23], roast),
        sph('Breast', [0, 0.145, -0.01], [0.2, 0.1, 0.17], roast2),
    ]
    for i, s in enumerate([-1, 1]):
        a, b = [s * 0.075, 0.1, 0.04], [s * 0.095, 0.2, 0.13]
        d = [b[k] - a[k] for k in range(3)]
        ln = math.sqrt(sum(x * x for x in d))
        tip = [b[k] + d[k] / ln * 0.012 for k in range(3)]
        parts.append(seg(f'Drumstick{i + 1}', a, b, 0.048, roast))
        parts.append(sph(f'BoneTip{i + 1}', tip, 0.04, bone, shadow=False))
    parts += [
        sph('Lettuce1', [-0.14, 0.02, 0.07], [0.08, 0.02, 0.06], '#4caf50', rot=[0, 30, 0], shadow=False),
        sph('Lettuce2', [0.135, 0.02, -0.09], [0.08, 0.02, 0.06], '#4caf50', rot=[0, -40, 0], shadow=False),
    ]
    return parts, 'box'


def Coke():
    silver = '#c0c4c8'
    return [
        cyl('Can', [0, 0.125, 0], 0.066, 0.23, '#d1101f'),
        cyl('Bottom', [0, 0.005, 0], 0.058, 0.01, silver),
        cyl('Top', [0, 0.247, 0], 0.06, 0.014, silver),
        cyl('Wave', [0, 0.13, 0], 0.0675, 0.022, '#ffffff', rot=[14, 0, 0], shadow=False),
        box('Tab', [0, 0.256, 0.022], [0.028, 0.005, 0.02], '#9aa0a6', shadow=False),
    ], 'box'


def DogBowl():
    blue, dark, kib = '#2e7bd1', '#1f5fa8', '#8b5a2b'
    parts = [
        cyl('Base', [0, 0.01, 0], 0.168, 0.02, dark),
        cyl('Bowl', [0, 0.055, 0], 0.15, 0.072, blue),
        cyl('Rim', [0, 0.0975, 0], 0.156, 0.016, dark),
        sph('Food', [0, 0.1, 0], [0.265, 0.065, 0.265], kib),
    ]
    for i, (x, z) in enumerate([(0.03, 0.02), (-0.04, 0.0), (0.0, -0.045)]):
        parts.append(sph(f'Kibble{i + 1}', [x, 0.128, z], 0.032, '#6b4220', shadow=False))
    parts += [
        node('BoneShaft', [0, 0.055, 0.151], [0, 0, 90], [0.018, 0.03, 0.012], [mr('Capsule', '#ffffff', False)]),
        sph('BoneKnob1', [-0.035, 0.055, 0.151], [0.022, 0.03, 0.014], '#ffffff', shadow=False),
        sph('BoneKnob2', [0.035, 0.055, 0.151], [0.022, 0.03, 0.014], '#ffffff', shadow=False),
    ]
    return parts, 'box'


def DuckTube():
    yellow, orange = '#ffd21f', '#ff8c1a'
    parts = ring('Ring', 0.22, 0.078, 0.078, 8, [yellow])
    parts += [
        seg('Neck', [0, 0.1, 0.22], [0, 0.27, 0.235], 0.06, yellow),
        sph('Head', [0, 0.31, 0.24], 0.165, yellow),
        sph('Beak', [0, 0.295, 0.33], [0.095, 0.038, 0.1], orange),
        sph('EyeLeft', [-0.05, 0.335, 0.3], 0.026, BLACK, shadow=False),
        sph('EyeRight', [0.05, 0.335, 0.3], 0.026, BLACK, shadow=False),
    ]
    return parts, 'box'


def FootBall():
    R = 0.126
    phi = (1 + 5 ** 0.5) / 2
    verts = []
    for a in (-1, 1):
        for b in (-1, 1):
            verts += [(0, a, b * phi), (a, b * phi, 0), (b * phi, 0, a)]
    parts = [sph('Ball', [0, R, 0], 2 * R, '#fafafa')]
    k = 1
    for v in verts:
        ln = math.sqrt(sum(x * x for x in v))
        n = [x / ln for x in v]
        if n[1] < -0.8:
            continue  # patches resting on the floor are never seen
        parts.append(disc_on_sphere(f'Patch{k}', [0, R, 0], n, R - 0.0065, 0.042, 0.014, '#1e1e1e'))
        k += 1
    return parts, 'sphere'


def HoseReel():
    frame, hose, dark = '#e8731a', '#2e9e3e', '#4a4a4a'
    axle_y = 0.27
    parts = []
    for i, s in enumerate([-1, 1]):
        parts.append(node(f'Flange{i + 1}', [s * 0.105, axle_y, 0], [0, 0, 90], [0.34, 0.012, 0.34], [mr('Cylinder', dark)]))
    parts.append(node('HoseCoil', [0, axle_y, 0], [0, 0, 90], [0.27, 0.095, 0.27], [mr('Cylinder', hose)]))
    parts.append(node('Axle', [0, axle_y, 0], [0, 0, 90], [0.04, 0.19, 0.04], [mr('Cylinder', '#9e9e9e')]))
    for i, s in enumerate([-1, 1]):
        for j, t in enumerate([-1, 1]):
            a = [s * 0.175, 0.0, t * 0.15]
            b = [s * 0.175, axle_y + 0.02, 0]
            d = [b[k] - a[k] for k in range(3)]
            L = math.sqrt(sum(x * x for x in d))
            ang = math.degrees(math.atan2(d[2], d[1]))
            parts.append(node(f'Leg{2 * i + j + 1}', [(a[k] + b[k]) / 2 for k in range(3)], [ang, 0, 0], [0.03, L, 0.03],
                              [mr('Box', frame)]))
    parts += [
        box('Crank', [0.2, axle_y - 0.04, 0], [0.02, 0.1, 0.022], frame),
        seg('HoseEnd', [0.02, axle_y - 0.11, 0.11], [0.06, 0.02, 0.3], 0.02, hose),
        node('Nozzle', [0.065, 0.022, 0.33], [90, 0, 0], [0.045, 0.035, 0.045], [mr('Cylinder', '#f2c12e')]),
    ]
    return parts, 'box'


def HotDog():
    bun, sausage, mustard = '#e0a458', '#b5411f', '#f4d03f'
    parts = [
        node('BunLeft', [0, 0.042, -0.04], [0, 0, 90], [0.084, 0.15, 0.078], [mr('Capsule', bun)]),
        node('BunRight', [0, 0.042, 0.04], [0, 0, 90], [0.084, 0.15, 0.078], [mr('Capsule', bun)]),
        node('Sausage', [0, 0.072, 0], [0, 0, 90], [0.062, 0.185, 0.062], [mr('Capsule', sausage)]),
    ]
    xs = [-0.12, -0.06, 0.0, 0.06, 0.12]
    for i in range(4):
        parts.append(seg(f'Mustard{i + 1}', [xs[i], 0.103, 0.016 * (-1) ** i], [xs[i + 1], 0.103, 0.016 * (-1) ** (i + 1)],
                         0.009, mustard, shadow=False))
    return parts, 'box'


def Plant():
    pot, rim, soil = '#c96a3b', '#b85d31', '#5a3a22'
    greens = ['#2e8b3a', '#3fae4a']
    parts = [
        cyl('Pot', [0, 0.09, 0], 0.11, 0.18, pot),
        cyl('Rim', [0, 0.19, 0], 0.126, 0.045, rim),
        cyl('Soil', [0, 0.208, 0], 0.108, 0.012, soil, shadow=False),
    ]
    base = [0, 0.21, 0]
    leaves = [(0, 0, 0.34)] + [(35 + 8 * (i % 2), 60 * i + 15, 0.3) for i in range(6)]
    for i, (tilt, yaw, L) in enumerate(leaves):
        t, y = math.radians(tilt), math.radians(yaw)
        d = [math.sin(t) * math.sin(y), math.cos(t), math.sin(t) * math.cos(y)]
        c = [base[k] + d[k] * L * 0.5 for k in range(3)]
        parts.append(node(f'Leaf{i + 1}', c, [tilt, yaw, 0], [0.1, L, 0.025], [mr('Sphere', greens[i % 2])]))
    return parts, 'box'


def Pumpkin():
    o1, o2 = '#f07b16', '#e06a0c'
    parts = [sph('Core', [0, 0.13, 0], [0.3, 0.25, 0.3], o2)]
    for i in range(6):
        a = 2 * math.pi * i / 6
        parts.append(node(f'Lobe{i + 1}', [0.085 * math.sin(a), 0.13, 0.085 * math.cos(a)], [0, math.degrees(a), 0],
                          [0.18, 0.26, 0.21], [mr('Sphere', o1 if i % 2 == 0 else o2)]))
    parts += [
        cyl('Stem', [0.005, 0.275, 0], 0.024, 0.08, '#6b7f23', rot=[0, 0, -12]),
        sph('Leaf', [0.06, 0.262, 0.035], [0.11, 0.014, 0.07], '#4f8f2f', rot=[0, 30, -10], shadow=False),
    ]
    return parts, 'box'


def SaucesBox():
    wood, wood2 = '#b9834a', '#8f6235'
    parts = [
        box('Caddy', [0, 0.055, 0], [0.3, 0.11, 0.22], wood),
        box('PostLeft', [-0.14, 0.2, 0], [0.02, 0.2, 0.03], wood2),
        box('PostRight', [0.14, 0.2, 0], [0.02, 0.2, 0.03], wood2),
        node('HandleBar', [0, 0.3, 0], [0, 0, 90], [0.03, 0.15, 0.03], [mr('Cylinder', wood2)]),
    ]
    bottles = [('Ketchup', [-0.065, 0.055], '#d62d20', 0.2), ('Mustard', [0.065, 0.055], '#f4c20d', 0.2),
               ('Barbecue', [0, -0.06], '#5d3a1a', 0.18)]
    for name, (x, z), col, h in bottles:
        parts.append(cyl(f'{name}Bottle', [x, 0.02 + h / 2, z], 0.045, h, col))
        parts.append(cone(f'{name}Nozzle', [x, 0.02 + h + 0.022, z], 0.024, 0.045, col))
    return parts, 'box'


def Teddy():
    fur, light = '#a0673a', '#e2bb8c'
    parts = [
        sph('Body', [0, 0.125, 0], [0.23, 0.25, 0.2], fur),
        sph('Belly', [0, 0.12, 0.068], [0.15, 0.16, 0.07], light, shadow=False),
        sph('Head', [0, 0.325, 0.005], 0.185, fur),
        sph('EarLeft', [-0.072, 0.405, -0.005], [0.068, 0.068, 0.04], fur),
        sph('EarRight', [0.072, 0.405, -0.005], [0.068, 0.068, 0.04], fur),
        sph('Muzzle', [0, 0.305, 0.085], [0.085, 0.065, 0.06], light, shadow=False),
        sph('Nose', [0, 0.322, 0.114], [0.03, 0.022, 0.02], BLACK, shadow=False),
        sph('EyeLeft', [-0.037, 0.352, 0.08], 0.024, BLACK, shadow=False),
        sph('EyeRight', [0.037, 0.352, 0.08], 0.024, BLACK, shadow=False),
    ]
    for i, s in enumerate([-1, 1]):
        side = 'Left' if s < 0 else 'Right'
        parts.append(seg(f'Arm{side}', [s * 0.095, 0.2, 0.0], [s * 0.135, 0.1, 0.065], 0.036, fur))
        parts.append(seg(f'Leg{side}', [s * 0.065, 0.045, 0.0], [s * 0.085, 0.045, 0.15], 0.046, fur))
    return parts, 'box'


def Tomato():
    parts = [sph('Fruit', [0, 0.1, 0], [0.26, 0.2, 0.26], '#e8321e')]
    for i in range(5):
        a = 2 * math.pi * i / 5 + 0.3
        parts.append(node(f'Sepal{i + 1}', [0.042 * math.sin(a), 0.198, 0.042 * math.cos(a)], [8, math.degrees(a), 0],
                          [0.03, 0.012, 0.1], [mr('Sphere', '#2f8f2f', False)]))
    parts.append(cyl('Stem', [0, 0.215, 0], 0.012, 0.04, '#2f7a2f', shadow=False))
    return parts, 'sphere'


def Towel():
    towels = [('#3b7dd8', '#ffffff'), ('#f5f5f0', '#3b7dd8'), ('#e85d75', '#ffffff')]
    parts = []
    th = 0.05
    for i, (col, stripe) in enumerate(towels):
        y = th / 2 + i * th
        dx = [0.0, 0.012, -0.008][i]
        parts.append(box(f'Towel{i + 1}', [dx, y, -0.01], [0.34, th * 0.96, 0.22], col))
        parts.append(node(f'Fold{i + 1}', [dx, y, 0.1], [0, 0, 90], [th * 0.96, 0.17, th * 0.96], [mr('Capsule', col)]))
        parts.append(box(f'Stripe{i + 1}', [dx + 0.12, y, 0.0], [0.035, th * 0.98, 0.25], stripe, shadow=False))
    return parts, 'box'


def Tube():
    parts = ring('Ring', 0.22, 0.08, 0.08, 8, ['#e53935', '#fafafa'])
    parts.append(node('Valve', [0.03, 0.08, -0.297], [90, 0, 0], [0.025, 0.012, 0.025], [mr('Cylinder', '#fafafa', False)]))
    return parts, 'box'


def WaterCan():
    green, dark = '#3a9d4c', '#2d7a3b'
    return [
        cyl('Body', [0, 0.11, 0], 0.1, 0.22, green),
        sph('Top', [0, 0.22, 0], [0.2, 0.06, 0.2], green),
        cyl('Opening', [-0.035, 0.245, 0], 0.045, 0.03, dark),
        seg('Spout', [0.07, 0.06, 0], [0.28, 0.26, 0], 0.018, green, mesh='Cylinder'),
        node('Rose', [0.29, 0.27, 0], [0, 0, -46], [0.075, 0.018, 0.075], [mr('Cylinder', '#f2c12e')]),
        seg('HandleTop', [-0.03, 0.25, 0], [-0.1, 0.32, 0], 0.016, dark),
        seg('HandleBack', [-0.1, 0.32, 0], [-0.16, 0.26, 0], 0.016, dark),
        seg('HandleDown', [-0.16, 0.26, 0], [-0.1, 0.13, 0], 0.016, dark),
    ], 'box'


ALL_PROPS = ['Apple', 'Book', 'Bottle', 'Cake', 'Donuts', 'Glass', 'IceCream', 'Knife', 'Pan', 'Pot', 'Sandwich',
             'Teapot', 'Toaster', 'TrashBag', 'Vase', 'BasketBall', 'Bone', 'CheeseStack', 'Chicken', 'Coke',
             'DogBowl', 'DuckTube', 'FootBall', 'HoseReel', 'HotDog', 'Plant', 'Pumpkin', 'SaucesBox', 'Teddy',
             'Tomato', 'Towel', 'Tube', 'WaterCan']


def build(name):
    parts, shape = globals()[name]()
    if name == 'Knife':
        parts = _tip_scale(parts)
    root = node(name, children=parts)
    lo, hi = bounds(root)
    lo[1] = max(lo[1], 0.0)
    if shape == 'sphere':
        # round props roll: a sphere around the main body, ignoring stems and leaves
        blo, bhi = bounds(node('B', children=[parts[0]]))
        c = [(blo[i] + bhi[i]) / 2 for i in range(3)]
        col = {'type': 'SphereCollider', 'center': vec(c), 'radius': _r(max(bhi[i] - blo[i] for i in range(3)) / 2)}
    else:
        col = {'type': 'BoxCollider', 'center': vec([(lo[i] + hi[i]) / 2 for i in range(3)]),
               'size': vec([hi[i] - lo[i] for i in range(3)])}
    root['components'] = [col]
    return root
