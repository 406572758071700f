/*
 * Drives an on-screen stick with fingers and with SetAxis, and checks its axis, its knob and the
 * order of its events. A finger's offset from the centre, divided by movementRange, gives the
 * axis, and the knob sits at the axis times that range. Listeners write to a shared log, which
 * tests clear just before the step they examine, so they can compare whole sequences.
 */
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

using namespace engine;

namespace {

class JoystickTouches : public UiFixture {
protected:
    JoystickTouches() {
        Canvas* canvas = MakeCanvas("Canvas");
        stick = Make<Joystick>("Joystick", canvas, {-440, -160}, {200, 200});  // centre (200, 200)
        stick->movementRange = 50;
        knob = Make<Image>("Knob", stick, {0, 0}, {60, 60});
        stick->knob = knob;
        stick->onPress.AddListener([this] { log.push_back("press"); });
        // Logs pressed as a listener sees it: "release pressed=1" means the flag drops only after
        // onRelease has been sent.
        stick->onRelease.AddListener([this] { log.push_back("release pressed=" + std::to_string(stick->pressed)); });
        // The knob is read inside the axis event, so the log also shows that it has moved before
        // listeners hear of the new axis.
        stick->onAxisChanged.AddListener([this](Vector2 a) {
            log.push_back("axis " + std::to_string(int(a.x * 100)) + "," + std::to_string(int(a.y * 100)) +
                          " knob " + std::to_string(int(knob->anchoredPosition.x)) + "," +
                          std::to_string(int(knob->anchoredPosition.y)));
        });
        stick->onHorizontalChanged.AddListener([this](float x) { log.push_back("h " + std::to_string(int(x * 100))); });
        stick->onVerticalChanged.AddListener([this](float y) { log.push_back("v " + std::to_string(int(y * 100))); });
    }
    Joystick* stick;
    Image* knob;
    std::vector<std::string> log;
};

// Beyond the range the axis keeps its direction: finger (110, 320) is (-90, 120) from the centre,
// over 50 gives (-1.8, 2.4) of length 3, and dividing by 3 gives (-0.6, 0.8).
TEST_F(JoystickTouches, AxisIsTheOffsetOverTheRangeKeptWithinTheUnitCircle) {
    const struct {
        Vector2 finger;
        Vector2 axis;
    } cases[] = {
        {{225, 200}, {0.5f, 0.0f}},
        {{200, 160}, {0.0f, -0.8f}},
        {{230, 240}, {0.6f, 0.8f}},
        {{350, 200}, {1.0f, 0.0f}},   // beyond the range: at the rim
        {{200 - 90, 200 + 120}, {-0.6f, 0.8f}},
        {{200, 200}, {0.0f, 0.0f}},
    };
    Down({210, 200});
    EXPECT_TRUE(stick->pressed);
    EXPECT_NEAR(stick->Horizontal(), 0.2f, 1e-5f);
    for (const auto& c : cases) {
        Move(c.finger);
        EXPECT_NEAR(stick->axisValue.x, c.axis.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(stick->axisValue.y, c.axis.y, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(knob->anchoredPosition.x, c.axis.x * 50, 1e-3f);
        EXPECT_NEAR(knob->anchoredPosition.y, c.axis.y * 50, 1e-3f);
        EXPECT_LE(glm::length(stick->axisValue), 1.0f + 1e-6f);
    }
    Move({200, 500});  // far outside the stick: it keeps following
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
    EXPECT_EQ(stick->Direction(), Vector2(0, 1));
}

TEST_F(JoystickTouches, LiftingTheFingerReleasesInOrder) {
    Down({200, 200});
    Move({200, 250});
    log.clear();
    Up({200, 250});
    const std::vector<std::string> expected = {"release pressed=1", "axis 0,0 knob 0,0", "h 0", "v 0"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(stick->pressed);
    EXPECT_EQ(stick->axisValue, Vector2(0, 0));
    EXPECT_EQ(knob->anchoredPosition, Vector2(0, 0));
}

TEST_F(JoystickTouches, ReleaseWhileHeldStopsItAndTheFingerNoLongerDrivesIt) {
    Time::SetTimeScale(0.0f);  // the hide countdown ends the hiding phase; the stick must still obey
    Down({200, 200});
    Move({240, 200});
    log.clear();
    stick->Release();
    const std::vector<std::string> expected = {"release pressed=1", "axis 0,0 knob 0,0", "h 0", "v 0"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(stick->pressed);
    log.clear();
    // The finger is still down, but Release cut it loose, so neither its move nor its up may log
    // an event.
    Move({250, 210});
    Up({250, 210});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stick->axisValue, Vector2(0, 0));

    // Released at rest, it still sends the full sequence.
    log.clear();
    stick->Release();
    const std::vector<std::string> atRest = {"release pressed=0", "axis 0,0 knob 0,0", "h 0", "v 0"};
    EXPECT_EQ(log, atRest);
    Time::SetTimeScale(1.0f);
}

TEST_F(JoystickTouches, ASecondFingerDoesNotStealIt) {
    Down({200, 230}, 1);
    Down({220, 200}, 2);
    // Finger 1 is 30 above the centre, and 30 / 50 = 0.6. Had finger 2 taken over, its first point
    // would give a vertical of 0 and its move to y 170 would give -0.6.
    EXPECT_NEAR(stick->Vertical(), 0.6f, 1e-5f);
    Move({200, 170}, 2);
    Up({200, 170}, 2);
    EXPECT_TRUE(stick->pressed);
    EXPECT_NEAR(stick->Vertical(), 0.6f, 1e-5f);
    Up({200, 230}, 1);
    EXPECT_FALSE(stick->pressed);
}

TEST_F(JoystickTouches, KeysDriveItWhenNoFingerHoldsIt) {
    // SetAxis obeys the same unit limit, so (2, 0) becomes (1, 0). A non-zero axis counts as
    // pressed, and a zero axis releases.
    stick->SetAxis({2, 0});
    EXPECT_TRUE(stick->pressed);
    EXPECT_EQ(stick->axisValue, Vector2(1, 0));
    EXPECT_EQ(knob->anchoredPosition, Vector2(50, 0));
    stick->SetAxis({0, 0});
    EXPECT_FALSE(stick->pressed);
    EXPECT_EQ(log.back(), "v 0");
    Down({200, 250});
    // A finger at full up holds the stick, so this axis is ignored and the vertical stays at 1.
    stick->SetAxis({-1, 0});
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-5f);
}

TEST_F(JoystickTouches, HidingTheStickWhileHeldBringsItToRest) {
    Down({200, 200});
    Move({250, 200});
    stick->gameObject().SetActive(false);
    // Checked with no frame in between: deactivating the object resets the stick at once.
    EXPECT_FALSE(stick->pressed);
    EXPECT_EQ(stick->axisValue, Vector2(0, 0));
    stick->gameObject().SetActive(true);
    Move({260, 200});
    EXPECT_FALSE(stick->pressed);  // the old finger does not pick it up again
}

}  // namespace
