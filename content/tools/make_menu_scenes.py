#!/usr/bin/env python3
"""Writes the splash and main-menu scenes and the menu templates:

- content/scenes/Splash.json: a small backdrop, the title, the privacy-policy panel (accept and
  visit controls), the loading bar, the SplashHandler and the sound player;
- content/scenes/MainMenu.json: the menu camera with its poses, the Kitchen and Lawn backdrops,
  the character stage (all twelve characters on one pedestal, one shown at a time), the monster
  stage, and the menu's interface laid out for 1280 x 720: coins, mode, overall level and its
  bar, start, free coins, the character and monster screens with their lists, and the loading
  panel with its two-phase bar;
- content/templates/Menu/AudioManager.json: the sound player with a clip for every ClipType;
- content/templates/Menu/StarRating.json and Menu/AppRating.json: the star-rating popup (FakeRating)
  and the store review (AppRating), kept for the whole run;
- content/templates/Prefabs/PolicyPanel (Landscape).json and Prefabs/InternetPanel.json: the privacy-policy
  panel of the monetization splash and the no-internet popup;
- content/scenes/SplashStartUp.json: the monetization splash (SplashManager), the other way in;
- content/scenes/TestAds.json: the ads test scene (--scene TestAds);
- content/templates/UI/SaveWarning.json: the warning that progress is not being saved (a data folder that
  cannot be written, a save that failed), over every screen;
- content/templates/UI/Settings.json: the settings screen, one row per entry of SETTINGS_ROWS.

Run after changing it:
    python3 content/tools/make_menu_scenes.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))

CHARACTERS = ["Cashier", "Women1", "PoliceMan", "Women2", "Boss", "Women3", "Captain", "DJ", "Women4", "Sailor",
              "Women5", "Worker"]
# What the characters sold for coins cost; the first one is within reach after two or three won levels
# (they pay 50 to 160 coins each).
PRICES = {"PoliceMan": 150, "Boss": 300, "Captain": 500, "Women4": 750, "Women5": 1000}
MONSTERS = ["Huggy", "Shadow", "Frankenstein", "Mario", "Zombie"]
MONSTER_TITLES = {"Mario": "Plumber"}
# What the character cards say where the roster's name is no word a player would use.
CHARACTER_TITLES = {"Women1": "Dancer", "PoliceMan": "Officer", "Women2": "Student", "Women3": "Singer",
                    "Women4": "Granny", "Women5": "Manager"}
CLIPS = ["MenuMusic", "GamePlayMusic", "UIClick", "AIPlayerFound", "HunterEat", "LevelComplete", "LevelFail",
         "HuntBegin", "SwitchToProps", "Scream", "TimerWarning", "HunterStretch", "HunterRoar", "DoorOpen",
         "ObjectGrab", "HuntryLaugh", "GrabAndThrow", "CoinsCollect", "MonsterSteps"]
MUSIC = {"MenuMusic", "GamePlayMusic"}
# Played at every step of the monster's walk: under the other effects.
QUIET = {"MonsterSteps": 0.8}

INK = "#33363fff"
WHITE = "#ffffffff"
PAPER = "#f4efe6ff"
GREEN = "#45b649ff"
BLUE = "#4a90e2ff"
PURPLE = "#8e5bd6ff"
ORANGE = "#f5a623ff"
GREY = "#7f8c8dff"
SHADE = "#00000099"


# ---------------------------------------------------------------- UI helpers

def layout(anchor, pos, size, pivot=None):
    out = {"anchorMin": list(anchor[:2]), "anchorMax": list(anchor[2:] if len(anchor) == 4 else anchor[:2]),
           "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        out["pivot"] = list(pivot)
    return out


STRETCH = (0, 0, 1, 1)


def node(name, components=None, children=None, active=True):
    o = {"name": name, "components": components or []}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def group(name, anchor, pos, size, children=None, active=True, pivot=None):
    return node(name, [dict({"type": "Widget"}, **layout(anchor, pos, size, pivot))], children, active)


def image(name, sprite, color, anchor, pos, size, children=None, active=True, raycast=False, **extra):
    # Image has a field called "type": the component is then named with "component".
    key = "component" if "type" in extra else "type"
    c = dict({key: "Image", "sprite": sprite, "color": color, "raycastTarget": raycast},
             **layout(anchor, pos, size), **extra)
    return node(name, [c], children, active)


def fill(name, color, anchor, pos, size, amount=0.0):
    return image(name, "Square", color, anchor, pos, size, type="Filled", fillMethod="Horizontal", fillOrigin=0,
                 fillAmount=amount)


def text(name, value, font, color, anchor, pos, size, align="MiddleCenter", bold=False, active=True, **extra):
    c = dict({"type": "Text", "text": value, "fontSize": font, "color": color, "alignment": align, "bold": bold},
             **layout(anchor, pos, size), **extra)
    return node(name, [c], None, active)


def button(name, color, anchor, pos, size, label=None, font=30, icon=None, children=None, active=True,
           sprite="RoundedRect", label_color=WHITE, shortcut=None, extra=None):
    lay = layout(anchor, pos, size)
    kids = []
    w, h = size
    if icon:
        s = min(h * 0.55, 44)
        at = (0.5, 0.5) if label is None else (0, 0.5)
        kids.append(image("Icon", icon, WHITE, at, (0 if label is None else 14 + s / 2, 0), (s, s)))
    if label is not None:
        shift = (14 + min(h * 0.55, 44)) / 2 if icon else 0
        kids.append(text("Label", label, font, label_color, STRETCH, (shift, 0), (-2 * shift - 8, 0), bold=True))
    kids += children or []
    btn = dict({"type": "Button"}, **lay)
    if shortcut:
        btn["shortcut"] = shortcut  # the actions whose keys press it ("Back": Esc)
    return node(name, [dict({"type": "Image", "sprite": sprite, "color": color}, **lay), btn] + (extra or []),
                kids, active)


def backdrop(name, color, children, active=True):
    """A full-screen panel that takes every touch under it."""
    return image(name, "Square", color, STRETCH, (0, 0), (0, 0), children, active, raycast=True)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


# ---------------------------------------------------------------- 3D helpers

def box(name, pos, scale, color, rotation=None, mesh="Box", static=True):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "color": color}]}
    if rotation:
        o["rotation"] = list(rotation)
    if static:
        o["static"] = True
    return o


def place(template, name, pos, rotation=None, scale=None, active=True):
    o = {"template": template, "name": name, "position": list(pos)}
    if rotation:
        o["rotation"] = list(rotation)
    if scale:
        o["scale"] = list(scale)
    if not active:
        o["active"] = False
    return o


def point(name, pos, rotation):
    return {"name": name, "position": list(pos), "rotation": list(rotation)}


def camera(pos, rotation, sky, extra=None):
    comps = [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.1, "farClipPlane": 120, "backgroundColor": sky},
             {"type": "PerformanceAdapter", "OnAwake": True, "Type": "FarView"}]
    comps += extra or []
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(pos), "rotation": list(rotation),
            "components": comps}


def write(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- sound

def audio_template():
    table = []
    for clip in CLIPS:
        table.append({"ClipName": clip, "Volume": 0.6 if clip in MUSIC else QUIET.get(clip, 1.0), "Random": False,
                      "Loop": clip in MUSIC, "Clips": [clip]})
    return {"name": "AudioManager", "components": [{"type": "AudioManager", "m_AudioData": table}]}


# ---------------------------------------------------------------- save warning

def save_warning_template():
    root = "SaveWarning"
    window = image("Window", "RoundedRect", PAPER, (0.5, 0.5), (0, 0), (760, 400), [
        image("Icon", "Close", "#d0021bff", (0.5, 1), (-290, -56), (44, 44)),
        text("Title", "Progress is not being saved", 40, INK, (0.5, 1), (20, -56), (600, 52), bold=True),
        text("Where", "", 22, INK, (0.5, 1), (0, -128), (680, 60), bold=True),
        text("Why", "", 22, "#a0311fff", (0.5, 1), (0, -190), (680, 56)),
        text("Body", "You can play on, but until saving works again, what you earn lasts only until the game closes.", 22, INK,
             (0.5, 0), (0, 150), (680, 56)),
        button("OkBtn", BLUE, (0.5, 0), (0, 66), (240, 76), "OK", 34, shortcut="Back"),
    ], raycast=True)
    panel = backdrop("Panel", SHADE, [window])
    return {"name": root, "components": [
        {"type": "Canvas", "sortingOrder": 100},
        dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0))),
        {"type": "SaveWarningPanel", "Where": ref(root + "/Panel/Window/Where"),
         "Why": ref(root + "/Panel/Window/Why"), "OkBtn": ref(root + "/Panel/Window/OkBtn")}], "children": [panel]}


# ---------------------------------------------------------------- rating prompts

def star_rating_template():
    """The game's own star popup: five stars, a tap rates. It survives scene loads (FakeRating)."""
    root = "RatingPopup"
    stars = []
    for i in range(5):
        stars.append(button("Star%d" % (i + 1), "#d8cfbdff", (0.5, 0.5), (-200 + 100 * i, -10), (92, 92), None,
                            sprite="StarEmpty", children=[
                                image("Filled", "Star", ORANGE, STRETCH, (0, 0), (0, 0), active=False)]))
    popup = node(root, [{"type": "Canvas", "sortingOrder": 1000},
                        dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0)))], [
        backdrop("Shade", SHADE, [
            image("Window", "RoundedRect", PAPER, (0.5, 0.5), (0, 0), (640, 360), [
                text("Title", "Enjoying Blend In?", 44, INK, (0.5, 1), (0, -56), (560, 56), bold=True),
                text("Body", "Tap the stars to rate the game.", 26, GREY, (0.5, 1), (0, -110), (560, 36)),
                group("Stars", (0.5, 0.5), (0, -30), (520, 110), stars),
            ], raycast=True),
        ]),
    ], active=False)
    star_path = root + "/Shade/Window/Stars/Star%d"
    return {"name": "StarRating", "components": [{
        "type": "FakeRating", "Popup": ref(root),
        "stars": [ref(star_path % (i + 1) + "/Filled") for i in range(5)],
        "StarButtons": [ref(star_path % (i + 1)) for i in range(5)]}], "children": [popup]}


