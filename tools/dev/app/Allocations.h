#pragma once

#include <cstdint>

/// How many times the program has asked for memory through `new`.
uint64_t CountAllocations();
