// The field clock and the video half of the bus window: raster lines of a
// 263-line NTSC field from emulated time, the blanking interrupts and frame
// events, the VBlank-in step, and CPU access to sound RAM, VDP1 and VDP2.
#pragma once
#include <string>
#include "runtime/core/types.h"
#include "runtime/video/frame.h"

class State;

// The run options the video side reads. The machine start fills them from the
// command line; the host and the agent change the switches during a run.
struct VideoOptions {
    std::string out = ".";  // output folder of dumps and screenshots
    std::string dump;       // "--dump": VBlank numbers, comma-separated
    std::string shot;       // "--shot": VBlank numbers, comma-separated
    bool interp = false;    // "--interp"
    bool headless = false;
    i32 agent = -1;  // control channel descriptor, negative = none
    std::string state_out;
    std::string rewind;
    i32 sync = -1;  // 0 or more while a lockstep game is configured
    bool agent_latch_video = false;  // compose every field for the agent
    bool early_sprites = true;       // "Reduce input lag"
    bool preview_sprites = true;     // "Preview combat sprites"
};
void video_set_options(const VideoOptions& options);
const VideoOptions& video_options();

extern u8 g_vdp2_vram[0x80000];
extern u8 g_vdp2_cram[0x1000];
extern u8 g_vdp2_regs[0x200];  // TVMD at 0, TVSTAT at 4, HCNT at 8, VCNT at 0x0A

void video_init();
void video_reboot();
void video_tick(u64 t);
bool video_owns(u32 address);
u32 video_read(u32 address, int size);
void video_write(u32 address, u32 value, int size);
// Composes the current field, with the lines already composed in mid-field.
void vdp2_compose(Frame& out);
// Completion time of an SMPC command issued at t.
u64 saturn_scan_end(u64 t, bool late);
// Start of the next line that ends a poll window (line 0 of the next field, or
// the very next line when that is line 0 or 1).
u64 video_next_blanking_line(u64 t);
bool video_at_reference_field_end();
u64 video_frame_ns();
Frame* video_latched_frame();
u64 video_frame_changes();
// How many of the pictures "--shot" asked for could not be written (each said why).
u64 video_shots_refused();
u64 video_draws();
void video_state(State& s);

// The arcade board's additions to the field clock; the Saturn program sets none.
struct VideoBoardLinks {
    void (*field_start)() = nullptr; // line 0 of a field, before VBlank-out is raised
    void (*vblank)() = nullptr;      // every VBlank-in, right after it is counted
    // A colour RAM store (its address's low 12 bits the offset) about to be
    // made, after the lines already scanned were composed with the old colours.
    void (*colour_write)(u32 address, u32 value, int size) = nullptr;
    // The raster line changed: each new line, a restart, a load.
    void (*new_line)() = nullptr;
    // The "video" part, between the VBlank count and the early picture. While
    // loading it runs before the end of an older, shorter part is checked.
    void (*state)(State& s) = nullptr;
};
void video_set_board(const VideoBoardLinks& links);
// The raster lines reached; the line within the field is this mod 263.
u64 video_raster_line();
// Until this emulated time lines pass without events (0: none). Saved by the board.
u64& video_quiet_until();
// Starts the clock again at the start of the line in progress: line 0, with
// lines passing silently until quiet_until. The VDP2 registers are cleared.
void video_clock_restart(u64 quiet_until);
// When the next vertical sync (lines 237-239) begins; now during it.
u64 video_next_vsync();
// The emulated time at which raster line n begins.
u64 video_line_start(u64 n);
