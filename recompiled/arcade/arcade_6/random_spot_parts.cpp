// The two random-spot effect parts: over and over each takes a random spot of
// a band on its parent, plays one of four scripts picked at random and hides
// for up to 127 frames. The second follows its parent while hidden too.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// Both routines run the same frame code and differ only in the SpotPart values they pass: scripts,
// patterns, colour and which parent call is made while hidden. Phase 0 clears the object, phase 1
// counts down the hiding time and then picks a spot and a script, and phase 2 plays that script
// and returns to phase 1 when it ends. In both later phases a parent call that answers 0 ends the
// part.
Routine r_060E7A8E{module, 0x060E7A8E, f_060E7A8E, 153};
Routine r_060E7C20{module, 0x060E7C20, f_060E7C20, 158};

namespace {
namespace f = spot_part;

struct SpotPart {
    const Routine& self;
    u32 scripts, patterns, colour;
    bool follows_while_hidden;
};
constexpr u32 kScriptsBytes = 16;
constexpr u32 kPlainFlags = 0x80, kScale = 0x0180;

void spot_part_frame(SH2Context& ctx, const SpotPart& p) {
    enter(ctx, p.self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, p.self.address};
    for (int i : {14, 13, 12, 8})
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kScriptsBytes;
    const u32 copy = ctx.r[15];
    // Holds four script addresses of 4 bytes each; a pick of 2 reads the one at offset 8.
    copy_longs(copy, p.scripts, kScriptsBytes);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 rec = obj + f::kRecord;
    switch (ld8(obj + f::kPhase)) {
    case 0:
        st16(obj + f::kPattern, 0);
        st16(obj + f::kDrawFlags, kPlainFlags);
        st16(obj + f::kColour, p.colour);
        st16(obj + f::kSavedColour, p.colour);
        st16(obj + f::kScale2, kScale);
        st32(obj + f::kPatternTable, p.patterns);
        st8(obj + f::kRecord, 0);
        for (u32 k = 0; k < 3; k++) {
            st32(obj + f::kX + 4 * k, 0);
            st32(obj + f::kVelocityX + 4 * k, 0);
        }
        st16(obj + f::kHeading, 0);
        st16(obj + f::kHide, 0);
        st16(obj + f::kHitShape, 0);
        for (u32 b : {f::kHitCredit, f::kHitMask, f::kFlash, f::kScoreByte})
            st8(obj + b, 0);
        st8(obj + f::kPhase, 1);
        break;
    case 1: {
        const u32 parent = p.follows_while_hidden ? c.call(p_stv::f_0602F42E, 0x20, obj)
                                                  : c.call(p_stv::f_0602F418, 0x20, obj);
        if (parent == 0) {
            st8(obj + f::kKind, 0);
            break;
        }
        const u32 hide = ld16(obj + f::kHide);
        if (hide != 0) {
            st16(obj + f::kHide, hide - 1);
            // A hide of 3 skips two frames and picks the new spot on the third; 0 picks at once.
            // Drawing starts only with phase 2, on the call after that.
            if (((hide - 1) & 0xFFFF) != 0) break;
        }
        // The masks leave whole steps in the upper half: X runs from -128 to 127 and Y from -12 to
        // 3. A draw of 0x00345678 gives X 52 - 128 = -76.
        st32(obj + f::kOffsetX, (c.random(0x50) & 0x00FF0000) - 0x00800000);
        st32(obj + f::kOffsetY, (c.random(0x5E) & 0x000F0000) - 0x000C0000);
        const u32 pick = c.random(0x6C) & 3;
        c.call(p_stv::f_060141CC, 0x78, rec, ld32(copy + 4 * pick));
        st8(obj + f::kPhase, 2);
        break;
    }
    case 2:
        if (c.call(p_stv::f_0602F42E, 0x88, obj) == 0) {
            st8(obj + f::kKind, 0);
            break;
        }
        // A negative answer means the script has ended: nothing is drawn on that frame, and a new
        // hiding time of 0 to 127 is drawn at random.
        if (i32(c.call(p_stv::f_0601417A, 0x96, rec)) >= 0) {
            c.call(p_stv::f_0600ECAA, 0xA2, rec);
            break;
        }
        st16(obj + f::kHide, c.random(0xAE) & 0x7F);
        st8(obj + f::kPhase, 1);
        break;
    default: break;
    }
    ctx.r[15] += kScriptsBytes;
    ctx.pr = pop(ctx);
    for (int i : {8, 12, 13, 14})
        ctx.r[i] = pop(ctx);
    rts(ctx);
}
} // namespace

void f_060E7A8E(SH2Context& ctx) {
    spot_part_frame(ctx, {r_060E7A8E, kSpotScripts, kSpotPatterns, 0x0210, false});
}
void f_060E7C20(SH2Context& ctx) {
    spot_part_frame(ctx, {r_060E7C20, kSecondSpotScripts, kSecondSpotPatterns, 0x0220, true});
}

} // namespace p_arcade_6
