// The SCU: interrupt controller of the master SH-2, the two raster timers, the
// three DMA levels, the paced DMA from the CD block's data port and the
// register page 0x05FE0000-0x05FE00FF (offsets below 0x100).
#pragma once
#include "runtime/core/types.h"

struct SH2Context;
class State;

extern u32 g_ims;  // interrupt mask: bit n internal source n, bit 15 all external lines
extern u32 g_ist;  // interrupt status: bit n internal source n, bit 16 + n external line n

void scu_raise(int source);
void scu_external(int line, bool asserted);
void scu_set_mask(u32 mask);
u32 scu_mask();
bool scu_deliver(SH2Context& ctx);
// The master's poll of the devices: scu_deliver, noting what the CPU's mask
// held off.
void scu_poll_deliver(SH2Context& ctx);
// Set while a poll has found a source pending that the SCU's mask lets
// through and the CPU's SR mask held off: the next poll point on the master
// where nothing is between an instruction's step and its commit calls
// scu_take_held, which delivers what the mask lets in now.
extern bool g_scu_held;
void scu_take_held(SH2Context& ctx);
void saturn_check_load_dma(SH2Context& ctx);
void saturn_check_combat_interrupt(SH2Context& ctx);
// Whether saturn_check_combat_interrupt has anything to deliver: the issue
// stage asks this at every instruction and calls the check only then.
inline bool saturn_combat_interrupt_pending() { return (g_ist & ~g_ims & 0x3FFF) != 0; }
void scu_frame_event(int event);
void scu_line(int line);
u32 scu_read(u32 offset, int size);
void scu_write(u32 offset, u32 value, int size);
void scu_state(State& s);  // save-state part "scu"

// The arcade board's SCU timing; the Saturn program keeps the defaults.
struct ScuBoardRules {
    // Paced transfers come up to the master's bus time and are served from
    // level 2 down; a cartridge-to-video DMA started by register runs over
    // time; SCU DMA from work RAM to the video chips holds the bus.
    bool board = false;
    void (*hold_bus)(u64 ns) = nullptr;      // holds the master's bus
    bool (*play_holds_bus)() = nullptr;      // the game's state in which every video DMA holds it
    void (*paced_changed)() = nullptr;       // after g_scu_paced_bits change
};
void scu_set_board(const ScuBoardRules& rules);
// Carries paced transfers out up to emulated time t.
void scu_dma_tick_until(u64 t);
// A CPU access to the graphics or cartridge bus: a paced cartridge-to-video
// transfer completes first. The flag is set as a paced transfer starts and
// cleared by the first request that finds none running, so that the board's
// every access calls nothing while none runs.
extern bool g_scu_paced_maybe;
// For an access of 1, 2 or 4 bytes (index 0-2), the bits of its offset in the
// bus's direct path that send it out of line: its alignment's, and all of
// them (no such offset is 0) while the flag is set, one test for both.
extern u32 g_scu_paced_bits[3];
void scu_serve_graphics_bus(u32 address);
inline void scu_request_graphics_bus(u32 address) {
    if (g_scu_paced_maybe) [[unlikely]]
        scu_serve_graphics_bus(address);
}
