// Stops that the game's code or data can reach, across the devices: each
// begins with the plain line saying that the game data stopped the run, and
// only then the details.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/core/interrupt.h"
#include "runtime/core/memory.h"
#include "runtime/core/mmio.h"
#include "runtime/core/onchip.h"
#include "runtime/core/scu.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/bios.h"
#include "runtime/devices/cdblock.h"
#include "runtime/devices/smpc.h"

namespace {

// A table of stops, each a small function that drives one device or service into a fatal error.
// For each one a child process zeroes g_master, sets its pc to 0x06004444, makes it the running
// CPU and then calls the function. The child's error output must match a shared opening followed
// by the details of that case. Device state changed by one case ends with its child.
TEST(DataStops, every_stop_on_the_game_data_begins_with_the_plain_line) {
    // Anchored at the start, so nothing may be printed before the plain line. The times are left
    // open, and the FATAL line must follow directly after the line break.
    const std::string first =
        "^\\[ *[0-9.]+ M\\] The game data stopped the run on the master CPU at 06004444: it "
        "may be damaged or of another revision than this build was made from\\. What the "
        "machine met follows\\.\n\\[ *[0-9.]+ FATAL\\] ";
    struct Case {
        const char* name;
        void (*stop)();
        const char* details;
    };
    const Case cases[] = {
        {"a DMAC transfer asking for its end interrupt",
         [] {
             // The channel control write comes last because its DE bit starts the transfer, which
             // needs the addresses and the count in place.
             onchip_write(g_master, 0xFFFFFFB0, 1, 4); // DMAOR: DME
             onchip_write(g_master, 0xFFFFFF80, 0x06001000, 4);
             onchip_write(g_master, 0xFFFFFF84, 0x06002000, 4);
             onchip_write(g_master, 0xFFFFFF88, 4, 4);
             onchip_write(g_master, 0xFFFFFF8C, 0x5A05, 4); // auto request, IE, DE
         },
         "DMAC 0: end interrupt requested, not emulated"},
        {"a CD block read of no register", [] { cd_read(0x90010, 2); }, "CD block read 90010 \\(2 bytes\\)"},
        {"a CD block write of no register", [] { cd_write(0x90030, 0x12, 1); },
         "CD block write 90030 = 12 \\(1 bytes\\)"},
        {"an SMPC command outside the table", [] { smpc_write(0x1F, 0xFF); }, "SMPC command FF"},
        {"a halfword read of the SMPC", [] { sh2_mmio_read(0x00100001, 2); },
         "2-byte read of the SMPC at 00100001"},
        {"a byte write of a VDP1 register", [] { sh2_mmio_write(0x05D00000, 0, 1); },
         "byte write to VDP1 register 00"},
        {"an undefined SCU DSP word",
         [] {
             scu_write(0x80, 0x8000, 4); // the program port from address 0
             scu_write(0x84, 0x40000000, 4);
             // Storing the word moved the port's address on, so the start value carries 0x8000
             // again to go back to address 0.
             scu_write(0x80, 0x18000, 4); // start at 0
         },
         "SCU DSP: undefined word 40000000"},
        {"a BIOS service with a vector past the table",
         [] {
             // The service takes its vector number from r4. It is set here because the child
             // clears g_master just before.
             g_master.r[4] = 0x80;
             bios_call(g_master, 0x1300);
         },
         "SYS_SETUINT\\(80\\)"},
        {"a backup function the BIOS lacks", [] { bios_call(g_master, 0x302C); },
         "BUP function 11 not implemented"},
        {"a TRAPA", [] { sh2_trapa(g_master, 3, 0x06001234); }, "trapa #3 at 06001234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                std::memset(&g_master, 0, sizeof g_master);
                g_master.pc = 0x06004444;
                g_master.pr = 0x06004444;
                g_cpu = &g_master;
                c.stop();
            },
            ::testing::ExitedWithCode(1), first + c.details);
    }
}

} // namespace
