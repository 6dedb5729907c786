// A gun part of the frame group on linked entry 4, seen through one reserved
// record drawn at depth 0. It shrugs off hits while the frame still moves
// it, then can be destroyed (5,000 points) and fires its shot list at a
// player on its +y side while the fire order holds. Its end, by a kill or
// by a negative fire order, raises its unit flag for the paired turret.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/framed_handler.h"
#include "recompiled/saturn/stg_l/shootable_look.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Each call runs one step of a phase machine. Phase 0 sets up the slot and reserves its drawing
// record, phase 1 follows the linked entry until a placement leaves y unchanged, and phase 2 can
// also fire and be destroyed. The signed action signal steers phases 1 and 2: negative breaks the
// part up, while in phase 2 nonzero allows fire and zero holds it. The entry routine opens a stack
// frame that the phase handlers close through leave(), so a new path must reach leave() exactly
// once.
Routine r_060E95A0{module, 0x060E95A0, f_060E95A0, 566};

namespace {
using namespace l_slot;

constexpr u32 kKindByte = 0x9E;
constexpr u32 kDrawFlags = 0x16;
constexpr u32 kRecordWord = 0x20;
constexpr u32 kDisplacement = 0x44; // the last placement's vertical step, while the frame moves
constexpr u32 kSizeWord = 0x62;
constexpr u32 kGraphics = 0x6C;
constexpr u32 kUnit = 0x70;
constexpr u32 kFireCountdown = 0x96;

// The reserved record's fields.
constexpr u32 kShownPattern = 0x04;
constexpr u32 kShownFlags = 0x06;
constexpr u32 kShownColour = 0x08;
constexpr u32 kShownX = 0x24;
constexpr u32 kShownY = 0x28;
constexpr u32 kShownZ = 0x2C;
constexpr u32 kShownGraphics = 0x5C;

constexpr u32 kHitPointTable = 0x060F2600;
constexpr u32 kFireIntervals = 0x060F2610;
constexpr u32 kShotList = 0x060F2620;
constexpr u32 kHitRecord = 0x060F2640;
constexpr u32 kGraphicsTable = 0x060F5EC0;
constexpr u32 kFirstPattern = 65;
constexpr u32 kPartColour = 0x0200;
constexpr u32 kLockOnTarget = 0x20;
constexpr u32 kDrawBias = 0xFFE00000;
constexpr u32 kShotSlots = 0x100;
constexpr u32 kFromTop = 0xFFFF8040;
constexpr u32 kKillScore = 5000;

namespace at {
// These are offsets of call sites in the routine. The span run before a call ends at its offset,
// and code that continues here resumes four bytes later, past the SH-2 delay slot.
constexpr u32 kHitPoints = 0x74;
constexpr u32 kLink = 0x9E;
constexpr u32 kFirstPlace = 0xA4;
constexpr u32 kReserve = 0xAC;
constexpr u32 kMovingPlace = 0xEE;
constexpr u32 kShrug = 0x10E;
constexpr u32 kArmedPlace = 0x11E;
constexpr u32 kAim = 0x13C;
constexpr u32 kShots = 0x15E;
constexpr u32 kHit = 0x17E;
constexpr u32 kScore = 0x18C;
constexpr u32 kBand = 0x19C;
constexpr u32 kRelease = 0x1A4;
constexpr u32 kProject = 0x1B2;
constexpr u32 kDraw = 0x1CC;
constexpr u32 kDebris = 0x1F2;
} // namespace at

void leave(const OverlayCode& c) {
    frame_group_leave(c, 0x202, 0x20C, 6, 13);
}

// Flags are two bytes apart, so unit 3 has its flag at kUnitFlags + 6. set_up() clears it and
// break_up() sets it to 0xFFFF.
u32 unit_flag(u32 s) {
    return frame_group::kUnitFlags + 2 * lds16(s + kUnit);
}

// This closes the stack frame itself, so a caller must return at once and not go on to
// common_tail().
void break_up(const OverlayCode& c, u32 s) {
    c.run(0x1DE, 0x1F2, 11);
    st16(unit_flag(s), 0xFFFF);
    frame_group_burst(c, s, at::kDebris);
    leave(c);
}

// Phases 1 and 2 end here: the section-end removal, then the record drawn
// where the part was projected.
void common_tail(const OverlayCode& c, u32 s) {
    c.run(0x190, 0x198, 5);
    if (ld32(frame_group::kSectionEnd) != 0) {
        c.run(0x19A, 0x19C, 2);
        // The section end alone does not remove the part; this test must also return nonzero.
        // Until then it is still projected and drawn.
        if (c.call(p_mnk::f_0603141C, at::kBand, s + kRecord) != 0) {
            c.run(0x1A0, 0x1A4, 3);
            c.call(p_mnk::f_0601788A, at::kRelease, s);
            c.run(0x1A8, 0x1AC, 3);
            st8(s + kKind, 0);
            return leave(c);
        }
    }
    c.run(0x1AE, 0x1B2, 3);
    c.call(p_mnk::f_0600C1F4, at::kProject, s + kRecord);
    c.run(0x1B6, 0x1CC, 12);
    const u32 shown = ld32(s + kPieces);
    st16(shown + kShownColour, ld16(s + kColour));
    st32(shown + kShownX, ld32(s + kX));
    st32(shown + kShownY, ld32(s + kY));
    c.call(p_mnk::f_0600E454, at::kDraw, shown, kDrawBias);
    leave(c);
}

void set_up(const OverlayCode& c, u32 s) {
    c.run(0x28, 0x74, 36);
    set_up_shootable(s, {kKindByte, 0x0080, kGraphicsTable, ld16(s + kUnit) + kFirstPattern, kPartColour, 2,
                         kLockOnTarget, 1});
    st8(s + kRecord, 16);
    c.call(p_mnk::f_0602AE7C, at::kHitPoints, s, kHitPointTable);
    c.run(0x78, 0x9E, 19);
    // Keeps the low seven bits of the byte already in the slot, so the first countdown is 0 to
    // 127; 0x96 would become 22.
    st8(s + kFireCountdown, ld8(s + kFireCountdown) & 0x7F);
    st16(s + kSizeWord, 0x0180);
    st16(s + kRecordWord, 32);
    st16(unit_flag(s), 0);
    c.call(p_mnk::f_06015654, at::kLink, s, frame_group::kLinkedEntry);
    c.run(0xA2, 0xA4, 2);
    c.call(p_mnk::f_060156F8, at::kFirstPlace, s);
    c.run(0xA8, 0xAC, 3);
    const u32 shown = c.call(p_mnk::f_06017716, at::kReserve, s, 1);
    c.run(0xB0, 0xB2, 2);
    // Without a record the slot is given up before the part is counted as appeared, so the counter
    // takes in only parts that got one.
    if (shown == 0) {
        c.run(0xB4, 0xB8, 3);
        st8(s + kKind, 0);
        return leave(c);
    }
    c.run(0xBA, 0xE0, 19);
    st16(shown + kShownFlags, ld16(s + kDrawFlags));
    st32(shown + kShownGraphics, ld32(s + kGraphics));
    st16(shown + kShownPattern, ld16(s + kPattern));
    st32(shown + kShownZ, 0);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    st8(s + kPhase, 1);
    leave(c);
}

void frame_moving(const OverlayCode& c, u32 s, i32 order, u32 record) {
    c.run(0xE2, 0xE6, 3);
    if (order < 0) return break_up(c, s);
    c.run(0xE8, 0xEE, 4);
    // The field first holds the old y, then old minus new once the part is placed. A difference of
    // 0 means the frame has stopped vertically, which moves the part to phase 2.
    st32(s + kDisplacement, ld32(s + kY));
    c.call(p_mnk::f_060156F8, at::kMovingPlace, s);
    c.run(0xF2, 0x100, 8);
    st32(s + kDisplacement, ld32(s + kDisplacement) - ld32(s + kY));
    if (ld32(s + kDisplacement) == 0) {
        c.run(0x102, 0x108, 4);
        st8(s + kPhase, ld8(s + kPhase) + 1);
    }
    c.run(0x10A, 0x10E, 3);
    c.call(p_mnk::f_06027C02, at::kShrug, s, record);
    common_tail(c, s);
}

void armed(const OverlayCode& c, u32 s, i32 order, u32 record) {
    SH2Context& ctx = c.ctx;
    c.run(0x112, 0x116, 3);
    if (order < 0) return break_up(c, s);
    c.run(0x118, 0x11E, 3);
    c.call(p_mnk::f_060156F8, at::kArmedPlace, s);
    c.run(0x122, 0x128, 4);
    if (ld16(action_signal::kSignal) != 0) {
        c.run(0x12A, 0x130, 4);
        const u32 countdown = ld8(s + kFireCountdown);
        // A countdown of 0 is due at once and is not decremented, so it cannot wrap to 255.
        // Otherwise 1 runs down to 0 and is due in the same call. While the signal is 0 the
        // countdown stands still.
        bool expired = countdown == 0;
        if (!expired) {
            c.run(0x132, 0x138, 4);
            st8(s + kFireCountdown, countdown - 1);
            expired = ((countdown - 1) & 0xFF) == 0;
        }
        if (expired) {
            c.run(0x13A, 0x13C, 2);
            const u32 direction = c.call(p_mnk::f_06031B90, at::kAim, s + kRecord);
            c.run(0x140, 0x14C, 7);
            const u32 low = direction & 0xFFFF;
            // Both limits count: 0x4000, 0x8000 and 0xC000 fire, 0x3FFF does not. Outside the
            // range the shot is skipped, but the countdown is still reloaded below, so the next
            // try waits a full interval.
            if (low >= 0x4000 && low <= 0xC000) {
                c.run(0x14E, 0x15E, 8);
                // The fifth argument goes on the SH-2 stack and the caller must drop it again,
                // hence the 4 added to r15 after the call.
                push(ctx, kFromTop);
                c.call(p_mnk::f_06032562, at::kShots, s, kShotList, direction, kShotSlots);
                c.run(0x162, 0x164, 2);
                ctx.r[15] += 4;
            }
            c.run(0x166, 0x176, 9);
            st8(s + kFireCountdown, ld16(p_mnk::progress_entry(kFireIntervals, 5, 2)));
        }
    }
    c.run(0x178, 0x17E, 3);
    // The hit test comes after the firing, so the part can still shoot in the call that destroys
    // it. A kill skips common_tail().
    if (c.call(p_mnk::f_06027A2E, at::kHit, s, record) == 0xFFFFFFFF) {
        c.run(0x182, 0x18C, 4);
        c.call(p_mnk::f_0602A246, at::kScore, s, kKillScore);
        return break_up(c, s);
    }
    common_tail(c, s);
}

} // namespace

void f_060E95A0(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E95A0);
    const u32 record = frame_group_enter(c, 0x26, 17, 13, kHitRecord);
    const u32 s = ctx.r[14];
    const i32 order = i32(lds16(action_signal::kSignal));
    ctx.r[13] = u32(order);
    switch (ld8(s + kPhase)) {
    case 0:
        return set_up(c, s);
    case 1:
        return frame_moving(c, s, order, record);
    case 2:
        return armed(c, s, order, record);
    default:
        return leave(c);
    }
}

} // namespace p_stg_l
