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
    """A huggable monster, nothing like a teddy: a tall knitted sack in coral and cream stripes with no
    head of its own, two curled mustard horns on top, one big button eye and one stitched shut, a
    zipped mouth of felt fangs across its front, long floppy arms with teal mittens, stubby legs."""
    coral, coral2, cream, mustard, teal, button, thread = ('#e0564f', '#b8403c', '#f3e6cf', '#e2b23c',
                                                           '#3f9e98', '#2a2a33', '#4a2020')
    # The sack: an upright ellipsoid, its middle 1.3 m up; the stripes and the face follow its surface.
    cy, ax, ay, az = 1.3, 0.5, 0.75, 0.43

    def across(y):
        return math.sqrt(max(0.0, 1 - ((y - cy) / ay) ** 2))

    body = []
    for side, s in (('Left', -1), ('Right', 1)):
        body.append(group(f'Leg{side}', [s * 0.22, 0.62, 0], [
            seg('Leg', [0, 0, 0], [0, -0.42, 0], 0.15, coral2),
            sph('Foot', [0, -0.55, 0.08], [0.34, 0.18, 0.44], teal),
        ]))
    body.append(sph('Sack', [0, cy, 0], [2 * ax, 2 * ay, 2 * az], coral))
    for i, y in enumerate([0.82, 1.02, 1.22, 1.62, 1.82]):
        f = across(y) * 1.03
        body.append(sph(f'Stripe{i + 1}', [0, y, 0], [2 * ax * f, 0.09, 2 * az * f], cream, shadow=False))
    body += [
        box('Patch', [-0.18, 0.98, az * across(0.98) + 0.01], [0.2, 0.2, 0.03], teal, rot=[0, -20, 10], shadow=False),
        box('PatchStitch1', [-0.18, 0.98, az * across(0.98) + 0.03], [0.24, 0.015, 0.01], thread, rot=[0, -20, 55],
            shadow=False),
        box('PatchStitch2', [-0.18, 0.98, az * across(0.98) + 0.03], [0.24, 0.015, 0.01], thread, rot=[0, -20, -35],
            shadow=False),
    ]
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [
            seg('Arm', [0, 0, 0], [s * 0.22, -0.78, 0.1], 0.12, coral2),
            sph('Mitt', [s * 0.24, -0.88, 0.12], [0.26, 0.3, 0.26], teal),
        ]
        if s > 0:
            kids.append(hand_point([s * 0.24, -0.92, 0.28]))
        body.append(group(f'Arm{side}', [s * 0.48, 1.55, 0], kids))
    # The face sits on the sack's front: the Head group is only its pivot.
    hy = 1.7
    mouth_z = az * across(1.42) - 0.01
    eye_z = az * across(hy + 0.05)
    head = [
        cone('HornLeft', [-0.2, 0.42, -0.02], 0.09, 0.36, mustard, rot=[0, 0, 40]),
        cone('HornRight', [0.2, 0.42, -0.02], 0.09, 0.36, mustard, rot=[0, 0, -40]),
        sph('HornTipLeft', [-0.33, 0.55, -0.02], 0.07, mustard),
        sph('HornTipRight', [0.33, 0.55, -0.02], 0.07, mustard),
        cyl('ButtonEye', [-0.15, 0.05, eye_z], 0.1, 0.05, button, rot=[90, 0, 0], shadow=False),
        box('ButtonHole1', [-0.15, 0.05, eye_z + 0.03], [0.12, 0.014, 0.01], '#8a8a99', rot=[0, 0, 45], shadow=False),
        box('ButtonHole2', [-0.15, 0.05, eye_z + 0.03], [0.12, 0.014, 0.01], '#8a8a99', rot=[0, 0, -45], shadow=False),
        box('StitchedEye1', [0.16, 0.06, eye_z], [0.14, 0.02, 0.01], thread, rot=[0, 0, 40], shadow=False),
        box('StitchedEye2', [0.16, 0.06, eye_z], [0.14, 0.02, 0.01], thread, rot=[0, 0, -40], shadow=False),
        box('Mouth', [0, 1.42 - hy, mouth_z], [0.62, 0.16, 0.04], '#2a0d14', shadow=False),
    ]
    for i in range(6):
        x = -0.25 + 0.1 * i
        head.append(cone(f'Fang{i + 1}', [x, 1.46 - hy, mouth_z + 0.025], 0.03, 0.07, cream, rot=[180, 0, 0],
                         shadow=False))
    head += [box(f'Zip{i + 1}', [-0.28 + 0.056 * i, 1.51 - hy, mouth_z + 0.02], [0.02, 0.04, 0.01], mustard,
                 shadow=False) for i in range(11)]
    body.append(group('Head', [0, hy, 0], head))
    return monster('Huggy', body, 1.9)


