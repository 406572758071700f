#include "game/monetization/ConsentFlow.h"

#include "engine/store/PlayerPrefs.h"

// Until a flow has run, ads are personalised and the device is taken to be outside the EEA.
bool ConsentFlow::isPersonalized() { return engine::PlayerPrefs::GetInt("UMP_isPersonalized", 1) == 1; }
bool ConsentFlow::isEurArea() { return engine::PlayerPrefs::GetInt("UMP_isEurArea", 0) == 1; }
