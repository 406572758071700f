#!/usr/bin/env python3
"""Writes the turn-over level: its screen (templates/UI/TurnOverUI, made from the hide level's
UI/LevelUI), its watching monsters (templates/Hunters/TurnOver/<Monster>) and the scenes
KitchenTurnOver and LawnTurnOver, each made from its hide-level scene: the setting stays, the hide
level's layer goes, and the turn-over layer comes in its place (spawn points on one side, the exit
across the room with the monster by it, the level object, the gauge, the director and its rule).

Run it after the hide-level scenes or UI/LevelUI change:
    python3 content/tools/make_turnover_scenes.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from add_level_layer import ADDED, ref  # noqa: E402
from make_level_templates import CHARACTERS, MONSTERS, SETTINGS, hunter  # noqa: E402
from make_menu_scenes import CONTENT, write  # noqa: E402

AI_COUNT = 5
# The hide level's points and layer that the turn-over layer replaces.
REPLACED = ADDED + ["MonsterTargets", "PlayerMonsterSpawnPoint", "AISpawnPoints", "PlayerSpawnPoint",
                    "MonsterSpawnPoint"]

# Where things stand in each setting: the hiders start on one side, the exit is across the room, the
# monster watches from beside it. Distances are such that walking straight through the first freeze
# cannot reach the exit, while walking only when the others walk reaches it within the countdown.
LAYOUT = {
    "Kitchen": {
        "player": ([-5.6, 0, -4.6], 90),
        "ai": [[-6.2, 0, -3.3], [-4.9, 0, -3.4], [-3.6, 0, -3.7], [-4.4, 0, -5.3], [-3.0, 0, -4.9],
               [-2.3, 0, -3.7]],
        "monster": ([5.4, 0, -2.6], -90),
        "exit": ([8.9, 0, 0], [2.4, 2.0, 3.0]),
        "sign": ([6.9, 2.35, 0], [1.5, 0.42, 0.06], [0, -90, 0]),
        "orbit": (-60, 15),
        "reward": 80,
        # The house's floor beyond the kitchen: the camera watches from outside the room's open side,
        # and would otherwise look past the room's edges into nothing.
        "surround": ([0, -0.15, 0], [240, 0.1, 240], "#9c8468"),
    },
    "Lawn": {
        "player": ([-1, 0, 5.5], 180),
        "ai": [[-2.6, 0, 6.2], [0.6, 0, 6.4], [-3.8, 0, 4.6], [1.8, 0, 4.8], [-0.9, 0, 7.4], [2.8, 0, 6.8]],
        "monster": ([6.2, 0, -10.2], 0),
        "exit": ([4, 0, -13.8], [3.2, 2.0, 2.4]),
        "sign": ([4, 2.2, -11.9], [1.8, 0.45, 0.06], [0, 0, 0]),
        "orbit": (100, 180),
        "reward": 90,
    },
}
COUNTDOWN = 40
EXIT_GREEN = "#3fcf6bff"


def load(rel):
    with open(os.path.join(CONTENT, rel)) as f:
        return json.load(f)


def child(obj, name):
    for c in obj.get("children", []):
        if c.get("name") == name:
            return c
    sys.exit("UI/LevelUI: no %s under %s" % (name, obj.get("name")))


def widget(name, components, children=None, active=True):
    node = {"name": name, "components": components}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def rect(anchor, pos, size):
    return {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}


def gauge():
    """The turn-over gauge under the countdown: it fills while everyone walks; full, they freeze."""
    top = [0.5, 1]
    return widget("TurnOverUI", [dict({"type": "Image", "sprite": "RoundedRect", "color": "#2b2f3aee",
                                       "raycastTarget": False}, **rect(top, [0, -150], [460, 96]))], [
        widget("Eye", [dict({"type": "Image", "sprite": "Scan", "color": "#ffffffff", "raycastTarget": False},
                            **rect([0, 0.5], [40, 12], [44, 44]))]),
        widget("TurnOverBack", [dict({"type": "Image", "sprite": "Square", "color": "#ffffff30",
                                      "raycastTarget": False}, **rect([0.5, 0.5], [26, 12], [360, 22]))]),
        widget("TurnOverFill", [dict({"component": "Image", "type": "Filled", "sprite": "Square",
                                      "color": "#ff6b5eff", "fillMethod": "Horizontal", "fillOrigin": 0,
                                      "raycastTarget": False}, **rect([0.5, 0.5], [26, 12], [360, 22]))]),
        widget("Hint", [dict({"type": "Text", "text": "Walk to the EXIT. Freeze when they freeze!", "fontSize": 22,
                              "color": "#ffffffff", "alignment": "MiddleCenter", "bold": True},
                             **rect([0.5, 0], [0, 20], [440, 28]))]),
    ], active=False)


def turnover_ui():
    doc = load("templates/UI/LevelUI.json")
    hide = next(c for c in doc["components"] if c["type"] == "UIManager")
    screen = {"type": "SQ_UIManager"}
    dropped = {"PlayerEmojiColor", "DiscoveredImage", "HideBtn", "ChooseRolePanel", "ChooseProp", "PropsSprites",
               "ChoosePropParent", "MonsterIcon", "MonsterSprites", "MonsterIndex", "AbortRoleSelection()",
               "HidingHint"}
    for k, v in hide.items():
        if k != "type" and k not in dropped:
            screen[k] = v
    # Rows carry pictures as backgrounds here, not tints.
    screen["VictorySprite"] = "PanelGreen"
    screen["LoseSprite"] = "PanelRed"
    screen["MonsterBlurBase"] = list(hide["MonsterFillBase"])
    screen["timeToHide"] = COUNTDOWN
    doc["components"] = [screen if c is hide else c for c in doc["components"]]

    # The hide level's own panels: the role panel, the hide control and the hiding advice.
    doc["children"] = [c for c in doc["children"] if c.get("name") not in ("HideBtn", "ChooseRolePanel", "HidingHint")]
    # The end panel keeps the card that says how the level ended (the exit reached in time, or why
    # the monster caught you), under the gauges as in the hide level.
    # The caught popup has no portrait: its text takes the whole panel.
    found = child(doc, "DiscoveredPanel")
    found["children"] = [c for c in found["children"] if c.get("name") != "DiscoveredImage"]
    label = child(found, "DiscoveredText")["components"][0]
    label.update({"text": "YOU\nDiscovered", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                  "anchoredPosition": [0, 0], "sizeDelta": [380, 120]})
    # The hide control becomes the freeze control: into the prop and back.
    inputs = child(doc, "MobileInputs")
    freeze = child(inputs, "HideNow")
    freeze["name"] = "Freeze"
    freeze["components"][0]["color"] = "#4a90e2ff"
    child(freeze, "Label")["components"][0]["text"] = "FREEZE"
    child(freeze, "Icon")["components"][0]["sprite"] = "Pause"
    doc["children"].insert(doc["children"].index(child(doc, "TimerObject")) + 1, gauge())
    return doc


def watcher(monster):
    doc = hunter(monster)
    doc["name"] = "Watcher_" + monster
    doc["components"] = [c for c in doc["components"] if c["type"] != "MonsterAI"] + [
        {"type": "TurnOverMonster", "turnSpeed": 300, "reach": 1.3, "giveUpAfter": 8}]
    return doc


def box(name, pos, scale, colour, rotation=None, collider=False):
    obj = {"name": name, "position": pos, "scale": scale,
           "components": [{"type": "MeshRenderer", "mesh": "Box", "color": colour, "castShadow": False}]}
    if rotation:
        obj["rotation"] = rotation
    if collider:
        obj["components"].append({"type": "BoxCollider"})
    return obj


def exit_label():
    """The word over the way out, readable from anywhere in the room."""
    return {"name": "Label", "position": [0, 0, 0],
            "components": [{"type": "Canvas", "renderMode": "WorldSpace", "worldSize": [1.6, 0.5],
                            "pixelsPerUnit": 100}],
            "children": [{"name": "Text", "components": [
                {"type": "Text", "text": "EXIT", "fontSize": 40, "color": "#ffffff", "alignment": "MiddleCenter",
                 "bold": True, "outline": True, "outlineColor": "#1d6b35ff", "anchorMin": [0, 0],
                 "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}


def scene(setting):
    doc = load("scenes/%s.json" % setting)
    lay = LAYOUT[setting]
    lo, hi = SETTINGS[setting]
    doc["objects"] = [o for o in doc["objects"] if o.get("name") not in REPLACED]
    names = [o.get("name") for o in doc["objects"]]
    for needed in ("EntryDoor", "Waypoints", "OrbitRig"):
        if needed not in names:
            sys.exit("%s: the setting has no %s" % (setting, needed))
    walks = [ref("Waypoints/" + w["name"]) for o in doc["objects"] if o["name"] == "Waypoints"
             for w in o.get("children", []) if w["name"].startswith("W")]
    # The regions stay (their props stand in them); the hide level's glow over them goes.
    for o in doc["objects"]:
        if o["name"] == "Regions":
            for region in o.get("children", []):
                for c in region.get("components", []):
                    c.pop("Glow", None)
    for o in doc["objects"]:
        if o["name"] == "EntryDoor":
            # The way out stands open from the start.
            o["overrides"] = [{"type": "Animator", "enabled": True}]

    (ppos, pyaw), (mpos, myaw) = lay["player"], lay["monster"]
    (epos, esize) = lay["exit"]
    spos, sscale, srot = lay["sign"]
    doc["objects"] += [
        {"name": "PlayerSpawnPoint", "position": ppos, "rotation": [0, pyaw, 0]},
        {"name": "AISpawnPoints", "children": [
            {"name": "S%d" % (i + 1), "position": p, "rotation": [0, pyaw, 0]} for i, p in enumerate(lay["ai"])]},
        {"name": "MonsterSpawnPoint", "position": mpos, "rotation": [0, myaw, 0]},
        {"name": "Monsters"},
        {"name": "Exit", "position": epos, "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": [0, esize[1] / 2, 0], "size": esize},
            {"type": "TurnOverExit"}], "children": [
            box("Mat", [0, 0.012, 0], [esize[0] * 0.8, 0.02, esize[2] * 0.8], EXIT_GREEN)]},
        dict(box("ExitSign", spos, sscale, EXIT_GREEN, srot), children=[exit_label()]),
    ] + ([box("Surround", *lay["surround"])] if "surround" in lay else []) + [

        {"name": "TurnOverLevel", "components": [{"type": "LevelBase", "CoinsReward": lay["reward"]}]},
        {"template": "UI/TurnOverUI", "name": "LevelUI"},
        {"name": "Director", "components": [
            {"type": "SQ_GameManager",
             "AllCharactersData": [{"template": "Hiders/%s/Player_%s" % (setting, c)} for c in CHARACTERS],
             "PlayerSpawnPoint": ref("PlayerSpawnPoint"),
             "AIPlayers": [{"template": "Hiders/%s/AI_%s" % (setting, c)} for c in CHARACTERS],
             "AISpawnPoints": [ref("AISpawnPoints/S%d" % (i + 1)) for i in range(len(lay["ai"]))],
             "AITargetPoints": walks,
             "AIPlayersCount": AI_COUNT,
             "MonsterTemplates": [{"template": "Hunters/TurnOver/" + m} for m in MONSTERS],
             "MonsterSpawnPoint": ref("MonsterSpawnPoint"),
             "MonsterParent": ref("Monsters"),
             "propStartingInd": lo, "propEndingInd": hi,
             "SpawnParticle": {"template": "Effects/Spawn"},
             "OrbitRig": ref("OrbitRig", "OrbitCameraRig"),
             "MainCam": ref("OrbitRig/MainCamera", "Camera"),
             "XInitValue": lay["orbit"][0], "XTargetValue": lay["orbit"][1],
             "m_TurnOverUI": ref("LevelUI/TurnOverUI"),
             "m_TurnOverFill": ref("LevelUI/TurnOverUI/TurnOverFill", "Image"),
             "CurrentLevel": ref("TurnOverLevel", "LevelBase")},
            {"type": "TurnOverRule",
             "SwitchPlayerToProps()": [ref("LevelUI/MobileInputs/Freeze", "Button")],
             "FreezeLabel": ref("LevelUI/MobileInputs/Freeze/Label", "Text"),
             "playerPace": 1.3, "watchDelay": 1.0, "moveTolerance": 0.3}]},
    ]
    return doc


def main():
    write("templates/UI/TurnOverUI.json", turnover_ui())
    for m in MONSTERS:
        write("templates/Hunters/TurnOver/%s.json" % m, watcher(m))
    for setting in SETTINGS:
        write("scenes/%sTurnOver.json" % setting, scene(setting))
        print("%sTurnOver written" % setting)


if __name__ == "__main__":
    main()
