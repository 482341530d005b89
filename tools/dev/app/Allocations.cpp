// Counts the program's allocations, for `play` to report per frame.

#include <atomic>
#include <cstdlib>
#include <new>

#include "dev/app/Allocations.h"

namespace {

std::atomic<uint64_t> allocations = 0;

void* TryAllocate(size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void* Allocate(size_t size) {
    if (void* memory = TryAllocate(size)) return memory;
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
// The forms that return null are ours too: the library's own (a stable sort's buffer) would pair another allocator's
// memory with our delete.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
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
