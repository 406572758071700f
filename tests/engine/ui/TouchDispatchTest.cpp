/*
 * Sends touches, mouse input and direct presses to the UI and checks which widget gets them and
 * when a button clicks. A down picks the topmost widget that takes touches, and an up over that
 * button completes the click unless a list has taken the drag. Canvas sorting order decides who is
 * on top, then later siblings cover earlier ones. Rects follow from the screen centre (640, 360)
 * plus a widget's offset, half its size to either side.
 */
#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class ButtonTouches : public UiFixture {
protected:
    ButtonTouches() {
        canvas = MakeCanvas("Canvas");
        button = Make<Button>("Play", canvas, {0, 0}, {200, 80});  // 540..740 x 320..400
        button->onClick.AddListener([this] { ++clicks; });
    }
    Canvas* canvas;
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonTouches, DownAndUpOverTheButtonClicksOnceOnTheUp) {
    Down({600, 350});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->pressed());
    Move({610, 360});
    EXPECT_EQ(clicks, 0);
    Up({610, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(ui->ActiveTouches(), 0u);
}

TEST_F(ButtonTouches, MouseActsAsTouchZero) {
    InputState& in = Input::State();
    in.SetMousePosition({640, 360});
    in.SetMouseButton(0, true);
    // The press gets a frame of its own; set and cleared before a single frame, the mouse button
    // would look as if it was never held.
    Frame();
    in.SetMouseButton(0, false);
    Frame(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTouches, UpOutsideOrDownOutsideDoesNotClick) {
    Down({600, 350});
    Move({900, 350});
    EXPECT_FALSE(button->pressed());  // held, but the finger left it
    Up({900, 350});
    EXPECT_EQ(clicks, 0);

    Down({100, 100});
    Move({600, 350});
    Up({600, 350});
    EXPECT_EQ(clicks, 0);

    // Out and back in still clicks, as the original engine does.
    Down({600, 350});
    Move({900, 350});
    Move({600, 350});
    EXPECT_TRUE(button->pressed());
    Up({600, 350});
    EXPECT_EQ(clicks, 1);
}

// Each block turns the button off by one route and undoes the route before, so a zero belongs to
// that route alone. The final tap clicks, which shows the setup still works. Press() obeys
// interactable and the active state as a touch does.
TEST_F(ButtonTouches, NonInteractableOrHiddenButtonsNeverClick) {
    button->interactable = false;
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    button->Press();
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    button->gameObject().SetActive(false);
    Tap({640, 360});
    button->Press();
    EXPECT_EQ(clicks, 0);

    button->gameObject().SetActive(true);
    button->SetEnabled(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);

    button->SetEnabled(true);
    canvas->SetEnabled(false);
    Tap({640, 360});
    EXPECT_EQ(clicks, 0);

    canvas->SetEnabled(true);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTouches, HidingTheButtonWhileHeldLosesTheClick) {
    Down({640, 360});
    button->gameObject().SetActive(false);
    // The frame lets the hidden state end the press, so showing the button again before the up
    // does not bring the click back.
    Frame();
    button->gameObject().SetActive(true);
    Up({640, 360});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTouches, TheTopmostWidgetTakesTheTouch) {
    // A later sibling is on top.
    Button* cover = Make<Button>("Cover", canvas, {50, 0}, {200, 80});
    int coverClicks = 0;
    cover->onClick.AddListener([&] { ++coverClicks; });
    Tap({700, 360});  // both
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0);
    Tap({560, 360});  // only the first
    EXPECT_EQ(clicks, 1);

    // A disabled control on top still blocks; a plain image blocks; a text does not.
    cover->interactable = false;
    Tap({700, 360});
    EXPECT_EQ(clicks, 1);
    cover->gameObject().SetActive(false);
    Make<Image>("Curtain", canvas, {0, 0}, {20, 20});
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    Make<Text>("Caption", canvas, {0, -30}, {200, 20});
    // The caption covers y 320..340, and (600, 330) is clear of the 20 x 20 curtain in the middle,
    // so the touch passes through the text to the button.
    Tap({600, 330});
    EXPECT_EQ(clicks, 2);

    // A canvas with a higher sorting order is on top of one created later with a lower one.
    Canvas* popup = MakeCanvas("Popup", 5);
    Canvas* back = MakeCanvas("Back", -1);
    Button* ok = Make<Button>("Ok", popup, {-80, 0}, {60, 60});
    Button* under = Make<Button>("Under", back, {-80, 0}, {60, 60});
    int okClicks = 0, underClicks = 0;
    ok->onClick.AddListener([&] { ++okClicks; });
    under->onClick.AddListener([&] { ++underClicks; });
    // Three buttons share this point: Ok and Under span x 530..590, and Play begins at 540.
    Tap({560, 360});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(underClicks, 0);
    popup->SetEnabled(false);
    Tap({560, 360});
    EXPECT_EQ(clicks, 3);  // "Canvas" (order 0) is above "Back" (order -1)
    EXPECT_EQ(underClicks, 0);
}

// An image blocks what lies behind it, but this one is a child of the button, so the touch goes up
// to its parent.
TEST_F(ButtonTouches, ATouchOnAnIconInsideTheButtonPressesTheButton) {
    Image* icon = Make<Image>("Icon", button, {0, 0}, {40, 40});
    (void)icon;
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTouches, ButtonsWorkWhileTheGameIsFrozen) {
    Time::SetTimeScale(0.0f);
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    Time::SetTimeScale(1.0f);
}

TEST_F(ButtonTouches, StateTintGoesOnTheTargetGraphic) {
    // No target is assigned: an image on the button's own object is picked up as its graphic.
    Image* face = button->gameObject().AddComponent<Image>();
    Frame();
    EXPECT_EQ(face->DrawColor(), button->normalColor);
    Down({640, 360});
    EXPECT_EQ(face->StateTint(), button->pressedColor);
    Up({640, 360});
    EXPECT_EQ(face->StateTint(), button->normalColor);
    button->interactable = false;
    Frame();
    EXPECT_EQ(face->StateTint(), button->disabledColor);
}

// The object is destroyed while its own click event is being sent, so nothing after the event may
// rely on the button still existing.
TEST_F(ButtonTouches, AClickHandlerMayDestroyTheButton) {
    button->onClick.AddListener([this] { Object::Destroy(&button->gameObject()); });
    Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(UISystem::VisibleButtons().empty());
}

TEST_F(UiFixture, DraggingAListFromOneOfItsButtonsScrollsInsteadOfClicking) {
    Canvas* canvas = MakeCanvas("Canvas");
    ScrollRect* view = Make<ScrollRect>("List", canvas, {0, 0}, {300, 200});  // 490..790 x 260..460
    Widget* content = Make<Widget>("Content", view, {0, 0}, {300, 600});
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
    view->content = content;
    Button* row = Make<Button>("Row", content, {0, -50}, {300, 80});
    row->anchorMin = row->anchorMax = {0.5f, 1.0f};
    int clicks = 0;
    row->onClick.AddListener([&] { ++clicks; });
    Frame();
    float top = content->ScreenRect().yMax();
    EXPECT_FLOAT_EQ(top, 460.0f);

    // The row's centre is 50 below the content's top at 460, so it spans y 370..450 and this touch
    // lands on it.
    Down({640, 410});
    Move({640, 415});  // within the threshold: still a press
    EXPECT_TRUE(row->pressed());
    // This goes past the threshold, so the list takes the finger and the row loses its press. The
    // list then moves by 470 - 415 = 55, from 460 to 515.
    Move({640, 470});
    EXPECT_FALSE(row->pressed());
    Up({640, 470});
    EXPECT_EQ(clicks, 0);
    // It follows the finger from where the drag took over (415), not from the first touch.
    EXPECT_FLOAT_EQ(content->ScreenRect().yMax(), 515.0f);

    // A small wobble is still a tap.
    float rowY = row->ScreenRect().yMin() + 10.0f;
    // The row moved up with the list and now spans y 425..505, cut by the view at 460, so the
    // touch is placed 10 above its lower edge, at 435.
    Down({640, rowY});
    // 3 across and 4 up is 5 pixels, as far as the earlier move that stayed a press.
    Move({643, rowY + 4});
    Up({643, rowY + 4});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, QueriesListWhatIsOnScreenForTheBot) {
    Canvas* canvas = MakeCanvas("Canvas");
    Widget* panel = Make<Widget>("Menu", canvas, {0, 0}, {400, 400});
    Button* play = Make<Button>("Play", panel, {0, 50}, {200, 60});
    Text* label = Make<Text>("Label", play, {0, 0}, {200, 60});
    label->text = "PLAY";
    Button* locked = Make<Button>("Locked", panel, {0, -50}, {200, 60});
    locked->interactable = false;
    Button* hidden = Make<Button>("Hidden", panel, {0, -150}, {200, 60});
    hidden->gameObject().SetActive(false);
    Text* title = Make<Text>("Title", panel, {0, 180}, {300, 40});
    title->text = "Blend In";
    Make<Text>("Empty", panel, {0, 0}, {10, 10});

    auto buttons = UISystem::VisibleButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].widget, play);
    EXPECT_EQ(buttons[0].path, "Canvas/Menu/Play");
    EXPECT_EQ(buttons[0].label, "PLAY");
    EXPECT_EQ(buttons[0].rect, Rect(540, 380, 200, 60));
    // Names match whole parts at the end of the path, so "Menu/Play" finds the button and "lay"
    // does not.
    EXPECT_EQ(UISystem::FindVisibleButton("Play"), play);
    EXPECT_EQ(UISystem::FindVisibleButton("Menu/Play"), play);
    EXPECT_EQ(UISystem::FindVisibleButton("lay"), nullptr);
    EXPECT_EQ(UISystem::FindVisibleButton("Locked"), nullptr);

    auto texts = UISystem::VisibleTexts();
    // The text named Empty has no label and is left out.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].label, "PLAY");
    EXPECT_EQ(texts[1].label, "Blend In");
    // The label covers this point too, but texts take no touches, so the button under it is the
    // target.
    EXPECT_EQ(UISystem::PointerTarget({640, 410}), play);
}

}  // namespace
