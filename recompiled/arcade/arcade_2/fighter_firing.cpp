// The enemy fighter's firing cycle: after its delay, with the nearer player
// ahead and far enough, it opens its bay, brakes, fires volleys of parts that
// push it back along its heading, closes and re-arms.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_arcade_2 {

Routine r_060E5EA8{module, 0x060E5EA8, f_060E5EA8, 358};

namespace {
using namespace fighter;

constexpr u32 kFarLimit = 0x00D70000; // 215.0
constexpr u32 kCone = 0x2000;         // an eighth of a turn either side
constexpr u32 kPartSlots = 64, kFirstPartSlot = 0x100;
constexpr u32 kRecoil = 0x500;
constexpr u32 kOpenPattern = 17, kClosedPattern = 9, kPhaseWrap = 17;

// Call sites (offsets of the JSR from the entry).
namespace at {
constexpr u32 kFirstAim = 0x5E, kSecondAim = 0x72;
constexpr u32 kOpen = 0xDC, kVolley = 0x1C2, kRecoilPush = 0x1DE, kClose = 0x23A;
constexpr u32 kBrakeFirstAim = 0x15E, kBrakeSecondAim = 0x172;
} // namespace at

// A signed, strict comparison, so a distance of exactly 215.0 does not count as far.
bool far(u32 s) {
    return i32(ld32(s + kDistance)) > i32(kFarLimit);
}

// The nearer player within an eighth of a turn of the heading, by the plain
// 32-bit difference of the two words: no wrap at half a turn.
bool in_cone(const StageCode& c, u32 s, u32 first, u32 second) {
    // The bearing is fetched twice: the first result only picks the sign of the subtraction, the
    // second supplies the gap. With heading 0x7800 and bearing 0x8800, which sign-extends to
    // -0x7800, the gap is 0xF000 and the test fails, although the two are 0x1000 apart on the
    // circle.
    const u32 record = ld32(s + kRecord);
    c.run(first - 0x0A, first - 0x02, 4);
    const u32 a = exts16(c.call(p_stv::f_0602E6AC, first, record));
    c.run(first + 4, second - 0x02, 8);
    const u32 h = lds16(s + kHeading);
    const bool behind = i32(a - h) < 0;
    const u32 again = exts16(c.call(p_stv::f_0602E6AC, second, record));
    c.run(second + 4, second + 0x0E, 6);
    const u32 gap = behind ? h - again : again - h;
    return i32(gap) < i32(kCone);
}

void waiting(const StageCode& c, u32 s) {
    if (!in_cone(c, s, at::kFirstAim, at::kSecondAim)) return;
    c.run(0x82, 0x98, 10);
    // Option bit 0x10 waives the distance condition; the cone test above applies either way.
    if (!far(s) && (ld16(s + kOptions) & 0x10) == 0) return;
    c.run(0x9A, 0xAC, 8);
    st16(s + kPhaseWord, 0x0800);
    // Only the low byte of the mode word selects the state, so adding 0x10 moves to the next state
    // and leaves the high byte alone.
    st16(s + kMode, ld16(s + kMode) + 0x10);
}

void opening(const StageCode& c, u32 s) {
    c.run(0xCE, 0xDE, 8);
    const u32 p = c.call(p_stv::f_0602E5AE, at::kOpen, s + kPhaseWord, 0x100, kPhaseWrap);
    c.run(0xE0, 0x108, 18);
    st16(s + kPattern, p + 1);
    st16(s + kSpeed, ld16(s + kSpeed) - 8);
    // The subtraction is stored first and then read back as signed: a speed of 5 becomes -3 and is
    // set to 0.
    if (i32(lds16(s + kSpeed)) < 0) st16(s + kSpeed, 0);
    if (ld16(s + kPattern) == kOpenPattern) st16(s + kMode, ld16(s + kMode) + 0x10);
}

void braking(const StageCode& c, u32 s) {
    c.run(0x10A, 0x118, 6);
    if (!far(s)) {
        c.run(0x11A, 0x12A, 8);
        st16(s + kPhaseWord, 0x1000);
        // A player no longer far cancels the volleys: 0x20 + 0x20 gives 0x40, the closing state,
        // with the same phase word that firing leaves behind.
        st16(s + kMode, ld16(s + kMode) + 0x20);
        return;
    }
    c.run(0x12C, 0x150, 16);
    // Speed may dip below zero for one call, as 16 becomes -16 and the next call sets 0. The aim
    // test waits for a speed under 0x80: 0xA0 drops to 0x80 and returns, then 0x60 goes on.
    const u32 speed = lds16(s + kSpeed);
    if (i32(speed) > 0)
        st16(s + kSpeed, speed - 32);
    else if (i32(speed) < 0)
        st16(s + kSpeed, 0);
    if (i32(lds16(s + kSpeed)) >= 0x80) return;
    if (in_cone(c, s, at::kBrakeFirstAim, at::kBrakeSecondAim)) {
        c.run(0x182, 0x18C, 5);
        st16(s + kMode, ld16(s + kMode) + 0x10);
    } else {
        c.run(0x18E, 0x1A4, 10);
        // The mode stays at 0x20, so the distance and cone are tested again on the next call.
        st16(s + kVeer, 1);
        st16(s + kFlags, ld16(s + kFlags) & 0xFBFF);
    }
}

void firing(const StageCode& c, u32 s, u32 list) {
    SH2Context& ctx = c.ctx;
    c.run(0x1A6, 0x1B6, 8);
    // Four nibbles, from the top: calls waited, wait between volleys, volleys counted, volley
    // limit. From 0x0203, two calls raise it to 0x2203, and the third fires and leaves 0x0213.
    const u32 w = ld16(s + kVolley);
    if ((w & 0xF000) == ((w << 4) & 0xF000)) {
        c.run(0x1B8, 0x1C4, 6);
        // The fifth argument goes on the emulated stack, and the caller must drop it again after
        // the call.
        push(ctx, kPartSlots);
        const u32 spawned = c.call(p_stv::f_0602EFC0, at::kVolley, s, list, lds16(s + kHeading), kFirstPartSlot);
        ctx.r[15] += 4;
        c.run(0x1C6, 0x1CC, 3);
        if (spawned != 0) {
            c.run(0x1CE, 0x1E0, 8);
            // Adding 0xFFFF8000 turns the heading by half a turn, and the mask clears its low
            // byte: 0x1234 gives 0xFFFF9200.
            c.call(p_stv::f_06014570, at::kRecoilPush, s + kX, (lds16(s + kHeading) + 0xFFFF8000) & 0xFFFFFF00,
                   kRecoil);
        }
        c.run(0x1E2, 0x1F0, 6);
        // The volley is counted even when nothing spawned; only the push depends on the spawn
        // result.
        st16(s + kVolley, (ld16(s + kVolley) & 0x0FFF) + 0x0010);
    } else {
        c.run(0x1F2, 0x1FA, 4);
        st16(s + kVolley, ld16(s + kVolley) + 0x1000);
    }
    c.run(0x1FC, 0x216, 12);
    const u32 b = ld16(s + kVolley);
    // The count must exceed the limit, so a limit nibble of 3 gives four volleys, ending at
    // 0x0243.
    if ((b & 0xF0) <= ((b << 4) & 0xF0)) return;
    c.run(0x218, 0x228, 8);
    st16(s + kPhaseWord, 0x1000);
    st16(s + kMode, ld16(s + kMode) + 0x10);
}

void closing(const StageCode& c, u32 s) {
    c.run(0x22A, 0x23C, 8);
    const u32 p = c.call(p_stv::f_0602E5AE, at::kClose, s + kPhaseWord, 0xFF00, kPhaseWrap);
    c.run(0x23E, 0x248, 5);
    st16(s + kPattern, p + 1);
    if (ld16(s + kPattern) != kClosedPattern) return;
    c.run(0x24A, 0x2D4, 52);
    // The high byte counts down and stops at zero; the test keeps it from wrapping to 0xFF.
    if ((ld16(s + kCycles) & 0xFF00) != 0) st16(s + kCycles, ld16(s + kCycles) - 0x0100);
    st16(s + kPhaseWord, 0);
    st16(s + kMode, ld16(s + kMode) & 0xFF00);
    const u32 b = ld16(s + kVolley);
    // Copying the wait nibble into the top one makes the next cycle's first firing call shoot at
    // once. The following line clears the volley count: 0x0243 becomes 0x2243, then 0x2203.
    st16(s + kVolley, b | ((b << 4) & 0xF000));
    st16(s + kVolley, ld16(s + kVolley) & 0xFF0F);
    st8(s + kDelay, ld8(s + kReload));
}
} // namespace

