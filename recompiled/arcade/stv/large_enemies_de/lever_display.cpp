// The briefing's lever display: player 1's lever and three buttons shown as
// four pictures at one screen point. Outside mode 12 it counts one-step
// turns of the lever through its eight directions; 24 net turns within a
// 64-frame window fire a shot list and two child lists and hand the slot to
// the one-shot effect.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_stv {

// Each call rebuilds the shot and child lists in the stack frame, then acts on the slot's phase
// byte. Phase 0 claims three run records, sets up the slot and goes straight on to the running
// step, so the display works from its first frame. The running step turns the held pad bits into
// patterns for the slot and its records and keeps the current and previous lever codes in the
// slot. Comparing those two codes gives the turn count, which is why the previous code is stored
// only after counting. When the turn event fires, the step stops at once because the slot has a
// new handler.
Routine r_0603CCE8{module, 0x0603CCE8, f_0603CCE8, 547};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kFrameBytes = 132;
constexpr u32 kVectorAt = 0, kChildListAAt = 12, kChildListBAt = 60, kShotListAt = 108;
constexpr u32 kKind = 0xF4, kRuns = 3, kPictureSize = 4, kDrawFlags = 0x0080, kColour = 0x0400;
constexpr u32 kScreenX = 64, kScreenY = 0xFFC0; // 64, -64
constexpr u32 kCentre = 1;
constexpr u32 kBriefingMode = 12;
constexpr u32 kWindow = 63, kTurns = 24;
constexpr u32 kSpawnFirst = 0x140, kSpawnSlots = 64, kChildSpeed = 0x380;
constexpr u32 kEffectHandler = 0x06028F6C;

// Button i's pattern: 11, 13, 15 pressed, 10, 12, 14 not.
u32 button_pattern(u32 i, u32 bits) {
    return 10 + 2 * i + ((bits >> i) & 1);
}
// The lever code 1..9 of input bits 4-7: 0x20 wins over 0x10, 0x40 over 0x80.
u32 lever_code(u32 bits) {
    const u32 across = (bits & 0x20) != 0 ? 2 : (bits & 0x10) != 0 ? 1 : 0;
    const u32 along = (bits & 0x40) != 0 ? 2 : (bits & 0x80) != 0 ? 1 : 0;
    // Row is across, column is along. Codes 2 to 9 follow the lever round, so neighbouring
    // directions differ by one: 0x10 gives 2, 0x10 with 0x80 gives 3, 0x80 alone gives 4.
    // count_turns() relies on this order; 1 is the centre.
    static constexpr u8 kCodes[3][3] = {{1, 4, 8}, {2, 3, 9}, {6, 5, 7}};
    return kCodes[across][along];
}

struct Lever : Caller {
    u32 obj, area;

    u32 at(u32 offset) const { return r_0603CCE8.address + offset; }
    u32 record(u32 i) const { return ld32(obj + slot::kRun) + kRunRecordSize * i; }
    void pictures(u32 bits, bool lever) const {
        for (u32 i = 0; i < 3; i++)
            st16(record(i) + rec::kPattern, button_pattern(i, bits));
        if (lever) st16(obj + slot::kPattern, lever_code(bits));
    }

    void set_up() const {
        st8(obj + slot::kKind, kKind);
        st16(obj + slot::kDrawMode, kDrawFlags);
        st32(obj + slot::kPatternTable, kLeverPieceTable);
        st16(obj + slot::kPattern, 1);
        st16(obj + slot::kBaseColour, kColour);
        st16(obj + slot::kColour, kColour);
        st8(obj + slot::kSize, kPictureSize);
        st8(obj + slot::kHit, 0);
        st8(obj + slot::kCredit, 0);
        call2(f_060407FA, obj, 0, at(0x8A));
        for (u32 i = 0; i < 3; i++) {
            if (i != 0) branch_poll(ctx, tm);
            ctx.r[6] = kLeverPieceTable;
            call2(f_06040DC8, obj, i, at(0x9E));
        }
        st32(obj + slot::kZ, 0);
        st32(obj + slot::kY, 0);
        st32(obj + slot::kX, 0);
        st16(obj + slot::kScreenX, kScreenX);
        st16(obj + slot::kScreenY, kScreenY);
        st16(obj + lever::kPrevious, kCentre);
        // The records take their screen position from the slot, so these loops must follow the two
        // writes of kScreenX and kScreenY above.
        for (u32 i = 3; i-- > 0;)
            st16(record(i) + rec::kScreenX, ld16(obj + slot::kScreenX));
        for (u32 i = 3; i-- > 0;)
            st16(record(i) + rec::kScreenY, ld16(obj + slot::kScreenY));
        st16(obj + lever::kTurnTimer, 0);
        st8(obj + slot::kPhase, ld8(obj + slot::kPhase) + 1);
    }