def Shadow():
    """A shadow: a leaning column of dark smoke that thins to wisps at the floor, long thin fingers,
    a crown of spikes and three glowing amber eyes over a jagged glowing grin. No face, no hood."""
    dark, smoke, smoke2, ember, grin = '#1a1622', '#2a2338', '#3a3050', '#ffb347', '#ff7043'
    body = []
    for i in range(7):
        a = 2 * math.pi * i / 7
        body.append(sph(f'Wisp{i + 1}', [0.3 * math.sin(a), 0.15 + 0.05 * (i % 3), 0.3 * math.cos(a)],
                        [0.26, 0.3, 0.26], smoke if i % 2 == 0 else smoke2))
    body += [
        cone('Trail', [0, 0.75, 0], 0.36, 1.0, smoke, rot=[180, 0, 0]),
        sph('Column', [0, 1.45, -0.05], [0.7, 1.1, 0.55], dark),
        sph('Swirl1', [0.2, 1.1, 0.18], [0.3, 0.3, 0.22], smoke2),
        sph('Swirl2', [-0.22, 1.7, 0.12], [0.28, 0.28, 0.2], smoke2),
    ]
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [seg('Arm', [0, 0, 0], [s * 0.18, -0.75, 0.15], 0.06, dark)]
        for j in range(4):
            kids.append(seg(f'Finger{j + 1}', [s * 0.18, -0.75, 0.15],
                            [s * (0.14 + 0.03 * j), -1.1, 0.13 + 0.04 * j], 0.02, smoke2))
        if s > 0:
            kids.append(hand_point([s * 0.2, -1.02, 0.26]))
        body.append(group(f'Arm{side}', [s * 0.3, 1.85, 0], kids))
    head = [sph('Crown', [0, 0, 0], [0.5, 0.42, 0.44], dark)]
    for i, (x, tilt) in enumerate([(-0.16, 25), (-0.05, 8), (0.06, -8), (0.17, -25)]):
        head.append(cone(f'Spike{i + 1}', [x, 0.25, -0.02], 0.05, 0.26, smoke, rot=[0, 0, tilt]))
    head += [
        unlit(sph('EyeLeft', [-0.11, 0.04, 0.2], [0.08, 0.06, 0.04], ember)),
        unlit(sph('EyeRight', [0.11, 0.04, 0.2], [0.08, 0.06, 0.04], ember)),
        unlit(sph('EyeMiddle', [0, 0.13, 0.2], [0.06, 0.05, 0.04], ember)),
    ]
    for i in range(5):
        head.append(unlit(cone(f'Grin{i + 1}', [-0.12 + 0.06 * i, -0.1, 0.2], 0.025, 0.06, grin,
                               rot=[0, 0, 180 if i % 2 else 0])))
    body.append(group('Head', [0, 2.2, 0], head))
    return monster('Shadow', body, 2.2)