def app_rating_template():
    return {"name": "AppRating", "components": [{"type": "AppRating"}]}


# ---------------------------------------------------------------- settings

# One row per control, in the order shown: (column, control name, label, kind). The control of each
# name is the game's (SettingsPanel::AddControl). Kinds: "stepper" (- value +), "toggle", "choice"
# and "key" (a button showing the value), "action" (a button with the label on it).
SETTINGS_ROWS = [
    (0, "MusicVolume", "Music volume", "stepper"),
    (0, "EffectsVolume", "Effects volume", "stepper"),
    (0, "AimSensitivity", "Aim sensitivity", "stepper"),
    (0, "Fullscreen", "Fullscreen", "toggle"),
    (0, "Captions", "Captions", "toggle"),
    (0, "Quality", "Quality", "stepper"),
    # Shown only where the consent service says privacy options are required (ConsentPreferences).
    (0, "PrivacyOptions", "Privacy options", "action"),
    (1, "Key_MoveUp", "Move up", "key"),
    (1, "Key_MoveDown", "Move down", "key"),
    (1, "Key_MoveLeft", "Move left", "key"),
    (1, "Key_MoveRight", "Move right", "key"),
    (1, "Key_Hide", "Hide", "key"),
    (1, "Key_Pause", "Pause", "key"),
]


def settings_row(column, index, name, label, kind):
    x = -250 + 500 * column
    # Seven rows to a column fit between the column titles and BACK with a gap above the button.
    y = 190 - 60 * index
    kids = []
    if kind == "action":
        kids.append(button("Press", BLUE, (0.5, 0.5), (0, 0), (420, 54), label, 24))
    else:
        kids.append(text("Label", label, 24, INK, (0, 0.5), (100, 0), (200, 40), "MiddleLeft", bold=True))
        if kind == "stepper":
            kids += [button("Minus", GREY, (1, 0.5), (-190, 0), (50, 50), "-", 32),
                     text("Value", "", 24, INK, (1, 0.5), (-110, 0), (100, 40), bold=True),
                     button("Plus", GREY, (1, 0.5), (-30, 0), (50, 50), "+", 32)]
        else:
            kids.append(button("Press", BLUE if kind == "key" else PURPLE, (1, 0.5), (-110, 0), (210, 50), "", 24))
    return group(name, (0.5, 0.5), (x, y), (440, 58), kids)


