#pragma once
#include "app/CommandLine.h"

// Sets the phone services' stand-ins up as the command line asks: where the consent service
// thinks the player is, how it answers, where remote settings come from, how the review answers.
void SetUpPhoneServices(const Options& options);
