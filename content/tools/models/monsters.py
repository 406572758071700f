"""The 5 monsters, in Monsters order. Each: Body (with limb pivots and a Head group), Body/ArmRight/Hand
(where a grabbed prop sits, upright in the rest pose) and LookAt (head height)."""
import math
from model_dsl import *


def unlit(c):
    for comp in c['components']:
        if comp['type'] == 'MeshRenderer':
            comp['lit'] = False
            comp['castShadow'] = False
    return c


def hand_point(pos, arm_rot=None):
    """An empty at the palm; counter-rotated so a prop held there stands upright while the arm rests."""
    rot = [-a for a in arm_rot] if arm_rot else None
    return node('Hand', pos, rot, None, [])


def monster(name, body, head_y, look_z=0.0):
    return node(name, children=[group('Body', [0, 0, 0], body), node('LookAt', [0, head_y, look_z], None, None, [])])


def fingers(prefix, base, n, length, r, col, spread=0.05, axis='z'):
    out = []
    for i in range(n):
        o = (i - (n - 1) / 2) * spread
        dx, dz = (0, o) if axis == 'z' else (o, 0)
        a = [base[0] + dx * 0.5, base[1], base[2] + dz * 0.5]
        b = [base[0] + dx, base[1] - length, base[2] + dz]
        out.append(seg(f'{prefix}{i + 1}', a, b, r, col))
    return out


def Huggy():
    blue, blue2, yellow, lips = '#2b5fd9', '#244fb8', '#f7c815', '#e0245e'
    body = []
    for side, s in (('Left', -1), ('Right', 1)):
        body.append(group(f'Leg{side}', [s * 0.14, 1.12, 0], [
            seg('Leg', [0, 0, 0], [0, -1.02, 0], 0.09, blue2),
            sph('Foot', [0, -1.06, 0.07], [0.2, 0.12, 0.32], yellow),
        ]))
    body.append(node('Torso', [0, 1.56, 0], None, [0.56, 0.5, 0.4], [mr('Capsule', blue)]))
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [
            seg('UpperArm', [0, 0, 0], [s * 0.1, -0.7, 0.02], 0.075, blue2),
            seg('Forearm', [s * 0.095, -0.64, 0.018], [s * 0.14, -1.33, 0.08], 0.068, blue2),
            sph('Palm', [s * 0.15, -1.42, 0.09], [0.2, 0.22, 0.16], yellow),
        ] + fingers('Finger', [s * 0.15, -1.46, 0.09], 3, 0.2, 0.032, yellow, spread=0.08, axis='x')
        if s > 0:
            kids.append(hand_point([s * 0.15, -1.5, 0.2]))
        body.append(group(f'Arm{side}', [s * 0.3, 1.95, 0], kids))
    body.append(group('Head', [0, 2.2, 0], [
        sph('Skull', [0, 0, 0], 0.6, blue),
        sph('EarLeft', [-0.26, 0.2, -0.02], [0.14, 0.14, 0.08], blue2),
        sph('EarRight', [0.26, 0.2, -0.02], [0.14, 0.14, 0.08], blue2),
        sph('Lips', [0, -0.09, 0.235], [0.46, 0.15, 0.14], lips, rot=[-10, 0, 0]),
        sph('Mouth', [0, -0.09, 0.272], [0.38, 0.08, 0.1], '#3a0a14', rot=[-10, 0, 0], shadow=False),
        box('TeethTop', [0, -0.065, 0.31], [0.3, 0.028, 0.03], '#ffffff', rot=[-10, 0, 0], shadow=False),
        box('TeethBottom', [0, -0.115, 0.3], [0.26, 0.024, 0.03], '#ffffff', rot=[-10, 0, 0], shadow=False),
        sph('EyeWhiteLeft', [-0.12, 0.09, 0.235], 0.13, '#ffffff', shadow=False),
        sph('EyeWhiteRight', [0.12, 0.09, 0.235], 0.13, '#ffffff', shadow=False),
        sph('PupilLeft', [-0.12, 0.09, 0.295], [0.06, 0.06, 0.03], '#111111', shadow=False),
        sph('PupilRight', [0.12, 0.09, 0.295], [0.06, 0.06, 0.03], '#111111', shadow=False),
    ]))
    return monster('Huggy', body, 2.2)


