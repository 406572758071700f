/*
 * Builds a two-page consent overlay and turns the player's choice into a string of ten '1' or '0'
 * characters. Open keeps to one form at a time, loads earlier choices for the privacy options and
 * builds both pages, with the second hidden until ManageOptions swaps them. The buttons call the
 * public methods, and each way of answering ends in Finish, which closes the form and passes the
 * string to ConsentService. Purposes count from 0 in the code and from 1 on screen.
 */
#include "platform/consent/ConsentForm.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/consent/ConsentService.h"
#include "platform/services/OverlayBuilder.h"

namespace platform {

namespace {

// Set once a form is fully built and cleared by Finish before the service hears the answer, so a
// dismissal callback finds no current form.
engine::Ref<ConsentForm> g_Form;

constexpr engine::Color kPaper{0.97f, 0.97f, 0.98f, 1.0f};
constexpr engine::Color kInk{0.13f, 0.15f, 0.2f, 1.0f};
constexpr engine::Color kBlue{0.1f, 0.45f, 0.85f, 1.0f};
constexpr engine::Color kGrey{0.45f, 0.48f, 0.52f, 1.0f};
constexpr engine::Color kOn{0.16f, 0.6f, 0.35f, 1.0f};

// The order carries meaning: entry i labels toggle i and character i of the answer string. The
// list and kPurposes must change together.
const char* const kPurposeNames[ConsentForm::kPurposes] = {
    "Store and/or access information on a device",
    "Use limited data to select advertising",
    "Create profiles for personalised advertising",
    "Use profiles to select personalised advertising",
    "Create profiles to personalise content",
    "Use profiles to select personalised content",
    "Measure advertising performance",
    "Measure content performance",
    "Understand audiences through statistics",
    "Develop and improve services",
};

// Both pages are stretched over the same window, so showing one means hiding the other.
engine::GameObject* Page(engine::GameObject& window, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, window.scene());
    go->transform().SetParent(&window.transform(), false);
    go->AddComponent<engine::Widget>()->Stretch();
    return go;
}

}  // namespace

// An index out of range gives an empty string, not null.
const char* ConsentForm::PurposeName(int index) {
    return index >= 0 && index < kPurposes ? kPurposeNames[index] : "";
}

ConsentForm* ConsentForm::Current() { return g_Form.Get(); }

// Returns a form that is already open whatever its mode, so the requested mode counts only for a
// new one. Null without an engine.
ConsentForm* ConsentForm::Open(Mode mode) {
    if (ConsentForm* f = g_Form.Get()) return f;
    if (!engine::Engine::Exists()) return nullptr;
    engine::GameObject* root = OverlayBuilder::Canvas("ConsentForm", kSortingOrder);
    ConsentForm* form = root->AddComponent<ConsentForm>();
    form->m_Mode = mode;
    if (mode == Mode::PrivacyOptions) {
        // The privacy options start from what was chosen last time.
        const std::string given = engine::PlayerPrefs::GetString(ConsentService::kPurposeConsentsKey, "");
        // A stored string that is missing or too short leaves the remaining purposes off: "101"
        // turns on purposes 1 and 3 only.
        for (int i = 0; i < kPurposes; ++i)
            form->m_Purposes[static_cast<size_t>(i)] = static_cast<size_t>(i) < given.size() && given[static_cast<size_t>(i)] == '1';
    }
    // Comes after the mode and purposes are set, because the title and the toggles are drawn from
    // them.
    form->Build();
    g_Form = form;
    return form;
}

