#include "game/monetization/ServicesRegistration.h"

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/monetization/AppRating.h"
#include "game/monetization/FakeRating.h"
#include "game/monetization/InAppReview.h"

using engine::ComponentRegistry;

namespace {

void RegisterRating() {
    ComponentRegistry::Declare<FakeRating>("FakeRating")
        .Object("Popup", &FakeRating::Popup)
        .Field("stars", &FakeRating::stars)
        .Field("StarButtons", &FakeRating::StarButtons)
        .Validate([](FakeRating& r) -> std::string {
            if (!r.Popup) return "missing Popup";
            if (r.stars.size() != r.StarButtons.size())
                return "stars and StarButtons go in pairs: " + std::to_string(r.stars.size()) + " stars, " +
                       std::to_string(r.StarButtons.size()) + " buttons";
            for (size_t i = 0; i < r.stars.size(); ++i)
                if (!r.stars[i] || !r.StarButtons[i]) return "star " + std::to_string(i + 1) + " is empty";
            return "";
        });
    ComponentRegistry::Declare<AppRating>("AppRating");
    ComponentRegistry::Declare<InAppReview>("InAppReview");
}

}  // namespace

void RegisterServicesComponents() { RegisterRating(); }
