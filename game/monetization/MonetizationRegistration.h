#pragma once

// The monetization component types with their designer fields: the ads façade and its two networks.
void RegisterMonetizationComponents();
