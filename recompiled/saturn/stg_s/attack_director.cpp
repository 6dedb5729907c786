// The first boss's attack director: an opening of two alternating attacks,
// a main phase that picks among four attacks by which parts are left, and a
// finish once group B is gone (score, closing commands, the closing chain and
// the side pieces opening). The boss calls it once a frame from its state 5.
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_s/stg_s.h"

namespace p_stg_s {

// Steps an attack state machine kept in the boss's slot. States 0 to 2 form the opening, 3 picks a
// main attack and 4 to 7 wait for it to end, 8 issues the closing commands once, 9 opens the side
// pieces and 10 does nothing. Attacks are started by writing command bytes into part tables; the
// waiting states then poll for activity or a timer and return to 0 or 3. The timer and the
// alternation counter are shared by the opening and main attacks.
Routine r_060E24C8{module, 0x060E24C8, f_060E24C8, 56};
Routine r_060E2608{module, 0x060E2608, f_060E2608, 930};

namespace {
constexpr u32 kJumpTable = 0x060E2648;
constexpr u32 kJumpBase = 0x060E2640;
// The position of an offset here is the state's case number in the switch, so the order must not
// change.
constexpr u32 kStateOffsets[] = {30, 158, 202, 268, 618, 636, 690, 724, 762, 862, 894};
constexpr u32 kRotation = 0x060EBCFC;
constexpr u32 kClosingChain = 0x060ED014;
constexpr u32 kClosingScore = 50000;
constexpr u32 kSignalKind = 113;
constexpr u32 kSignalledKind = 116;
constexpr u32 kPatternKind = 118;
constexpr i32 kOpeningFrames = 900;
constexpr i32 kScoreFrames = 2700;
constexpr i32 kWidestOpening = -6144;

namespace at {
constexpr u32 kOpening = 112;
constexpr u32 kState = 114;
constexpr u32 kFrames = 126;
constexpr u32 kTimer = 128;
// The low byte of the big-endian timer word at 128; state 3 takes its parity.
constexpr u32 kTimerLow = 129;
constexpr u32 kAlternation = 130;
} // namespace at

void command_all(u32 table, u32 entries, u32 value) {
    for (u32 k = 0; k < entries; k++)
        st8(table + part_entry::kSize * k + part_entry::kCommand, value);
}

// The timer rule: read, store one less, expired when the value read was negative.
bool expired(u32 s) {
    const u32 t = lds16(s + at::kTimer);
    st16(s + at::kTimer, t - 1);
    return i32(t) < 0;
}
} // namespace

// Returns -1 once the opening is over and 0 before that. It ends when no object of the signal kind
// is found and the part count is at least 2, or in any case after 900 frames.
void f_060E24C8(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E24C8);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    bool over = c.call(p_mnk::f_06015928, 0x06, kSignalKind) == 0 && i32(c.call(f_060E2456, 0x10)) >= 2;
    if (!over) over = i32(lds16(s + at::kFrames)) > kOpeningFrames;
    ctx.r[0] = over ? u32(-1) : 0;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_060E2608(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E2608);
    for (int r = 14; r >= 8; r--)
        push(ctx, ctx.r[r]);
    push(ctx, ctx.pr);
    const u32 s = ctx.r[14] = ctx.r[4];
    const auto leave = [&] {
        ctx.pr = pop(ctx);
        for (int r = 8; r <= 14; r++)
            ctx.r[r] = pop(ctx);
        rts(ctx);
    };
    const auto to = [&](u32 state) { st16(s + at::kState, state); };
    // The state goes through the table in memory rather than straight into the switch. The offset
    // found there is matched against the known ones, and an unknown offset is handed to jump_via
    // with the registers still saved on the stack.
    const u32 state = ld16(s + at::kState);
    if (state >= 11) return leave();
    const u32 offset = lds16(kJumpTable + 2 * state);
    u32 which = 0;
    while (which < 11 && kStateOffsets[which] != offset)
        which++;
    if (which == 11) {
        jump_via(ctx, kJumpBase + offset);
        return;
    }
    const u32 code = kJumpBase + offset - c.base; // the state's code, from the entry
    switch (which) {
    case 0: {
        // Bit 0 allows the table D attack and bit 1 the launcher; both together, or the end of the
        // opening, lead to the main phase.
        u32 choice = c.call(f_060E24C8, code + 0x02, s) == u32(-1) ? 3 : 0;
        if (c.call(p_mnk::f_06015928, code + 0x10, kSignalKind) == 0) choice |= 1;
        if (i32(c.call(f_060E2456, code + 0x1E)) >= 2) choice |= 2;
        if (choice == 0) {
            const u32 alternation = ld16(s + at::kAlternation);
            // With neither bit set, the old counter's parity decides: 4 gives choice 1 and stores
            // 5, and the next time gives choice 2.
            st16(s + at::kAlternation, alternation + 1);
            choice = (alternation & 1) + 1;
        }
        if (choice == 1) {
            command_all(kPartTableD, 2, 1);
            to(2);
            // The random part adds 0 to 63, giving 90 to 153 here and 120 to 183 for the launcher.
            st16(s + at::kTimer, (c.random(code + 0x5A) & 63) + 90);
        } else if (choice == 2) {
            st16(s + at::kTimer, (c.random(code + 0x6A) & 63) + 120);
            st8(kLauncherCommand, 1);
            to(1);
        } else {
            to(3);
        }
        break;
    }
    case 1:
    case 2:
        // The end of the opening is tested first, so it wins over the timer. Otherwise the attack
        // ends on the timer or when its own activity test gives 0, whichever comes first.
        if (c.call(f_060E24C8, code + 0x02, s) == u32(-1)) {
            to(3);
        } else if (expired(s)) {
            to(0);
        } else if (which == 1 ? c.call(p_mnk::f_06015928, code + 0x18, kSignalledKind) == 0
                              : c.call(f_060E2476, code + 0x18) == 0) {
            to(0);
        }
        break;
    case 3: {
        st32(kPartGroupLevel, 1);
        // A count of 4 or more goes to the finish before the counter is advanced or an attack is
        // commanded.
        if (i32(c.call(f_060E23DA, code + 0x08)) >= 4) {
            to(8);
            break;
        }
        const u32 alternation = ld16(s + at::kAlternation) + 1;
        st16(s + at::kAlternation, alternation);
        u32 choice = c.call(p_mnk::f_06015928, code + 0x1A, kPatternKind) == 0 ? 1 : 0;
        // Bit 0 is set when no object of the pattern kind is found, bit 1 when the part count is
        // at least 2. With neither, three attacks rotate; with one, two alternate by parity; with
        // both, only state 6 remains.
        if (i32(c.call(f_060E2456, code + 0x26)) >= 2) choice |= 2;
        const bool odd = ld16(s + at::kAlternation) & 1;
        u32 next;
        switch (choice) {
        case 0: {
            // The counter modulo 3 indexes the rotation table, so a counter of 7 takes entry 1.
            const u32 index = c.remainder(code + 0x40, ld16(s + at::kAlternation), 3);
            next = lds16(kRotation + 2 * index);
            break;
        }
        case 1:
            next = odd ? 4 : 5;
            break;
        case 2:
            next = odd ? 7 : 5;
            break;
        default:
            next = 6;
            break;
        }
        to(next);
        switch (next) {
        case 4:
            command_all(kPartTableD, 2, 1);
            break;
        case 5:
            st16(s + at::kTimer, (c.random(code + 0xB4) & 63) + 120);
            command_all(kPartTableB, 4, 1);
            break;
        case 6:
            // State 6 has no time limit: it never reads this timer and leaves only for the finish.
            st16(s + at::kTimer, u32(-1));
            command_all(kPartTableB, 4, 1);
            break;
        case 7: {
            const u32 r1 = c.random(code + 0xE0);
            // The sum is used as a bit mask, not as a range, so the timer cannot exceed it. A
            // result of 60 gives the mask 123, whose bit 2 is clear.
            st16(s + at::kTimer, r1 & (exts16(c.call(p_mnk::f_0602AF0C, code + 0xEA, 60, 180)) + 63));
            const u32 r2 = c.random(code + 0xF8);
            const u32 k = (r2 & 1) + exts16(c.call(p_mnk::f_0602AF0C, code + 0x102, 1, 6));
            // Must follow the store of the timer, whose parity becomes the low bit of the pattern:
            // k = 3 with an odd timer gives 7. Both table E entries get the same value.
            const u32 pattern = 2 * k + (ld8(s + at::kTimerLow) & 1);
            st8(kPartTableE + part_entry::kCommand, pattern);
            st8(kPartTableE + part_entry::kSize + part_entry::kCommand, pattern);
            break;
        }
        default:
            break;
        }
        break;
    }
    case 4:
        if (c.call(f_060E2476, code + 0x02) == 0) to(3);
        break;
    case 5:
        // The timer is counted first; if it has expired, the activity call is skipped. Either way
        // out clears the four commands before a new attack is picked.
        if (!expired(s) && c.call(f_060E2418, code + 0x12) != 0) break;
        command_all(kPartTableB, 4, 0);
        to(3);
        break;
    case 6:
        if (i32(c.call(f_060E23DA, code + 0x02)) >= 4) to(8);
        break;
    case 7:
        if (!expired(s) && c.call(f_060E2496, code + 0x12) != 0) break;
        st8(kPartTableE + part_entry::kSize + part_entry::kCommand, 0);
        st8(kPartTableE + part_entry::kCommand, 0);
        to(3);
        break;
    case 8:
        // The bonus is given only past 2700 frames. State 8 moves on to 9 in the same call, so the
        // score and the commands below are issued once.
        if (i32(lds16(s + at::kFrames)) > kScoreFrames) c.call(p_mnk::f_0602A44C, code + 0x0A, kClosingScore);
        st8(kPartTableE + part_entry::kSize + part_entry::kCommand, 0xFF);
        st8(kPartTableE + part_entry::kCommand, 0xFF);
        st32(kPartGroupLevel, 2);
        command_all(kPartTableD, 2, 0);
        to(9);
        // This is -256 as a signed word. Lowered by 128 a frame, it reaches -6144 after 46 frames,
        // which is not yet below the limit, and ends on the 47th at -6272.
        st16(s + at::kOpening, 0xFF00);
        push(ctx, 24);
        c.call(p_mnk::f_060327A8, code + 0x46, s, kClosingChain, 0, 232);
        ctx.r[15] += 4;
        command_all(kPartSignalTable, 4, 3);
        break;
    case 9: {
        const u32 opening = ld16(s + at::kOpening) - 128;
        st16(s + at::kOpening, opening);
        if (i32(exts16(opening)) < kWidestOpening) to(10);
        break;
    }
    default:
        break;
    }
    leave();
}

} // namespace p_stg_s