def settings_template():
    root = "Settings"
    columns = [0, 0]
    rows = []
    for column, name, label, kind in SETTINGS_ROWS:
        rows.append(settings_row(column, columns[column], name, label, kind))
        columns[column] += 1
    window = image("Window", "RoundedRect", PAPER, (0.5, 0.5), (0, 0), (1060, 640), [
        text("Title", "Settings", 46, INK, (0.5, 1), (0, -50), (600, 60), bold=True),
        text("SoundTitle", "Sound, screen, aim", 22, GREY, (0.5, 0.5), (-250, 240), (440, 30)),
        text("KeysTitle", "Keys (click, then press the new key)", 22, GREY, (0.5, 0.5), (250, 240), (440, 30)),
        group("Rows", STRETCH, (0, 0), (0, 0), rows),
        button("BackBtn", GREY, (0.5, 0), (0, 60), (260, 76), "BACK", 32, shortcut="Back"),
        text("PrivacyLoading", "Opening privacy options...", 22, GREY, (0, 0), (200, 60), (340, 36), bold=True,
             active=False),
    ], raycast=True)
    return {"name": root, "components": [
        {"type": "Canvas", "sortingOrder": 50},
        dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0))),
        {"type": "SettingsPanel", "Rows": ref(root + "/Panel/Window/Rows"),
         "BackBtn": ref(root + "/Panel/Window/BackBtn")},
        {"type": "ConsentPreferences", "SettingsBtn": ref(root + "/Panel/Window/Rows/PrivacyOptions/Press"),
         "LoadingPanel": ref(root + "/Panel/Window/PrivacyLoading")}], "children": [backdrop("Panel", SHADE, [window])]}


# ---------------------------------------------------------------- splash

def device_tuning():
    """First in the splash, so the quality profile is chosen before anything else starts; the
    frame-time counter keeps the object (and the low-memory answer with it) for the whole run."""
    return {"name": "DeviceTuning", "components": [
        {"type": "PerformanceSettings"},
        {"type": "FPSDisplay", "fpsAnchor": "UpperLeft", "color": "#ff0000ff", "fontSize": 3}]}


def splash():
    sky = "#bfe3ff"
    world = [
        device_tuning(),
        camera((0, 1.9, 7.6), (6, 180, 0), sky),
        box("Floor", (0, -0.05, 0), (30, 0.1, 30), "#9fd47a"),
        box("Rug", (0, 0.01, 0.2), (3.2, 0.02, 2.2), "#f6d365", mesh="Cylinder"),
        place("Characters/Women1", "Hider", (0.35, 0, 0.4), (0, -10, 0)),
        place("Props/Teapot", "Teapot", (-1.1, 0, 0.9), (0, 30, 0), (1.6, 1.6, 1.6)),
        place("Props/Teddy", "Teddy", (1.5, 0, 0.6), (0, -30, 0), (1.3, 1.3, 1.3)),
        place("Props/Plant", "Plant", (-2.0, 0, -0.6), (0, 10, 0)),
        place("Props/Cake", "Cake", (2.4, 0, -0.5), (0, 0, 0), (1.4, 1.4, 1.4)),
        place("Settings/Bush", "Bush", (-3.3, 0, -2.2)),
        place("Settings/Tree", "Tree", (3.8, 0, -4.5)),
        place("Settings/Tree", "Tree2", (-5.5, 0, -6.0), (0, 40, 0)),
        place("Menu/AudioManager", "AudioManager", (0, 0, 0)),
        # The rating prompts live for the whole run; the splash is their one scene.
        place("Menu/StarRating", "StarRating", (0, 0, 0)),
        place("Menu/AppRating", "AppRating", (0, 0, 0)),
    ]
    ui_root = "SplashUI"
    policy = backdrop("PPPanel", "#00000040", [
        image("Window", "RoundedRect", PAPER, (0.5, 0.5), (0, -95), (720, 400), [
            text("Title", "Privacy Policy", 44, INK, (0.5, 1), (0, -52), (640, 56), bold=True),
            text("Body", "Blend In shows ads to stay free. To choose them, the game and its ad partners use your "
                         "device's advertising ID and how you play. Please read our Privacy Policy and accept it "
                         "to start playing.", 24, INK, (0.5, 0.5), (0, 20), (620, 170)),
            button("Visit", BLUE, (0.5, 0), (-150, 70), (260, 76), "READ POLICY", 26),
            button("Accept", GREEN, (0.5, 0), (150, 70), (260, 76), "ACCEPT", 30, icon="Tick"),
        ], raycast=True),
    ], active=False)
    loading = group("LoadingPanel", STRETCH, (0, 0), (0, 0), [
        text("Label", "Loading...", 30, WHITE, (0.5, 0), (0, 118), (500, 40), bold=True, outline=True,
             outlineColor="#00000080"),
        image("BarBack", "RoundedRect", "#00000066", (0.5, 0), (0, 72), (720, 40)),
        fill("FillBar", ORANGE, (0.5, 0), (0, 72), (700, 24)),
    ], active=False)
    ui = node(ui_root, [dict({"type": "Canvas", "sortingOrder": 0}, **{}),
                        dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0))),
                        {"type": "SplashHandler", "PPPanel": ref(ui_root + "/PPPanel"),
                         "LoadingPanel": ref(ui_root + "/LoadingPanel"),
                         "FillBar": ref(ui_root + "/LoadingPanel/FillBar"), "loadingTime": 5,
                         "AcceptOurPrivacyPolicy()": [ref(ui_root + "/PPPanel/Window/Accept")],
                         "VisitWebsite()": [ref(ui_root + "/PPPanel/Window/Visit")]}], [
        text("Title", "BLEND IN", 110, WHITE, (0.5, 1), (0, -120), (900, 130), bold=True, outline=True,
             outlineColor="#2d3047ff", outlineDistance=[3, -3], shadow=True, shadowColor="#00000066",
             shadowOffset=[4, -6]),
        text("Subtitle", "Hide in plain sight", 34, "#2d3047ff", (0.5, 1), (0, -210), (700, 44), bold=True),
        loading,
        policy,
    ])
    return {"render": {"sky": sky, "ambient": "#707480", "fog": False, "shadow": 0.4,
                       "light": {"direction": [-0.4, -1.0, -0.5], "color": "#fff3dc", "intensity": 0.85}},
            "objects": world + [ui, ads_manager()]}