def Frankenstein():
    """A stitched giant: a tall, lopsided body sewn from patches of different skins (lilac, sand, grey-blue),
    a round bald head with one big and one small eye, a sack-cloth tunic tied with rope and big stitches
    everywhere; one arm longer than the other."""
    lilac, sand, slate, sack, rope, thread = '#a58bbf', '#d9b98c', '#7f95a8', '#8a7a5a', '#c8a46a', '#2a2233'
    body = []
    for side, s, skin in (('Left', -1, slate), ('Right', 1, lilac)):
        body.append(group(f'Leg{side}', [s * 0.17, 1.0, 0], [
            seg('Leg', [0, 0, 0], [0, -0.88, 0], 0.13, skin),
            sph('Foot', [0, -0.95, 0.08], [0.3, 0.16, 0.42], sand),
        ]))
    body += [
        sph('Chest', [0, 1.5, 0], [0.95, 0.9, 0.6], sand),
        sph('PatchLeft', [-0.2, 1.62, 0.2], [0.4, 0.42, 0.26], lilac, shadow=False),
        sph('PatchRight', [0.22, 1.38, 0.21], [0.34, 0.36, 0.24], slate, shadow=False),
        cone('Tunic', [0, 1.15, 0], 0.46, 0.65, sack),
        cyl('Rope', [0, 1.2, 0], 0.4, 0.06, rope),
        cyl('Neck', [0, 1.95, 0], 0.15, 0.16, slate),
    ] + [box(f'ChestStitch{i + 1}', [-0.02 + 0.01 * i, 1.35 + 0.1 * i, 0.3], [0.1, 0.014, 0.01], thread, rot=[0, 0, 20],
             shadow=False) for i in range(5)]
    for side, s, length, skin in (('Left', -1, 0.75, lilac), ('Right', 1, 0.95, slate)):
        kids = [
            seg('UpperArm', [0, 0, 0], [s * 0.06, -length * 0.5, 0.06], 0.12, skin),
            seg('Forearm', [s * 0.06, -length * 0.5, 0.06], [s * 0.08, -length, 0.12], 0.11, sand),
            box('ArmStitch', [s * 0.06, -length * 0.5, 0.14], [0.16, 0.014, 0.01], thread, shadow=False),
            sph('Palm', [s * 0.08, -length - 0.1, 0.13], [0.24, 0.26, 0.2], skin),
        ]
        if s > 0:
            kids.append(hand_point([s * 0.08, -length - 0.13, 0.27]))
        body.append(group(f'Arm{side}', [s * 0.48, 1.82, 0], kids))
    body.append(group('Head', [0, 2.22, 0], [
        sph('Skull', [0, 0, 0], [0.5, 0.52, 0.48], lilac),
        sph('Cheek', [0.1, -0.06, 0.06], [0.3, 0.3, 0.3], sand, shadow=False),
        sph('EyeWhiteBig', [-0.1, 0.05, 0.2], 0.14, '#f4f1e4', shadow=False),
        sph('EyeWhiteSmall', [0.12, 0.06, 0.21], 0.08, '#f4f1e4', shadow=False),
        sph('PupilBig', [-0.1, 0.05, 0.27], [0.06, 0.06, 0.02], '#1a1a1a', shadow=False),
        sph('PupilSmall', [0.12, 0.06, 0.25], [0.035, 0.035, 0.02], '#1a1a1a', shadow=False),
        box('Mouth', [0.02, -0.14, 0.22], [0.2, 0.03, 0.02], '#3a2a3a', rot=[0, 0, -6], shadow=False),
        box('HeadSeam', [0.0, 0.2, 0.17], [0.02, 0.02, 0.2], thread, rot=[40, 0, 0], shadow=False),
    ] + [box(f'Stitch{i + 1}', [-0.06 + 0.06 * i, 0.19 - 0.01 * i, 0.2], [0.012, 0.06, 0.01], thread, shadow=False)
         for i in range(4)]))
    return monster('Frankenstein', body, 2.22)


