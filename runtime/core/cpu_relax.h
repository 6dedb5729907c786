// A hint to the core that this thread is spinning on a flag another thread
// will change: it frees the core's shared resources for a moment and spares
// the exit from the loop a pipeline flush.
#pragma once

inline void cpu_relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