def Shadow():
    dark, smoke, smoke2, void, glow = '#1d1828', '#2b2340', '#3a2f52', '#0b0910', '#fff36b'
    body = [cone('Robe', [0, 1.1, 0], 0.42, 1.7, dark)]
    for i in range(6):
        a = 2 * math.pi * i / 6 + 0.3
        y = 0.22 if i % 2 == 0 else 0.12
        body.append(sph(f'Wisp{i + 1}', [0.33 * math.sin(a), y, 0.33 * math.cos(a)], [0.3, 0.24, 0.3],
                        smoke if i % 2 == 0 else smoke2))
    body += [
        sph('Chest', [0, 1.55, 0], [0.62, 0.75, 0.45], dark),
        sph('ShoulderLeft', [-0.28, 1.8, 0], 0.3, smoke),
        sph('ShoulderRight', [0.28, 1.8, 0], 0.3, smoke),
    ]
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [
            seg('UpperArm', [0, 0, 0], [s * 0.12, -0.55, 0.05], 0.07, dark),
            seg('Forearm', [s * 0.113, -0.49, 0.044], [s * 0.16, -1.05, 0.12], 0.055, smoke),
        ]
        for j, dz in enumerate([-0.04, 0.0, 0.04]):
            kids.append(cone(f'Claw{j + 1}', [s * (0.16 + 0.01 * j), -1.15, 0.12 + dz], 0.03, 0.24, '#4a3d66',
                             rot=[180, 0, 0]))
        if s > 0:
            kids.append(hand_point([s * 0.16, -1.12, 0.22]))
        body.append(group(f'Arm{side}', [s * 0.32, 1.8, 0], kids))
    body.append(group('Head', [0, 2.08, 0], [
        sph('Hood', [0, 0.04, -0.06], [0.5, 0.58, 0.5], dark),
        cone('HoodTip', [0, 0.3, -0.13], 0.12, 0.3, dark, rot=[-25, 0, 0]),
        sph('Void', [0, 0, 0.04], 0.42, void),
        unlit(sph('EyeLeft', [-0.09, 0.03, 0.235], [0.1, 0.05, 0.04], glow)),
        unlit(sph('EyeRight', [0.09, 0.03, 0.235], [0.1, 0.05, 0.04], glow)),
        unlit(box('Mouth', [0, -0.1, 0.23], [0.14, 0.02, 0.02], '#ff5252')),
    ]))
    return monster('Shadow', body, 2.08)


def Frankenstein():
    green, jacket, pants, boots, hair, steel = '#7fb069', '#2f2f3a', '#3b3b48', '#151515', '#111111', '#9e9e9e'
    body = []
    for side, s in (('Left', -1), ('Right', 1)):
        body.append(group(f'Leg{side}', [s * 0.15, 1.0, 0], [
            seg('Leg', [0, 0, 0], [0, -0.85, 0], 0.11, pants),
            box('Boot', [0, -0.9, 0.05], [0.24, 0.2, 0.38], boots),
        ]))
    body += [
        box('Jacket', [0, 1.45, 0], [0.72, 0.85, 0.42], jacket),
        box('Shirt', [0, 1.55, 0.205], [0.2, 0.6, 0.02], '#6b6b6b', shadow=False),
        cyl('Neck', [0, 1.93, 0], 0.13, 0.16, green),
        node('Bolt', [0, 1.93, 0], [0, 0, 90], [0.07, 0.22, 0.07], [mr('Cylinder', steel)]),
        node('BoltNutLeft', [-0.21, 1.93, 0], [0, 0, 90], [0.11, 0.02, 0.11], [mr('Cylinder', steel)]),
        node('BoltNutRight', [0.21, 1.93, 0], [0, 0, 90], [0.11, 0.02, 0.11], [mr('Cylinder', steel)]),
    ]
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [
            seg('Sleeve', [0, 0, 0], [s * 0.05, -0.75, 0.1], 0.1, jacket),
            sph('Palm', [s * 0.05, -0.85, 0.12], [0.2, 0.24, 0.18], green),
        ]
        if s > 0:
            kids.append(hand_point([s * 0.05, -0.88, 0.25]))
        body.append(group(f'Arm{side}', [s * 0.44, 1.8, 0], kids))
    body.append(group('Head', [0, 2.18, 0], [
        box('Skull', [0, 0, 0], [0.44, 0.5, 0.42], green),
        box('HairTop', [0, 0.27, 0], [0.46, 0.07, 0.44], hair),
        box('Fringe', [0, 0.205, 0.2], [0.46, 0.09, 0.05], hair),
        box('Brow', [0, 0.08, 0.215], [0.38, 0.05, 0.05], '#4d6b3a'),
        sph('EyeWhiteLeft', [-0.1, 0.02, 0.205], 0.085, '#f2f2e6', shadow=False),
        sph('EyeWhiteRight', [0.1, 0.02, 0.205], 0.085, '#f2f2e6', shadow=False),
        sph('PupilLeft', [-0.1, 0.02, 0.245], [0.04, 0.04, 0.02], '#111111', shadow=False),
        sph('PupilRight', [0.1, 0.02, 0.245], [0.04, 0.04, 0.02], '#111111', shadow=False),
        box('Mouth', [0, -0.14, 0.212], [0.22, 0.025, 0.02], '#2e2e2e', shadow=False),
        box('Scar', [0.08, 0.14, 0.212], [0.17, 0.014, 0.01], '#1e2a14', rot=[0, 0, 12], shadow=False),
    ] + [box(f'Stitch{i + 1}', [0.08 + dx, 0.14 + dx * 0.21, 0.213], [0.012, 0.05, 0.01], '#1e2a14', rot=[0, 0, 12],
             shadow=False) for i, dx in enumerate([-0.05, 0.0, 0.05])]))
    return monster('Frankenstein', body, 2.18)


