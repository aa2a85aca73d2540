/*
 * Replaces every global operator new and delete so that tests can count the heap allocations made
 * by the current thread. Each form of new increments a thread-local counter, and AllocationCount
 * reads that counter. Memory comes from malloc, or from aligned_alloc for over-aligned requests.
 * Each form of delete gives memory back through free, which accepts memory from both.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Thread-local, so allocations made on other threads, such as a server thread, do not change the
// calling test's count.
thread_local std::size_t allocations = 0;

// Every form of the global operator new ends here, and every form of delete in Release, so that
// memory from one form is never handed back through another's allocator.
void* Allocate(std::size_t size, std::size_t alignment) {
    ++allocations;
    // A zero-size new must still return a distinct non-null pointer, and malloc(0) may return
    // null, so one byte is requested instead.
    size = size ? size : 1;
    // malloc already meets the default alignment. Above it the size is rounded up: 20 bytes at
    // alignment 64 becomes 64, and 70 becomes 128.
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
        return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* p = Allocate(size, alignment))
        return p;
    // The throwing forms turn a null pointer into bad_alloc; the nothrow forms call Allocate
    // directly and return the null.
    throw std::bad_alloc();
}

void Release(void* p) noexcept {
    std::free(p);
}

constexpr std::size_t Plain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

} // namespace

std::size_t AllocationCount() {
    return allocations;
}

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, Plain);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, Plain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, Plain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, Plain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

// Size and alignment arguments are ignored, because free releases memory from both malloc and
// aligned_alloc.
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
