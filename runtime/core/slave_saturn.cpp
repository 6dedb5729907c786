// The Saturn program's slave start-up: the entry and stack the game left in
// work RAM, and the marker the game waits for.
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/tools/player_state.h"

u32 slave_start_up(SH2Context& slave) {
    u32 sp = rt::ld32(0x060002AC);
    slave.r[15] = sp ? sp : 0x06001000;
    u32 entry = rt::ld32(0x06000250);
    if (!player_state::restoring) {
        st32(0x06000244, 0x32524453);
        slave.i = 0;
    }
    return entry;
}