    void turn_event() const {
        call2(f_06015792, obj, 0, at(0x2D6));
        ctx.r[6] = kSpawnFirst;
        ctx.r[7] = kSpawnSlots;
        call2(f_0602EB30, obj + slot::kRecord, area + kShotListAt, at(0x2EA));
        st32(area + kVectorAt, kChildSpeed);
        st32(area + kVectorAt + 8, 0);
        st32(area + kVectorAt + 4, 0);
        // Each pass leaves one stack argument behind, and the 8 added after the loop removes both.
        // The list addresses stay right meanwhile because area was fixed before the pushes.
        for (u32 list : {kChildListAAt, kChildListBAt}) {
            push(ctx, kSpawnSlots);
            ctx.r[6] = area + kVectorAt;
            ctx.r[7] = kSpawnFirst;
            call2(f_0604A7DA, obj, area + list, list == kChildListAAt ? at(0x316) : at(0x330));
        }
        ctx.r[15] += 8;
        call2(f_06005F68, kEffectHandler, obj, at(0x342));
    }

    // Returns true when the turn event took the slot.
    bool count_turns() const {
        const u32 p = ld16(obj + lever::kPrevious), c = ld16(obj + lever::kCode);
        // A lever that was centred in the last frame starts a new attempt, so passing through the
        // centre loses the turns made so far.
        if (p == kCentre) {
            st16(obj + lever::kTurnTimer, 0);
            st16(obj + lever::kTurnCount, 0);
            return false;
        }
        if (c == kCentre) return false;
        u32 count = ld16(obj + lever::kTurnCount);
        // Codes 9 and 2 are neighbours across the end of the ring, where the plain difference
        // would be 7 or -7. Elsewhere only a difference of 1 or -1 counts, so holding still or
        // skipping a direction adds nothing.
        if (c == 2 && p == 9) {
            count += 1;
        } else if (c == 9 && p == 2) {
            count -= 1;
        } else {
            const u32 d = c - p;
            if (d == 1 || d == 0xFFFFFFFF) count += d;
        }
        st16(obj + lever::kTurnCount, count);
        const u32 timer = ld16(obj + lever::kTurnTimer);
        // The count is cleared at timer 0, 64, 128 and so on, including a turn found in that same
        // frame. That leaves 63 frames in which to reach 24 net turns, which is three full
        // circles.
        if ((timer & kWindow) == 0) {
            st16(obj + lever::kTurnCount, 0);
        } else {
            const i32 n = i32(exts16(ld16(obj + lever::kTurnCount)));
            // Testing for equality is enough, since the count changes by at most one per frame and
            // cannot jump past 24 or -24.
            if (n == i32(kTurns) || n == -i32(kTurns)) {
                turn_event();
                return true;
            }
        }
        st16(obj + lever::kTurnTimer, ld16(obj + lever::kTurnTimer) + 1);
        return false;
    }

    void run() const {
        pictures(ld8(kPadHeld), false);
        const u32 code = lever_code(ld8(kPadHeld));
        st16(obj + lever::kCode, code);
        st16(obj + slot::kPattern, code);
        // In this mode the patterns just written from the pad are replaced with ones from
        // kInputCurrent. The turn count and previous code are left as they were.
        if (ld8(kModeByte) == kBriefingMode) {
            pictures(ld16(kInputCurrent), true);
        } else {
            // After a turn event the slot belongs to the effect handler, so nothing more may be
            // written to it or drawn from here.
            if (count_turns()) return;
            st16(obj + lever::kPrevious, ld16(obj + lever::kCode));
        }
        call2(f_060103CA, obj + slot::kRecord, 0, at(0x38C));
        for (u32 i = 0; i < 3; i++)
            call2(f_060103CA, record(i), 0, at(0x39A + 0xC * i));
    }

    void frame_of(u32 phase) const {
        if (phase == 0) {
            // Without its three records the display cannot be shown, so the slot is freed before
            // set_up() writes through the record pointer.
            if (call2(f_0601562A, obj, kRuns, at(0x56)) == 0) {
                st8(obj + slot::kKind, 0);
                return;
            }
            set_up();
        } else if (phase != 1) {
            return;
        }
        run();
    }
};
} // namespace

void f_0603CCE8(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0603CCE8);
    u32* r = ctx.r;
    enemies_bc::save(ctx, 8);
    r[15] -= kFrameBytes;
    r[14] = r[4];
    const Lever lever{{ctx, tm}, r[14], r[15]};
    for (u32 k = 0; k < kLeverShotListBytes; k += 4)
        st32(lever.area + kShotListAt + k, ld32(kLeverShotList + k));
    // Nothing else fills list B, so this one block copy has to cover both child lists, which lie
    // one after the other from offset 12.
    r[0] = kLeverChildListBytes;
    r[1] = lever.area + kChildListAAt;
    r[2] = kLeverChildLists;
    call_fn(ctx, tm, f_060533DC, lever.at(0x3A));
    lever.frame_of(ld8(r[14] + slot::kPhase));
    r[15] += kFrameBytes;
    enemies_bc::restore(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
