#!/usr/bin/env python3
"""Writes the hide level's templates: hiders (player and AI, per setting), the hunting and the
player-controlled monsters, the level objects and the shape-change effects.

Every hider carries a prop shape for each kind of its setting's range and a look for each monster,
so the files are long and alike; this script keeps them consistent. Run it from anywhere:
    python3 content/tools/make_level_templates.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "templates")

PROPS = ["Apple", "Book", "Bottle", "Cake", "Donuts", "Glass", "IceCream", "Knife", "Pan", "Pot", "Sandwich",
         "Teapot", "Toaster", "TrashBag", "Vase", "BasketBall", "Bone", "CheeseStack", "Chicken", "Coke", "DogBowl",
         "DuckTube", "FootBall", "HoseReel", "HotDog", "Plant", "Pumpkin", "SaucesBox", "Teddy", "Tomato", "Towel",
         "Tube", "WaterCan"]
CHARACTERS = ["Cashier", "Women1", "PoliceMan", "Women2", "Boss", "Women3", "Captain", "DJ", "Women4", "Sailor",
              "Women5", "Worker"]
MONSTERS = ["Huggy", "Shadow", "Frankenstein", "Mario", "Zombie"]
SETTINGS = {"Kitchen": (0, 14), "Lawn": (15, 32)}
# Coins a level pays, level 1 first.
REWARDS = {"Kitchen": [50, 60, 70, 80, 90, 100, 110, 120, 135, 150],
           "Lawn": [55, 65, 75, 85, 95, 105, 115, 125, 140, 160]}
# A hider's prop is the size of the same prop in the scene: a larger one would give it away.
HIDER_PROP_SCALE = 1.0
MONSTER_LOOK_SCALE = 0.75
# The player-controlled monster's eye: position and rotation, local to the monster.
EYE = ([1.15, 2.0, -2.4], [12, 0, 0])


def write(rel, doc):
    path = os.path.join(ROOT, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def shapes(setting, role):
    lo, hi = SETTINGS[setting]
    props = [{"template": "Props/" + PROPS[v], "name": PROPS[v], "tag": "Prop", "active": False,
              "components": [{"type": "PropsManager", "_PropsID": PROPS[v], "_PropsType": role}]}
             for v in range(lo, hi + 1)]
    if HIDER_PROP_SCALE != 1.0:
        for p in props:
            p["scale"] = [HIDER_PROP_SCALE] * 3
    looks = [{"template": "Monsters/" + m, "name": m, "active": False, "scale": [MONSTER_LOOK_SCALE] * 3}
             for m in MONSTERS]
    props_list = [None] * lo + [ref("Props/" + PROPS[v]) for v in range(lo, hi + 1)]
    monster_mesh = [ref("Looks/" + m) for m in MONSTERS]
    return props, looks, props_list, monster_mesh


def name_tag(text, shown):
    return {"name": "IDCanvas", "position": [0, 2.15, 0], "active": shown,
            "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldSize": [1.6, 0.35],
                            "pixelsPerUnit": 100}],
            "children": [{"name": "IDText",
                          "components": [{"type": "Text", "text": text, "fontSize": 26, "color": "#ffffff",
                                          "alignment": "MiddleCenter", "bold": True, "outline": True,
                                          "outlineColor": "#000000c0", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "sizeDelta": [0, 0]}]}]}


def you_marker():
    """A small arrow over the player's own prop, so the player finds itself while the camera moves."""
    return {"name": "YouMarker", "position": [0, 1.15, 0], "active": False,
            "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldSize": [0.42, 0.42],
                            "pixelsPerUnit": 100}],
            "children": [{"name": "Arrow",
                          "components": [{"type": "Image", "sprite": "ArrowDown", "color": "#ffd23aff",
                                          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}


def body_components():
    return [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.32, "height": 1.8},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False}]


def player_hider(setting, character):
    props, looks, props_list, monster_mesh = shapes(setting, "PlayerProps")
    return {"name": "Player", "tag": "Animal",
            "components": body_components() + [
                {"type": "PlayerLocomotion", "moveSpeed": 3.2},
                {"type": "PlayerManager", "PlayerModel": ref("Model/Body"), "PlayerFace": ref("Model/Face"),
                 "PlayerCollider": ref("", "CapsuleCollider"), "PropsList": props_list,
                 "switchParticles": {"template": "Effects/ShapeChange"}, "IDCanvas": ref("IDCanvas", "Canvas"),
                 "P_Photo": "Character_" + character, "MonsterMesh": monster_mesh,
                 "YouMarker": ref("YouMarker")}],
            "children": [{"template": "Characters/" + character, "name": "Model"},
                         {"name": "Props", "children": props},
                         {"name": "Looks", "children": looks},
                         name_tag("YOU", True),
                         you_marker()]}


def ai_hider(setting, character):
    props, looks, props_list, monster_mesh = shapes(setting, "AIProps")
    return {"name": "AIHider", "tag": "AI", "layer": 2,
            "components": body_components() + [
                {"type": "NavMeshAgent", "speed": 2.6, "angularSpeed": 540, "acceleration": 10,
                 "stoppingDistance": 0.25},
                {"type": "AILocomotion"},
                {"type": "AIManager", "AIControl": ref("", "AILocomotion"), "AIPlayerModel": ref("Model/Body"),
                 "AIPlayerFace": ref("Model/Face"), "AIPlayerCollider": ref("", "CapsuleCollider"),
                 "PropsList": props_list, "switchParticles": {"template": "Effects/ShapeChange"},
                 "IDCanvas": ref("IDCanvas", "Canvas"), "IDText": ref("IDCanvas/IDText", "Text"),
                 "IDPhoto": "Character_" + character, "MonsterMesh": monster_mesh}],
            "children": [{"template": "Characters/" + character, "name": "Model"},
                         {"name": "Props", "children": props},
                         {"name": "Looks", "children": looks},
                         name_tag("", False)]}


def monster_controller(with_walk):
    params = [{"name": n, "type": "Bool", "default": False} for n in ["Grab", "Throw", "Eat", "Success"]]
    motions = [
        {"name": "Reach", "weight": "Grab", "fade": 0.25,
         "clip": {"wrap": "Once", "tracks": [{"path": "Model/Body/ArmRight", "property": "LocalEulerAngles",
                                             "keys": [[0, [0, 0, 0]], [0.5, [-80, 0, 0]]]}]}},
        {"name": "Chomp", "weight": "Eat", "fade": 0.2,
         "clip": {"wrap": "Loop", "tracks": [{"path": "Model/Body", "property": "LocalEulerAngles",
                                             "keys": [[0, [0, 0, 0]], [0.25, [12, 0, 0]], [0.5, [0, 0, 0]]]}]}},
        {"name": "Cheer", "weight": "Success", "fade": 0.3,
         "clip": {"wrap": "Loop", "tracks": [{"path": "Model/Body/ArmRight", "property": "LocalEulerAngles",
                                             "keys": [[0, [-150, 0, 0]], [0.4, [-170, 0, 20]],
                                                      [0.8, [-150, 0, 0]]]}]}},
    ]
    if with_walk:
        params.append({"name": "Blend", "type": "Float", "default": 0})
        motions.append({"name": "Stomp", "weight": "Blend", "weightScale": 0.5, "speed": "Blend", "fade": 0.1,
                        "clip": {"wrap": "Loop", "tracks": [{"path": "Model/Body", "property": "LocalPosition",
                                                            "keys": [[0, [0, 0, 0]], [0.3, [0, 0.08, 0]],
                                                                     [0.6, [0, 0, 0]]]}]}})
    return {"name": "Monster", "parameters": params, "motions": motions}


def hunter(monster):
    return {"name": "Hunter_" + monster, "tag": "Monster",
            "components": [
                {"type": "CapsuleCollider", "center": [0, 1.2, 0], "radius": 0.55, "height": 2.4},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                {"type": "NavMeshAgent", "speed": 2.4, "angularSpeed": 360, "acceleration": 8,
                 "stoppingDistance": 0.5},
                {"type": "Animator", "controller": monster_controller(True)},
                {"type": "MonsterAI", "handTransform": ref("Model/Body/ArmRight/Hand"),
                 "lookAtPoint": ref("Model/LookAt")}],
            "children": [{"template": "Monsters/" + monster, "name": "Model"}]}


def player_monster(monster):
    return {"name": "PlayerMonster_" + monster, "tag": "Monster",
            "components": [
                {"type": "Animator", "controller": monster_controller(False)},
                {"type": "PlayerMonsterAI", "maxRaycastDistance": 22, "RaycastPoint": ref("ScanPoint"),
                 "hitLayers": -5, "GrabObjectParent": ref("Model/Body/ArmRight/Hand"),
                 "CustomForce": [0, 0.6, 1], "m_camera": ref("Eye", "Camera"), "lawnCamPos": ref("Eye"),
                 "TotalTimeToScan": 1}],
            "children": [{"template": "Monsters/" + monster, "name": "Model"},
                         # Over the shoulder and well to the side, so the middle of the view (the
                         # crosshair) never falls on the monster's own body, whatever the tilt.
                         {"name": "Eye", "tag": "MainCamera", "position": EYE[0], "rotation": EYE[1],
                          "components": [{"type": "Camera", "fieldOfView": 105, "depth": 10, "farClipPlane": 200},
                                         {"type": "PerformanceAdapter", "OnAwake": True, "Type": "FarView"}]},
                         # The scan ray leaves from the eye along its view: what the crosshair is on
                         # is what gets scanned.
                         {"name": "ScanPoint", "position": EYE[0], "rotation": EYE[1]}]}


def effect(name, colour, count):
    return {"name": name,
            "components": [{"type": "ParticleEffect", "duration": 0.6, "playOnAwake": True, "stopAction": "Destroy",
                            "maxParticles": count, "rateOverTime": 0, "startLifetimeMin": 0.4,
                            "startLifetimeMax": 0.8, "startSpeedMin": 1.5, "startSpeedMax": 3.5,
                            "startSizeMin": 0.12, "startSizeMax": 0.25, "startColor": colour,
                            "endColor": colour[:7] + "00", "endSizeScale": 0.2, "shapeRadius": 0.3,
                            "spreadAngle": 180, "gravity": [0, -2, 0], "drag": 1.5}]}


def main():
    for setting in SETTINGS:
        for c in CHARACTERS:
            write("Hiders/%s/Player_%s" % (setting, c), player_hider(setting, c))
            write("Hiders/%s/AI_%s" % (setting, c), ai_hider(setting, c))
        for i, coins in enumerate(REWARDS[setting]):
            write("Levels/%s/Level%d" % (setting, i + 1),
                  {"name": "Level%d" % (i + 1), "components": [{"type": "LevelBase", "CoinsReward": coins}]})
    for m in MONSTERS:
        write("Hunters/" + m, hunter(m))
        write("PlayerMonsters/" + m, player_monster(m))
    write("Effects/ShapeChange", effect("ShapeChange", "#fff8d0ff", 40))
    write("Effects/Spawn", effect("Spawn", "#a0e8ffff", 30))


if __name__ == "__main__":
    main()