def Mario():
    """A plumber from the drains: a squat, rust-and-teal pipe creature with a valve wheel on its head,
    brass goggles, a plunger for a hand, a tool belt with a wrench and rubber waders. Wide jaw, no hair."""
    rust, teal, teal2, brass, rubber, glass, jaw = '#a0522d', '#3f8f8a', '#2f6f6b', '#c9a24a', '#30343a', '#9fe3f0', '#f0e6cf'
    body = []
    for side, s in (('Left', -1), ('Right', 1)):
        body.append(group(f'Leg{side}', [s * 0.2, 0.82, 0], [
            seg('Wader', [0, 0, 0], [0, -0.66, 0], 0.15, rubber),
            box('Sole', [0, -0.76, 0.06], [0.3, 0.1, 0.42], '#1c1e22'),
        ]))
    body += [
        cyl('Tank', [0, 1.25, 0], 0.46, 0.9, teal),
        cyl('BandTop', [0, 1.62, 0], 0.48, 0.06, teal2),
        cyl('BandBottom', [0, 0.88, 0], 0.48, 0.06, teal2),
        box('Belt', [0, 1.0, 0], [0.98, 0.1, 0.98], '#5b3a1e'),
        box('Buckle', [0, 1.0, 0.49], [0.12, 0.1, 0.02], brass, shadow=False),
        seg('WrenchHandle', [0.3, 1.05, 0.42], [0.3, 0.7, 0.46], 0.03, '#8a8f96', mesh='Cylinder'),
        box('WrenchJaw', [0.3, 1.1, 0.43], [0.12, 0.07, 0.04], '#8a8f96'),
        cyl('Gauge', [-0.22, 1.35, 0.44], 0.09, 0.04, '#f2f2f2', rot=[90, 0, 0], shadow=False),
        box('GaugeNeedle', [-0.22, 1.37, 0.465], [0.01, 0.07, 0.01], '#c62828', rot=[0, 0, 30], shadow=False),
        seg('BackPipe', [-0.3, 1.0, -0.4], [-0.3, 2.1, -0.42], 0.07, rust, mesh='Cylinder'),
        sph('PipeElbow', [-0.3, 2.12, -0.42], 0.16, rust),
    ]
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [seg('Pipe', [0, 0, 0], [s * 0.12, -0.7, 0.1], 0.09, rust, mesh='Cylinder'),
                sph('Joint', [0, 0, 0], 0.2, brass)]
        if s > 0:
            kids += [seg('PlungerStick', [s * 0.12, -0.68, 0.1], [s * 0.13, -0.86, 0.12], 0.03, '#8d6e63', mesh='Cylinder'),
                     cone('Plunger', [s * 0.13, -0.92, 0.12], 0.17, 0.16, '#b71c1c', rot=[180, 0, 0])]
            kids.append(hand_point([s * 0.13, -0.9, 0.26]))
        else:
            kids += [sph('Fist', [s * 0.13, -0.8, 0.12], 0.22, teal2)]
        body.append(group(f'Arm{side}', [s * 0.55, 1.55, 0], kids))
    body.append(group('Head', [0, 1.95, 0], [
        sph('Dome', [0, 0, 0], [0.62, 0.5, 0.58], teal),
        box('Jaw', [0, -0.2, 0.1], [0.56, 0.16, 0.4], teal2),
    ] + [box(f'Tooth{i + 1}', [-0.2 + 0.08 * i, -0.1, 0.3], [0.05, 0.07, 0.03], jaw, shadow=False) for i in range(6)] + [
        cyl('GoggleLeft', [-0.13, 0.06, 0.27], 0.1, 0.06, brass, rot=[90, 0, 0]),
        cyl('GoggleRight', [0.13, 0.06, 0.27], 0.1, 0.06, brass, rot=[90, 0, 0]),
        unlit(cyl('LensLeft', [-0.13, 0.06, 0.305], 0.075, 0.02, glass, rot=[90, 0, 0])),
        unlit(cyl('LensRight', [0.13, 0.06, 0.305], 0.075, 0.02, glass, rot=[90, 0, 0])),
        box('Strap', [0, 0.06, 0.0], [0.64, 0.05, 0.6], rubber),
        cyl('ValveStem', [0, 0.28, 0], 0.04, 0.14, brass),
        cyl('ValveWheel', [0, 0.36, 0], 0.16, 0.03, '#c62828'),
    ]))
    return monster('Mario', body, 1.95)