def ads_manager():
    """The persistent ads facade with its two networks; it outlives the splash."""
    me = "AdsManager"
    return node(me, [
        {"type": "AdsManager", "IsForFamily": False, "TestAds": False,
         "Admob": ref(me, "AdNetworkAdmob"), "Applovin": ref(me, "AdNetworkAppLovin"),
         "ConsentSettings": ref(me, "AdmobConsentController"), "InternetPanel": ref(me, "InternetPanelManager"),
         "RemoteConfig": ref(me, "FetchAdsRemoteSettings"),
         "AppID": "ca-app-pub-0000000000000000~0000000000",
         "BannerID": "blendin-admob-banner", "MrecID": "blendin-admob-mrec",
         "InterstitialID": "blendin-admob-interstitial", "RewardedID": "blendin-admob-rewarded",
         "CollapsibleID": "blendin-admob-collapsible",
         "MaxSDKKey": "blendin-max-sdk-key", "MaxBanner": "blendin-max-banner",
         "MaxInterstitial": "blendin-max-interstitial", "MaxRewarded": "blendin-max-rewarded",
         "MaxAppopen": "blendin-max-appopen",
         "BannerBgColor": "#000000ff", "BannerSize": "Half", "BannerPos": "Bottom", "MrecPos": "BottomLeft",
         "ColBannerPos": "Bottom", "PrivacyPolicy": "https://example.org/blendin/privacy"},
        {"type": "AdNetworkAdmob"},
        {"type": "AdNetworkAppLovin", "ShowAppOpenOnLoad": False},
        {"type": "AdmobConsentController"},
        # Polled once a second, so that the popup comes and goes with the network, not with scenes.
        {"type": "InternetPanelManager", "Visibility": "OnUpdateLoop", "resourcePath": "Prefabs/InternetPanel"},
        {"type": "FetchAdsRemoteSettings"},
        # The ad overlays' own UI dispatcher, for the whole run; a later copy of this object (a splash
        # loaded again) finds it current and keeps its own switched off until it goes.
        {"type": "EventSystem"},
        {"type": "InputModule"},
        {"type": "EventSystemEnabler", "m_EventSystem": ref(me, "EventSystem"),
         "m_InputModule": ref(me, "InputModule")},
    ])


# ---------------------------------------------------------------- monetization start-up and services

def policy_panel_template():
    """Prefabs/PolicyPanel (Landscape): the privacy-policy panel the monetization splash creates."""
    root = "PolicyPanel"
    window = image("Window", "RoundedRect", PAPER, (0.5, 0.5), (0, -40), (720, 400), [
        text("Title", "Privacy Policy", 44, INK, (0.5, 1), (0, -52), (640, 56), bold=True),
        text("Body", "Blend In shows ads to stay free. To choose them, the game and its ad partners use your "
                     "device's advertising ID and how you play. Please read our Privacy Policy and accept it "
                     "to start playing.", 24, INK, (0.5, 0.5), (0, 20), (620, 170)),
        button("Visit", BLUE, (0.5, 0), (-150, 70), (260, 76), "READ POLICY", 26),
        button("Accept", GREEN, (0.5, 0), (150, 70), (260, 76), "ACCEPT", 30, icon="Tick"),
    ], raycast=True)
    return {"name": root, "components": [
        {"type": "Canvas", "sortingOrder": 100},
        dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0))),
        {"type": "SplashPolicyPanel", "m_AcceptBtn": ref(root + "/Shade/Window/Accept"),
         "m_PolicyBtn": ref(root + "/Shade/Window/Visit")}],
        "children": [backdrop("Shade", "#00000040", [window])]}


def internet_panel_template():
    """Prefabs/InternetPanel: the no-internet popup; it holds the game while the device is offline."""
    root = "InternetPanel"
    window = image("Window", "RoundedRect", PAPER, (0.5, 0.5), (0, 0), (620, 380), [
        image("Icon", "Cross", "#e74c3cff", (0.5, 1), (0, -70), (70, 70)),
        text("Title", "No Internet", 44, INK, (0.5, 1), (0, -146), (540, 56), bold=True),
        text("Body", "Blend In needs a network connection. Check your Wi-Fi or mobile data, then try again.",
             24, GREY, (0.5, 0.5), (0, -30), (540, 80)),
        button("Retry", GREEN, (0.5, 0), (0, 64), (280, 80), "RETRY", 34, icon="Retry"),
    ], raycast=True)
    return {"name": root, "components": [
        {"type": "Canvas", "sortingOrder": 20000},
        dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0))),
        {"type": "NoInternetPanel", "PauseTimeScale": True, "MuteAudioListner": True,
         "RetryBtn": ref(root + "/Shade/Window/Retry")}],
        "children": [backdrop("Shade", SHADE, [window])]}


def splash_start_up():
    """SplashStartUp: the monetization splash (SplashManager with its loading continuation), the
    other way into the game; the shipped Splash uses the game's own SplashHandler."""
    sky = "#2d3047"
    ui_root = "StartUpUI"
    ui = node(ui_root, [{"type": "Canvas", "sortingOrder": 0},
                        dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0))),
                        {"type": "SplashLoadingDummy", "LoadingBar": ref(ui_root + "/BarBack/LoadingBar"),
                         "LoadingDuration": 7, "SceneToLoadIndex": 1},
                        {"type": "SplashManager", "Callback": ref(ui_root, "SplashLoadingDummy"),
                         "resourcePath": "Prefabs/PolicyPanel (Landscape)", "ShowAppopenOnLoad": True}], [
        text("Title", "BLEND IN", 110, WHITE, (0.5, 1), (0, -160), (900, 130), bold=True),
        text("Label", "Loading...", 30, WHITE, (0.5, 0), (0, 118), (500, 40), bold=True),
        image("BarBack", "RoundedRect", "#ffffff33", (0.5, 0), (0, 72), (720, 40), [
            fill("LoadingBar", ORANGE, (0.5, 0.5), (0, 0), (700, 24))]),
    ])
    return {"render": {"sky": sky, "ambient": "#707480", "fog": False, "shadow": 0.0,
                       "light": {"direction": [-0.4, -1.0, -0.5], "color": "#fff3dc", "intensity": 0.85}},
            "objects": [device_tuning(), camera((0, 1.9, 7.6), (6, 180, 0), sky),
                        place("Menu/AudioManager", "AudioManager", (0, 0, 0)), ui, ads_manager()]}


