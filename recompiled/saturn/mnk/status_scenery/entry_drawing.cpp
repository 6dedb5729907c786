// Drawing one background entry: its screen's zoom from the depth, the
// velocity and the motion of the frame, the hooks, and the scroll position
// that puts the projected world origin at the plane position. Every VDP2
// change lies between the open and the close of a change.
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/projection.h"
#include "recompiled/saturn/mnk/status_scenery/library_calls.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery_memory.h"
#include "recompiled/saturn/mnk/status_scenery/to_fixed.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Draws one background entry, passed in r4, by setting the zoom and scroll of the screen it is
// shown on. f_060248DE opens the change with the screen id, derives the depth d and the factor s,
// and then lets move update the entry and place turn its new position into a scroll. Since d is
// taken before move, a step in Z shows in the depth only on the next call, while steps in X and Y
// show at once. A 16-byte stack frame carries the vector to project and its projected result.
Routine r_060248DE{module, 0x060248DE, f_060248DE, 600};

namespace {

constexpr u32 kFollowedIds = 0x0606D9E0;

// Clears the low 8 bits of a 16.16 factor, since the VDP2 increment registers hold only 8 fraction
// bits: 0x00018040 becomes 0x00018000. The parallax term uses the same cut value, so it agrees
// with the zoom on the screen.
constexpr u32 kIncrementMask = 0xFFFFFF00;
constexpr u32 kOne = 0x10000;

// Ids are compared whole, so a value with two of these bits set matches no screen.
enum Screen : u32 { kRbg0 = 1, kNbg0 = 4, kNbg1 = 8, kNbg2 = 16, kNbg3 = 32 };

bool is_nbg(u32 id) {
    return id == kNbg0 || id == kNbg1 || id == kNbg2 || id == kNbg3;
}

// Step 3: the screen's zoom, and the step factor of the parallax term.
u32 zoom(SH2Context& ctx, const Timing& tm, u32 e, u32 d) {
    block(ctx, tm, 8);
    const u32 id = ld16(e + entry::kId);
    if (ld16(e + entry::kFlags) & entry_flag::kDepthZoom) {
        // The mask is loaded first; an id that derives no factor keeps it.
        u32 s = kIncrementMask;
        if (id == kRbg0 || id == kNbg0 || id == kNbg1) {
            s = library(ctx, tm, f_0605B2E0, d, ld32(e + entry::kRefDepth), 0x0602492A) & kIncrementMask;
        }
        block(ctx, tm, 6);
        if (id == kRbg0) {
            // The rotation screen takes its scale from the same two depths with the arguments
            // exchanged, and the one result serves both axes.
            const u32 k = library(ctx, tm, f_0605B2E0, ld32(e + entry::kRefDepth), d, 0x0602493C);
            library(ctx, tm, f_0605CED6, k, k, 0x06024944);
        } else if (id == kNbg0 || id == kNbg1) {
            // Among the normal screens only NBG0 and NBG1 have zoom registers, so NBG2 and NBG3
            // get no write.
            const u32 base = id == kNbg0 ? vdp2::kZoomNbg0 : kZoomNbg1;
            st32(base + 4, s);
            st32(base, s);
        }
        return s;
    }
    block(ctx, tm, 6);
    if (id == kRbg0) {
        const u32 k = library(ctx, tm, f_0605B2E0, ld32(e + entry::kRefDepth), d, 0x06024980);
        library(ctx, tm, f_0605CED6, k, k, 0x06024988);
    } else if (id == kNbg0 || id == kNbg1) {
        const u32 base = id == kNbg0 ? vdp2::kZoomNbg0 : kZoomNbg1;
        st32(base + 4, kOne);
        st32(base, kOne);
    }
    // Without depth zoom the parallax factor is 1.0 for every id, even for RBG0, whose scale was
    // still set from the depths above.
    return kOne;
}

// Steps 5 and 6: the velocity, then the motion and the hooks.
void move(SH2Context& ctx, const Timing& tm, u32 e) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (ld16(e + entry::kFlags) & entry_flag::kFollowVelocity) {
        block(ctx, tm, 8);
        // Bits 4 and 5 of the flags pick one of four table ids: flags of 0x20 give index 2, at
        // byte offset 4. Bit 5 also belongs to the step mode that f_060244DA reads.
        const u32 i = (ld16(e + entry::kFlags) >> 4) & 3;
        r[4] = ld16(kFollowedIds + 2 * i);
        branch_poll(ctx, tm);
        call(ctx, f_060238F0, 0x060249D6);
        // When the lookup returns 0, the entry keeps the velocity it had.
        if (r[0] != 0) {
            block(ctx, tm, 9);
            st32(e + entry::kVelX, ld32(r[0] + entry::kVelX));
            st32(e + entry::kVelY, ld32(r[0] + entry::kVelY));
            st32(e + entry::kVelZ, ld32(r[0] + entry::kVelZ));
        }
    } else {
        r[4] = e;
        branch_poll(ctx, tm);
        call(ctx, f_060245D4, 0x060249F2);
    }
    block(ctx, tm, 6);
    r[4] = e;
    if (ld16(e + entry::kFlags) & entry_flag::kFreeMotion) {
        branch_poll(ctx, tm);
        call(ctx, f_060244DA, 0x06024A02);
    } else {
        block(ctx, tm, 4);
        const u32 kind = ld16(e + entry::kFlags) & entry_flag::kMapKind;
        // These kinds have no motion routine, and the return skips the hooks as well; the caller
        // still goes on to place.
        if (kind >= 0x200) return;
        branch_poll(ctx, tm);
        call(ctx, kind == 0 ? f_060261F8 : f_060259A8, kind == 0 ? 0x06024A1A : 0x06024A24);
    }
    block(ctx, tm, 2);
    r[4] = e;
    branch_poll(ctx, tm);
    call(ctx, f_060246B2, 0x06024A2C);
}

