/*
 * Builds the store link from the package name the review service reports, and shows a toast for a
 * result other than Opened.
 */
#include "game/monetization/StorePage.h"

#include "platform/phone/PhoneToast.h"
#include "platform/phone/UrlOpener.h"
#include "platform/review/ReviewService.h"

std::string StorePage::Url() {
    return "https://play.google.com/store/apps/details?id=" + platform::ReviewService::PackageName();
}

void StorePage::Open() {
    if (platform::UrlOpener::Open(Url()) != platform::UrlOpener::Result::Opened)
        platform::PhoneToast::Show("The store page could not be opened", false);
}