TEST_AD_BUTTONS = [
    ("ShowInterstitial()", "Interstitial"), ("ShowRewarded()", "Rewarded"),
    ("BannerShow()", "Banner show"), ("BannerHide()", "Banner hide"), ("BannerDestroy()", "Banner destroy"),
    ("MrecShow()", "MREC show"), ("MrecHide()", "MREC hide"), ("MrecDestroy()", "MREC destroy"),
    ("ShowPrivacyPolicy()", "Privacy policy"), ("ReloadScene()", "Reload scene"),
]


def test_ads_scene():
    """TestAds: a button for every ad operation, for checking the ad stack by hand (--scene TestAds)."""
    sky = "#dfe6ea"
    ui_root = "TestAdsUI"
    buttons = []
    controls = {}
    for i, (control, label) in enumerate(TEST_AD_BUTTONS):
        col, row = i % 2, i // 2
        name = control.rstrip("()")
        buttons.append(button(name, BLUE if col == 0 else PURPLE, (0.5, 1), (-170 + 340 * col, -170 - 86 * row),
                              (320, 72), label, 26))
        controls[control] = [ref(ui_root + "/" + name)]
    handler = dict({"type": "TestAds", "RewardCounter": ref(ui_root + "/RewardCounter")}, **controls)
    ui = node(ui_root, [{"type": "Canvas", "sortingOrder": 0},
                        dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0))), handler,
                        {"type": "SplashManager", "resourcePath": "Prefabs/PolicyPanel (Landscape)",
                         "ShowAppopenOnLoad": False}], [
        text("Title", "Ads test", 54, INK, (0.5, 1), (0, -60), (700, 70), bold=True),
        text("RewardCounter", "Reward Count : 0", 30, INK, (0.5, 1), (0, -118), (700, 40)),
    ] + buttons)
    return {"render": {"sky": sky, "ambient": "#707480", "fog": False, "shadow": 0.0,
                       "light": {"direction": [-0.4, -1.0, -0.5], "color": "#fff3dc", "intensity": 0.85}},
            "objects": [camera((0, 1.9, 7.6), (6, 180, 0), sky), ui, ads_manager()]}


# ---------------------------------------------------------------- main menu: 3D

STAGE = (0.0, 0.0, 0.0)           # the character pedestal
MAIN_POSE = ((-0.9, 2.1, 6.0), (10, 180, 0))
CHARACTER_POSE = ((1.2, 1.45, 4.6), (7, 180, 0))
START_POSE = ((-3.5, 4.0, 12.0), (16, 170, 0))


def kitchen_backdrop():
    kids = [
        box("Floor", (0, -0.06, 0), (26, 0.1, 18), "#e8dcc4"),
        # Tall enough to fill the frame from every camera pose the menu moves through (no sky above it).
        box("BackWall", (0, 3.0, -6.0), (26, 6.2, 0.2), "#f3e3c3"),
        box("Splashback", (-4.0, 1.25, -5.85), (8.0, 0.7, 0.05), "#9fc7c0"),
        box("Counter", (-4.0, 0.45, -5.4), (8.0, 0.9, 0.9), "#b77b52"),
        box("Worktop", (-4.0, 0.93, -5.4), (8.2, 0.07, 1.0), "#f5f1ea"),
        box("Cupboards", (-4.0, 2.55, -5.7), (8.0, 0.9, 0.5), "#c98c60"),
        box("Window", (3.5, 2.1, -5.88), (3.0, 1.6, 0.05), "#bfe3ff"),
        box("WindowFrame", (3.5, 2.1, -5.9), (3.2, 1.8, 0.04), "#ffffff"),
        box("Fridge", (7.2, 1.0, -5.2), (1.2, 2.0, 1.0), "#dfe6ea"),
        place("Props/Toaster", "Toaster", (-6.0, 0.965, -5.4), (0, 20, 0)),
        place("Props/Teapot", "Teapot", (-3.2, 0.965, -5.3), (0, -30, 0)),
        place("Props/Bottle", "Bottle", (-1.6, 0.965, -5.4)),
        place("Props/Vase", "Vase", (-4.6, 0.965, -5.5)),
        place("Settings/Chair", "Chair", (4.6, 0, -2.8), (0, 200, 0)),
        box("Table", (5.8, 0.72, -3.4), (1.6, 0.06, 1.1), "#b77b52"),
        box("TableLeg", (5.8, 0.36, -3.4), (0.14, 0.72, 0.14), "#8f5d3d"),
        place("Props/Cake", "Cake", (5.8, 0.75, -3.4)),
    ]
    return {"name": "Kitchen", "components": [], "children": kids}


def lawn_backdrop():
    kids = [
        box("Grass", (0, -0.06, 0), (40, 0.1, 30), "#8fcf6a"),
        box("Path", (-1.0, -0.005, 0), (3.0, 0.02, 30), "#e2cfa3"),
        place("Settings/Tree", "Tree", (6.5, 0, -8.0)),
        place("Settings/Tree", "Tree2", (-8.5, 0, -9.5), (0, 60, 0)),
        place("Settings/Bush", "Bush", (3.4, 0, -5.4)),
        place("Settings/Bush", "Bush2", (-9.5, 0, -4.0), (0, 80, 0)),
        place("Settings/Flower", "Flower", (2.2, 0, -3.6)),
        place("Settings/Flower", "Flower2", (2.6, 0, -3.2), (0, 40, 0)),
        place("Settings/Flower", "Flower3", (-5.0, 0, -3.0)),
        place("Props/Pumpkin", "Pumpkin", (4.4, 0, -3.0)),
        place("Props/WaterCan", "WaterCan", (-7.2, 0, -0.8), (0, 30, 0)),
        place("Props/FootBall", "FootBall", (2.7, 0, -1.6)),
    ]
    for i in range(9):
        kids.append(place("Settings/FencePanel", "Fence%d" % (i + 1), (-9.0 + 2.0 * i, 0, -7.0)))
    return {"name": "Lawn", "components": [], "children": kids}


def character_stage():
    models = []
    for name in CHARACTERS:
        models.append(place("Characters/" + name, name, (0, 0, 0), active=False))
    return {"name": "CharacterStage", "position": list(STAGE), "components": [], "children": [
        box("Pedestal", (0, 0.1, 0), (1.3, 0.2, 1.3), "#f5f1ea", mesh="Cylinder"),
        box("PedestalRim", (0, 0.05, 0), (1.45, 0.1, 1.45), "#4a90e2", mesh="Cylinder"),
        {"name": "Turntable", "position": [0, 0.2, 0], "components": [], "children": models},
    ]}