// One scroll axis: the plane position less the parallax term.
u32 scroll_value(SH2Context& ctx, const Timing& tm, u32 position, u32 n, bool is_signed, u32 s, u32 ret) {
    // The ret given is that of the conversion; the library call after it returns 20 bytes further
    // on.
    const u32 fixed = to_fixed_by_doubles(ctx, tm, n, is_signed, ret);
    const u32 parallax = library(ctx, tm, f_0605B2CC, fixed, s, ret + 20);
    block(ctx, tm, 3);
    return position - parallax;
}

// Steps 7 and 8: the projection of the world origin and the scroll position.
void place(SH2Context& ctx, const Timing& tm, u32 e, u32 f, u32 d, u32 s) {
    u32* r = ctx.r;
    block(ctx, tm, 10);
    // The world origin as seen from the camera: X and Y are negated here, and the third word, d,
    // must already have been put at f + 12 by the caller. The projection writes its two 16-bit
    // results to the start of the frame.
    st32(f + 4, u32(0) - ld32(kCameraPosition));
    st32(f + 8, u32(0) - ld32(kCameraPosition + 4));
    r[4] = f + 4;
    r[5] = f;
    branch_poll(ctx, tm);
    call(ctx, f_060040F8, 0x06024A4C);

    block(ctx, tm, 8);
    const bool plain = (ld16(e + entry::kFlags) & entry_flag::kPlainScroll) != 0;
    const u32 id = ld16(e + entry::kId);
    const u32 px = lds16(f), py = lds16(f + 2);
    if (id == kRbg0) {
        st32(e + entry::kScrollX, scroll_value(ctx, tm, ld32(e + entry::kPosX), px, true, s, 0x06024A70));
        st32(e + entry::kScrollY, scroll_value(ctx, tm, ld32(e + entry::kPosY), py, true, s, 0x06024AA8));
        block(ctx, tm, 10);
        // The offsets go only into the registers for the call, so the stored scroll stays free of
        // them. No screen id is passed; it was given when the change was opened.
        r[4] = ld32(e + entry::kScrollX);
        r[5] = ld32(e + entry::kScrollY);
        r[6] = d;
        if (!plain) {
            r[4] += ld32(e + entry::kScrollOffsetX);
            r[5] += ld32(e + entry::kScrollOffsetY);
            r[6] += ld32(e + entry::kScrollOffsetZ);
        }
        branch_poll(ctx, tm);
        call(ctx, f_0605CC70, 0x06024AE0);
    } else if (is_nbg(id)) {
        // Plain scroll drops the position's fraction before the parallax is taken off: 0x0012C000
        // counts as 0x00120000.
        const u32 mask = plain ? 0xFFFF0000 : 0xFFFFFFFF;
        // The normal screens add half the screen size to the projected point, which RBG0 uses as
        // it is. With a width of 320 and px of -20, the value converted is 160 - 20 = 140.
        const u32 w = ld32(kScreenWidth) >> 1, h = ld32(kScreenHeight) >> 1;
        st32(e + entry::kScrollX,
             scroll_value(ctx, tm, ld32(e + entry::kPosX) & mask, w + px, false, s, 0x06024B10));
        st32(e + entry::kScrollY,
             scroll_value(ctx, tm, ld32(e + entry::kPosY) & mask, h + py, false, s, 0x06024B50));
        block(ctx, tm, 10);
        r[4] = ld32(e + entry::kScrollX);
        r[5] = ld32(e + entry::kScrollY);
        r[6] = 0;
        if (!plain) {
            r[4] += ld32(e + entry::kScrollOffsetX);
            r[5] += ld32(e + entry::kScrollOffsetY);
        }
        branch_poll(ctx, tm);
        call(ctx, f_0605CC70, 0x06024B88);
    }
    if (plain) {
        // Keeps the scroll and depth of the last plain placement. For an id that is no known
        // screen, the scroll copied is the one left from before.
        block(ctx, tm, 9);
        st32(e + entry::kPlacedScrollX, ld32(e + entry::kScrollX));
        st32(e + entry::kPlacedScrollY, ld32(e + entry::kScrollY));
        st32(e + entry::kPlacedDepth, ld32(e + entry::kDepth));
    }
}

} // namespace

void f_060248DE(SH2Context& ctx) {
    enter(ctx, r_060248DE);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    // Four words: the projected pair at f, then the vector at f + 4, f + 8 and f + 12.
    r[15] -= 16;
    const u32 f = r[15];
    r[14] = r[4];
    const u32 e = r[14];
    r[4] = ld16(e + entry::kId);
    branch_poll(ctx, tm);
    call(ctx, f_0605CC18, 0x060248FA);

    block(ctx, tm, 8);
    r[13] = ld32(kCameraPosition + 8) - ld32(e + entry::kPosZ); // d
    st32(e + entry::kDepth, r[13]);
    st32(f + 12, r[13]);
    r[12] = zoom(ctx, tm, e, r[13]); // s

    block(ctx, tm, 4);
    // A held entry still gets its depth and zoom, but it neither moves, nor runs its hooks, nor
    // changes its scroll.
    if ((ld16(e + entry::kFlags) & entry_flag::kHoldPosition) == 0) {
        move(ctx, tm, e);
        place(ctx, tm, e, f, r[13], r[12]);
    }
    // Both paths come through here, so each open is matched by a close.
    branch_poll(ctx, tm);
    call(ctx, f_0605CC2C, 0x06024BC0);
    block(ctx, tm, 8);
    // The frame has to go before the pops, because PR and the saved registers lie above it.
    r[15] += 16;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
