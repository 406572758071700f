#pragma once

// Counts every allocation made through operator new in the process (the replacement operators are
// in AllocationCounter.cpp, linked only into the benchmarks that ask for them).
namespace bench {
long AllocationCount();
}
