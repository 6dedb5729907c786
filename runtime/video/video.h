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
u64 video_draws();
void video_state(State& s);
