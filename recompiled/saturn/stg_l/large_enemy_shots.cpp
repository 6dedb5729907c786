// The large enemy's three attacks each frame: a four-shot burst while its
// attack request stands, a rare long-range shot at a far player, and series
// of shot pairs in random directions with a cool-down between series.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Handles three shot patterns in sequence on each call, sharing a stack copy of the spawn table.
// The burst counter at 0x7E links the first two: the long-range shot is possible only while that
// counter is at 0 or 24. The shot pairs depend on a flag the movement routine raises and on their
// own counters for cool-down, pairs left and wait.
Routine r_060EB034{module, 0x060EB034, f_060EB034, 268};

namespace {
constexpr u32 kSpawnTable = 0x060F2AF4;
constexpr u32 kSpawnTableBytes = 108;
constexpr u32 kFrameBytes = 112;
constexpr u32 kEntryBytes = 12;
constexpr u32 kZ = 0x3C;
constexpr u32 kMoveFlags = 0x70;
constexpr u32 kFlags = 0x74;
constexpr u32 kPairsLeft = 0x7A;
constexpr u32 kPairWait = 0x7C;
constexpr u32 kBurst = 0x7E;
constexpr u32 kCoolDown = 0x96;
constexpr u32 kCoolBase = 0x97;
constexpr u32 kShotWord = 0x72;
constexpr u32 kRequest = 0x1000;
constexpr u32 kDepthLimit = 0x00020000;
constexpr u32 kFirstSlot = 256;
constexpr u32 kSlotCount = 64;
constexpr u32 kRange = 0x00600000;
constexpr u32 kBurstEnd = 24;
constexpr u32 kBurstRun = 16;
constexpr u32 kPairInterval = 8;
} // namespace

void f_060EB034(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060EB034);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 8);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    const u32 slot = r[14] = r[4];
    // The first word of the frame is kept for the latest shot, and the table's 108 bytes, nine
    // entries of 12, fill the rest: 4 + 108 = 112.
    copy_table(frame + 4, kSpawnTable, kSpawnTableBytes);
    const auto list = [&](u32 entry) { return frame + 4 + kEntryBytes * entry; };
    const auto spawn = [&](u32 jsr, u32 entry, u32 direction) {
        push(ctx, kSlotCount);
        const u32 made = c.call(p_mnk::f_060324A4, jsr, slot, list(entry), direction, kFirstSlot);
        r[15] += 4;
        return made;
    };
    // Pops in the reverse order of the pushes at entry. It must be the last thing done on every
    // path.
    const auto finish = [&] {
        r[15] += kFrameBytes;
        ctx.pr = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    const auto requested = [&] { return (ld16(slot + kMoveFlags) & kRequest) != 0; };

    c.run(0x10, 0x2C, 14);
    // The counter goes up on each requested frame below 16 and fires at 0, 4, 8 and 12. If the
    // request falls during the burst, the count stays where it is.
    if (requested() && i32(lds16(slot + kBurst)) < i32(kBurstRun)) {
        if ((ld16(slot + kBurst) & 3) == 0) {
            c.run(0x2E, 0x3A, 6);
            spawn(0x3A, 4, 0x8000);
        }
        c.run(0x40, 0x46, 4);
        st16(slot + kBurst, ld16(slot + kBurst) + 1);
    }
    c.run(0x48, 0x52, 6);
    const u32 burst = lds16(slot + kBurst);
    // From 16 to 23 the counter runs on without a request; at 24 it waits until the request is
    // gone and returns to 0, so one request gives no more than one burst.
    if (burst == kBurstEnd) {
        if (!requested()) st16(slot + kBurst, 0);
    } else if (i32(burst) >= i32(kBurstRun)) {
        st16(slot + kBurst, burst + 1);
    }
    const auto near_plane = [&] {
        const i32 z = i32(ld32(slot + kZ));
        const u32 depth = z < 0 ? 0u - u32(z) : u32(z);
        return i32(depth) < i32(kDepthLimit);
    };
    c.run(0x54, 0x6A, 11);
    const u32 counter = lds16(slot + kBurst);
    if ((counter == 0 || counter == kBurstEnd) && near_plane()) {
        const u32 chance = c.call(p_mnk::f_0605B91E, 0x6E);
        c.run(0x72, 0x7A, 5);
        // Two values out of 64, so one frame in 32 on average, and only then is the distance test
        // made.
        if ((chance & 63) < 2) {
            const u32 seen = c.call(p_mnk::f_06045E40, 0x80, slot + 0x10, kRange, 0u);
            c.run(0x84, 0x8A, 4);
            if (seen == 1) {
                const u32 shot = spawn(0x96, 7, 0);
                c.run(0x9C, 0xA2, 4);
                if (shot != 0) st16(shot + kShotWord, 0xFFC0);
            }
        }
    }
    c.run(0xA4, 0xB0, 7);
    if ((ld16(slot + kFlags) & kRequest) == 0 || !near_plane()) return finish();
    c.run(0xB2, 0xBC, 6);
    // A count of 1 drops to 0 and goes on in the same frame, so a cool-down of 10 blocks nine
    // frames.
    if (ld8(slot + kCoolDown) != 0) {
        st8(slot + kCoolDown, ld8(slot + kCoolDown) - 1);
        if (ld8(slot + kCoolDown) != 0) return finish();
    }
    c.run(0xBE, 0xC6, 5);
    if (ld16(slot + kPairsLeft) != 0) {
        // Works like the cool-down: a wait of 8 lets the next pair out on the eighth frame after
        // the last.
        if (ld16(slot + kPairWait) != 0) {
            st16(slot + kPairWait, ld16(slot + kPairWait) - 1);
            if (ld16(slot + kPairWait) != 0) return finish();
        }
        const u32 pair_jsr[2][3] = {{0xD4, 0xDE, 0xE8}, {0xF2, 0xFC, 0x106}};
        for (u32 k = 0; k < 2; k++) {
            c.run(pair_jsr[k][0] - 6, pair_jsr[k][0], 4);
            // Keeps a multiple of 256 from 0 to 0x3F00, just under a quarter turn when 0x8000 is
            // half a turn.
            const u32 direction = c.call(p_mnk::f_0605B91E, pair_jsr[k][0]) & 0x3F00;
            st32(frame, spawn(pair_jsr[k][1], 2 * k, direction));
            if (ld32(frame) != 0) {
                const u32 r2 = c.call(p_mnk::f_0605B91E, pair_jsr[k][2]);
                // Gives a value from 0xFE01 to 0xFF00, or -511 to -256 as signed. The extra draw
                // is made only if the shot exists.
                st16(ld32(frame) + kShotWord, 0xFF00 - (r2 & 255));
            }
        }
        c.run(0x10C, 0x118, 7);
        // Counts the pair even if one or both spawns failed, so a series always comes to its end.
        st16(slot + kPairsLeft, ld16(slot + kPairsLeft) - 1);
        st16(slot + kPairWait, kPairInterval);
        return finish();
    }
    const u32 draw = c.call(p_mnk::f_0605B91E, 0x11E);
    c.run(0x122, 0x136, 10);
    // Sets a pause of the base plus 0 to 31, held in one byte, before the new series begins.
    st8(slot + kCoolDown, (draw & 31) + ld8(slot + kCoolBase));
    // Each 32 steps of progress add one pair to the basic eight: a progress of 64 gives ten.
    st16(slot + kPairsLeft, (ld32(p_mnk::kGameProgress) >> 5) + 8);
    finish();
}

} // namespace p_stg_l
