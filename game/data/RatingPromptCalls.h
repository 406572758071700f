#pragma once

// The one place game data and the level screens reach the star-rating popup (FakeRating).
class RatingPromptCalls {
public:
    static void ShowFakeRatingPanel();
};
