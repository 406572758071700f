"""Studio pieces for the line-up scenes."""
import math
from model_dsl import *

STUDIO = {
    'sky': '#cfe3f5', 'ambient': '#74747e',
    'light': {'direction': [-0.35, -0.9, -0.45], 'color': '#d8d0c0'},
}

def camera(pos, look):
    d = [look[i] - pos[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = math.degrees(math.atan2(-d[1], math.hypot(d[0], d[2])))
    return pos, [pitch, yaw, 0]

def cam_obj(pos, look, fov):
    p, r = camera(pos, look)
    return {'name': 'Main Camera', 'tag': 'MainCamera', 'position': vec(p), 'rotation': vec(r),
            'components': [{'type': 'Camera', 'fieldOfView': fov, 'nearClipPlane': 0.05, 'farClipPlane': 200,
                            'backgroundColor': STUDIO['sky']}]}

def floor(w, d, z=0):
    return {'name': 'Floor', 'static': True, 'position': [0, -0.05, z], 'scale': [w, 0.1, d],
            'components': [{'type': 'MeshRenderer', 'mesh': 'Box', 'color': '#b4bec8', 'castShadow': False},
                           {'type': 'BoxCollider'}]}

def stage(name, w, h, d, z):
    return {'name': name, 'static': True, 'position': [0, h / 2, z], 'scale': [w, h, d],
            'components': [{'type': 'MeshRenderer', 'mesh': 'Box', 'color': '#d5d0c6', 'castShadow': False},
                           {'type': 'BoxCollider'}]}

def row(names, prefix, z, spacing, scale=1.0, rot_y=0, y=0.0):
    """Left to right as seen from the camera, which looks toward -Z (screen right is world -X)."""
    out = []
    n = len(names)
    for i, nm in enumerate(names):
        x = (n - 1) / 2 * spacing - i * spacing
        o = {'template': f'{prefix}/{nm}', 'name': nm, 'position': vec([x, y, z])}
        if rot_y: o['rotation'] = [0, rot_y, 0]
        if scale != 1: o['scale'] = [scale, scale, scale]
        out.append(o)
    return out

def scene(objects):
    return {'render': STUDIO, 'objects': objects}
