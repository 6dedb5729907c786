// The field clock and the video half of the bus window.
//
// Raster: 263 lines a field, 572000 ns per 9 lines; VBlank-in at line 224
// (line 240 when TVMD VRESO is 01), VBlank-out at line 0; 455 dots a line when
// TVMD bit 0 is set, else 427; HBlank from dot 432 (455-dot lines) or 400, and
// below dot 80.
//
// Window (full SH-2 address):
//   05A00000-05B00FFF  sound RAM and SCSP registers (the sound CPU's bus)
//   05C00000-05C7FFFF  VDP1 VRAM
//   05C80000-05CFFFFF  VDP1 framebuffer being drawn
//   05D00000-05D0001F  VDP1 registers
//   05E00000-05EFFFFF  VDP2 VRAM (512 KiB, mirrored twice)
//   05F00000-05F7FFFF  VDP2 colour RAM (4 KiB, mirrored)
//   05F80000-05F801FF  VDP2 registers: a plain image; 04 TVSTAT and 0A VCNT are
//                      latched from the raster when read
#include "runtime/video/video.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "runtime/core/log.h"
#include "runtime/core/mmio.h"
#include "runtime/core/scu.h"
#include "runtime/core/state.h"
#include "runtime/core/time.h"
#include "runtime/devices/sound.h"
#include "runtime/host/present.h"
#include "runtime/host/rank.h"
#include "runtime/host/window.h"
#include "runtime/online/online_sync.h"
#include "runtime/tools/achievements.h"
#include "runtime/tools/movie.h"
#include "runtime/video/vdp1.h"
#include "runtime/video/vdp2.h"

u8 g_vdp2_vram[0x80000];
u8 g_vdp2_cram[0x1000];
u8 g_vdp2_regs[0x200];

