#pragma once
#include <string>

// The store's page of this game, opened in the system's browser; a short toast says so when no
// browser can be started.
class StorePage {
public:
    static std::string Url();
    static void Open();
};
