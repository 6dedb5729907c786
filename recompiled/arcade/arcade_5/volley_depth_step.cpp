// The volley enemy's movement for a frame: the sprite colour-calculation
// ratio from its depth, its movement script, the step machine in its
// parameter's low byte that pulls it in depth and raises script requests at
// given heights, and the move by its velocity.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_5 {

// Runs once a frame for the volley enemy, called from its hit handling, and works in a fixed
// order: ratio, script, step machine, then a jump to the routine that applies the velocity. The
// ratio is therefore taken from the depth before this frame's pull. The step machine talks to the
// enemy's attack code only through request bits in the script flags, and the ratio it leaves in
// the object also tells a retreating enemy when to disappear.
Routine r_060E6FA4{module, 0x060E6FA4, f_060E6FA4, 283};

namespace {
namespace f = volley;
constexpr u32 kDepthUnits = 10, kRatioMax = 31, kAdvance = 16;
constexpr u32 kBelowEntry = 0xFFC00000;  // -64.0 from the linked entry's z
constexpr u32 kFixedDepth = 0xFF800000;  // -128.0
constexpr i32 kReleaseY = i32(0xFFD80000), kVolleyY = i32(0xFF8B0000), kBurstY = i32(0xFF9D0000);
constexpr u32 kAttackRequest = 0x1000, kBurstRequest = 0x0800, kNearColour = 0x3F80;

// Return offsets of the calls within the routine.
constexpr u32 kAtDivide = 0x16, kAtLimit = 0x2E, kAtScript = 0x5C, kAtPull = 0xE2, kAtShift = 0x126;

struct Volley {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, local, entry;

    void advance() const { st16(obj + f::kParameter, ld16(obj + f::kParameter) + kAdvance); }
    void raise(u32 bit) const { st16(obj + f::kScriptFlags, ld16(obj + f::kScriptFlags) | bit); }
    i32 y() const { return i32(ld32(obj + f::kY)); }
    // A sixty-fourth of the current depth a frame, landing on the target.
    bool pull(u32 target) const {
        // The step shrinks as the depth nears zero: at -256.0 it is 4.0 a frame, at -128.0 only
        // 2.0. Its sign is dropped because the call takes the direction from the target.
        const i32 step = i32(ld32(obj + f::kZ)) >> 6;
        return c.call(p_stv::f_060415EC, kAtPull, obj + f::kZ, target, u32(step < 0 ? -step : step)) != 0;
    }
    void depth_ratio() const {
        ctx.r[1] = exts16(ld32(obj + f::kZ) >> 16);
        ctx.r[0] = kDepthUnits;
        const i32 q = i32(c.bare(p_stv::f_06053098, kAtDivide));
        st16(obj + f::kDepthRatio, u32(q < 0 ? -q : q));
        st32(local, obj + f::kDepthRatio);
        st16(obj + f::kDepthRatio, c.call(p_stv::f_06027B02, kAtLimit, lds16(obj + f::kDepthRatio), kRatioMax));
        // Turns the limited value round, so 0 becomes 31 and the limit of 31 becomes 0, the value
        // on which the enemy's retreat removes it.
        st16(obj + f::kDepthRatio, kRatioMax - ld16(obj + f::kDepthRatio));
        st8(p_stv::kRegisterChanges, ld8(p_stv::kRegisterChanges) | kRatioGroupChanged);
        // Only the low byte is replaced, because the register's high byte holds a different ratio
        // that must survive.
        st16(kCcrsbImage, (ld16(kCcrsbImage) & 0xFF00) | (ld16(obj + f::kDepthRatio) & 0xFF));
    }
    void step() const {
        // The low four bits name a route and the next four its stage, so adding 16 moves on
        // without changing route: 0, 16, 32, 48, or 1, 17, or 2, 18, 34, 50. Stage 50 has no case
        // and does nothing more.
        switch (ld16(obj + f::kParameter) & 0xFF) {
        case 0:
            if (y() > kReleaseY) {
                // The script call has already run this frame, so the new timer value can reach it
                // next frame at the earliest.
                st16(obj + f::kScriptTimer, 1);
                advance();
            }
            break;
        case 16:
            if (ld16(obj + f::kMoveSpeed) == 0) {
                st16(obj + f::kScriptTimer, 1);
                advance();
            }
            break;
        case 32:
            if (pull(ld32(entry + f::kEntryZ) + kBelowEntry)) advance();
            break;
        case 48:
            // This stage never advances, so the request is raised again each frame beyond -117.0
            // and attacks repeat; route 1 raises its request just once, on reaching its depth.
            if (y() < kVolleyY) raise(kAttackRequest);
            break;
        case 1:
            if (pull(ld32(entry + f::kEntryZ) + kBelowEntry)) {
                raise(kAttackRequest);
                advance();
            }
            c.call(p_stv::f_0604220A, kAtShift, obj);
            break;
        case 17: c.call(p_stv::f_0604220A, kAtShift, obj); break;
        case 2:
            if (pull(kFixedDepth)) advance();
            break;
        case 18:
            st16(obj + f::kSavedColour, kNearColour);
            st16(obj + f::kColour, kNearColour);
            advance();
            [[fallthrough]];
        case 34:
            if (y() < kBurstY) {
                raise(kBurstRequest);
                advance();
            }
            break;
        default: break;
        }
    }
};
} // namespace

void f_060E6FA4(SH2Context& ctx) {
    enter(ctx, r_060E6FA4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E6FA4.address};
    save(ctx, {14, 13, 12, 11, 8});
    ctx.r[15] -= 4;
    const u32 obj = ctx.r[14] = ctx.r[4];
    const u32 local = ctx.r[15];
    Volley v{ctx, c, obj, local, 0};
    v.depth_ratio();
    // Must be filled in before the step machine runs, since its pulls on routes 0 and 1 read the
    // entry's depth.
    v.entry = ctx.r[12] = ld32(obj + f::kLinkedEntry);
    c.call(p_stv::f_06030D30, kAtScript, obj);
    v.step();
    ctx.r[15] += 4;
    restore(ctx, {14, 13, 12, 11, 8});
    ctx.r[4] = obj;
    branch_poll(ctx, tm);
    jump(ctx, p_stv::f_06014412);
}
} // namespace p_arcade_5
