// Counts the program's allocations, for `play` to report per frame.

#include <atomic>
#include <cstdlib>
#include <new>

#include "dev/app/Allocations.h"

namespace {

std::atomic<uint64_t> allocations = 0;

void* Allocate(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

}  // namespace

uint64_t CountAllocations() {
    return allocations.load(std::memory_order_relaxed);
}

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    std::free(memory);
}
