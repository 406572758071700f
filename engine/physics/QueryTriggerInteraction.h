#pragma once

namespace engine {

// Whether a query meets trigger volumes.
enum class QueryTriggerInteraction { Ignore, Collide };

}  // namespace engine
