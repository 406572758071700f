"""The 12 characters, in roster order."""
import math
from model_dsl import *

EYE_WHITE, PUPIL, MOUTH = '#ffffff', '#1b1b1f', '#8b2d2d'
HEAD_Y = 1.615
HEAD_D = 0.34
K = HEAD_D / 0.3  # hair, hats and face are drawn for a 0.3 m head and scaled to fit


def person(name, skin, shirt, sleeves, pants, shoes, extras=(), face_extras=(), hair=None, legs_skin=False,
           arms_skin=False, shoe_size=(0.13, 0.08, 0.25), no_shoes=False, mouth=MOUTH, headwear=(), skirt=None):
    """A standing person 1.8 m tall facing +Z; limbs hang from pivots at hips and shoulders so a clip can
    swing them."""
    leg_col = skin if legs_skin else pants
    arm_col = skin if arms_skin else sleeves
    body = []
    # under a skirt the legs sit closer and thinner so the cone hides them down to its hem
    leg_x, leg_r = (0.08, 0.065) if skirt else (0.1, 0.085)
    for side, s in (('Left', -1), ('Right', 1)):
        kids = [seg('Leg', [0, 0, 0], [0, -0.86, 0], leg_r, leg_col)]
        if not no_shoes:
            kids.append(box('Shoe', [0, -0.92 + shoe_size[1] / 2, 0.035], list(shoe_size), shoes))
        body.append(group(f'Leg{side}', [s * leg_x, 0.92, 0], kids))
    body.append(node('Torso', [0, 1.2, 0], None, [0.44, 0.33, 0.27], [mr('Capsule', shirt)]))
    for side, s in (('Left', -1), ('Right', 1)):
        body.append(group(f'Arm{side}', [s * 0.255, 1.44, 0], [
            seg('Sleeve', [0, 0, 0], [s * 0.045, -0.56, 0], 0.062, arm_col),
            sph('Hand', [s * 0.05, -0.6, 0.005], [0.1, 0.115, 0.1], skin),
        ]))
    body.append(sph('Head', [0, HEAD_Y, 0], HEAD_D, skin))
    if skirt:
        body.append(skirt)
    body += list(extras)
    gear = list(hair or []) + list(headwear)
    if gear:
        body.append(node('Headwear', [0, HEAD_Y, 0], None, [K, K, K], [], gear))
    face = [
        sph('EyeWhiteLeft', [-0.056, 0.03, 0.122], [0.055, 0.06, 0.04], EYE_WHITE, shadow=False),
        sph('EyeWhiteRight', [0.056, 0.03, 0.122], [0.055, 0.06, 0.04], EYE_WHITE, shadow=False),
        sph('PupilLeft', [-0.056, 0.028, 0.14], [0.03, 0.034, 0.02], PUPIL, shadow=False),
        sph('PupilRight', [0.056, 0.028, 0.14], [0.03, 0.034, 0.02], PUPIL, shadow=False),
        box('Mouth', [0, -0.058, 0.134], [0.075, 0.016, 0.02], mouth, shadow=False),
    ] + list(face_extras)
    root = node(name, children=[group('Body', [0, 0, 0], body),
                                node('Face', [0, HEAD_Y, 0], None, [K, K, K], [], face)])
    return root


def short_hair(col, y=0.07, back=0.018):
    return [sph('Hair', [0, y, -back], [0.315, 0.2, 0.315], col)]


def long_hair(col):
    return [sph('Hair', [0, 0.06, -0.02], [0.33, 0.24, 0.33], col),
            node('HairBack', [0, -0.11, -0.085], None, [0.31, 0.2, 0.16], [mr('Capsule', col)])]


def skirt(col, bottom=0.42, r=0.3, apex=1.4):
    h = apex - bottom
    return cone('Skirt', [0, bottom + h / 2, 0], r, h, col)


def brim(name, y, z, col, w=0.22, d=0.13, rot=None):
    return sph(name, [0, y, z], [w, 0.022, d], col, rot=rot)


def glasses(col='#1b1b1f'):
    return [box('Glasses', [0, 0.035, 0.146], [0.2, 0.018, 0.012], col, shadow=False)]


# Hair, hats and face parts below are in head space: a 0.3 m head centred at the origin.

