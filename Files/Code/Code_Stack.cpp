#include "Files/Code/Code_Stack.h"

#include <pthread.h>

#include <cstdint>

namespace {

struct StackBounds {
    uintptr_t low = 0;  // lowest address the thread's stack may grow to
    size_t size = 0;
    bool known = false;
    bool looked = false;
};

thread_local StackBounds bounds;

const StackBounds& Bounds() {
    if (!bounds.looked) {
        bounds.looked = true;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            void* address = nullptr;
            size_t size = 0;
            if (pthread_attr_getstack(&attributes, &address, &size) == 0 && address && size) {
                size_t guard = 0;
                pthread_attr_getguardsize(&attributes, &guard);
                bounds.low = reinterpret_cast<uintptr_t>(address) + guard;
                bounds.size = size;
                bounds.known = true;
            }
            pthread_attr_destroy(&attributes);
        }
    }
    return bounds;
}

}  // namespace

size_t Code_StackRoom() {
    const StackBounds& b = Bounds();
    if (!b.known) return SIZE_MAX;
    // The frame's own address, not a local's: with the address sanitizer
    // locals may live on a stack of its own.
    auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    return here > b.low ? here - b.low : 0;
}

size_t Code_StackReserve() {
    // An eighth of the stack, and never less than 256 KiB: 1 MiB of the
    // usual 8 MiB.
    const StackBounds& b = Bounds();
    size_t eighth = b.size / 8;
    return eighth > 256 * 1024 ? eighth : 256 * 1024;
}
