#pragma once

namespace platform {

// Tells the processor that the thread is spinning on a value another thread will change, so
// that it yields its pipeline to that thread's core twin and spends less power meanwhile.
inline void PauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

} // namespace platform
