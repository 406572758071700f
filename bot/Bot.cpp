#include "bot/Bot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace bot {

namespace {
constexpr float kArriveDistance = 0.9f;
// How far the hunt's drag surface turns the view per pixel of finger movement, as it feels.
constexpr float kDegreesPerPixel = 0.2f;

// Signed heading from a to b around +Y, in degrees.
float SignedYaw(engine::Vector3 a, engine::Vector3 b) {
    const float ya = std::atan2(a.x, a.z), yb = std::atan2(b.x, b.z);
    float d = (yb - ya) * engine::math::Rad2Deg;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

Bot::Bot(uint64_t seed) : m_Rng(seed ^ 0xb07b07b07ULL) {}

bool Bot::Chance(float p) { return Uniform(0.0f, 1.0f) < p; }
float Bot::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(m_Rng); }
int Bot::Pick(int count) { return count <= 1 ? 0 : static_cast<int>(m_Rng() % static_cast<uint64_t>(count)); }
void Bot::Wait(float minSeconds, float maxSeconds) { m_Pause = Uniform(minSeconds, maxSeconds); }

void Bot::SceneChanged() {
    m_LookNow = true;
    m_Hands.ReleaseEverything();
    m_Pause = 0.5f;
    m_EndPanelFor = 0.0f;
    m_DoubleDecided = m_RoleDecided = m_GoalChosen = m_Arrived = m_HideDecided = m_TurnOverPlanned = false;
    m_RolePanelFor = m_WalkFor = m_SinceProgress = m_RestFor = m_AimFor = m_HuntFor = 0.0f;
    m_Goal.reset();
    m_Aim = nullptr;
    m_Tried.clear();
    m_Menus.SceneChanged();
    m_Prompts.SceneChanged();
}

bool Bot::TimeToLook(float dt) {
    m_SinceLook += dt;
    // A hair of slack: six frames of 1/60 s add up to a little less than 0.1 in floats.
    if (!m_LookNow && !m_Hands.JustPressedOrLifted() && m_SinceLook + 1e-4f < kLookEvery) return false;
    m_LookNow = false;
    m_SinceLook = 0.0f;
    return true;
}

void Bot::Act(engine::Engine& engine, float dt) {
    if (TimeToLook(dt)) m_Eyes.Look();
    if (m_Ads.Act(m_Eyes, m_Hands, m_Rng, dt)) {
        // an ad covers the screen
    } else if (m_Pause > 0.0f) {
        m_Pause -= dt;
    } else if (m_Prompts.Act(m_Eyes, m_Hands, m_Rng, dt)) {
        // something over the game that wants an answer first
    } else if (m_Menus.Act(m_Eyes, m_Hands, m_Rng, dt)) {
        // the splash, the menu or a selection screen
    } else if (m_Eyes.AnyPath("GameEndScreen")) {
        m_EndPanelFor += dt;
        OnEndPanel();
    } else if (m_Eyes.AnyPath("ChooseRolePanel")) {
        m_RolePanelFor += dt;
        OnRolePanel();
    } else if (m_Eyes.Joystick() && m_Eyes.AnyImagePath("TurnOverFill")) {
        OnTurnOver(dt);
    } else if (m_Eyes.Joystick()) {
        OnHidePhase(dt);
    } else if (m_Eyes.DragSurface() && m_Eyes.AnyImagePath("ScanPanel")) {
        m_HuntFor += dt;
        // A hunt that gets nowhere: a person gives up and starts the level again.
        if (const SeenButton* restart = m_Eyes.FindButton({"RestartBtn"}); restart && m_HuntFor > 150.0f) {
            StopWalking();
            m_Hands.Tap(restart->Centre());
            m_HuntFor = 0.0f;
            Wait(1.0f, 2.0f);
        } else {
            OnHunt(dt);
        }
    } else if (m_Hands.Holding()) {
        m_Hands.Lift();
    }
    m_Hands.Feed(engine.InputData());
}

void Bot::StopWalking() {
    if (m_Hands.Holding()) m_Hands.Lift();
}

void Bot::OnEndPanel() {
    StopWalking();
    if (m_EndPanelFor < 1.0f) return;  // read the panel first
    // The reward gauges ask for a choice now and then.
    for (const char* panel : {"EnvActionButtons", "MonsterActionButtons"}) {
        auto choices = m_Eyes.ButtonsUnder(panel);
        if (!choices.empty()) {
            m_Hands.Tap(choices[static_cast<size_t>(Pick(static_cast<int>(choices.size())))]->Centre());
            Wait(0.6f, 1.4f);
            return;
        }
    }
    if (!m_DoubleDecided) {
        m_DoubleDecided = true;
        if (const SeenButton* twice = m_Eyes.FindButton({"GameEndScreen", "Get2x"}); twice && Chance(0.35f)) {
            m_Hands.Tap(twice->Centre());
            Wait(0.8f, 1.5f);
            return;
        }
    }
    // Let the gauges fill and their panels close (an environment and a monster step take 6 s).
    if (m_EndPanelFor < 3.5f || (m_EndPanelFor < 8.0f && m_Eyes.AnyImagePath("RewardPanel"))) return;
    if (const SeenButton* claim = m_Eyes.FindButton({"GameEndScreen", "Claim"})) {
        if (claim->path.find("ActionButtons") == std::string::npos) {
            m_Hands.Tap(claim->Centre());
            Wait(1.0f, 2.0f);
            return;
        }
    }
    if (const SeenButton* retry = m_Eyes.FindButton({"GameEndScreen", "Retry"})) {
        m_Hands.Tap(retry->Centre());
        Wait(1.0f, 2.0f);
    }
}

void Bot::OnRolePanel() {
    StopWalking();
    if (m_RolePanelFor < 0.8f) return;
    const SeenButton* close = m_Eyes.FindButton({"ChooseRolePanel", "Close"});
    if (m_RoleDecided) {
        // An offer that did not come through: close the panel after a while.
        if (m_RolePanelFor > 4.0f && close) {
            m_Hands.Tap(close->Centre());
            Wait(0.5f, 1.0f);
        }
        return;
    }
    m_RoleDecided = true;
    const float r = Uniform(0.0f, 1.0f);
    std::vector<const SeenButton*> props;
    for (const SeenButton* b : m_Eyes.ButtonsUnder("ChooseRolePanel"))
        if (b->path.find("Close") == std::string::npos && b->path.find("Monster") == std::string::npos)
            props.push_back(b);
    const SeenButton* monster = m_Eyes.FindButton({"ChooseRolePanel", "Monster"});
    if (r < 0.15f && !props.empty()) {
        m_Hands.Tap(props[static_cast<size_t>(Pick(static_cast<int>(props.size())))]->Centre());
    } else if (r < 0.30f && monster) {
        m_Hands.Tap(monster->Centre());
    } else if (close) {
        m_Hands.Tap(close->Centre());
    }
    Wait(0.5f, 1.0f);
}

void Bot::OnHidePhase(float dt) {
    engine::GameObject* me = m_Eyes.Me();
    engine::Camera* cam = m_Eyes.Camera();
    const auto stick = m_Eyes.Joystick();
    if (!me || !cam || !stick) return;
    const engine::Vector3 pos = me->transform().position();

    if (!m_GoalChosen) {
        const auto kind = m_Eyes.MyPropKind();
        if (!kind) return;  // still in the body: the props are shown a moment later
        m_GoalChosen = true;
        m_LastPos = pos;
        const auto room = m_Eyes.RoomProps();
        std::vector<const SeenProp*> same;
        for (const auto& p : room)
            if (p.kind == *kind) same.push_back(&p);
        const float r = Uniform(0.0f, 1.0f);
        if (r < 0.65f && !same.empty()) {
            const SeenProp* best = *std::min_element(same.begin(), same.end(), [&](auto* a, auto* b) {
                return glm::length(a->position - pos) < glm::length(b->position - pos);
            });
            m_Goal = best->position;
        } else if (r < 0.87f && !room.empty()) {
            m_Goal = room[static_cast<size_t>(Pick(static_cast<int>(room.size())))].position;  // misjudged
        }  // else: stays in the open
        Wait(0.3f, 0.9f);
        return;
    }

    if (m_Goal && !m_Arrived) {
        m_WalkFor += dt;
        engine::Vector3 to = *m_Goal - pos;
        to.y = 0.0f;
        const float dist = glm::length(to);
        m_SinceProgress += dt;
        if (glm::length(pos - m_LastPos) > 0.3f) {
            m_LastPos = pos;
            m_SinceProgress = 0.0f;
        }
        if (dist < kArriveDistance || m_WalkFor > 20.0f || m_SinceProgress > 3.0f) {
            m_Arrived = true;
            StopWalking();
            return;
        }
        Steer(*m_Goal, pos);
        return;
    }

    if (!m_HideDecided) {
        m_HideDecided = true;
        StopWalking();
        if (Chance(0.5f))
            if (const SeenButton* hide = m_Eyes.FindButton({"HideNow"}); hide || (hide = m_Eyes.FindButton({"HideBtn"}))) {
                Wait(0.3f, 1.2f);
                m_Hands.Tap(hide->Centre());
            }
    }
}

// Pushes the stick towards `goal` as seen through the level camera: up on the stick is away from it.
void Bot::Steer(engine::Vector3 goal, engine::Vector3 pos) {
    engine::Camera* cam = m_Eyes.Camera();
    const auto stick = m_Eyes.Joystick();
    engine::Vector3 to = goal - pos;
    to.y = 0.0f;
    if (!cam || !stick || glm::length(to) < 1e-3f) return;
    engine::Vector3 fwd = cam->transform().forward(), right = cam->transform().right();
    fwd.y = right.y = 0.0f;
    if (glm::length(fwd) < 1e-3f || glm::length(right) < 1e-3f) return;
    fwd = glm::normalize(fwd);
    right = glm::normalize(right);
    const engine::Vector3 dir = glm::normalize(to);
    engine::Vector2 axis(glm::dot(dir, right), glm::dot(dir, fwd));
    if (glm::length(axis) > 1e-3f) axis = glm::normalize(axis);
    const engine::Vector2 centre(stick->x + stick->width * 0.5f, stick->y + stick->height * 0.5f);
    const float reach = std::min(stick->width, stick->height) * 0.45f;
    if (!m_Hands.Holding()) m_Hands.Press(centre);
    m_Hands.MoveTo(centre + axis * reach);
}

// The turn-over level as a person plays it: walk for the exit while the others walk, stop and
// freeze when they freeze (mostly before the gauge is full, sometimes a little late), and walk on
// when they do. Now and then a player does not bother and walks straight through.
void Bot::OnTurnOver(float dt) {
    engine::GameObject* me = m_Eyes.Me();
    if (!me || !m_Eyes.Camera()) return;
    if (!m_TurnOverPlanned) {
        m_TurnOverPlanned = true;
        m_Careless = Chance(0.2f);
        m_FreezeAt = m_Careless ? 2.0f : Uniform(0.78f, 0.97f);
        m_Reaction = m_Careless ? 60.0f : Uniform(0.25f, 1.3f);
        m_Noticed = -1.0f;
        m_Still = m_PastDoor = false;
        m_LastGauge = 0.0f;
    }
    const float gauge = m_Eyes.GaugeFill("TurnOverFill");
    const bool frozen = m_Eyes.MyPropKind().has_value();
    // The gauge empties at once when the others freeze, and fills again once they walk.
    if (m_LastGauge > 0.5f && gauge < 0.05f && m_Noticed < 0.0f && !m_Still) m_Noticed = 0.0f;
    const bool othersWalk = gauge > 0.02f;
    m_LastGauge = gauge;
    if (m_Noticed >= 0.0f) m_Noticed += dt;
    const SeenButton* freeze = m_Eyes.FindButton({"MobileInputs", "Freeze"});

    if (!m_Still && (gauge >= m_FreezeAt || m_Noticed >= m_Reaction)) {
        // Stop now: lift the thumb and press FREEZE.
        m_Still = true;
        m_Noticed = -1.0f;
        StopWalking();
        if (freeze && !frozen) m_Hands.Tap(freeze->Centre());
        Wait(0.2f, 0.4f);
        return;
    }
    if (m_Still) {
        if (!othersWalk) return;
        // They walk again: a moment later so does this player, with a new feel for the next freeze.
        if (m_Noticed < 0.0f) {
            m_Noticed = 0.0f;
            m_Reaction = Uniform(0.2f, 0.6f);
        }
        if (m_Noticed < m_Reaction) return;
        m_Still = false;
        m_Noticed = -1.0f;
        if (!m_Careless) {
            m_FreezeAt = Chance(0.15f) ? 2.0f : Uniform(0.78f, 0.97f);  // a cycle they watch the others, not the gauge
            m_Reaction = Uniform(0.25f, 1.3f);
        }
        if (freeze && frozen) {
            m_Hands.Tap(freeze->Centre());
            Wait(0.2f, 0.4f);
        }
        return;
    }
    if (frozen) return;
    // Lined up in front of the way out (the sign over it) first, then straight through to the exit.
    const engine::Vector3 pos = me->transform().position();
    const auto door = m_Eyes.Landmark("ExitSign");
    const auto exit = m_Eyes.Landmark("Exit");
    if (!exit) return;
    engine::Vector3 lineUp = *exit;
    if (door) {
        engine::Vector3 through = *exit - *door;
        through.y = 0.0f;
        if (glm::length(through) > 1e-3f) lineUp = *door - glm::normalize(through) * 1.2f;
        engine::Vector3 d = lineUp - pos;
        d.y = 0.0f;
        if (glm::length(d) < 0.5f) m_PastDoor = true;
    }
    Steer(door && !m_PastDoor ? lineUp : *exit, pos);
}

void Bot::OnHunt(float dt) {
    engine::Camera* cam = m_Eyes.Camera();
    const auto surface = m_Eyes.DragSurface();
    if (!cam || !surface) return;
    const engine::Vector3 eye = cam->transform().position();
    const engine::Vector3 fwd = cam->transform().forward();
    // A finger starts low on the screen, clear of the crosshair and the gauges.
    const engine::Vector2 centre(surface->x + surface->width * 0.5f, surface->y + surface->height * 0.3f);

    if (m_RestFor > 0.0f) {
        // Resting the aim lets the scan fill; a gauge that does not move means the aim is off.
        m_RestFor -= dt;
        const float gauge = m_Eyes.GaugeFill("ScanImage");
        if (gauge > m_BestGauge) m_BestGauge = gauge;
        const bool dead = m_RestFor < m_RestLength - 0.6f && m_BestGauge <= 0.0f;
        if (m_RestFor <= 0.0f || dead) {
            m_RestFor = 0.0f;
            m_Tried.push_back(m_Aim.Raw());
            m_Aim = nullptr;
            Wait(0.2f, 0.6f);
        }
        return;
    }
    if (!m_Aim.Raw()) {
        std::vector<engine::GameObject*> near;
        for (const auto& p : m_Eyes.AllProps()) {
            engine::Vector3 d = p.position - eye;
            d.y = 0.0f;
            if (glm::length(d) > 16.0f || glm::length(d) < 2.5f) continue;
            if (std::find(m_Tried.begin(), m_Tried.end(), p.object) != m_Tried.end()) continue;
            near.push_back(p.object);
        }
        if (near.empty()) {
            m_Tried.clear();  // look around again
            return;
        }
        // A prop out of scale with the room's own catches the eye first.
        std::vector<engine::GameObject*> odd;
        for (engine::GameObject* p : near)
            if (p->transform().lossyScale().y > 1.3f) odd.push_back(p);
        const auto& from = !odd.empty() && Chance(0.5f) ? odd : near;
        m_Aim = from[static_cast<size_t>(Pick(static_cast<int>(from.size())))];
        m_AimFor = 0.0f;
    }
    if (!m_Eyes.PropInView(m_Aim)) {
        m_Aim = nullptr;  // it was taken
        StopWalking();
        return;
    }
    m_AimFor += dt;
    // Props stand on their base: the eye goes a little above it, more on a big one.
    const float size = m_Aim->transform().lossyScale().y;
    const engine::Vector3 to = m_Aim->transform().position() + engine::Vector3(0.0f, 0.1f * size, 0.0f) - eye;
    const float within =
        std::clamp(std::atan2(0.06f * size, glm::length(to)) * engine::math::Rad2Deg, 0.2f, 1.5f);
    const float yawError = SignedYaw(engine::Vector3(fwd.x, 0.0f, fwd.z), engine::Vector3(to.x, 0.0f, to.z));
    auto down = [](engine::Vector3 v) {
        return std::atan2(-v.y, glm::length(engine::Vector2(v.x, v.z))) * engine::math::Rad2Deg;
    };
    const float pitchError = down(to) - down(fwd);
    if (m_AimFor > 6.0f) {  // out of reach of the turn: another one
        StopWalking();
        m_Tried.push_back(m_Aim.Raw());
        m_Aim = nullptr;
        return;
    }
    if (!m_Hands.Holding()) {
        if (std::abs(yawError) < within && std::abs(pitchError) < within) {
            m_RestLength = m_RestFor = Uniform(1.3f, 1.7f);
            m_BestGauge = 0.0f;
            return;
        }
        // The view follows the finger one to one: one stroke the length of the turn, then look again.
        m_Hands.Press(centre);
        m_DragAt = centre;
        m_Stroke = engine::Vector2(yawError * m_DragSign, -pitchError) / kDegreesPerPixel;
        const float most = surface->width * 0.4f;
        if (glm::length(m_Stroke) > most) m_Stroke *= most / glm::length(m_Stroke);
        m_LastError = yawError;
        return;
    }
    if (glm::length(m_Stroke) > 0.5f) {
        engine::Vector2 step = m_Stroke;
        if (glm::length(step) > 24.0f) step *= 24.0f / glm::length(step);
        m_Stroke -= step;
        m_DragAt += step;
        m_Hands.MoveTo(m_DragAt);
        return;
    }
    // It turned away from the prop: strokes turn it the other way here.
    if (std::abs(yawError) > std::abs(m_LastError) + 1.0f) m_DragSign = -m_DragSign;
    m_Hands.Lift();
}

}  // namespace bot