void ConsentForm::Build() {
    engine::GameObject& root = gameObject();
    OverlayBuilder::Shade(root, {0.0f, 0.0f, 0.0f, 0.55f});
    // Raised and kept clear of the bottom of the screen, where a loading bar may be filling behind it.
    engine::GameObject& window = OverlayBuilder::Panel(root, "Window", kPaper, {0.0f, 50.0f}, {860.0f, 540.0f})->gameObject();

    m_Main = Page(window, "Main");
    // The mode changes only the title; the other texts and the buttons are the same for both.
    const bool options = m_Mode == Mode::PrivacyOptions;
    OverlayBuilder::Label(*m_Main, "Title",
                          options ? "Privacy and consent settings" : "Blend In asks for your consent to use your personal data for:",
                          30.0f, kInk, {0.0f, 208.0f}, {780.0f, 80.0f}, true);
    OverlayBuilder::Label(*m_Main, "Purposes",
                          "Personalised advertising and content, advertising and content measurement, audience "
                          "research and services development.",
                          24.0f, kInk, {0.0f, 118.0f}, {760.0f, 90.0f});
    OverlayBuilder::Label(*m_Main, "Body",
                          "Your personal data will be processed and information from your device (cookies, unique "
                          "identifiers and other device data) may be stored by, accessed by and shared with our "
                          "advertising partners. You can change your choices at any time in the game's settings.",
                          20.0f, kGrey, {0.0f, 12.0f}, {760.0f, 120.0f});
    OverlayBuilder::Button(*m_Main, "Consent", "Consent", kBlue, {0.0f, -86.0f}, {520.0f, 64.0f}, [this] { AcceptAll(); });
    OverlayBuilder::Button(*m_Main, "DoNotConsent", "Do not consent", kBlue, {0.0f, -160.0f}, {520.0f, 64.0f},
                           [this] { RejectAll(); });
    OverlayBuilder::Button(*m_Main, "ManageOptions", "Manage options", kGrey, {0.0f, -224.0f}, {340.0f, 48.0f},
                           [this] { ManageOptions(); }, 22.0f);

    m_Choices = Page(window, "Choices");
    OverlayBuilder::Label(*m_Choices, "Title", "Choose what you consent to", 30.0f, kInk, {0.0f, 232.0f},
                          {780.0f, 50.0f}, true);
    // Two columns of five, filled downwards. For i = 7, x is 210 and the row is 2, so y is 160 -
    // 144 = 16.
    for (int i = 0; i < kPurposes; ++i) {
        const float x = i < 5 ? -210.0f : 210.0f;
        const float y = 160.0f - static_cast<float>(i % 5) * 72.0f;
        // Created without a label: RefreshToggle writes the text and colour from m_Purposes, the
        // same way as after a press.
        m_Toggles[static_cast<size_t>(i)] = OverlayBuilder::Button(*m_Choices, "Purpose" + std::to_string(i + 1), "",
                                                                   kGrey, {x, y}, {400.0f, 66.0f},
                                                                   [this, i] { TogglePurpose(i); }, 17.0f);
        RefreshToggle(i);
    }
    OverlayBuilder::Button(*m_Choices, "AcceptAll", "Accept all", kBlue, {-160.0f, -222.0f}, {280.0f, 60.0f},
                           [this] { AcceptAll(); });
    OverlayBuilder::Button(*m_Choices, "ConfirmChoices", "Confirm choices", kBlue, {160.0f, -222.0f}, {280.0f, 60.0f},
                           [this] { ConfirmChoices(); });
    m_Choices->SetActive(false);
}

void ConsentForm::RefreshToggle(int index) {
    engine::Button* b = m_Toggles.at(static_cast<size_t>(index));
    if (!b) return;
    const bool on = m_Purposes.at(static_cast<size_t>(index));
    if (engine::Image* img = b->GetComponent<engine::Image>()) img->color = on ? kOn : kGrey;
    // Purpose 0 switched on reads "ON  1. Store and/or access information on a device".
    if (engine::Text* t = b->gameObject().GetComponentInChildren<engine::Text>(true))
        t->text = std::string(on ? "ON  " : "OFF  ") + std::to_string(index + 1) + ". " + kPurposeNames[index];
}

// Ignores the toggles: accepting or rejecting everything sends ten equal characters, even from the
// page of choices.
void ConsentForm::AcceptAll() { Finish(std::string(kPurposes, '1')); }

void ConsentForm::RejectAll() { Finish(std::string(kPurposes, '0')); }

void ConsentForm::ManageOptions() {
    if (m_Done) return;
    m_Main->SetActive(false);
    m_Choices->SetActive(true);
}

void ConsentForm::TogglePurpose(int index) {
    // Presses after the answer are ignored, and so is an index without a purpose.
    if (m_Done || index < 0 || index >= kPurposes) return;
    m_Purposes[static_cast<size_t>(index)] = !m_Purposes[static_cast<size_t>(index)];
    RefreshToggle(index);
}

void ConsentForm::ConfirmChoices() {
    std::string purposes;
    // Array order is string order: purposes 1 and 3 alone give "1010000000".
    for (bool on : m_Purposes) purposes += on ? '1' : '0';
    Finish(purposes);
}

// The first answer wins. m_Done makes further presses harmless while the object waits to be
// destroyed, so the service is answered once per form.
void ConsentForm::Finish(const std::string& purposes) {
    if (m_Done) return;
    m_Done = true;
    g_Form = nullptr;
    engine::Engine::Get().Destroy(&gameObject(), 0.0f);
    // Called last, since the service may run the caller's callback from here, and by then this
    // form must no longer be the current one.
    ConsentService::FormAnswered(purposes);
}

}  // namespace platform
