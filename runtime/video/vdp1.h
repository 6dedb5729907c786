// The VDP1 sprite and polygon processor: registers, VRAM, the two framebuffers
// and the command-list walk that draws into them.
#pragma once
#include <cstdio>
#include "runtime/core/types.h"

class State;
struct MmioWriteFrom;

constexpr u32 kVdp1VramSize = 0x80000;
constexpr int kFbCells = 512 * 256;   // one framebuffer, 16-bit cells
constexpr int kHiCells = 1024 * 512;  // one full-height buffer of double interlace

extern u8 g_vdp1_vram[kVdp1VramSize];  // big-endian as on the console
extern u16 g_fb[2][kFbCells];          // host order; row y, column x at y * 512 + x
extern u16 g_hi[2][kHiCells];          // row y, column x at y * 1024 + x
extern u16 g_ifb[kFbCells];            // the preview or interpolated picture

void vdp1_init();
u32 vdp1_reg_read(u32 offset, int size);
void vdp1_reg_write(u32 offset, u32 value, int size);
u32 vdp1_fb_read(u32 offset, int size);
void vdp1_fb_write(u32 offset, u32 value, int size);
// Before a CPU write to VDP1 VRAM: the running list catches up to the master's bus time.
void vdp1_before_cpu_write();
// When vdp1_before_cpu_write can next change anything: the bus calls it for
// no write before (mmio.h's write_from).
const MmioWriteFrom* vdp1_cpu_write_from();
// Runs the list up to emulated time t and signals the draw end when it is over.
void vdp1_tick(u64 t);
// Erase and framebuffer change at line 0 of a field.
void vdp1_vblank_out();
// The sprite dot that the compositor shows at framebuffer position (x, y).
u16 vdp1_dot(int x, int y, bool full_height);
// The dots of vdp1_dot(x, y, full_height) for x from 0 to width - 1, into out.
void vdp1_row(int y, int width, bool full_height, u16* out);
// VRAM, the framebuffer being drawn (big-endian words) and the 16 registers.
void vdp1_dump(std::FILE* f);
void vdp1_state(State& s);
u64 vdp1_frame_changes();
u64 vdp1_draws();

// Once per field at VBlank-in: decides the early, preview and interpolated
// pictures; true when this field shows an interpolated picture.
bool vdp1_interp_field(bool compose);
// The interpolated VDP2 registers 0x70-0x9F (48 bytes) of such a field.
void vdp1_interp_scroll(u8* regs);
