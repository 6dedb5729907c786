// The SMPC with fake host pads, a settable clock and VBlank count.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/smpc_internal.h"
#include "runtime/devices/smpc_script.h"
#include "runtime/tools/replay/replay.h"
#include "runtime/video/video.h"

namespace smpctest {

struct FakeHost {
    u16 pad[12];
    bool connected[12];
    int latches;
};
inline FakeHost g_host;

inline void fake_latch() { g_host.latches++; }
inline u16 fake_pad(int p) { return g_host.pad[p]; }
inline bool fake_connected(int p) { return g_host.connected[p]; }

// The run's VBlank count, as the field clock keeps it.
inline void set_vblank(u64 n) {
    std::vector<u8> bytes(16);
    u64 lines = n * 263;
    std::memcpy(bytes.data(), &lines, 8);
    std::memcpy(bytes.data() + 8, &n, 8);
    State s(true, bytes);
    video_state(s);
}

// Everything back to its start: the registers through an all-zero "smpc" part.
inline void reset_smpc(const SaturnConfig& options = {}) {
    g_smpc_script = SmpcScript{};
    g_cfg = options;
    SmpcLinks links;
    links.latch_inputs = fake_latch;
    links.host_pad = fake_pad;
    links.host_pad_connected = fake_connected;
    smpc_set_links(links);
    g_host = FakeHost{};
    ostrel_replay::mode = 0;
    g_cpu = &g_master;
    g_master.poll_budget = -1;
    g_now = 0;
    set_vblank(0);
    std::vector<u8> part(63 + 1 + 24 + 12 + 8 + 8 + 1 + 8 + 8, 0);
    part[63] = 0x0C;
    State s(true, part);
    smpc_state(s);
    scu_write(0xA4, 0, 4);
    // The replay's words lie outside the part: a replay starts from the first change.
    smpc_internal::g_smpc.replay_vblank = smpc_internal::kNever;
    smpc_internal::g_smpc.replay_pos = 0;
    smpc_internal::g_smpc.replay_p1 = smpc_internal::g_smpc.replay_p2 = 0;
    smpc_internal::g_smpc.replay_p2_connected = false;
}

inline void ireg(int n, u8 v) { smpc_write(0x01 + 2 * u32(n), v); }
inline u8 oreg(int n) { return smpc_read(0x21 + 2 * u32(n)); }
inline u8 sr() { return smpc_read(0x61); }
inline std::vector<u8> oregs(int n = 32) {
    std::vector<u8> v;
    for (int i = 0; i < n; i++) v.push_back(oreg(i));
    return v;
}
inline void intback(u8 ireg0, u8 ireg1) {
    ireg(1, ireg1);
    ireg(0, ireg0);
    smpc_write(0x1F, 0x10);
}
// Polls once; true when the SMPC raised its SCU interrupt.
inline bool interrupted() {
    smpc_tick();
    bool raised = scu_read(0xA4, 4) & (1u << 7);
    scu_write(0xA4, 0, 4);
    return raised;
}

// The "--input" script, as the machine start hands it over.
inline void input_script(const std::string& text) {
    g_cfg.input = text;
    smpc_input_script(text);
}

// Player 1's word as the game reads it through a plain INTBACK.
inline u16 read_pad0() {
    intback(0x00, 0x08);
    return u16(oreg(2) << 8 | oreg(3));
}

}  // namespace smpctest