namespace {

constexpr u32 kLinesPerField = 263;
constexpr u64 kNinePeriod = 572000;  // ns for nine lines
constexpr u64 kFrameNs = 16715112;

struct Video {
    u64 line_count;    // lines begun since the epoch
    u64 vblank_count;  // VBlank-in events
    u64 epoch_ns;      // when line 0 of the first field began
    i32 partial_lines;  // lines of this field already composed into partial_frame
    u16 partial_mode;   // TVMD low byte when they were composed
    u64 quiet_until;    // lines starting before this pass without events
};
Video g_video;
VideoBoardLinks g_board;
Frame partial_frame;
Frame latched_frame;
VideoOptions g_options;
// Pictures "--shot" asked for that could not be written.
u64 g_shots_refused;

u8 tvmd_low() { return g_vdp2_regs[1]; }
u32 vblank_line() { return ((tvmd_low() >> 4) & 3) == 1 ? 240 : 224; }
u64 dots_per_line() { return tvmd_low() & 1 ? 455 : 427; }
bool in_hblank(u64 dot) { return dot >= (dots_per_line() == 455 ? 432u : 400u) || dot < 80; }

// Line arithmetic divides before it multiplies, so that u64 never overflows.
u64 line_at(u64 t) {
    if (t < g_video.epoch_ns) return 0;
    u64 d = t - g_video.epoch_ns;
    return d / kNinePeriod * 9 + d % kNinePeriod * 9 / kNinePeriod;
}
u64 line_offset(u64 n) { return n / 9 * kNinePeriod + (n % 9 * kNinePeriod + 8) / 9; }
u64 line_start(u64 n) { return g_video.epoch_ns + line_offset(n); }

// The dot being scanned at time t.
u64 dot_at(u64 t) {
    if (t < g_video.epoch_ns) return 0;
    return (t - line_start(line_at(t))) * 9 * dots_per_line() / kNinePeriod;
}

bool listed(const std::string& list, const std::string& item) {
    if (list.empty()) return false;
    return ("," + list + ",").find("," + item + ",") != std::string::npos;
}

// The frame width that a TV mode byte gives.
i32 mode_width(u16 mode) {
    static constexpr i32 kWidths[4] = {320, 352, 640, 704};
    u32 hreso = mode & 7;
    return kWidths[hreso & 4 ? hreso & 1 : hreso];
}
bool double_density(u16 mode) { return (mode >> 6 & 3) == 3; }

void vblank_in() {
    const VideoOptions& o = g_options;
    u64 line = g_video.line_count;
    u64 epoch = g_video.epoch_ns;
    g_video.vblank_count++;
    if (g_board.vblank) g_board.vblank();
    achievements_frame();
    std::string n = std::to_string(g_video.vblank_count);
    if (listed(o.dump, n)) {
        char name[512];
        std::snprintf(name, sizeof name, "%s/dump-%s%llu.bin", o.out.c_str(), "",
                      (unsigned long long)g_video.vblank_count);
        if (std::FILE* f = std::fopen(name, "wb")) {
            vdp1_dump(f);
            std::fwrite(g_vdp2_vram, 1, sizeof g_vdp2_vram, f);
            std::fwrite(g_vdp2_cram, 1, sizeof g_vdp2_cram, f);
            std::fwrite(g_vdp2_regs, 1, sizeof g_vdp2_regs, f);
            std::fclose(f);
        }
    }
    bool again = online_sync_again();
    bool shot = listed(o.shot, n);
    bool compose, present;
    if (again) {
        present = false;
        compose = shot || o.agent_latch_video;
    } else if (host_wants_frame()) {
        compose = present = true;
    } else if (shot || movie_on()) {
        compose = true;
        present = movie_on();
    } else {
        compose = o.agent_latch_video;
        present = false;
    }
    bool interpolated = vdp1_interp_field(compose);
    if (compose && interpolated) {
        u8 saved[48];
        std::memcpy(saved, g_vdp2_regs + 0x70, sizeof saved);
        vdp1_interp_scroll(g_vdp2_regs + 0x70);
        vdp2_compose(latched_frame);
        std::memcpy(g_vdp2_regs + 0x70, saved, sizeof saved);
    } else if (compose) {
        vdp2_compose(latched_frame);
    }
    if (shot && !write_png(o.out + "/shot-" + n + ".png", latched_frame)) ++g_shots_refused;
    if (present) {
        movie_frame(latched_frame);
        ostrel_rank_field(latched_frame);
        host_present(latched_frame);
    }
    scu_raise(0);
    scu_frame_event(0);
    online_sync_vblank([] { host_present(latched_frame); });
    if (!again) host_pace(epoch + line_offset(line));
}

// Composes the lines already scanned before a write changes what they show.
void before_display_write(const u8* memory, u32 index, u32 value, int size) {
    const VideoOptions& o = g_options;
    if (o.early_sprites || o.interp || g_video.vblank_count == 0) return;
    u64 t = master_bus_time();
    u64 s = line_at(t);
    u64 f = g_video.line_count / kLinesPerField * kLinesPerField;
    if (s < f || s >= f + kLinesPerField) return;
    i32 d = i32(s - f);
    if (tvmd_low() != g_video.partial_mode) g_video.partial_lines = 0;
    u64 dot = t < g_video.epoch_ns ? 0 : (t - line_start(s)) * 9 * dots_per_line() / kNinePeriod;
    i32 upto = d + (dot > 79 ? 1 : 0);  // the line being scanned is already visible
    if (upto <= g_video.partial_lines || u32(d) >= vblank_line()) return;
    bool tvmd = memory == g_vdp2_regs && index < 2;
    if (!(g_vdp2_regs[0] & 0x80) && !tvmd) return;
    u32 mask = memory == g_vdp2_vram ? 0x7FFFF : memory == g_vdp2_cram ? 0xFFF : 0x1FF;
    if (image_get(memory, mask, index, size) == value) return;
    if (o.headless && o.agent < 0 && o.shot.empty() && !movie_on() && o.state_out.empty() &&
        o.rewind.empty() && o.sync < 0)
        return;
    g_video.partial_mode = tvmd_low();
    vdp2_compose_lines(partial_frame, g_video.partial_lines, upto);
    g_video.partial_lines = upto;
}

// Latches the raster position into TVSTAT and VCNT.
void latch_raster() {
    u64 l = g_video.line_count % kLinesPerField;
    u64 dot = dot_at(master_bus_time());
    u8 status = u8((g_video.vblank_count & 1) << 1);
    if (in_hblank(dot)) status |= 4;
    if (l >= vblank_line()) status |= 8;
    g_vdp2_regs[4] = 0;
    g_vdp2_regs[5] = status;
    g_vdp2_regs[0x0A] = u8(l >> 8);
    g_vdp2_regs[0x0B] = u8(l);
}

// Partial lines end before VBlank-in of the mode they were composed in.
void check_partial() {
    const Video& v = g_video;
    if (v.partial_lines < 0 || u32(v.partial_lines) > (((v.partial_mode >> 4) & 3) == 1 ? 240u : 224u))
        state_fail("invalid Saturn scanout dimensions");
}

const MmioRegistration video_bus{MmioDevice::Video, video_read, video_write};

// The board's colour record keeps what it found for the line until the next.
void line_changed() {
    if (g_board.new_line) g_board.new_line();
}

// What must run before the CPU's writes of the memories land, as video_write
// runs it; the VDP2's memories need nothing while no line is composed early.
void vdp1_vram_before_write(u32, u32, int) { vdp1_before_cpu_write(); }
void vram_before_write(u32 a, u32 v, int size) { before_display_write(g_vdp2_vram, a & 0x7FFFF, v, size); }
void cram_before_write(u32 a, u32 v, int size) {
    before_display_write(g_vdp2_cram, a & 0xFFF, v, size);
    if (g_board.colour_write) g_board.colour_write(a & 0xFFF, v, size);
}
void register_before_write(u32 a, u32 v, int size) {
    u32 offset = a & 0x1FF;
    if (offset < 0x02 || offset > 0x1F) before_display_write(g_vdp2_regs, offset, v, size);
}
bool composes_before_writes() { return !g_options.early_sprites && !g_options.interp; }

// The memories the bus reads and writes itself, and the registers it writes.
void attach_windows() {
    const bool compose = composes_before_writes();
    mmio_attach_window(0x05C00000, {g_vdp1_vram, vdp1_vram_before_write, vdp1_cpu_write_from()});
    mmio_attach_window(0x05E00000, {g_vdp2_vram, compose ? vram_before_write : nullptr});
    // Where no line is composed early, the board's colour record alone.
    MmioWriteFn cram_before = compose ? cram_before_write : g_board.colour_write;
    mmio_attach_window(0x05F00000, {g_vdp2_cram, cram_before});
    mmio_attach_window(0x05F80000, {g_vdp2_regs, compose ? register_before_write : nullptr});
}
const bool windows_attached = (attach_windows(), true);

}  // namespace