def Cashier():
    skin, green = '#f1c27d', '#2e8b57'
    return person('Cashier', skin, '#3f7fc4', '#3f7fc4', '#3b3b40', '#1e1e1e',
                  hair=short_hair('#5a3825'),
                  headwear=[cyl('VisorBand', [0, 0.07, 0], 0.158, 0.05, green),
                            brim('VisorBrim', 0.055, 0.16, green)],
                  extras=[
                      box('Apron', [0, 1.1, 0.125], [0.36, 0.52, 0.03], green),
                      box('Badge', [0.09, 1.3, 0.143], [0.08, 0.035, 0.01], '#ffffff', shadow=False),
                  ])


def Women1():
    skin, pink = '#ffdbac', '#f06292'
    return person('Women1', skin, pink, pink, pink, '#d81b60', legs_skin=True, arms_skin=True,
                  hair=long_hair('#f2d16b'),
                  headwear=[sph('HairClip', [0.11, 0.12, 0.06], 0.055, '#29b6f6', shadow=False)],
                  skirt=skirt(pink))


def PoliceMan():
    skin, navy, dark = '#e0ac69', '#1f3a68', '#15243d'
    return person('PoliceMan', skin, navy, navy, dark, '#111111',
                  hair=short_hair('#2b1d14', y=0.06),
                  headwear=[cyl('CapBand', [0, 0.115, 0], 0.157, 0.07, dark),
                            cyl('CapTop', [0, 0.16, -0.01], 0.178, 0.03, navy),
                            brim('CapBrim', 0.09, 0.15, '#111111', w=0.2, d=0.11, rot=[-12, 0, 0])],
                  extras=[
                      box('Badge', [-0.1, 1.33, 0.128], [0.06, 0.07, 0.012], '#e6c34a', shadow=False),
                      cyl('Belt', [0, 0.98, 0], (0.222, 0.137), 0.06, '#111111'),
                  ])


def Women2():
    skin, purple, red = '#f5cba7', '#7b4fa0', '#b8432d'
    return person('Women2', skin, purple, purple, '#3d5a8a', '#f5f5f5',
                  hair=[sph('Hair', [0, 0.06, -0.02], [0.325, 0.23, 0.33], red),
                        node('Ponytail', [0, -0.05, -0.2], [25, 0, 0], [0.11, 0.14, 0.11], [mr('Capsule', red)]),
                        sph('HairTie', [0, 0.06, -0.175], 0.06, '#ffd54f', shadow=False)],
                  extras=[box('ShirtPrint', [0, 1.25, 0.132], [0.12, 0.12, 0.012], '#ffd54f', shadow=False)])


def Boss():
    skin, suit = '#f0c8a0', '#3a3f47'
    return person('Boss', skin, suit, suit, suit, '#111111',
                  hair=[sph('Hair', [0, 0.04, -0.035], [0.31, 0.19, 0.3], '#a8a8a8')],
                  extras=[
                      box('Shirt', [0, 1.36, 0.118], [0.12, 0.28, 0.03], '#ffffff'),
                      box('Tie', [0, 1.3, 0.136], [0.05, 0.3, 0.012], '#c62828', shadow=False),
                  ],
                  face_extras=glasses() + [
                      sph('Moustache', [0, -0.03, 0.138], [0.1, 0.026, 0.03], '#8e8e8e', shadow=False)])


def Women3():
    skin, yellow = '#8d5524', '#f4c430'
    return person('Women3', skin, yellow, yellow, yellow, '#e65100', legs_skin=True, arms_skin=True,
                  hair=[sph('Hair', [0, 0.06, -0.02], [0.33, 0.23, 0.33], '#1b1b1b'),
                        sph('Bun', [0, 0.2, -0.04], 0.16, '#1b1b1b')],
                  skirt=skirt(yellow, bottom=0.36, r=0.32),
                  extras=[cyl('Belt', [0, 1.01, 0], (0.2, 0.13), 0.04, '#e65100')])


def Captain():
    skin, white, black, gold = '#e8b890', '#f5f5f5', '#1b1b1f', '#e6c34a'
    return person('Captain', skin, white, white, white, black,
                  hair=[sph('Hair', [0, 0.03, -0.04], [0.31, 0.18, 0.29], '#e0e0e0')],
                  headwear=[cyl('HatBand', [0, 0.12, 0], 0.157, 0.07, black),
                            cyl('HatTop', [0, 0.17, -0.015], 0.19, 0.035, white),
                            brim('HatBrim', 0.095, 0.15, black, w=0.21, d=0.11, rot=[-12, 0, 0])],
                  # one bar across the shoulders: only its gold ends show outside the jacket
                  extras=[box('Epaulettes', [0, 1.452, 0], [0.6, 0.03, 0.13], gold)],
                  face_extras=[sph('Beard', [0, -0.085, 0.09], [0.24, 0.14, 0.13], '#e0e0e0')],
                  mouth='#6d2b2b')


