// The Saturn program's memory: 1 MB of low work RAM, its window tables, and
// slow loads: reads of the sound area charge their bus time during combat
// (the arcade board charges nothing).
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/core/time.h"
#include "runtime/core/timing_flags.h"

u64 onchip_phi_ns(u64 clocks);

const ProgramMemory kProgramMemory = {0x1FF00000, 0x060C8C30, 0x060C8CB0, 0x0606D104};

u32 ostrel_cpu_io_read(u32 a, int size) {
    u32 area = a & 0x07FFF000;
    if (a < 0x40000000 && area >= 0x05A00000 && area <= 0x05B00000 && ostrel_timing::combat_active &&
        g_cpu == &g_master) {
        bool w = ostrel_timing::issuing_combat_work, l = p_mnk::saturn_load_timing;
        if (!(w && l && wram::get16(g_wram_h, 0x0608FFB8 & 0xFFFFF) == 0x0602)) {
            u64 ns = onchip_phi_ns(size == 4 || l ? 48 : 24);
            u64 units = ostrel_timing::pending_issue_units + (ns * 15 + 200) / 400;
            ostrel_timing::pending_issue_units = u32(units % 15);
            SH2Context& ctx = *g_cpu;
            for (u64 n = units / 15; n > 0; n--)
                if (ctx.poll_budget-- <= 0) sh2_poll(ctx);
        }
    }
    return sh2_io_read(a, size);
}