def monster_stage():
    kids = [box("Platform", (0, 0.08, 0), (6.4, 0.16, 1.8), "#59506b")]
    for i, name in enumerate(MONSTERS):
        kids.append(place("Monsters/" + name, name, (2.5 - 1.25 * i, 0.16, 0.25 * (i % 2)), (0, 10 - 8 * i, 0)))
    # Behind the stage and to the right of the screen: the monsters loom over the menu.
    return {"name": "MonsterStage", "position": [-3.3, 0, -4.4], "rotation": [0, 12, 0], "components": [],
            "children": kids}


# ---------------------------------------------------------------- main menu: interface

UI = "MenuUI"


def coins_bar():
    return image("CoinsBar", "RoundedRect", "#ffffffee", (1, 1), (-180, -48), (300, 66), [
        image("CoinIcon", "Coin", WHITE, (0, 0.5), (36, 0), (48, 48)),
        text("CoinsTxt", "0", 34, INK, (0, 0.5), (150, 0), (160, 50), "MiddleRight", bold=True),
        button("AddCoins", GREEN, (1, 0.5), (-34, 0), (52, 52), "+", 40),
    ])


def main_panel():
    return group("MainPanel", STRETCH, (0, 0), (0, 0), [
        text("Title", "BLEND IN", 76, WHITE, (0, 1), (250, -64), (460, 90), "MiddleLeft", bold=True, outline=True,
             outlineColor="#2d3047ff", outlineDistance=[3, -3], shadow=True, shadowColor="#00000055",
             shadowOffset=[3, -5]),
        image("ProgressCard", "RoundedRect", "#ffffffe6", (0, 1), (230, -196), (400, 150), [
            text("ModeLabel", "Playing in", 22, GREY, (0, 1), (110, -26), (180, 28), "MiddleLeft"),
            text("ModeText", "Kitchen", 36, INK, (0, 1), (130, -60), (220, 44), "MiddleLeft", bold=True),
            text("levelAchieved", "Level 1", 30, INK, (1, 1), (-90, -60), (150, 44), "MiddleRight", bold=True),
            image("TrackBack", "RoundedRect", "#e0d9cc", (0.5, 0), (0, 36), (350, 30)),
            fill("trackFill", ORANGE, (0.5, 0), (0, 36), (334, 18)),
        ]),
        button("StartBtn", GREEN, (1, 0), (-190, 96), (300, 116), "PLAY", 54, icon="Play"),
        # The turn-over variant of the selected mode: walk, freeze when they freeze, get out.
        button("TurnOverBtn", ORANGE, (1, 0), (-190, 222), (300, 80), "TURN-OVER", 34),
        button("SettingsBtn", BLUE, (1, 0), (-270, 310), (140, 64), "Settings", 22,
               extra=[{"type": "SettingsButton"}]),
        button("QuitBtn", GREY, (1, 0), (-110, 310), (140, 64), "Quit", 22, extra=[{"type": "QuitButton"}]),
        group("CharAndMons", (0, 0), (200, 84), (360, 104), [
            button("Characters", BLUE, (0, 0.5), (84, 0), (168, 100), "Characters", 24),
            button("Monsters", PURPLE, (1, 0.5), (-84, 0), (168, 100), "Monsters", 24),
        ], active=False),
    ])


def character_entry(i, name):
    col, row = i % 4, i // 4
    x = 68 + col * 144
    y = -80 - row * 168
    path = "%s/CharacterSelectionPanel/Window/List/Content/%s" % (UI, name)
    price = PRICES.get(name, 0)
    card = button(name, WHITE, (0, 1), (x, y), (136, 160), None, children=[
        image("Picture", "Character_" + name, WHITE, (0.5, 1), (0, -62), (112, 112)),
        text("Name", CHARACTER_TITLES.get(name, name), 19, INK, (0.5, 0), (0, 20), (130, 26), bold=True),
        image("Lock", "RoundedRect", "#2d3047b0", (0.5, 1), (0, -62), (112, 112), [
            image("LockIcon", "Lock", WHITE, (0.5, 0.5), (0, 18), (44, 44)),
            image("Coin", "Coin", WHITE, (0.5, 0.5), (-34, -28), (24, 24)),
            text("chPrice", str(price), 22, WHITE, (0.5, 0.5), (14, -28), (66, 30), "MiddleLeft", bold=True),
        ], active=False),
        image("Ad", "RoundedRect", "#5b3a8cb0", (0.5, 1), (0, -62), (112, 112), [
            image("AdIcon", "Ad", WHITE, (0.5, 0.5), (0, 18), (46, 46)),
            text("adCount", "0/0", 24, WHITE, (0.5, 0.5), (0, -28), (90, 30), bold=True),
        ], active=False),
        image("Tick", "Tick", GREEN, (1, 1), (-20, -20), (38, 38), active=False),
    ])
    card["components"].append({
        "type": "DisplayCharacterData", "Btn": ref(path), "Tick": ref(path + "/Tick"), "Lock": ref(path + "/Lock"),
        "chPrice": ref(path + "/Lock/chPrice"), "Ad": ref(path + "/Ad"), "adCount": ref(path + "/Ad/adCount"),
        "Model": ref("CharacterStage/Turntable/" + name),
        "CharData": {"Name": name, "Template": {"template": "Characters/" + name}, "isUnlocked": name in
                     ("Cashier", "Women1"), "Price": price}})
    return card