void video_set_options(const VideoOptions& options) {
    g_options = options;
    attach_windows();
}
void video_set_board(const VideoBoardLinks& links) {
    g_board = links;
    attach_windows();
}
u64 video_raster_line() { return g_video.line_count; }
u64& video_quiet_until() { return g_video.quiet_until; }
u64 video_line_start(u64 n) { return line_start(n); }

void video_clock_restart(u64 quiet_until) {
    Video& v = g_video;
    u64 now = sat_now();
    v.epoch_ns = v.epoch_ns > now ? now : line_start(line_at(now));
    v.line_count = 0;
    line_changed();
    v.quiet_until = quiet_until;
    std::memset(g_vdp2_regs, 0, sizeof g_vdp2_regs);
}

u64 video_next_vsync() {
    u64 f = g_video.line_count % kLinesPerField;
    if (f >= 237 && f <= 239) return sat_now();
    u64 target = f < 237 ? g_video.line_count + (237 - f) : g_video.line_count + (500 - f);
    return line_start(target);
}
const VideoOptions& video_options() { return g_options; }

void video_init() {
    g_video = Video{};
    line_changed();
    partial_frame = Frame{};
    latched_frame = Frame{};
    std::memset(g_vdp2_vram, 0, sizeof g_vdp2_vram);
    std::memset(g_vdp2_cram, 0, sizeof g_vdp2_cram);
    std::memset(g_vdp2_regs, 0, sizeof g_vdp2_regs);
    vdp1_init();
    if (!host_open()) {
        std::fprintf(stderr, "%s: no window could be opened; --headless runs without one\n",
                     sat_program_name());
        std::exit(3);
    }
}

