#pragma once

// The one place game data reaches the rating prompt; the rating component takes
// this over when it exists.
class RatingPromptCalls {
public:
    static void ShowFakeRatingPanel();
};