def character_panel():
    entries = [character_entry(i, n) for i, n in enumerate(CHARACTERS)]
    window = image("Window", "RoundedRect", "#f4efe6ff", (0, 0.5), (340, 0), (632, 612), [
        text("Title", "Characters", 40, INK, (0.5, 1), (0, -38), (560, 50), bold=True),
        node("List", [dict({"type": "ScrollRect", "content": ref(UI + "/CharacterSelectionPanel/Window/List/Content"),
                            "vertical": True, "horizontal": False,
                            "verticalScrollbar": ref(UI + "/CharacterSelectionPanel/Window/Scrollbar")},
                           **layout((0.5, 1), (-10, -330), (576, 500)))], [
            group("Content", (0, 1, 1, 1), (0, 0), (0, 500), entries, pivot=(0.5, 1)),
        ]),
        node("Scrollbar", [dict({"type": "Image", "sprite": "RoundedRect", "color": "#d9d4caff"},
                                **layout((1, 1), (-22, -330), (14, 500))),
                           dict({"type": "Scrollbar", "direction": "BottomToTop",
                                 "handleRect": ref(UI + "/CharacterSelectionPanel/Window/Scrollbar/Handle"),
                                 "value": 1, "size": 1}, **layout((1, 1), (-22, -330), (14, 500)))], [
            image("Handle", "RoundedRect", "#a59d8fff", STRETCH, (0, 0), (0, 0)),
        ]),
    ], raycast=True)
    actions = group("Actions", (1, 0), (-200, 90), (320, 110), [
        button("CharSelectBtn", GREEN, (0.5, 0.5), (0, 0), (300, 100), "SELECT", 44, icon="Tick", active=False),
        # "BUY", the coin and the price sit as one line in the middle, clear of both edges.
        button("CharBuyBtn", ORANGE, (0.5, 0.5), (0, 0), (300, 100), None, active=False, children=[
            text("Label", "BUY", 40, WHITE, (0.5, 0.5), (-62, 0), (120, 50), bold=True),
            image("Coin", "Coin", WHITE, (0.5, 0.5), (22, 0), (34, 34)),
            text("CharBuyingCostTxt", "0", 34, WHITE, (0.5, 0.5), (86, 0), (90, 40), "MiddleLeft", bold=True),
        ]),
        button("CharWatchAdCar", PURPLE, (0.5, 0.5), (0, 0), (300, 100), "UNLOCK", 36, icon="Ad", active=False,
               children=[text("CharAdCountText", "0/0", 26, WHITE, (0.5, 0), (16, 14), (120, 26), bold=True)]),
        button("CharNextBtn", BLUE, (0.5, 0.5), (0, 0), (300, 100), "DONE", 44, icon="Next"),
    ])
    back = button("Back", GREY, (1, 1), (-110, -140), (160, 64), "BACK", 26, shortcut="Back")
    turn = node("TurnModel", [dict({"type": "DragRotateImage", "player": ref("CharacterStage/Turntable"),
                                    "rotationSpeed": 0.6}, **layout((1, 0.5), (-300, 60), (560, 440)))])
    return group("CharacterSelectionPanel", STRETCH, (0, 0), (0, 0), [turn, window, actions, back], active=False)


def monster_entry(i, name):
    path = "%s/MonsterSelectionPanel/Window/List/%s" % (UI, name)
    row = button(name, WHITE, (0.5, 1), (0, -52 - i * 108), (580, 100), None, children=[
        image("Picture", "Monster_" + name, WHITE, (0, 0.5), (56, 0), (88, 88)),
        text("Name", MONSTER_TITLES.get(name, name), 28, INK, (0, 0.5), (200, 0), (180, 40), "MiddleLeft",
             bold=True),
        text("Status", "", 26, GREEN, (1, 0.5), (-130, 0), (150, 40), "MiddleRight", bold=True),
        image("LockedTag", "Lock", GREY, (1, 0.5), (-90, 0), (44, 44), active=False),
        group("UnlockPercentage", (1, 0.5), (-135, 0), (200, 60), [
            image("Back", "RoundedRect", "#e0d9cc", (0.5, 0.5), (0, -12), (190, 20)),
            fill("PercentageFill", ORANGE, (0.5, 0.5), (0, -12), (180, 12)),
            text("PercentageText", "0 %", 22, INK, (0.5, 0.5), (0, 14), (190, 28), bold=True),
        ], active=False),
        image("Tick", "Tick", GREEN, (1, 0.5), (-30, 0), (38, 38), active=False),
    ])
    row["components"].append({
        "type": "DisplayMonsterData", "Btn": ref(path), "Tick": ref(path + "/Tick"), "Status": ref(path + "/Status"),
        "LockedTag": ref(path + "/LockedTag"), "UnlockPercentage": ref(path + "/UnlockPercentage"),
        "PercentageFill": ref(path + "/UnlockPercentage/PercentageFill"),
        "PercentageText": ref(path + "/UnlockPercentage/PercentageText")})
    return row


def monster_panel():
    rows = [monster_entry(i, n) for i, n in enumerate(MONSTERS)]
    window = image("Window", "RoundedRect", "#f4efe6ff", (0, 0.5), (340, 0), (632, 612), [
        text("Title", "Monsters", 40, INK, (0.5, 1), (0, -38), (560, 50), bold=True),
        group("List", (0.5, 1), (0, -340), (580, 560), rows, pivot=(0.5, 0.5)),
    ], raycast=True)
    actions = group("Actions", (1, 0), (-200, 90), (320, 110), [
        button("SelectBtn", GREEN, (0.5, 0.5), (0, 0), (300, 100), "SELECT", 44, icon="Tick", active=False),
        button("ClaimBtn", PURPLE, (0.5, 0.5), (0, 0), (300, 100), "CLAIM", 44, icon="Ad", active=False),
    ])
    back = button("Back", GREY, (1, 1), (-110, -140), (160, 64), "BACK", 26, shortcut="Back")
    return group("MonsterSelectionPanel", STRETCH, (0, 0), (0, 0), [window, actions, back], active=False)


def free_coins_panel():
    return backdrop("FreeCoinsPanel", SHADE, [
        image("Window", "RoundedRect", PAPER, (0.5, 0.5), (0, 0), (600, 380), [
            text("Title", "Free Coins", 46, INK, (0.5, 1), (0, -50), (500, 56), bold=True),
            text("Shortfall", "", 26, "#c0392bff", (0.5, 1), (0, -100), (540, 34), bold=True, active=False),
            image("Gift", "Gift", ORANGE, (0.5, 0.5), (-170, 20), (96, 96)),
            text("Body", "Watch a short video and get 500 coins!", 28, INK, (0.5, 0.5), (60, 20), (340, 110)),
            button("Watch", PURPLE, (0.5, 0), (0, 66), (300, 80), "WATCH", 34, icon="Ad"),
            button("Close", GREY, (1, 1), (-34, -34), (52, 52), None, icon="Close", sprite="Circle", shortcut="Back"),
        ], raycast=True),
    ], active=False)