void video_reboot() { std::memset(g_vdp2_regs, 0, sizeof g_vdp2_regs); }

void video_tick(u64 t) {
    Video& v = g_video;
    u64 target = line_at(t);
    while (t >= v.epoch_ns && v.line_count < target) {
        // After a restart the lines before the quiet time pass without events.
        u64 n = v.line_count + 1;
        while (line_start(n) < v.quiet_until && n < target)
            n++;
        v.line_count = n;
        line_changed();
        if (line_start(n) < v.quiet_until) break;
        u32 l = u32(v.line_count % kLinesPerField);
        if (l == 0) {
            v.partial_lines = 0;
            if (g_board.field_start) g_board.field_start();
            scu_raise(1);
            scu_frame_event(1);
            vdp1_vblank_out();
        }
        if (l == vblank_line()) vblank_in();
        scu_raise(2);
        scu_line(int(l));
        // A field's first line ends the call: the rest waits for the next slice.
        if (l == 0) break;
    }
    vdp1_tick(t);
}

bool video_owns(u32 a) {
    return (a >= 0x05A00000 && a <= 0x05B00FFF) || (a >= 0x05C00000 && a <= 0x05D0001F) ||
           (a >= 0x05E00000 && a <= 0x05F801FF);
}

u32 video_read(u32 a, int size) {
    switch (a >> 19) {
    case 0x05C00000 >> 19: return image_get(g_vdp1_vram, 0x7FFFF, a & 0x7FFFF, size);
    case 0x05C80000 >> 19: return vdp1_fb_read(a & 0x3FFFF, size);
    case 0x05E00000 >> 19:
    case 0x05E80000 >> 19: return image_get(g_vdp2_vram, 0x7FFFF, a & 0x7FFFF, size);
    case 0x05F00000 >> 19: return image_get(g_vdp2_cram, 0xFFF, a & 0xFFF, size);
    default: break;
    }
    if (a <= 0x05B00FFF) return sound_read(a, size);
    if (a >= 0x05D00000 && a <= 0x05D0001F) return vdp1_reg_read(a & 0x1F, size);
    u32 offset = a & 0x1FF;
    // Any access that covers a byte of TVSTAT (4-5) or HCNT/VCNT (8-0B).
    u32 end = offset + u32(size);
    if ((offset < 6 && end > 4) || (offset < 0x0C && end > 8)) latch_raster();
    return image_get(g_vdp2_regs, 0x1FF, offset, size);
}

void video_write(u32 a, u32 v, int size) {
    // The memories by their 512 KB page first: the CPU writes them thousands of times a field.
    switch (a >> 19) {
    case 0x05C00000 >> 19:
        vdp1_before_cpu_write();
        return image_put(g_vdp1_vram, 0x7FFFF, a & 0x7FFFF, v, size);
    case 0x05C80000 >> 19: return vdp1_fb_write(a & 0x3FFFF, v, size);
    case 0x05E00000 >> 19:
    case 0x05E80000 >> 19:
        vram_before_write(a, v, size);
        return image_put(g_vdp2_vram, 0x7FFFF, a & 0x7FFFF, v, size);
    case 0x05F00000 >> 19:
        cram_before_write(a, v, size);
        return image_put(g_vdp2_cram, 0xFFF, a & 0xFFF, v, size);
    default: break;
    }
    if (a <= 0x05B00FFF) return sound_write(a, v, size);
    if (a >= 0x05D00000 && a <= 0x05D0001F) return vdp1_reg_write(a & 0x1F, v, size);
    register_before_write(a, v, size);
    image_put(g_vdp2_regs, 0x1FF, a & 0x1FF, v, size);
}

