// The stage 6 enemy's part groups: a burst of four while its sequence runs, a
// rare chance group while it rests near depth 0, and salvos of paired volleys
// while its salvo flag is up.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_6 {

// Copies the part lists to the stack frame, then runs three independent spawners on the same
// enemy: burst, chance group and salvos. They share one spawn helper, which takes a list by its
// offset in the frame. The burst counter links the first two, as the chance group may appear only
// when that counter is at rest. The salvos keep their own pause, volley count and delay in the
// object.
Routine r_060EAEFC{module, 0x060EAEFC, f_060EAEFC, 260};

namespace {
namespace e = enemy_f1;
using p_stv::kGameProgress;
constexpr u32 kFrameBytes = 112, kVolleyResult = 0, kCopy = 4;
// The lists sit behind the four-byte volley result, which leaves 108 bytes of the frame for the
// copied block.
constexpr u32 kVolleyList1 = kCopy + 0, kVolleyList2 = kCopy + 24, kBurstList = kCopy + 48, kChanceList = kCopy + 84;
constexpr u32 kBurstDirection = 0xFFFF8000, kFirstPartSlot = 0x100, kSlotsSearched = 64;
constexpr u32 kBurstSpawns = 16, kBurstEnd = 24, kDepthRange = 0x00020000;
constexpr u32 kPlayerDistance = 0x00600000, kChanceWord = 0xFFC0, kVolleyGap = 8, kFewestVolleys = 8;

struct Bursts {
    const ObjectCalls& c;
    u32 obj, frame;

    u32 spawn(u32 list, u32 direction, u32 at) const {
        return c.call5(p_stv::f_0602EFC0, at, obj, frame + list, direction, kFirstPartSlot, kSlotsSearched);
    }
    bool sequence() const { return (ld16(obj + e::kState) & e::kSequenceFlag) != 0; }
    bool near_depth_0() const {
        u32 z = ld32(obj + e::kZ);
        if (i32(z) < 0) z = 0u - z;
        return i32(z) < i32(kDepthRange);
    }
    // With the flag up the counter spawns at 0, 4, 8 and 12. From 16 it runs on to 24 whatever the
    // flag does, and waits there for the flag to drop before returning to 0. If the flag drops
    // earlier, say at 5, the count stays at 5 and resumes when the flag returns.
    void burst() const {
        if (sequence() && i32(lds16(obj + e::kBurst)) < i32(kBurstSpawns)) {
            if ((ld16(obj + e::kBurst) & 3) == 0) spawn(kBurstList, kBurstDirection, 0x5A);
            st16(obj + e::kBurst, ld16(obj + e::kBurst) + 1);
        }
        const u32 n = lds16(obj + e::kBurst);
        if (n == kBurstEnd) {
            if (!sequence()) st16(obj + e::kBurst, 0);
        } else if (i32(n) >= i32(kBurstSpawns)) {
            st16(obj + e::kBurst, n + 1);
        }
    }
    void chance() const {
        const u32 n = lds16(obj + e::kBurst);
        // Only 0 and 24 count as rest, so no chance group appears during a burst or its run-out.
        if (n != 0 && n != kBurstEnd) return;
        if (!near_depth_0()) return;
        // Two of 64 values pass, a chance of 1 in 32 per call that gets this far.
        if ((c.random(0xC4) & 0x3F) >= 2) return;
        if (c.call(p_stv::f_0604230C, 0xD4, obj + e::kRecord, kPlayerDistance, 0) != 1) return;
        const u32 part = spawn(kChanceList, 0, 0xE6);
        if (part != 0) st16(part + kPartWord72, kChanceWord);
    }
    void volley(u32 list, u32 at) const {
        // The random direction is a multiple of 0x100 from 0 to 0x3F00.
        const u32 part = spawn(list, c.random(at) & 0x3F00, at + 0x14);
        st32(frame + kVolleyResult, part);
        // The word becomes -256 to -511. The zero check keeps a failed spawn from being written
        // to.
        if (ld32(frame + kVolleyResult) != 0)
            st16(ld32(frame + kVolleyResult) + kPartWord72, 0u - 256 - (c.random(at + 0x1C) & 0xFF));
    }
    void salvos() const {
        if ((ld16(obj + e::kFlags) & e::kSalvoFlag) == 0) return;
        if (!near_depth_0()) return;
        if (ld8(obj + e::kSalvoPause) != 0) {
            st8(obj + e::kSalvoPause, ld8(obj + e::kSalvoPause) - 1);
            // When the pause reaches 0 the code goes on in the same call.
            if (ld8(obj + e::kSalvoPause) != 0) return;
        }
        if (ld16(obj + e::kVolleysLeft) == 0) {
            st8(obj + e::kSalvoPause, (c.random(0x13A) & 0x1F) + lds8(obj + e::kSalvoPauseBase));
            // A progress of 64 gives 2 + 8 = 10 volleys. The pause is set with them, so it is
            // served before the first volley of the new salvo.
            st16(obj + e::kVolleysLeft, (ld32(kGameProgress) >> 5) + kFewestVolleys);
            return;
        }
        if (ld16(obj + e::kVolleyDelay) != 0) {
            st16(obj + e::kVolleyDelay, ld16(obj + e::kVolleyDelay) - 1);
            if (ld16(obj + e::kVolleyDelay) != 0) return;
        }
        volley(kVolleyList1, 0x16C);
        volley(kVolleyList2, 0x198);
        st16(obj + e::kVolleysLeft, ld16(obj + e::kVolleysLeft) - 1);
        // Both lists count as one volley, and the next follows on the eighth call. After the last
        // volley this delay is still left over, and it is worked off once the pause ends.
        st16(obj + e::kVolleyDelay, kVolleyGap);
    }
};
} // namespace

void f_060EAEFC(SH2Context& ctx) {
    saved_frame(ctx, r_060EAEFC, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        c.copy_block(kVolleyPartListsBytes, frame + kCopy, kVolleyPartLists, 0x1E);
        const Bursts b{c, obj, frame};
        // The burst goes first, so the chance test sees this frame's counter.
        b.burst();
        b.chance();
        b.salvos();
    });
}

} // namespace p_arcade_6
