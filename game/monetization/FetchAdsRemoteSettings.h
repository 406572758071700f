#pragma once
#include <optional>
#include <string>

#include "game/monetization/Initializable.h"
#include "game/monetization/AdsRemoteSettings.h"

// Fetches the remote ad settings ("AdsSettings") once per run and makes them the ads' settings.
class FetchAdsRemoteSettings : public Initializable {
public:
    static constexpr const char* kKey = "AdsSettings";

    bool hasInitialized = false;

    void Initialize() override;
    void OnDestroy() override;

    // The settings a fetched "AdsSettings" text stands for (members left out keep their
    // defaults), or none with `problem` naming the member and what was wrong.
    static std::optional<AdsRemoteSettings> Parse(const std::string& json, std::string& problem);

private:
    void FetchCompleted(int status, const std::string& source);
    int m_Listener = 0;
};