def Mario():
    red, blue, skin, brown, white, dark = '#d32f2f', '#1e4fb0', '#f2c29b', '#5d3a1a', '#fafafa', '#2b1a10'
    body = []
    for side, s in (('Left', -1), ('Right', 1)):
        body.append(group(f'Leg{side}', [s * 0.16, 0.85, 0], [
            seg('Leg', [0, 0, 0], [0, -0.72, 0], 0.12, blue),
            sph('Shoe', [0, -0.77, 0.07], [0.26, 0.17, 0.4], brown),
        ]))
    body += [
        sph('Overalls', [0, 1.15, 0], [0.8, 0.75, 0.65], blue),
        node('Shirt', [0, 1.6, 0], None, [0.66, 0.34, 0.5], [mr('Capsule', red)]),
        box('StrapLeft', [-0.15, 1.62, 0.225], [0.08, 0.5, 0.05], blue, rot=[-8, 0, 0]),
        box('StrapRight', [0.15, 1.62, 0.225], [0.08, 0.5, 0.05], blue, rot=[-8, 0, 0]),
        sph('ButtonLeft', [-0.15, 1.4, 0.25], 0.075, '#ffd54f', shadow=False),
        sph('ButtonRight', [0.15, 1.4, 0.25], 0.075, '#ffd54f', shadow=False),
    ]
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [
            seg('Sleeve', [0, 0, 0], [s * 0.12, -0.85, 0.1], 0.095, red),
            sph('Glove', [s * 0.13, -0.95, 0.12], 0.24, white),
        ]
        if s > 0:
            kids.append(hand_point([s * 0.13, -0.98, 0.26]))
        body.append(group(f'Arm{side}', [s * 0.4, 1.8, 0], kids))
    head = [
        sph('Skull', [0, 0, 0], 0.56, skin),
        sph('Cap', [0, 0.15, -0.02], [0.6, 0.38, 0.6], red),
        sph('CapBrim', [0, 0.11, 0.27], [0.46, 0.05, 0.3], red, rot=[-8, 0, 0]),
        sph('Nose', [0, -0.03, 0.28], [0.17, 0.14, 0.16], '#f4a58a'),
        sph('MoustacheLeft', [-0.08, -0.1, 0.26], [0.2, 0.07, 0.08], dark, rot=[0, 0, 15], shadow=False),
        sph('MoustacheRight', [0.08, -0.1, 0.26], [0.2, 0.07, 0.08], dark, rot=[0, 0, -15], shadow=False),
        sph('Mouth', [0, -0.18, 0.22], [0.3, 0.08, 0.08], '#3a0a0a', shadow=False),
        sph('EyeWhiteLeft', [-0.1, 0.07, 0.22], [0.1, 0.13, 0.06], white, shadow=False),
        sph('EyeWhiteRight', [0.1, 0.07, 0.22], [0.1, 0.13, 0.06], white, shadow=False),
        unlit(sph('PupilLeft', [-0.1, 0.06, 0.25], [0.05, 0.06, 0.02], '#ff1744')),
        unlit(sph('PupilRight', [0.1, 0.06, 0.25], [0.05, 0.06, 0.02], '#ff1744')),
        box('BrowLeft', [-0.1, 0.155, 0.235], [0.14, 0.035, 0.04], dark, rot=[0, 0, -20], shadow=False),
        box('BrowRight', [0.1, 0.155, 0.235], [0.14, 0.035, 0.04], dark, rot=[0, 0, 20], shadow=False),
    ]
    for i, x in enumerate([-0.09, 0.0, 0.09]):
        head.append(cone(f'Fang{i + 1}', [x, -0.175, 0.255], 0.022, 0.07, white, rot=[180, 0, 0], shadow=False))
    body.append(group('Head', [0, 2.05, 0], head))
    return monster('Mario', body, 2.05)


