/*
 * Checks that a world-space panel above a character's head lands where a camera projects it, at
 * the right size, and is not shown when behind the camera. The fixture builds the scene, a test
 * moves the hider or a camera, and a frame is run before positions are read so that the tag can
 * follow. The last tests cover which camera the panel is seen through.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/NameTag.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The camera stays at its default place and the head is 1.5 m up on a hider 10 m ahead, so with
// the 0.5 m offset the tag belongs at (0, 2, 10).
class NameTags : public UiFixture {
protected:
    NameTags() {
        GameObject* camGo = GameObject::Create("MainCam");
        camGo->tag = "MainCamera";
        cam = camGo->AddComponent<Camera>();
        cam->fieldOfView = 60;

        hider = GameObject::Create("Hider");
        hider->transform().SetPosition({0, 0, 10});
        head = GameObject::Create("Head");
        head->transform().SetParent(&hider->transform(), false);
        head->transform().SetLocalPosition({0, 1.5f, 0});

        GameObject* idCanvas = GameObject::Create("IDCanvas");
        idCanvas->transform().SetParent(&hider->transform(), false);
        canvas = idCanvas->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        // 2 m x 0.5 m at 100 units per metre is 200 x 50 units, the size the text is made with.
        canvas->worldSize = {2.0f, 0.5f};
        canvas->pixelsPerUnit = 100;
        text = Make<Text>("IDText", canvas, {0, 0}, {200, 50});
        text->Stretch();
        tag = idCanvas->AddComponent<NameTag>();
        tag->text = text;
        tag->head = head;
        tag->headOffset = {0, 0.5f, 0};
    }
    Camera* cam;
    GameObject* hider;
    GameObject* head;
    Canvas* canvas;
    Text* text;
    NameTag* tag;
};

TEST_F(NameTags, ShowsAboveTheHeadWhereTheCameraProjectsIt) {
    tag->SetText("Liam");
    Frame();
    // Head top at (0, 2, 10): straight ahead and 2 m up at 10 m with a 60 degree view.
    float expectedY = 360.0f + 2.0f / (10.0f * std::tan(30.0f * math::Deg2Rad)) * 360.0f;
    // Half the view is 10 * tan 30 = 5.77 m high at that depth, so 2 m is about 124.7 of 360
    // pixels and the tag is expected near y 484.7.
    Vector3 p = tag->ScreenPoint();
    EXPECT_NEAR(p.x, 640.0f, 1e-2f);
    EXPECT_NEAR(p.y, expectedY, 1e-2f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    EXPECT_TRUE(tag->IsOnScreen());
    EXPECT_NEAR(tag->transform().position().y, 2.0f, 1e-5f);

    // The text's rect is the canvas panel at that point, 2 m x 0.5 m at 10 m.
    float pxPerMetre = 360.0f / (10.0f * std::tan(30.0f * math::Deg2Rad));
    Rect r = text->ScreenRect();
    EXPECT_NEAR(r.center().x, 640.0f, 1e-2f);
    EXPECT_NEAR(r.center().y, expectedY, 1e-2f);
    // One metre is 360 / 5.77 = 62.4 pixels at 10 m, so the panel is about 124.7 x 31.2 pixels.
    EXPECT_NEAR(r.width, 2.0f * pxPerMetre, 1e-2f);
    EXPECT_NEAR(r.height, 0.5f * pxPerMetre, 1e-2f);
    auto texts = UISystem::VisibleTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].label, "Liam");

    // Twice as far: half the size.
    hider->transform().SetPosition({0, 0, 20});
    Frame();
    EXPECT_NEAR(text->ScreenRect().width, pxPerMetre, 1e-2f);
}

TEST_F(NameTags, FollowsTheHeadAndFacesTheCamera) {
    cam->transform().SetPosition({5, 3, -4});
    cam->transform().LookAt({0, 2, 10});
    hider->transform().SetPosition({1, 0, 12});
    Frame();
    EXPECT_NEAR(glm::length(tag->transform().position() - Vector3(1, 2, 12)), 0.0f, 1e-5f);
    // The tag takes the camera's rotation and does not aim at its position. The camera looks at
    // (0, 2, 10) while the tag is at (1, 2, 12), so the two would differ here.
    EXPECT_LT(math::Angle(tag->transform().rotation(), cam->transform().rotation()), 0.01f);
    Vector3 p = tag->ScreenPoint();
    Vector3 expected = cam->WorldToScreenPoint({1, 2, 12});
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
}

TEST_F(NameTags, BehindTheCameraIsNotShown) {
    hider->transform().SetPosition({0, 0, -10});
    Frame();
    EXPECT_LT(tag->ScreenPoint().z, 0.0f);
    EXPECT_FALSE(tag->IsOnScreen());
    EXPECT_FALSE(canvas->IsVisible());
    EXPECT_FALSE(text->IsVisible());
    EXPECT_TRUE(UISystem::VisibleTexts().empty());
}

TEST_F(NameTags, UsesTheCanvasCameraBeforeTheMainCamera) {
    GameObject* otherGo = GameObject::Create("SideCam");
    Camera* side = otherGo->AddComponent<Camera>();
    side->depth = -5;
    otherGo->transform().SetPosition({0, 2, 20});
    otherGo->transform().LookAt({0, 2, 10});
    EXPECT_EQ(tag->ViewCamera(), cam);
    canvas->worldCamera = side;
    EXPECT_EQ(tag->ViewCamera(), side);
    Frame();
    // The side camera faces back along z with the tag straight ahead, so the point is the screen
    // centre whatever its field of view, at a depth of 20 - 10 = 10.
    Vector3 p = tag->ScreenPoint();
    EXPECT_NEAR(p.x, 640.0f, 1e-2f);
    EXPECT_NEAR(p.y, 360.0f, 1e-2f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    // A camera of its own wins over both.
    tag->camera = cam;
    EXPECT_EQ(tag->ViewCamera(), cam);
}

// A world-space panel whose camera has been switched off (another camera took over the view) is
// seen through the main camera, so it stays over its object as that camera moves.
TEST_F(NameTags, APanelWhoseCameraIsOffFollowsTheMainCamera) {
    GameObject* otherGo = GameObject::Create("SideCam");
    Camera* side = otherGo->AddComponent<Camera>();
    side->depth = -5;
    canvas->worldCamera = side;
    EXPECT_EQ(canvas->ViewCamera(), side);
    // worldCamera still points at the side camera; its object being inactive is enough for
    // ViewCamera to pass it over.
    otherGo->SetActive(false);
    EXPECT_EQ(canvas->ViewCamera(), cam);
    Frame();
    const float before = canvas->ScreenRect().center().x;
    cam->transform().SetPosition(cam->transform().position() + Vector3(1, 0, 0));
    Frame();
    // Moving the camera 1 m right shifts a panel 10 m away about 62 pixels left, well past the
    // limit of 10.
    EXPECT_LT(canvas->ScreenRect().center().x, before - 10.0f) << "the panel stayed at its screen point";
}

}  // namespace
