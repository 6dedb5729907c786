// Which parts a save state holds, and the two parts that belong to no device:
// "core" (work RAM, the active modules, the fourth ship's blocks) and
// "ostrel-gameplay" (timing flags and the slave CPU's registers).
#include <cstring>
#include <string>

#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/scu_dsp.h"
#include "runtime/core/sh2.h"
#include "runtime/core/slave.h"
#include "runtime/core/state.h"
#include "runtime/core/tasks.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/scsp.h"
#include "runtime/devices/smpc.h"
#include "runtime/devices/sound.h"
#include "runtime/tools/player_state.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/vdp2.h"
#include "runtime/video/video.h"

// The first fifteen are required; the rest came with later builds, so a dump
// without them still loads. The last column is each part's layout version (the
// same in both programs, whose slots share one identity): raise it with every
// change of what the part's function writes; the layout test names the part
// whose layout moved.
const StateParts kParts = {{
    {"machine", machine_state, false, 1},
    {"video", video_state, false, 1},
    {"core", core_state, false, 1},
    {"mmio", mmio_state, false, 1},
    {"bios", bios_state, false, 1},
    {"scu", scu_state, false, 2},
    {"scudsp", scudsp_state, false, 1},
    {"onchip", onchip_state, false, 1},
    {"smpc", smpc_state, false, 1},
    {"cdblock", cdblock_state, false, 1},
    {"vdp1", vdp1_state, false, 1},
    {"vdp2", vdp2_state, false, 1},
    {"sound", sound_state, false, 1},
    {"scsp", scsp_state, false, 1},
    {"tasks", tasks_state, false, 1},
    {"cddrive", cddrive_state, true, 1},
    {"cdfs", cdfs_state, true, 1},
    {"clock", clock_state, true, 1},
    {"cdpos", cdpos_state, true, 1},
    {"scspdsp", scspdsp_state, true, 1},
    {"cdpause", cdpause_state, true, 1},
    {"ostrel-gameplay", gameplay_state, true, 3},
}};

namespace {
constexpr size_t kLockBlock = 208;
} // namespace

void state_parts_agree(bool host_clock) {
    // The sound goes on from the frames due on the run's own clock, whatever
    // count the state holds: the count of a state that a run on the host's
    // clock wrote follows that run's host time, never the saved clock. Only a
    // clock past what the count can reach leaves nothing to go on from; the
    // host's clock of a run never gets there.
    if (!host_clock && !sound_counts_to(g_now))
        state_fail("the sound's frame count and the machine's clock disagree");
    sound_rebase(sat_now());
}

void core_state(State& s) {
    s.bytes(g_wram_l, kWorkRamSize);
    s.bytes(g_wram_h, kWorkRamSize);
    for (int i = 0; i < sh2_active_slots(); i++) {
        const SH2Module* m = sh2_active_slot(i);
        std::string name = m ? m->name : "";
        s.str(name);
        if (!s.loading()) continue;
        const SH2Module* found = nullptr;
        for (int k = 0; k < g_sh2_nmodules && !name.empty(); k++)
            if (name == g_sh2_modules[k]->name) found = g_sh2_modules[k];
        if (!name.empty() && !found) state_fail(("no module " + name + " in this build").c_str());
        // Only the slot: the module was identified and activated when the dump was taken.
        sh2_set_active_slot(i, found);
    }
    if (s.loading() && player_state::restoring) slave_on();

    u8* lock = ostrel_lock_state();
    if (!s.loading()) {
        if (ostrel_has_lock_state()) s.bytes(lock, kLockBlock);
    } else if (s.at_end()) {
        std::memset(lock, 0, kLockBlock);
    } else {
        s.bytes(lock, kLockBlock);
    }

    bool* roster = ostrel_roster_state();
    u8 flags[2] = {u8(roster[0]), u8(roster[1])};
    if (!s.loading()) {
        if (roster[0] || roster[1]) s.bytes(flags, 2);
    } else if (s.at_end()) {
        roster[0] = roster[1] = false;
    } else {
        s.bytes(flags, 2);
        roster[0] = flags[0] != 0;
        roster[1] = flags[1] != 0;
    }
}

void gameplay_state(State& s) {
    u32 units = ostrel_timing::pending_issue_units;
    u8 combat = ostrel_timing::combat_active;
    SH2Context slave = g_slave;
    s(units);
    s(combat);
    s(slave);
    if (!s.loading()) return;
    // The game's code tests these as exact values and single bits.
    if (combat > 1) state_fail("a timing flag that is neither 0 nor 1");
    if (slave.t > 1 || slave.s > 1 || slave.q > 1 || slave.m > 1 || slave.i > 15 ||
        (slave.cpu != 0 && slave.cpu != 1))
        state_fail("the slave CPU's status bits are out of range");
    ostrel_timing::pending_issue_units = units;
    ostrel_timing::combat_active = combat;
    g_slave = slave;
    if (player_state::restoring) restore_parked_slave_stack();
}
