#!/usr/bin/env python3
"""Turns a setting scene (content/scenes/<Scene>.json: the room or garden with its regions,
waypoints, spawn and target points) into a playable hide level, in place:

- every prop placed in the scene gets its identity (PropsManager), the tag "Prop" and a body the
  monster can throw;
- every region volume gets a PropsRegionHandler that lists the props standing in it and the kinds
  expected there, and the script checks that every prop kind of the setting belongs to a region;
- waypoints become AITargetManagers (walks W1..W8 lead on to hiding places Hide1..);
- the director, the level interface, the hunt's drag surface and the monster's entry camera are
  added; the free-walk player and its joystick go.

Run again after editing the setting: it replaces what it added before.
    python3 content/tools/add_level_layer.py Kitchen
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_level_templates import CHARACTERS, MONSTERS, PROPS, SETTINGS  # noqa: E402

# The kinds each region expects besides what stands in it, by region name.
EXPECTED = {
    "Kitchen": {
        "Counter": ["Knife", "Pan", "Pot", "Toaster", "Sandwich", "Bottle", "Cake"],
        "Sink": ["Glass", "Bottle", "Teapot", "Pot", "Pan"],
        "Table": ["Cake", "Donuts", "Apple", "Sandwich", "IceCream", "Vase", "Glass", "Teapot"],
        "Shelves": ["Book", "Vase", "Bottle", "Glass"],
        "FridgeCorner": ["IceCream", "TrashBag", "Apple", "Bottle", "Donuts"],
    },
    "Lawn": {
        "Flowerbeds": ["Plant", "WaterCan", "Tomato", "Pumpkin", "HoseReel"],
        "Shed": ["HoseReel", "WaterCan", "Tube", "BasketBall", "FootBall"],
        "Bench": ["Coke", "HotDog", "Chicken", "CheeseStack", "SaucesBox", "Towel"],
        "Sandbox": ["DuckTube", "Teddy", "FootBall", "BasketBall", "Tube"],
        "DogCorner": ["Bone", "DogBowl", "Teddy", "FootBall"],
    },
}
# Where each region is, as the hiding hint says it.
PLACES = {
    "Kitchen": {"Counter": "by the stove", "Sink": "at the sink", "Table": "on the table",
                "Shelves": "on the shelves", "FridgeCorner": "by the fridge"},
    "Lawn": {"Flowerbeds": "in the flowerbeds", "Shed": "by the shed", "Bench": "at the picnic table",
             "Sandbox": "in the sandbox", "DogCorner": "by the kennel"},
}
# The faint glow over a region where the player's prop belongs (first levels only).
GLOW_COLOUR = "#ffe0572e"
ADDED = ["LevelBounds", "Director", "LevelUI", "HuntCanvas", "MonsterCamera", "MonsterCameraTarget", "Monsters", "RegionGlows"]
REMOVED = ["Player", "HUD"]
# The sound player, as the menus carry one: in play the one from the splash is already there and this
# one goes at once; a run started in the level (--scene) gets its sounds and captions from it.
SOUND = {"template": "Menu/AudioManager", "name": "AudioManager", "position": [0, 0, 0]}
# Where the camera that watches the hunt stands, where the spot beside the door does not do: in the
# Kitchen that spot is over the island, whose top then filled the bottom of the view; on the Lawn it
# is behind the front fence with the swing frame before it, so the camera watches from high over the
# gate, looking down over the fence and the swing into the garden.
HUNT_CAMERA = {"Kitchen": [5.5, 2.7, -5.5], "Lawn": [2.5, 7.0, -14.0]}
# How far the cameras see comes from the profile chosen by the machine's memory.
FAR_VIEW = {"type": "PerformanceAdapter", "OnAwake": True, "Type": "FarView"}
FAR_VIEW_OF_RIG = {"type": "PerformanceAdapter", "OnAwake": True, "Type": "OpenWorldFarView"}
# The level's invisible walls and ceiling, just outside the real ones (centre, size): a thrown or
# pushed prop stays in the level, over the Kitchen's low camera-side wall and the Lawn's fence too.
# They are on the layer rays ignore and not static: cameras, scans and the navigation mesh never
# meet them, and the monster (kinematic) walks in through them.
BOUNDS = {
    "Kitchen": [([1.6, 3.6, 0], [19.2, 1, 14.4]),                               # ceiling, 3.1 m up
                ([-7.7, 2, 0], [1, 4.2, 14.4]), ([0, 2, -6.7], [16.4, 4.2, 1]), ([0, 2, 6.7], [16.4, 4.2, 1]),
                ([7.7, 2, -4.0], [1, 4.2, 4.4]), ([7.7, 2, 4.0], [1, 4.2, 4.4]),  # the right wall, by the door
                ([8.8, 2, -2.3], [3.2, 4.2, 1]), ([8.8, 2, 2.3], [3.2, 4.2, 1]), ([10.9, 2, 0], [1, 4.2, 5.6])],
    "Lawn": [([0, 8.5, 0], [32, 1, 26]),                                          # ceiling, 8 m up
             ([-15.6, 4, 0], [1, 9, 26]), ([15.6, 4, 0], [1, 9, 26]), ([0, 4, -12.6], [32.2, 9, 1]),
             ([0, 6.8, 12.7], [32, 4.4, 1])],                                     # over the house's wall
}
IGNORE_RAYCAST = 2
AI_COUNT = 6
MAX_TRIES = 5


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def vec(v, default=(0.0, 0.0, 0.0)):
    return list(v) if v else list(default)


def walk(obj, parent_pos, path, out):
    pos = [a + b for a, b in zip(parent_pos, vec(obj.get("position")))]
    name = obj.get("name") or obj.get("template", "?").split("/")[-1]
    p = path + "/" + name if path else name
    out.append((p, obj, pos))
    for c in obj.get("children", []):
        walk(c, pos, p, out)


def set_component(obj, comp):
    comps = [c for c in obj.setdefault("components", []) if c.get("type") != comp["type"]]
    comps.append(comp)
    obj["components"] = comps


def region_size(obj):
    for c in obj.get("components", []):
        if c.get("type") == "BoxCollider":
            return vec(c.get("size"), (1, 1, 1)), vec(c.get("center"))
    return None, None


def main(scene, path=None):
    path = path or os.path.join(HERE, "..", "scenes", scene + ".json")
    doc = json.load(open(path))
    lo, hi = SETTINGS[scene]
    kinds = PROPS[lo:hi + 1]
    doc["objects"] = [o for o in doc["objects"] if o.get("name") not in ADDED + REMOVED + [SOUND["name"]]]

    everything = []
    for o in doc["objects"]:
        walk(o, [0, 0, 0], "", everything)
    by_path = {p: (o, pos) for p, o, pos in everything}

    # Props placed in the scene.
    props = []
    for p, o, pos in everything:
        t = o.get("template", "")
        if t.startswith("Props/"):
            kind = t.split("/")[1]
            if kind not in kinds:
                sys.exit("%s: prop %s at %s is not of this setting's kinds" % (scene, kind, p))
            o["tag"] = "Prop"
            set_component(o, {"type": "PropsManager", "_PropsID": kind, "_PropsType": "DummyProps"})
            set_component(o, {"type": "Rigidbody", "mass": 3.0, "angularDrag": 2.0})
            props.append((p, kind, pos))
    if not props:
        sys.exit("%s: no props placed" % scene)
    first_of_kind = {}
    for p, kind, pos in props:
        first_of_kind.setdefault(kind, p)

    # Regions.
    covered = set()
    glows = []
    regions = [(p, o, pos) for p, o, pos in everything if p.startswith("Regions/") and p.count("/") == 1]
    for p, o, pos in regions:
        size, centre = region_size(o)
        if size is None:
            sys.exit("%s: region %s has no BoxCollider" % (scene, p))
        o["tag"] = "Region"
        for c in o["components"]:
            if c.get("type") == "BoxCollider":
                c["isTrigger"] = True
        mid = [a + b for a, b in zip(pos, centre)]
        inside = [pp for pp, kind, ppos in props
                  if all(abs(ppos[i] - mid[i]) <= size[i] / 2 + 1e-6 for i in range(3))]
        name = p.split("/")[1]
        expected = [k for k in EXPECTED.get(scene, {}).get(name, []) if k in first_of_kind]
        covered.update(kind for pp, kind, _ in props if pp in inside)
        covered.update(expected)
        if name not in PLACES.get(scene, {}):
            sys.exit("%s: region %s has no hiding place words in PLACES" % (scene, name))
        glows.append({"name": name, "position": mid, "scale": size, "active": False,
                      "components": [{"type": "MeshRenderer", "mesh": "Box", "color": GLOW_COLOUR, "lit": False,
                                      "castShadow": False}]})
        set_component(o, {"type": "PropsRegionHandler",
                          "RegionProps": [ref(pp, "PropsManager") for pp in inside],
                          "OtherExpectedProps": [ref(first_of_kind[k], "PropsManager") for k in expected],
                          "HidingPlace": PLACES[scene][name], "Glow": ref("RegionGlows/" + name)})
        print("%s: region %s holds %d props, expects %d more kinds" % (scene, name, len(inside), len(expected)))
    missing = [k for k in kinds if k not in covered]
    if missing:
        sys.exit("%s: no region where these props belong: %s" % (scene, ", ".join(missing)))

    # Waypoints: each walk point leads to its two nearest hiding places and a later walk point; a
    # hiding place that is no walk point's nearest two is added to the walk point nearest to it, so
    # every hiding place is used.
    points = [(p, pos) for p, o, pos in everything if p.startswith("Waypoints/")]
    walks = [(p, pos) for p, pos in points if p.split("/")[1].startswith("W")]
    hides = [(p, pos) for p, pos in points if p.split("/")[1].startswith("Hide")]
    for p, pos in hides:
        set_component(by_path[p][0], {"type": "AITargetManager", "isLastTarget": True})
    leads = {p: [h[0] for h in sorted(hides, key=lambda h: math.dist(h[1], pos))[:2]] for p, pos in walks}
    for h, hpos in hides:
        if not any(h in v for v in leads.values()):
            nearest = min(walks, key=lambda w: math.dist(w[1], hpos))[0]
            leads[nearest].append(h)
    for i, (p, pos) in enumerate(walks):
        nxt = [ref(h) for h in leads[p]]
        later = sorted(walks[i + 1:], key=lambda w: math.dist(w[1], pos))[:1]
        nxt += [ref(w[0]) for w in later]
        set_component(by_path[p][0], {"type": "AITargetManager", "isLastTarget": False, "NextTargets": nxt})

    # The player's monster turns on the spot: stand it where every hiding place is within its scan.
    spot = by_path.get("PlayerMonsterSpawnPoint")
    if spot and hides:
        xs = [pos[0] for _, pos in hides]
        zs = [pos[2] for _, pos in hides]
        centre = [(min(xs) + max(xs)) / 2, 0, (min(zs) + max(zs)) / 2]
        far = max(math.dist(centre, pos) for _, pos in hides)
        if far > 15.5:
            sys.exit("%s: a hiding place is %.1f m from the monster's spot, beyond its scan" % (scene, far))
        spot[0]["position"] = [round(centre[0], 2), 0, round(centre[2], 2)]

    def children(prefix):
        return [ref(p) for p, o, pos in everything if p.startswith(prefix + "/") and p.count("/") == 1]

    # The free-walk player is gone: the rig waits at the spawn point for the director's character.
    rig = by_path.get("OrbitRig")
    if rig:
        comps = rig[0].setdefault("components", [])
        for c in comps:
            if c.get("type") == "OrbitCameraRig":
                c["m_Follow"] = ref("PlayerSpawnPoint")
        # The rig's lens (which it gives its camera every frame) sees as far as the memory's profile says.
        if not any(c.get("type") == "PerformanceAdapter" for c in comps):
            comps.append(FAR_VIEW_OF_RIG)

    door = by_path.get("EntryDoor")
    door_pos = door[1] if door else [0, 0, 0]
    watch = HUNT_CAMERA.get(scene, [door_pos[0] - 2.5, 2.4, door_pos[2] - 2.2])
    bounds = {"name": "LevelBounds", "layer": IGNORE_RAYCAST,
              "children": [{"name": "Bound%d" % (i + 1), "position": c, "layer": IGNORE_RAYCAST,
                            "components": [{"type": "BoxCollider", "size": size}]}
                           for i, (c, size) in enumerate(BOUNDS.get(scene, []))]}
    doc["objects"] += [
        bounds,
        SOUND,
        {"name": "Monsters"},
        {"name": "MonsterCameraTarget", "position": watch,
         "rotation": [18, -60, 0]},
        {"name": "MonsterCamera", "tag": "MainCamera", "active": False,
         "position": [door_pos[0] - 1.5, 2.0, door_pos[2] - 3.5],
         "components": [{"type": "Camera", "fieldOfView": 60, "depth": 5, "farClipPlane": 200},
                        {"type": "LookAtCamera", "targetPos": ref("MonsterCameraTarget")}, FAR_VIEW]},
        {"name": "HuntCanvas", "components": [{"type": "Canvas", "sortingOrder": -10},
                                              {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                               "sizeDelta": [0, 0]}],
         "children": [{"name": "Drag", "components": [
             {"type": "DragRotateImage", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
              "raycastTarget": True, "followFinger": True, "rotationSpeed": 0.2}]}]},
        {"name": "RegionGlows", "children": glows},
        {"template": "UI/LevelUI", "name": "LevelUI"},
        {"name": "Director", "components": [{
            "type": "GamePlayHandler",
            "AllCharactersData": [{"template": "Hiders/%s/Player_%s" % (scene, c)} for c in CHARACTERS],
            "PlayerSpawnPoint": ref("PlayerSpawnPoint"),
            "PlayerMonsters": [{"template": "PlayerMonsters/" + m} for m in MONSTERS],
            "PlayerMonsterSpawnPoint": ref("PlayerMonsterSpawnPoint"),
            "AIPlayers": [{"template": "Hiders/%s/AI_%s" % (scene, c)} for c in CHARACTERS],
            "AISpawnPoints": children("AISpawnPoints"),
            "AITargetPoints": [ref(p) for p, pos in walks],
            "AIPlayersCount": AI_COUNT,
            "MonsterTemplates": [{"template": "Hunters/" + m} for m in MONSTERS],
            "MonsterSpawnPoint": ref("MonsterSpawnPoint"),
            "MonsterParent": ref("Monsters"),
            "MonsterTargetPoint": children("MonsterTargets"),
            "MonsterMaxTries": MAX_TRIES,
            "EntryDoor": ref("EntryDoor"),
            "DragController": ref("HuntCanvas/Drag", "DragRotateImage"),
            "propStartingInd": lo, "propEndingInd": hi,
            "SpawnParticle": {"template": "Effects/Spawn"},
            "OrbitRig": ref("OrbitRig", "OrbitCameraRig"),
            "MainCam": ref("OrbitRig/MainCamera", "Camera"),
            "OrbitRigObjects": ref("OrbitRig"),
            "MonsterCamera": ref("MonsterCamera"),
            "_LookAtCamera": ref("MonsterCamera", "LookAtCamera"),
            "XInitValue": -120, "XTargetValue": 0,
            "Levels": [{"template": "Levels/%s/Level%d" % (scene, n)} for n in range(1, 11)],
            "HidePlayer()": [ref("LevelUI/HideBtn", "Button"), ref("LevelUI/MobileInputs/HideNow", "Button")],
            "BeTheMonster()": [ref("LevelUI/ChooseRolePanel/MonsterOption", "Button")],
        }]},
    ]
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("%s: %d props, %d regions, %d walk points, %d hiding places" %
          (scene, len(props), len(regions), len(walks), len(hides)))


if __name__ == "__main__":
    # add_level_layer.py [Scene ...] | add_level_layer.py Scene --file PATH
    args = sys.argv[1:]
    if "--file" in args:
        main(args[0], args[args.index("--file") + 1])
    else:
        for s in args or ["Kitchen", "Lawn"]:
            main(s)
