// Backup RAM and the cabinet clock as the SH-2 and the SMPC reach them, the
// delayed save, and the board's part of a save state.
//   00180000-0018FFFF  backup RAM on the odd bytes; even bytes read 0xFF
#include <cstring>
#include <ctime>

#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/board/machine_board.h"
#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/core/sh2_issue.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/host/game_options.h"

namespace stv_timing {
u32 remainder_ns[2];
u32 bus_remainder_ns;
} // namespace stv_timing

namespace {

constexpr u32 kModeByte = 0x0608DA80;
constexpr u64 kQuickBootLimit = 2000;
constexpr i32 kRetryVBlanks = 60;

u64 clock_now() {
    if (g_cfg.clock >= 0) return u64(g_cfg.clock) + sat_now() / 1000000000;
    return u64(std::time(nullptr));
}

u8 backup_byte(u32 address) {
    return address & 1 ? g_board.backup[(address & 0xFFFF) / 2] : 0xFF;
}

void store_backup(u32 address, u8 value) {
    if (!(address & 1)) return;
    u8& b = g_board.backup[(address & 0xFFFF) / 2];
    if (b == value) return;
    if ((address & 0xFFFF) == 0x3D05)
        sat_trace("ST-V credits %u -> %u (caller %08X)", unsigned(b), unsigned(value), g_cpu ? g_cpu->pr : 0);
    b = value;
    stv_mark_dirty(g_board.backup_dirty);
}

} // namespace

void stv_mark_dirty(bool& flag) {
    flag = true;
    g_board.countdown = 2;
}

void stv_clock_read(u8* out) {
    g_board.clock.read(out, clock_now());
}

void stv_clock_set(const u8* in) {
    const i64 now = i64(clock_now());
    // A setting at a second past what the clock can show is no setting the
    // clock file can keep (its next start would set the file aside), and the
    // clock reads nothing then anyway.
    if (!CabinetClock::set_at_in_span(now)) return;
    std::memcpy(g_board.clock.time, in, 7);
    g_board.clock.set_at = now;
    stv_mark_dirty(g_board.clock_dirty);
}

u32 stv_backup_read(u32 address, int size) {
    u32 v = 0;
    for (int j = 0; j < size; j++)
        v = v << 8 | backup_byte(address + u32(j));
    return v;
}

void stv_backup_write(u32 address, u32 value, int size) {
    for (int j = 0; j < size; j++)
        store_backup(address + u32(j), u8(value >> (8 * (size - 1 - j))));
}

void stv_backup_vblank() {
    if (enhanced::quick_boot) {
        u8 mode = u8(rt::ld8(kModeByte));
        if (mode == 2 || mode == 10 || rt::ld16(kModeByte) == 0x0E09 || sat_vblanks() >= kQuickBootLimit) {
            enhanced::quick_boot = false;
            sat_note("Cabinet ready on refresh %llu", (unsigned long long)sat_vblanks());
        }
    }
    if (g_board.countdown == 0) return;
    if (--g_board.countdown > 0) return;
    if (g_board.path == "-") return;
    stv_save();
    if (g_board.eeprom_dirty || g_board.backup_dirty || g_board.clock_dirty)
        g_board.countdown = kRetryVBlanks;
}

void stv_board_state(State& s) {
    g_board.eeprom.serialize(s);
    s(g_board.backup);
    s(g_board.clock.time);
    // The clock's arithmetic holds only for settings inside the span it can show.
    s.ranged(g_board.clock.set_at, CabinetClock::kEarliest, CabinetClock::kLatest,
             "the cabinet clock's setting time is out of range");
    s(g_board.sound_pins);
    s(g_board.eeprom_dirty);
    s(g_board.backup_dirty);
    s(g_board.clock_dirty);
    // VBlanks to the delayed save: none pending, the two after a change, or a retry's wait.
    s.ranged(g_board.countdown, i32(0), kRetryVBlanks, "the board's save countdown is out of range");
    s(stv_timing::remainder_ns);
    stv_io_state(s);
    if (s.at_end()) {
        sh2_issue::reset();
        stv_timing::bus_remainder_ns = 0;
        return;
    }
    sh2_issue::master.serialize_pipeline(s);
    s(stv_timing::bus_remainder_ns);
    if (s.at_end())
        sh2_issue::master.skip_interrupt_check = 0;
    else
        s(sh2_issue::master.skip_interrupt_check);
    // A part written before the bomb reserve and the pending reset were kept
    // loads as none of either.
    if (enhanced::active) {
        if (s.at_end())
            enhanced::reserve[0] = enhanced::reserve[1] = 0;
        else
            s(enhanced::reserve);
    }
    if (s.at_end())
        smpc_reset_vblank() = 0;
    else
        s(smpc_reset_vblank());
}
