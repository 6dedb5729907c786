// The control-flow stops that a handler or a device slice can throw through
// recompiled code, for tests that land one at a chosen step: the VBlank
// limit, a slot load and a program start.
#pragma once
#include "runtime/core/control.h"

enum class Stop { vblank_limit, slot_load, program_start };

[[noreturn]] inline void throw_stop(Stop stop) {
    if (stop == Stop::vblank_limit) throw RunStop{};
    if (stop == Stop::slot_load) throw StateRewind{};
    throw ProgramStart{0x06004000};
}

// Runs f: true when it ends by stop, false when it returns or ends by another.
template <typename F> bool ends_by(Stop stop, F&& f) {
    try {
        f();
    } catch (const RunStop&) {
        return stop == Stop::vblank_limit;
    } catch (const StateRewind&) {
        return stop == Stop::slot_load;
    } catch (const ProgramStart&) {
        return stop == Stop::program_start;
    }
    return false;
}