void f_060E5EA8(SH2Context& ctx) {
    const StageCode c(ctx, r_060E5EA8);
    save(ctx, 10);
    ctx.r[15] -= kFighterVolleyListBytes;
    c.run(0x00, 0x34, 26);
    const u32 s = ctx.r[14] = ctx.r[4];
    const u32 list = ctx.r[15];
    copy_longs(list, kFighterVolleyList, kFighterVolleyListBytes);
    // Every exit must pass through here, since it releases the list's stack space before the saved
    // registers are restored.
    const auto leave = [&] {
        c.run(0x2D6, 0x2E6, 9);
        ctx.r[15] += kFighterVolleyListBytes;
        restore(ctx, 10);
        rts(ctx);
    };
    const u32 delay = ld8(s + kDelay);
    if (delay != 0) {
        c.run(0x36, 0x42, 5);
        st8(s + kDelay, delay - 1);
        // The call that brings the delay to zero carries on into the state, so a delay of 3 skips
        // two calls.
        if (u8(delay - 1) != 0) return leave();
    }
    c.run(0x44, 0x52, 8);
    // One state runs per call, so a mode change made inside it takes effect on the next call.
    switch (ld16(s + kMode) & 0xFF) {
    case 0x00: waiting(c, s); break;
    case 0x10: opening(c, s); break;
    case 0x20: braking(c, s); break;
    case 0x30: firing(c, s, list); break;
    case 0x40: closing(c, s); break;
    default: break;
    }
    leave();
}

} // namespace p_arcade_2
