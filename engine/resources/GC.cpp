#include "engine/resources/GC.h"

#include <malloc.h>

namespace engine {

void GC::Collect() {
    malloc_trim(0);
}

}  // namespace engine
