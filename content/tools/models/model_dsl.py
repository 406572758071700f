"""A small vocabulary for models built from the engine's unit primitives, and the JSON writer."""
import json, math, os

def _r(v):
    v = round(float(v), 4)
    if v == 0: v = 0.0
    return int(v) if v == int(v) else v

def vec(v):
    return [_r(x) for x in v]

def _clean(o):
    if isinstance(o, dict):
        return {k: _clean(v) for k, v in o.items()}
    if isinstance(o, (list, tuple)):
        return [_clean(v) for v in o]
    if isinstance(o, float):
        return _r(o)
    return o

def node(name, pos=None, rot=None, scale=None, components=None, children=None, **extra):
    n = {'name': name}
    n.update(extra)
    if pos is not None and any(abs(x) > 1e-9 for x in pos): n['position'] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot): n['rotation'] = vec(rot)
    if scale is not None and any(abs(x - 1) > 1e-9 for x in scale): n['scale'] = vec(scale)
    n['components'] = components or []
    if children: n['children'] = children
    return n

def mr(mesh, color, shadow=True):
    c = {'type': 'MeshRenderer', 'mesh': mesh, 'color': color}
    if not shadow: c['castShadow'] = False
    return c

def _d3(d):
    return [d, d, d] if isinstance(d, (int, float)) else list(d)

def box(name, c, size, col, rot=None, shadow=True):
    return node(name, c, rot, size, [mr('Box', col, shadow)])

def sph(name, c, d, col, rot=None, shadow=True):
    return node(name, c, rot, _d3(d), [mr('Sphere', col, shadow)])

def _r2(r):
    return (r, r) if isinstance(r, (int, float)) else r

def cyl(name, c, r, h, col, rot=None, shadow=True):
    rx, rz = _r2(r)
    return node(name, c, rot, [2 * rx, h / 2, 2 * rz], [mr('Cylinder', col, shadow)])

def cap(name, c, r, h, col, rot=None, shadow=True):
    rx, rz = _r2(r)
    return node(name, c, rot, [2 * rx, h / 2, 2 * rz], [mr('Capsule', col, shadow)])

def cone(name, c, r, h, col, rot=None, shadow=True):
    rx, rz = _r2(r)
    return node(name, c, rot, [2 * rx, h, 2 * rz], [mr('Cone', col, shadow)])

def group(name, pos, children, rot=None):
    return node(name, pos, rot, None, [], children)

def seg(name, a, b, r, col, mesh='Capsule', shadow=True):
    """A capsule (or cylinder) from point a to point b; a capsule's length includes its round ends."""
    d = [b[i] - a[i] for i in range(3)]
    L = math.sqrt(sum(x * x for x in d))
    dn = [x / L for x in d]
    # rotation taking +Y onto dn, as euler angles (Z, then X, then Y):
    # Ry(y) Rx(x) (0, 1, 0) = (sin x sin y, cos x, sin x cos y)
    x = math.degrees(math.acos(max(-1.0, min(1.0, dn[1]))))
    y = math.degrees(math.atan2(dn[0], dn[2])) if abs(math.sin(math.radians(x))) > 1e-9 else 0
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    return node(name, mid, [x, y, 0], [2 * r, L / 2, 2 * r], [mr(mesh, col, shadow)])


# ---- counting and bounds ----
def count_prims(n):
    k = sum(1 for c in n.get('components', []) if c['type'] == 'MeshRenderer')
    return k + sum(count_prims(ch) for ch in n.get('children', []))


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def _euler(deg):
    x, y, z = [math.radians(v) for v in deg]
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return _mul(ry, _mul(rx, rz))


def _extent(mesh, m):
    """Half size along each world axis of a unit primitive under the linear map m (exact but for cones)."""
    out = []
    for i in range(3):
        x, y, z = m[i][0], m[i][1], m[i][2]
        if mesh == 'Sphere':
            out.append(0.5 * math.sqrt(x * x + y * y + z * z))
        elif mesh == 'Cylinder':
            out.append(abs(y) + 0.5 * math.sqrt(x * x + z * z))
        elif mesh == 'Capsule':
            out.append(0.5 * abs(y) + 0.5 * math.sqrt(x * x + y * y + z * z))
        elif mesh == 'Plane':
            out.append(5 * (abs(x) + abs(z)))
        else:
            out.append(0.5 * (abs(x) + abs(y) + abs(z)))
    return out


def _walk(n, lin, pos, box):
    s = n.get('scale', [1, 1, 1])
    local = _mul(_euler(n.get('rotation', [0, 0, 0])), [[s[0], 0, 0], [0, s[1], 0], [0, 0, s[2]]])
    p = n.get('position', [0, 0, 0])
    wpos = [pos[i] + v for i, v in enumerate(_apply(lin, p))]
    wlin = _mul(lin, local)
    for c in n.get('components', []):
        if c['type'] == 'MeshRenderer':
            h = _extent(c['mesh'], wlin)
            for i in range(3):
                box[0][i] = min(box[0][i], wpos[i] - h[i])
                box[1][i] = max(box[1][i], wpos[i] + h[i])
    for ch in n.get('children', []):
        _walk(ch, wlin, wpos, box)


def bounds(n):
    """World box (lo, hi) of a model's primitives."""
    box = [[1e9] * 3, [-1e9] * 3]
    _walk(n, [[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0], box)
    return box[0], box[1]


# ---- writing ----
def _fmt(o, ind=0):
    sp = '  ' * ind
    if isinstance(o, dict):
        items = list(o.items())
        simple = all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(isinstance(x, (int, float)) for x in v)) for _, v in items)
        if simple and len(items) <= 6:
            s = '{ ' + ', '.join(json.dumps(k) + ': ' + _fmt(v) for k, v in items) + ' }'
            if len(s) + len(sp) <= 150:
                return s
        inner = ',\n'.join(sp + '  ' + json.dumps(k) + ': ' + _fmt(v, ind + 1) for k, v in items)
        return '{\n' + inner + '\n' + sp + '}'
    if isinstance(o, list):
        if all(isinstance(x, (int, float)) for x in o):
            return '[' + ', '.join(json.dumps(x) for x in o) + ']'
        if not o:
            return '[]'
        one = '[ ' + ', '.join(_fmt(x) for x in o) + ' ]'
        if '\n' not in one and len(one) + len(sp) <= 150:
            return one
        return '[\n' + ',\n'.join(sp + '  ' + _fmt(x, ind + 1) for x in o) + '\n' + sp + ']'
    return json.dumps(o)

def write(path, obj):
    obj = _clean(obj)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = _fmt(obj) + '\n'
    json.loads(text)
    with open(path, 'w') as f:
        f.write(text)
