#!/usr/bin/env python3
"""Writes the prop, character and monster model templates and the line-up scenes.

    python3 content/tools/models/make_models.py            # everything
    python3 content/tools/models/make_models.py props      # or any of: props characters monsters scenes

The JSON files under content/templates/{Props,Characters,Monsters} and content/scenes/LineUp*.json come
from here: change a model in these scripts and run them again rather than editing the JSON by hand.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from model_dsl import write, count_prims, bounds  # noqa: E402
import props  # noqa: E402
import characters  # noqa: E402
import monsters  # noqa: E402
import lineup  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))


def report(path, t):
    lo, hi = bounds(t)
    size = ' x '.join(f'{hi[i] - lo[i]:.2f}' for i in range(3))
    print(f'{path:26s} {count_prims(t):2d} primitives  {size} m')


def gen_props():
    for name in props.ALL_PROPS:
        t = props.build(name)
        write(f'{ROOT}/templates/Props/{name}.json', t)
        report(f'Props/{name}', t)


def gen_characters():
    for name in characters.ALL_CHARACTERS:
        t = characters.build(name)
        write(f'{ROOT}/templates/Characters/{name}.json', t)
        report(f'Characters/{name}', t)


def gen_monsters():
    for name in monsters.ALL_MONSTERS:
        t = monsters.build(name)
        write(f'{ROOT}/templates/Monsters/{name}.json', t)
        report(f'Monsters/{name}', t)


def gen_scenes():
    P, C, M = props.ALL_PROPS, characters.ALL_CHARACTERS, monsters.ALL_MONSTERS
    # Everything: props at hider size (x2) in three rows of 11 in front, people behind, monsters on a stage
    # at the back. A long lens keeps the rows straight.
    objs = [lineup.cam_obj([0, 8.6, 15.0], [0, 0.7, 0.7], 32), lineup.floor(200, 200, 0),
            lineup.stage('Stage', 12, 0.7, 2.6, -2.6)]
    for r in range(3):
        objs += lineup.row(P[r * 11:(r + 1) * 11], 'Props', 4.3 - r * 1.2, 0.92, scale=2, rot_y=-30)
    objs += lineup.row(C, 'Characters', 0.3, 0.85, rot_y=-10)
    objs += lineup.row(M, 'Monsters', -2.6, 2.0, rot_y=-10, y=0.7)
    write(f'{ROOT}/scenes/LineUp.json', lineup.scene(objs))
    # Close-ups for judging each group.
    objs = [lineup.cam_obj([0, 5.4, 5.2], [0, 0.08, -1.05], 27), lineup.floor(200, 200, 0)]
    for r in range(3):
        objs += lineup.row(P[r * 11:(r + 1) * 11], 'Props', 0.0 - r * 1.05, 0.55, rot_y=-30)
    write(f'{ROOT}/scenes/LineUpProps.json', lineup.scene(objs))
    # two rows of six, the back row half a step aside so every face shows between the front heads
    objs = [lineup.cam_obj([0, 4.4, 9.6], [0, 0.75, -0.5], 30), lineup.floor(200, 200, 0)]
    objs += lineup.row(C[:6], 'Characters', 0.9, 1.05, rot_y=-12)
    back = lineup.row(C[6:], 'Characters', -1.6, 1.05, rot_y=-12)
    for o in back:
        o['position'][0] -= 0.525
    objs += back
    write(f'{ROOT}/scenes/LineUpCharacters.json', lineup.scene(objs))
    objs = [lineup.cam_obj([0, 2.0, 7.6], [0, 1.2, 0], 34), lineup.floor(200, 200, 0)]
    objs += lineup.row(M, 'Monsters', 0, 1.5, rot_y=-12)
    write(f'{ROOT}/scenes/LineUpMonsters.json', lineup.scene(objs))


if __name__ == '__main__':
    what = sys.argv[1:] or ['props', 'characters', 'monsters', 'scenes']
    steps = {'props': gen_props, 'characters': gen_characters, 'monsters': gen_monsters, 'scenes': gen_scenes}
    for w in what:
        if w not in steps:
            sys.exit(f'unknown part "{w}": choose from {", ".join(steps)}')
        steps[w]()