def DJ():
    skin, orange, black = '#c68642', '#ff6f00', '#202024'
    return person('DJ', skin, orange, orange, black, '#f5f5f5',
                  hair=short_hair('#1b1b1b'),
                  headwear=[
                      node('Headband', [0, 0.16, 0], [0, 0, 90], [0.06, 0.165, 0.05], [mr('Capsule', black)]),
                      node('EarCupLeft', [-0.16, 0.01, 0], [0, 0, 90], [0.11, 0.03, 0.11], [mr('Cylinder', '#00bcd4')]),
                      node('EarCupRight', [0.16, 0.01, 0], [0, 0, 90], [0.11, 0.03, 0.11], [mr('Cylinder', '#00bcd4')]),
                  ],
                  extras=[node('Hood', [0, 1.5, -0.1], [20, 0, 0], [0.3, 0.09, 0.14], [mr('Capsule', '#e65100')])],
                  face_extras=[box('Shades', [0, 0.03, 0.15], [0.2, 0.05, 0.012], black, shadow=False)])


def Women4():
    skin, green, brown = '#f3d3b5', '#5b8c5a', '#7a5230'
    return person('Women4', skin, green, green, brown, '#5d4037', legs_skin=True,
                  hair=[sph('Hair', [0, 0.06, -0.02], [0.325, 0.22, 0.325], '#cfcfcf'),
                        sph('Bun', [0, 0.09, -0.15], 0.13, '#cfcfcf')],
                  skirt=skirt(brown, bottom=0.22, r=0.3),
                  face_extras=glasses('#8d6e63'))


def Sailor():
    skin, white, blue = '#e0ac69', '#f7f7f7', '#1e4fa0'
    stripes = [cyl(f'Stripe{i + 1}', [0, y, 0], (0.2235, 0.1385), 0.045, blue) for i, y in enumerate([1.12, 1.27])]
    return person('Sailor', skin, white, white, '#1b2a4a', '#111111',
                  hair=short_hair('#3e2723', y=0.06),
                  headwear=[cyl('Cap', [0, 0.145, -0.01], 0.15, 0.07, white)],
                  extras=stripes + [
                      cone('Neckerchief', [0, 1.42, 0.11], (0.09, 0.03), 0.14, '#d32f2f', rot=[180, 0, 0]),
                  ])


def Women5():
    skin, red = '#f0d5b0', '#c0392b'
    return person('Women5', skin, red, red, '#1b1b1f', '#1b1b1f', legs_skin=True,
                  hair=[sph('Hair', [0, 0.015, -0.03], [0.35, 0.32, 0.34], '#4a2c1a'),
                        sph('Fringe', [0, 0.11, 0.07], [0.26, 0.08, 0.14], '#4a2c1a'),
                        sph('EarringLeft', [-0.15, -0.06, 0.01], 0.035, '#ffd54f', shadow=False),
                        sph('EarringRight', [0.15, -0.06, 0.01], 0.035, '#ffd54f', shadow=False)],
                  extras=[
                      cyl('Skirt', [0, 0.75, 0], (0.2, 0.14), 0.36, '#1b1b1f'),
                      cone('Blouse', [0, 1.4, 0.118], (0.075, 0.02), 0.17, '#ffffff', rot=[180, 0, 0]),
                  ])


def Worker():
    skin, vest, yellow = '#d2a679', '#ff7f00', '#fdd835'
    return person('Worker', skin, vest, '#2f5f8f', '#35507a', '#6b4423', shoe_size=(0.15, 0.1, 0.27),
                  headwear=[sph('HardHat', [0, 0.085, 0], [0.34, 0.25, 0.34], yellow),
                            cyl('HatBrim', [0, 0.07, 0.01], 0.2, 0.018, yellow)],
                  extras=[
                      cyl('ReflectorLow', [0, 1.08, 0], (0.2235, 0.1385), 0.04, '#dfe6e9'),
                      cyl('ReflectorHigh', [0, 1.28, 0], (0.2235, 0.1385), 0.04, '#dfe6e9'),
                  ],
                  face_extras=[sph('Moustache', [0, -0.03, 0.138], [0.1, 0.026, 0.03], '#4e342e', shadow=False)])


ALL_CHARACTERS = ['Cashier', 'Women1', 'PoliceMan', 'Women2', 'Boss', 'Women3', 'Captain', 'DJ', 'Women4', 'Sailor',
                  'Women5', 'Worker']


def build(name):
    return globals()[name]()