def loading_panel():
    return backdrop("LoadingPanel", "#2d3047ff", [
        text("Title", "BLEND IN", 96, WHITE, (0.5, 0.5), (0, 90), (900, 120), bold=True),
        text("Tip", "Tip: take the shape of something that belongs where you hide.", 26, "#c9c6d6ff",
             (0.5, 0.5), (0, -10), (900, 40)),
        text("Label", "Loading...", 30, WHITE, (0.5, 0), (0, 128), (500, 40), bold=True),
        image("BarBack", "RoundedRect", "#ffffff33", (0.5, 0), (0, 80), (720, 40)),
        fill("LoadingFill", ORANGE, (0.5, 0), (0, 80), (700, 24)),
    ], active=False)


def menu_ui():
    main = UI + "/MainPanel"
    chars = UI + "/CharacterSelectionPanel"
    mons = UI + "/MonsterSelectionPanel"
    handler = {
        "type": "MainMenuHandler", "MainPanel": ref(main), "CommonPanel": ref(UI + "/CommonPanel"),
        "FreeCoinsPanel": ref(UI + "/FreeCoinsPanel"),
        "ShortfallTxt": ref(UI + "/FreeCoinsPanel/Window/Shortfall"), "CoinsTxt": ref(UI + "/CommonPanel/CoinsBar/CoinsTxt"),
        "ModeText": ref(main + "/ProgressCard/ModeText"), "CharacterSelectionPanel": ref(chars),
        "MonsterSelectionPanel": ref(mons), "LoadingPanel": ref(UI + "/LoadingPanel"),
        "LoadingFill": ref(UI + "/LoadingPanel/LoadingFill"), "LoadingDuration": 2.0,
        "m_Camera": ref("Main Camera"), "MainLookAt": ref("CameraPoses/Main"),
        "CharacterSelectionLookAt": ref("CameraPoses/CharacterSelection"),
        "trackFill": ref(main + "/ProgressCard/trackFill"), "levelAchieved": ref(main + "/ProgressCard/levelAchieved"),
        "Kitchen": ref("Backdrops/Kitchen"), "Lawn": ref("Backdrops/Lawn"),
        "_CharAndMons_SelectionBtn": ref(main + "/CharAndMons"),
        "StartGame()": [ref(main + "/StartBtn")],
        "StartTurnOver()": [ref(main + "/TurnOverBtn")],
        "ShowFreeCoinsPanel(true)": [ref(UI + "/CommonPanel/CoinsBar/AddCoins")],
        "ShowFreeCoinsPanel(false)": [ref(UI + "/FreeCoinsPanel/Window/Close")],
        "GetExtraCoins()": [ref(UI + "/FreeCoinsPanel/Window/Watch")],
        "CharacterSelection_Open()": [ref(main + "/CharAndMons/Characters")],
        "MonsterSelection_Open()": [ref(main + "/CharAndMons/Monsters")],
        "CharacterSelection_Close()": [ref(chars + "/Back")],
        "MonsterSelection_Close()": [ref(mons + "/Back")],
    }
    list_path = chars + "/Window/List/Content/"
    characters = {
        "type": "CharacterSelection", "verticalscroll": ref(chars + "/Window/Scrollbar"),
        "CharSelectBtn": ref(chars + "/Actions/CharSelectBtn"), "CharNextBtn": ref(chars + "/Actions/CharNextBtn"),
        "CharBuyBtn": ref(chars + "/Actions/CharBuyBtn"), "CharWatchAdCar": ref(chars + "/Actions/CharWatchAdCar"),
        "AllCharacters": [ref(list_path + n) for n in CHARACTERS],
        "CharBuyingCostTxt": ref(chars + "/Actions/CharBuyBtn/CharBuyingCostTxt"),
        "CharAdCountText": ref(chars + "/Actions/CharWatchAdCar/CharAdCountText"),
        "OpenSelection()": [ref(main + "/CharAndMons/Characters")],
    }
    monsters = {
        "type": "MonsterSelection", "SelectBtn": ref(mons + "/Actions/SelectBtn"),
        "ClaimBtn": ref(mons + "/Actions/ClaimBtn"),
        "AllMonster": [ref(mons + "/Window/List/" + n) for n in MONSTERS],
        "InitializeSelection()": [ref(main + "/CharAndMons/Monsters")],
    }
    for i, n in enumerate(MONSTERS):
        monsters["SelectMonster(%d)" % i] = [ref(mons + "/Window/List/" + n)]
    common = group("CommonPanel", STRETCH, (0, 0), (0, 0), [coins_bar()])
    return node(UI, [{"type": "Canvas", "sortingOrder": 0},
                     dict({"type": "Widget"}, **layout(STRETCH, (0, 0), (0, 0))), handler, characters, monsters], [
        main_panel(), character_panel(), monster_panel(), common, free_coins_panel(), loading_panel(),
    ])


def main_menu():
    sky = "#bfe3ff"
    pos, rot = START_POSE
    world = [
        camera(pos, rot, sky, [{"type": "CameraLerper", "initialPos": ref("CameraPoses/Main")}]),
        {"name": "CameraPoses", "components": [], "children": [
            point("Main", *MAIN_POSE), point("CharacterSelection", *CHARACTER_POSE)]},
        {"name": "Backdrops", "components": [], "children": [kitchen_backdrop(), lawn_backdrop()]},
        character_stage(),
        monster_stage(),
        place("Menu/AudioManager", "AudioManager", (0, 0, 0)),
    ]
    return {"render": {"sky": sky, "ambient": "#6f6b64", "fog": False, "shadow": 0.45,
                       "light": {"direction": [-0.35, -1.0, -0.45], "color": "#fff3dc", "intensity": 0.8}},
            "objects": world + [menu_ui()]}


def main():
    write("templates/Menu/AudioManager.json", audio_template())
    write("templates/Menu/StarRating.json", star_rating_template())
    write("templates/Menu/AppRating.json", app_rating_template())
    write("templates/Prefabs/PolicyPanel (Landscape).json", policy_panel_template())
    write("templates/Prefabs/InternetPanel.json", internet_panel_template())
    write("scenes/SplashStartUp.json", splash_start_up())
    write("scenes/TestAds.json", test_ads_scene())
    write("templates/UI/SaveWarning.json", save_warning_template())
    write("templates/UI/Settings.json", settings_template())
    write("scenes/Splash.json", splash())
    write("scenes/MainMenu.json", main_menu())


if __name__ == "__main__":
    main()
