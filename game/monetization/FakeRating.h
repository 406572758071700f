#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The game's own star-rating popup. The player's stars are recorded; only a high rating goes on
// to the store's review (AppRating). Offered once: after a rating it never shows again.
class FakeRating : public engine::Component {
public:
    static inline engine::Ref<FakeRating> instance;
    static constexpr const char* kRatedKey = "IsRated";
    static constexpr const char* kRatingKey = "Rating";
    static constexpr float kSubmitDelay = 0.25f;

    engine::Ref<engine::GameObject> Popup;
    // The filled-star pictures, in order.
    std::vector<engine::Ref<engine::GameObject>> stars;
    int StarsCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowFakeRatingPanel();
    void Rate(int count);

    // The star buttons: button i (zero-based) rates i + 1.
    std::vector<engine::Ref<engine::Button>> StarButtons;

private:
    bool Onetime() const;
    void SetOnetime(bool rated);
    engine::Routine SubmitLater();
    void Submit();
};
