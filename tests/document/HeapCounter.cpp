/*
 * Replaces the global new and delete so that a running total of the heap bytes obtained through
 * them can be read at any moment. Each replaced operator hands its work to a few helpers that
 * allocate or free a block and adjust one shared counter by the size the allocator reports for it.
 * A caller reads the total before and after a piece of work and takes the difference.
 */
#include "tests/document/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace documenttest {

namespace {

// Atomic because any thread may allocate, and constant-initialised, so allocations made by other
// static constructors are counted too.
std::atomic<std::int64_t> live{0};

void* Take(std::size_t size) {
    // malloc(0) may return null, which would look like a failure here, while new must give a
    // non-null pointer even for zero bytes.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    live += static_cast<std::int64_t>(malloc_usable_size(block));
    return block;
}

void* TakeAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become (100 + 63) /
    // 64 * 64 = 128.
    void* block = std::aligned_alloc(align, (size + align - 1) / align * align);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    live += static_cast<std::int64_t>(malloc_usable_size(block));
    return block;
}

void Give(void* block) {
    if (block != nullptr) {
        // The size must be read before the block is freed. It is the same figure that was added on
        // allocation, so the two cancel out.
        live -= static_cast<std::int64_t>(malloc_usable_size(block));
        std::free(block);
    }
}

}  // namespace

std::int64_t LiveHeapBytes() { return live.load(); }

}  // namespace documenttest

void* operator new(std::size_t size) { return documenttest::Take(size); }
void* operator new[](std::size_t size) { return documenttest::Take(size); }
// Take reports failure by throwing, but this form must return null instead.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return documenttest::Take(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return documenttest::Take(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return documenttest::TakeAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return documenttest::TakeAligned(size, alignment);
}
void operator delete(void* block) noexcept { documenttest::Give(block); }
void operator delete[](void* block) noexcept { documenttest::Give(block); }
// The size passed in is ignored, since the block itself tells what was counted.
void operator delete(void* block, std::size_t) noexcept { documenttest::Give(block); }
void operator delete[](void* block, std::size_t) noexcept { documenttest::Give(block); }
void operator delete(void* block, std::align_val_t) noexcept { documenttest::Give(block); }
void operator delete[](void* block, std::align_val_t) noexcept { documenttest::Give(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { documenttest::Give(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { documenttest::Give(block); }