def Zombie():
    """A zombie that sleepwalks: grey-green skin, striped pyjamas torn at the knee, a drooping nightcap,
    bandages round one arm and the head, arms held out in front, one eye bigger than the other."""
    skin, stripe1, stripe2, cap1, bandage = '#9bb08f', '#5c6fa3', '#c9d2e8', '#6a4c93', '#ece6d6'
    arm_rot = [-80, 0, 0]
    body = []
    for side, s in (('Left', -1), ('Right', 1)):
        legs = [seg('Leg', [0, 0, 0], [0, -0.5, 0], 0.11, stripe1),
                seg('Shin', [0, -0.48, 0], [0, -0.86, 0], 0.08, skin if s < 0 else stripe1),
                sph('Foot', [0, -0.9, 0.06], [0.16, 0.09, 0.28], skin)]
        body.append(group(f'Leg{side}', [s * 0.13, 0.95, 0], legs))
    body.append(node('Pyjama', [0, 1.42, 0], [8, 0, 0], [0.56, 0.44, 0.36], [mr('Capsule', stripe1)]))
    for i in range(4):
        body.append(cyl(f'Stripe{i + 1}', [0, 1.16 + 0.14 * i, 0.02 * i], (0.286, 0.186), 0.05, stripe2, rot=[8, 0, 0],
                        shadow=False))
    body.append(sph('Pocket', [-0.13, 1.55, 0.17], [0.12, 0.1, 0.03], stripe2, shadow=False))
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [
            seg('Sleeve', [0, 0, 0], [s * 0.02, -0.32, 0], 0.085, stripe1),
            seg('Forearm', [s * 0.02, -0.3, 0], [s * 0.03, -0.72, 0], 0.065, skin),
            sph('Palm', [s * 0.03, -0.8, 0], [0.14, 0.18, 0.09], skin),
        ]
        if s < 0:
            kids += [cyl(f'Bandage{j + 1}', [s * 0.025, -0.4 - 0.1 * j, 0], 0.07, 0.05, bandage, shadow=False)
                     for j in range(3)]
        if s > 0:
            kids.append(hand_point([s * 0.03, -0.82, 0.09], arm_rot))
        body.append(group(f'Arm{side}', [s * 0.3, 1.72, 0.03], kids, rot=arm_rot))
    body.append(group('Head', [0, 2.0, 0.06], [
        sph('Skull', [0, 0, 0], [0.42, 0.44, 0.42], skin),
        cone('Nightcap', [0.04, 0.24, -0.04], 0.22, 0.42, cap1, rot=[0, 0, -35]),
        sph('Pompom', [0.22, 0.4, -0.04], 0.1, bandage),
        cyl('HeadBandage', [0, 0.1, 0], (0.215, 0.215), 0.06, bandage, rot=[0, 0, 10]),
        sph('EyeWhiteLeft', [-0.09, 0.0, 0.17], 0.12, '#f0f0dc', shadow=False),
        sph('EyeWhiteRight', [0.09, 0.01, 0.18], 0.07, '#f0e0cc', shadow=False),
        sph('PupilLeft', [-0.085, -0.01, 0.227], [0.03, 0.03, 0.02], '#111111', shadow=False),
        sph('PupilRight', [0.09, 0.01, 0.213], [0.025, 0.025, 0.02], '#111111', shadow=False),
        sph('Mouth', [0, -0.12, 0.17], [0.14, 0.1, 0.06], '#2a1414', shadow=False),
        box('Tooth', [0.02, -0.09, 0.195], [0.03, 0.03, 0.02], '#e8e0c0', shadow=False),
    ], rot=[0, 0, 10]))
    return monster('Zombie', body, 2.0, 0.06)


ALL_MONSTERS = ['Huggy', 'Shadow', 'Frankenstein', 'Mario', 'Zombie']


def build(name):
    return globals()[name]()
