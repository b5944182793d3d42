#pragma once
// The bytes this test program holds on the heap through new, counted by the allocator's own
// block sizes: what a piece of data costs once it is built.
#include <cstdint>

namespace documenttest {

std::int64_t LiveHeapBytes();

}  // namespace documenttest
