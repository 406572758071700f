#pragma once

// The monetization services' component types (consent, start-up, connectivity, rating, ad helpers)
// with their designer fields and the checks a scene must pass.
void RegisterServicesComponents();