void vdp2_compose(Frame& out) {
    const Video& v = g_video;
    int lines = vdp2_lines();
    if (v.partial_lines > 0 && v.partial_mode == tvmd_low() && !g_options.early_sprites) {
        if (g_options.interp) {
            vdp2_compose_lines(out, 0, lines);
            return;
        }
        vdp2_compose_lines(out, v.partial_lines, lines);
        size_t rows = size_t(v.partial_lines) << (double_density(v.partial_mode) ? 1 : 0);
        size_t count = std::min({size_t(std::max(partial_frame.width, 0)) * rows, partial_frame.pixels.size(),
                                 out.pixels.size()});
        std::copy_n(partial_frame.pixels.begin(), count, out.pixels.begin());
        return;
    }
    vdp2_compose_lines(out, 0, lines);
}

u64 saturn_scan_end(u64 t, bool late) {
    u64 f = line_at(t) / kLinesPerField * kLinesPerField;
    u64 v = vblank_line();
    u64 e = line_start(f + v);
    u64 base, next;
    if (t < e) {
        base = t;
        next = e;
    } else {
        u64 last = line_start(f + 262);
        base = t < last ? last : t;
        next = line_start(f + kLinesPerField + v);
    }
    u64 done = base + 357500;
    if (!late) return done;
    return next >= 1250000 ? std::max(done, next - 1250000) : done;
}

u64 video_next_blanking_line(u64 t) {
    // Asked at every timed access (the bus time of a write during a drawing
    // list): the answer holds for the whole line t lies in, while the epoch stays.
    static struct { u64 epoch = 0, from = 0, to = 0, next = 0; } line;
    if (t - line.from < line.to - line.from && line.epoch == g_video.epoch_ns) return line.next;
    u64 at = line_at(t);
    u64 n = at + 1;
    u64 l = n % kLinesPerField;
    u64 next = l == 0 || l == 1 ? line_start(n) : line_start(n - l + kLinesPerField);
    // Line 0 also takes every time before the epoch.
    line = {g_video.epoch_ns, at == 0 ? 0 : line_start(at), line_start(n), next};
    return next;
}

bool video_at_reference_field_end() {
    u32 l = u32(g_video.line_count % kLinesPerField);
    u32 v = vblank_line();
    u32 since = (l + kLinesPerField - v) % kLinesPerField;
    return since >= (v == 240 ? 22u : 30u);
}

u64 sat_vblanks() { return g_video.vblank_count; }
u64 video_frame_ns() { return kFrameNs; }
Frame* video_latched_frame() { return &latched_frame; }
u64 video_frame_changes() { return vdp1_frame_changes(); }
u64 video_shots_refused() { return g_shots_refused; }
u64 video_draws() { return vdp1_draws(); }

void video_state(State& s) {
    Video& v = g_video;
    bool loading = s.loading();
    s(v.line_count);
    if (loading) line_changed();
    s(v.vblank_count);
    if (loading) {
        // An older part has no epoch: put the current line's start at line_count x 63556 ns.
        v.epoch_ns = v.line_count * 63556 - line_offset(v.line_count);
        v.quiet_until = 0;
    }
    if (g_board.state) g_board.state(s);
    if (loading) {
        if (s.at_end()) {
            v.partial_lines = 0;
            return;
        }
    }
    s(v.partial_lines);
    if (v.partial_lines != 0) {
        s(v.partial_mode);
        i32 width = partial_frame.width;
        s(width);
        check_partial();
        // The pixels must be the picture that this mode composes.
        if (width != mode_width(v.partial_mode)) state_fail("invalid Saturn scanout dimensions");
        size_t count = size_t(width) * (size_t(v.partial_lines) << (double_density(v.partial_mode) ? 1 : 0));
        if (loading) {
            if (count > s.remaining() / 4) state_fail("a part is shorter than this build reads");
            partial_frame.width = width;
            partial_frame.height = v.partial_lines << (double_density(v.partial_mode) ? 1 : 0);
            partial_frame.pixels.assign(count, 0);
        } else if (partial_frame.pixels.size() < count) {
            state_fail("invalid Saturn scanout dimensions");
        }
        s.bytes(partial_frame.pixels.data(), count * 4);
    } else if (loading) {
        partial_frame = Frame{};
    }
    if (loading && s.at_end()) return;
    s(v.epoch_ns);
}