def Zombie():
    skin, shirt, pants, wound, hair = '#8fa88a', '#6d7b8d', '#5d4a3a', '#7b1f1f', '#2e2a24'
    arm_rot = [-80, 0, 0]
    body = [
        group('LegLeft', [-0.12, 0.95, 0], [
            seg('Leg', [0, 0, 0], [0, -0.5, 0], 0.1, pants),
            seg('Shin', [0, -0.48, 0], [0, -0.88, 0], 0.072, skin),
            box('Foot', [0, -0.91, 0.05], [0.13, 0.07, 0.24], skin),
        ]),
        group('LegRight', [0.12, 0.95, 0], [
            seg('Leg', [0, 0, 0], [0, -0.86, 0], 0.1, pants),
            box('Shoe', [0, -0.9, 0.05], [0.15, 0.09, 0.27], '#3e2f22'),
        ]),
        node('Shirt', [0, 1.4, 0], [8, 0, 0], [0.5, 0.42, 0.3], [mr('Capsule', shirt)]),
        box('RagLeft', [-0.14, 1.06, 0.085], [0.13, 0.18, 0.05], shirt, rot=[8, 0, 8]),
        box('RagMiddle', [0.02, 1.03, 0.095], [0.11, 0.24, 0.05], shirt, rot=[8, 0, -5]),
        box('RagRight', [0.16, 1.08, 0.07], [0.12, 0.14, 0.05], shirt, rot=[8, 0, 12]),
        sph('Tear', [0.1, 1.35, 0.155], [0.11, 0.13, 0.03], skin, shadow=False),
        sph('Wound', [-0.1, 1.52, 0.155], [0.07, 0.09, 0.03], wound, shadow=False),
    ]
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [
            seg('Sleeve', [0, 0, 0], [s * 0.02, -0.3, 0], 0.078, shirt),
            seg('Forearm', [s * 0.02, -0.28, 0], [s * 0.03, -0.72, 0], 0.06, skin),
            sph('Palm', [s * 0.03, -0.8, 0], [0.13, 0.17, 0.09], skin),
        ]
        if s > 0:
            kids.append(hand_point([s * 0.03, -0.82, 0.09], arm_rot))
        body.append(group(f'Arm{side}', [s * 0.28, 1.72, 0.03], kids, rot=arm_rot))
    body.append(group('Head', [0, 1.98, 0.06], [
        sph('Skull', [0, 0, 0], 0.4, skin),
        sph('TuftLeft', [-0.08, 0.18, -0.02], [0.14, 0.07, 0.12], hair),
        sph('TuftRight', [0.1, 0.17, 0.03], [0.1, 0.06, 0.1], hair),
        sph('EyeWhiteLeft', [-0.08, 0.04, 0.16], 0.11, '#e8e8d0', shadow=False),
        sph('EyeWhiteRight', [0.08, 0.05, 0.17], 0.07, '#e8d0c0', shadow=False),
        sph('PupilLeft', [-0.075, 0.03, 0.212], [0.025, 0.025, 0.02], '#111111', shadow=False),
        sph('PupilRight', [0.08, 0.05, 0.203], [0.03, 0.03, 0.02], '#8b0000', shadow=False),
        sph('Mouth', [0, -0.1, 0.165], [0.16, 0.08, 0.06], '#2a1010', shadow=False),
        box('ToothLeft', [-0.03, -0.075, 0.19], [0.025, 0.03, 0.02], '#e8e0c0', shadow=False),
        box('ToothRight', [0.035, -0.08, 0.19], [0.025, 0.025, 0.02], '#e8e0c0', shadow=False),
    ], rot=[0, 0, 12]))
    return monster('Zombie', body, 1.98, 0.06)


ALL_MONSTERS = ['Huggy', 'Shadow', 'Frankenstein', 'Mario', 'Zombie']


def build(name):
    return globals()[name]()
