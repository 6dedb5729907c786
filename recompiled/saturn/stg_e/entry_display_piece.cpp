// A display piece that belongs to a linked_entry_table entry: it links to
// the entry its spawn word names, then every frame takes its place in that
// entry's frame, projects itself and, while it lies within the screen's
// height widened by its projected size, is queued with its variant's drawing
// description. Variant 7 also tilts the two player-ship figures by its height
// against theirs. Off the screen and below it, it frees its slot.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_e/mode4_screen.h"
#include "recompiled/saturn/stg_e/stg_e.h"

namespace p_stg_e {

Routine r_060E38CA{module, 0x060E38CA, f_060E38CA, 232};

namespace {
using namespace sprite_slot;

constexpr u32 kDescriptions = 0x060E9CCC; // one drawing description per variant
constexpr u32 kDescriptionsBytes = 72;
constexpr u32 kHalfSize = 16;   // byte
constexpr u32 kScreenY = 30;    // signed halfword
constexpr u32 kSpawnWord = 112; // halfword: entry selector and variant, then the variant
constexpr u32 kHit = 0x90;      // two bytes
constexpr u32 kCameraZ = 0x060900E8;
constexpr u32 kBelow = 0x01000000; // 256.0
constexpr u8 kKind = 0xE7;
constexpr u32 kTiltVariant = 7;
constexpr u32 kFigureRunning = 3;

namespace at {
constexpr u32 kCopy = 0x1A;
constexpr u32 kLink = 0x5E;
constexpr u32 kPlace = 0xCA;
constexpr u32 kProject = 0xD0;
constexpr u32 kScale = 0xE4;
constexpr u32 kAbsolute = 0xEE;
constexpr u32 kQueue = 0x196;
} // namespace at

void leave(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x1AE, 0x1BE, 9);
    ctx.r[15] += kDescriptionsBytes;
    ctx.pr = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

u32 entry_id(u32 spawn_word) {
    switch (spawn_word & 0x0F00) {
    case 0x0100:
        return 8;
    case 0x0200:
        return 16;
    case 0x0300:
        return 32;
    case 0x0400:
        return 1;
    case 0x0500:
        return 2;
    default:
        return 4;
    }
}

u32 half_size(u32 variant) {
    if (variant == 4) return 0xFF;
    if (variant >= 6 && variant <= 10) return 1;
    return 20;
}

// False when the entry is missing and the slot has been freed.
bool set_up(const OverlayCode& c, u32 s) {
    c.run(0x24, 0x5E, 28);
    const u32 linked = c.call(p_mnk::f_06015654, at::kLink, s, entry_id(ld16(s + kSpawnWord)));
    c.run(0x62, 0x68, 4);
    if (linked == 0xFFFFFFFFu) {
        c.run(0x6A, 0x6E, 3);
        st8(s + kActive, 0);
        return false;
    }
    c.run(0x70, 0xB4, 30);
    st16(s + kSpawnWord, ld16(s + kSpawnWord) & 0x00FF);
    st8(s + kActive, kKind);
    st8(s + kHalfSize, half_size(ld16(s + kSpawnWord)));
    c.run(0xB6, 0xC4, 8);
    st8(s + kHit, 0);
    st8(s + kHit + 1, 0);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return true;
}

// A figure in its running state leans by half its height difference to the
// piece, in whole units; beyond 16 either way it takes its level pattern.
void tilt(const OverlayCode& c, u32 s, u32 figure_long, u32 at_test) {
    c.run(at_test, at_test + 0x0C, 6);
    const u32 figure = ld32(figure_long);
    if (figure == 0 || ld8(figure + kPhase) != kFigureRunning) return;
    c.run(at_test + 0x0E, at_test + 0x2A, 14);
    const i16 d = i16(u32(i32(ld32(s + kY) - ld32(figure + kY)) >> 17));
    if (d >= 16 || d <= -16) {
        c.run(at_test + 0x2C, at_test + 0x30, 3);
        st16(figure + kPattern, 9);
    } else {
        c.run(at_test + 0x32, at_test + 0x38, 4);
        st16(figure + kPattern, u32(i32(d) + 25));
    }
}

void place(const OverlayCode& c, u32 s, u32 descriptions) {
    c.run(0xC6, 0xCA, 3);
    c.call(p_mnk::f_060156F8, at::kPlace, s);
    c.run(0xCE, 0xD0, 2);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0xD4, 0xE4, 8);
    const u32 depth = ld32(kCameraZ) - ld32(s + kZ);
    const i16 scale = i16(c.call(p_mnk::f_0605B2E0, at::kScale, 0x00010000, depth));
    c.run(0xE8, 0xEE, 4);
    const u32 screen_y = u32(i32(i16(ld16(s + kScreenY))));
    const u32 height = c.call(p_mnk::f_06056D1C, at::kAbsolute, screen_y);
    c.run(0xF2, 0x10C, 12);
    const u32 product = (ld8(s + kHalfSize) + 16) * u32(i32(scale));
    const i32 limit = (i32(product) >> 8) + 112;
    if (limit > i32(height)) {
        c.run(0x10E, 0x114, 4);
        const u32 variant = ld16(s + kSpawnWord);
        if (variant == kTiltVariant) {
            tilt(c, s, mode4::kFigure2, 0x116);
            tilt(c, s, mode4::kFigure1, 0x150);
        }
        c.run(0x18A, 0x196, 7);
        c.call(p_mnk::f_06010F04, at::kQueue, s + kRecord, ld32(descriptions + 4 * variant));
        return leave(c);
    }
    c.run(0x19A, 0x1A6, 7);
    if (i32(ld32(s + kY)) > i32(kBelow)) {
        c.run(0x1A8, 0x1AC, 3);
        st8(s + kActive, 0);
    }
    leave(c);
}

} // namespace

void f_060E38CA(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E38CA);
    c.run(0x00, 0x1A, 14);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kDescriptionsBytes;
    ctx.r[14] = ctx.r[4];
    const u32 s = ctx.r[14];
    const u32 descriptions = ctx.r[15];
    ctx.r[0] = kDescriptionsBytes;
    ctx.r[2] = kDescriptions;
    ctx.r[1] = descriptions;
    c.call(p_mnk::f_060568D8, at::kCopy);
    c.run(0x1E, 0x22, 3);
    switch (ld8(s + kPhase)) {
    case 0:
        if (!set_up(c, s)) return leave(c);
        return place(c, s, descriptions);
    case 1:
        return place(c, s, descriptions);
    default:
        return leave(c);
    }
}

} // namespace p_stg_e
