/*
 * Copies the command line's choices into the platform services' static settings. An unset choice
 * falls back to a default here, except the remote settings file, which is then left alone.
 */
#include "app/PhoneServices.h"

#include "engine/log/Log.h"
#include "platform/ads/AdFill.h"
#include "platform/consent/ConsentService.h"
#include "platform/phone/UrlOpener.h"
#include "platform/phone/WifiPicker.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/review/ReviewService.h"

void SetUpPhoneServices(const Options& o) {
    platform::ConsentServiceOptions consent;
    // A region that is neither word leaves the default of ConsentServiceOptions in place.
    if (o.consentRegion == "eea") consent.region = platform::ConsentRegion::EEA;
    if (o.consentRegion == "other") consent.region = platform::ConsentRegion::Other;
    consent.delaySeconds = o.consentDelay.value_or(0.0f);
    consent.fail = o.consentFail;
    platform::ConsentService::Configure(consent);

    if (!o.remoteConfig.empty()) platform::RemoteConfigService::SetSourceFile(o.remoteConfig);

    platform::ReviewService::SetOutcome(o.review == "request-fails"  ? platform::ReviewOutcome::RequestFails
                                        : o.review == "launch-fails" ? platform::ReviewOutcome::LaunchFails
                                                                     : platform::ReviewOutcome::Works);
    // Nobody sits at a headless run: it starts no desktop programs.
    platform::WifiPicker::SetLaunchAllowed(!o.headless);
    if (o.headless)
        platform::UrlOpener::SetHandler([](const std::string& url) {
            engine::Log::Info("A headless run opens no browser: " + url);
            // Answers Opened, so the caller sees the same result as after a real launch.
            return platform::UrlOpener::Result::Opened;
        });

    // Text that does not parse means Full ads. The fallback seed must equal the one in SetUpWorld
    // and MakeRecordingHeader, or a seedless run would replay differently.
    platform::AdFill::Configure(platform::AdFill::Parse(o.ads).value_or(platform::AdFillMode::Full),
                                o.seed.value_or(0x5eedULL));
}
