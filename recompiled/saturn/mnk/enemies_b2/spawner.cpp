// The spawner: an invisible object that, once a period, asks its test and
// runs its spawn script up to the next batch end when the test allows. A
// strict spawner ends at its first withheld period, a once-mode one tests
// only its first period; after its last period it frees its slot.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"

namespace p_mnk {

// Control sits in f_060364A8, a state machine on the slot's phase byte: phase 0 copies the
// schedule into the slot, phase 1 counts the period timer down. When the timer runs out it calls
// f_060365D0, which leaves its verdict in kAllowed, and on a non-zero verdict f_06036894, which
// works through the script. Results pass between them in the slot, whose address goes in r4. The
// test has to come first, because it may also move kScript forward and raise kPeriodsLeft before
// that count is taken down.
Routine r_060364A8{module, 0x060364A8, f_060364A8, 148};
Routine r_060365D0{module, 0x060365D0, f_060365D0, 354};
Routine r_06036894{module, 0x06036894, f_06036894, 142};

namespace {
// Test places: offsets from kSpawnTestBase.
enum Test : u32 {
    // The values are matched against offsets read from kSpawnTestTable, so they must equal the
    // table's contents and cannot be renumbered.
    kAllow = 34,
    kCountBelow = 38,
    kProgressAtMost = 86,
    kProgressAtLeast = 106,
    kStageTest = 126,
    kGrowBy4 = 146,
    kGrowBy5 = 208,
    kCountBelowGrowing4 = 272,
    kCountBelowGrowing5 = 330,
    kGrowBy6 = 384,
    kAllowToo = 410,
    kCountBelowThenGrow = 414,
};

void end_spawner(u32 slot) {
    st8(slot + slot::kKind, 0);
}

void restore(SH2Context& ctx) {
    // Pops run in the reverse of the entry pushes (r14, r13, pr), and pr must be back before rts
    // uses it.
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}

// periods_left kept at most the cap, a cap of 0 meaning none.
void cap_periods(u32 slot, u32 cap) {
    const u32 left = lds16(slot + spawner_slot::kPeriodsLeft);
    // With 10 periods left, a cap of 8 stores 8 and a cap of 12 changes nothing.
    if (exts16(cap) != 0 && i32(left) > i32(exts16(cap))) st16(slot + spawner_slot::kPeriodsLeft, cap);
}
void grow(u32 slot, u32 progress, u32 shift, bool capped) {
    // A once-mode spawner is tested a single time, so the bonus is added once; without this check
    // a spawner tested each period would gain periods at every test. Progress 100 adds 6 at shift
    // 4, 3 at shift 5 and 1 at shift 6.
    if (!(ld16(slot + spawner_slot::kMode) & spawner_slot::kOnce)) return;
    st16(slot + spawner_slot::kPeriodsLeft, ld16(slot + spawner_slot::kPeriodsLeft) + (progress >> shift));
    if (capped) cap_periods(slot, ld16(slot + spawner_slot::kConditionLimit));
}
} // namespace

void f_060364A8(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060364A8);
    u32* r = ctx.r;
    block(ctx, tm, {0x060364A8, 0x060364B6, 10});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase == 0) {
        block(ctx, tm, {0x060364B8, 0x06036500, 44});
        st8(r[14] + slot::kKind, kSpawnerKind);
        st8(r[14] + spawner_slot::kUnused2, 0);
        st8(r[14] + spawner_slot::kUnused1, 0);
        st16(r[14] + spawner_slot::kFirstPeriod, 1);
        // A timer of 1 makes the next call, the first in phase 1, count down to 0 and run the
        // first period at once.
        st16(r[14] + spawner_slot::kPeriodTimer, 1);
        r[13] = ld32(r[14] + spawner_slot::kSchedule);
        // The schedule record holds the period length as a halfword at +0, the skip count at byte
        // 2, the period count at byte 3 and the script address at +4.
        st16(r[14] + spawner_slot::kSkipCount, ld8(r[13] + 2));
        st16(r[14] + spawner_slot::kPeriodsLeft, ld8(r[13] + 3));
        st32(r[14] + spawner_slot::kScript, ld32(r[13] + 4));
        st32(r[14] + spawner_slot::kBaseX + 8, 0);
        st32(r[14] + spawner_slot::kBaseX + 4, 0);
        st32(r[14] + spawner_slot::kBaseX, 0);
        st8(r[14] + spawner_slot::kMarkGiven, 0);
        st8(r[14] + spawner_slot::kMarkCount, 0);
        st8(r[14] + slot::kPhase, 1);
    } else if (phase == 1) {
        block(ctx, tm, {0x06036502, 0x0603650C, 7});
        // The count wraps at 16 bits: a timer of 0 becomes 0xFFFF, so a schedule with period 0
        // waits 65536 calls.
        const u32 timer = (ld16(r[14] + spawner_slot::kPeriodTimer) - 1) & 0xFFFF;
        st16(r[14] + spawner_slot::kPeriodTimer, timer);
        if (timer != 0) {
            block(ctx, tm, {0x060365C0, 0x060365CE, 8});
            restore(ctx);
            return rts(ctx);
        }
        block(ctx, tm, {0x0603650E, 0x06036514, 5});
        bool test = true;
        if (ld16(r[14] + spawner_slot::kMode) & spawner_slot::kOnce) {
            block(ctx, tm, {0x06036516, 0x0603651C, 5});
            if (ld16(r[14] + spawner_slot::kFirstPeriod) != 0) {
                st16(r[14] + spawner_slot::kFirstPeriod, 0);
            } else {
                // Reaching a later period means the first test passed, since a withheld first
                // period ends a once-mode spawner; the verdict is therefore simply set to 1.
                st16(r[14] + spawner_slot::kAllowed, 1);
                test = false;
            }
        }
        if (test) {
            r[4] = r[14];
            polled_call(ctx, tm, f_060365D0, 0x06036524);
        }
        block(ctx, tm, {0x06036524, 0x0603652A, 5});
        if (ld16(r[14] + spawner_slot::kAllowed) != 0) {
            r[4] = r[14];
            polled_call(ctx, tm, f_06036894, 0x06036530);
        } else if (!(ld16(r[14] + spawner_slot::kMode) & (spawner_slot::kOnce | spawner_slot::kStrict))) {
            block(ctx, tm, {0x06036532, 0x0603653A, 6});
            // This period spawns nothing, but the flag is raised so that the end check below does
            // not free the slot. The withheld period still uses up one of kPeriodsLeft.
            st16(r[14] + spawner_slot::kAllowed, 1);
        }
        block(ctx, tm, {0x0603653C, 0x06036544, 6});
        bool ends = ld16(r[14] + spawner_slot::kAllowed) == 0;
        if (!ends) {
            block(ctx, tm, {0x06036546, 0x0603654E, 6});
            u32 left = ld16(r[14] + spawner_slot::kPeriodsLeft);
            // Zero is caught before the decrement, which would otherwise wrap to 65535. Counts of
            // 0 and 1 therefore both give a single period, and a count of 3 gives three.
            ends = left == 0;
            if (!ends) {
                left = (left - 1) & 0xFFFF;
                st16(r[14] + spawner_slot::kPeriodsLeft, left);
                ends = left == 0;
            }
        }
        if (ends) {
            block(ctx, tm, {0x06036550, 0x06036554, 3});
            end_spawner(r[14]);
        } else {
            block(ctx, tm, {0x06036556, 0x0603655E, 6});
            // The period length is read from the schedule again, as the slot keeps just the
            // running timer.
            st16(r[14] + spawner_slot::kPeriodTimer, ld16(ld32(r[14] + spawner_slot::kSchedule)));
        }
    } else if (phase == 2) {
        // Phase 2 frees the slot without running a period; a higher phase falls through and
        // changes nothing.
        block(ctx, tm, {0x06036560, 0x06036564, 3});
        end_spawner(r[14]);
    }
    block(ctx, tm, {0x060365C0, 0x060365CE, 8});
    restore(ctx);
    rts(ctx);
}

// Decides whether this period may spawn and stores 1 or 0 in kAllowed. The selector byte picks a
// table offset that names the test; a selector of kSpawnTests or more skips the tests and allows.
// The first allowed test also settles, by a random draw, whether the script starts some entries
// further on.
void f_060365D0(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_060365D0);
    u32* r = ctx.r;
    block(ctx, tm, {0x060365D0, 0x060365E4, 14});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = ld32(kGameProgress);
    const u32 progress = r[13];
    const u32 selector = ld8(r[14] + spawner_slot::kSelector);
    // Children of the counted kind present, modulo 256.
    const auto present = [&](u32 ret) {
        // The SH-2 is big-endian, so +1 addresses the low byte of the condition halfword.
        r[4] = ld8(r[14] + spawner_slot::kConditionValue + 1);
        r[5] = lds16(r[14] + spawner_slot::kChildFirstSlot);
        r[6] = lds16(r[14] + spawner_slot::kChildSlotCount);
        polled_call(ctx, tm, f_0604EE18, ret);
        return r[0] & 0xFF;
    };
    const auto limit = [&] { return ld8(r[14] + spawner_slot::kCountLimit); };
    bool allowed = true;
    if (selector < kSpawnTests) {
        block(ctx, tm, {0x060365E6, 0x06036608, 16});
        const u32 test = lds16(kSpawnTestTable + 2 * selector);
        const u32 at = kSpawnTestBase + test;
        block(ctx, tm, {at, at + 6, 6});
        switch (test) {
        case kAllow:
        case kAllowToo:
            break;
        case kCountBelow:
            // An equal count passes: with a limit of 3, three children present allow the period
            // and four withhold it.
            allowed = !(present(at + 10) > limit());
            break;
        case kProgressAtMost:
            // The limit is sign-extended and then compared unsigned, so 0xFFFF becomes 0xFFFFFFFF
            // and lets every progress through.
            allowed = !(progress > exts16(ld16(r[14] + spawner_slot::kConditionValue)));
            break;
        case kProgressAtLeast:
            allowed = progress >= exts16(ld16(r[14] + spawner_slot::kConditionValue));
            break;
        case kStageTest:
            r[4] = progress;
            r[0] = test;
            polled_via(ctx, tm, kStageProgramEntry, at + 10);
            // The called program allows the period by returning -1; any other result withholds it.
            allowed = r[0] == 0xFFFFFFFF;
            break;
        case kGrowBy4:
            grow(r[14], progress, 4, true);
            break;
        case kGrowBy5:
            grow(r[14], progress, 5, true);
            break;
        case kCountBelowGrowing4:
            // The limit rises by one for every 16 of progress and is kept to a byte: limit 2 at
            // progress 48 gives 5, while 250 at progress 160 wraps from 260 to 4.
            allowed = !(present(at + 10) > ((limit() + (progress >> 4)) & 0xFF));
            break;
        case kCountBelowGrowing5:
            allowed = !(present(at + 10) > ((limit() + (progress >> 5)) & 0xFF));
            break;
        case kGrowBy6:
            grow(r[14], progress, 6, false);
            break;
        case kCountBelowThenGrow:
            allowed = !(present(at + 10) > limit());
            if (allowed && (ld16(r[14] + spawner_slot::kMode) & spawner_slot::kOnce)) {
                block(ctx, tm, {at + 10, at + 40, 26});
                st16(r[14] + spawner_slot::kPeriodsLeft,
                     ld16(r[14] + spawner_slot::kPeriodsLeft) + (progress >> 4));
                // The cap is the high byte of the halfword, which is then overwritten by that byte
                // alone: 0x0803 gives cap 8 and stores 0x0008. A second pass would read 0, meaning
                // no cap, so this step relies on running once.
                const u32 cap = ld8(r[14] + spawner_slot::kConditionLimit);
                st16(r[14] + spawner_slot::kConditionLimit, cap);
                cap_periods(r[14], cap);
            }
            break;
        default:
            // Code the table names outside the tests: it ends the test.
            polled_via(ctx, tm, at, 0x0603660A);
            // Returning here bypasses the kAllowed store and the skip step below, so the flag
            // stays as the called code left it.
            restore(ctx);
            return rts(ctx);
        }
    }
    block(ctx, tm, {0x06036830, 0x06036838, 6});
    st16(r[14] + spawner_slot::kAllowed, allowed ? 1 : 0);
    if (allowed && ld16(r[14] + spawner_slot::kSkipCount) != 0) {
        block(ctx, tm, {0x0603683A, 0x0603683E, 3});
        polled_call(ctx, tm, f_0605B91E, 0x06036842);
        block(ctx, tm, {0x06036842, 0x06036848, 5});
        // Eight of the sixteen low-nibble values take the skip.
        if ((r[0] & 0xF) < 8) {
            u32 p = ld32(r[14] + spawner_slot::kScript);
            const u32 skips = ld16(r[14] + spawner_slot::kSkipCount);
            for (u32 k = 0; k < skips; ++k) {
                block(ctx, tm, {0x0603684A, 0x0603685C, 12});
                // Batch ends and jumps count as skipped entries too. Every word with the top bit
                // set is followed as a jump, so the stretch being skipped must hold no other
                // command.
                const u32 e = ld32(p);
                if (e == 0)
                    p += 4;
                else if (e & 0x80000000)
                    p = ld32(p + 4);
                else
                    p += spawn_entry::kSize;
                if (k + 1 < skips) branch_poll(ctx, tm);
            }
            st32(r[14] + spawner_slot::kScript, p);
        }
        block(ctx, tm, {0x06036870, 0x06036874, 3});
        // Cleared whichever way the draw went, so the draw is made once in the spawner's life.
        st16(r[14] + spawner_slot::kSkipCount, 0);
    }
    block(ctx, tm, {0x06036876, 0x06036880, 8});
    restore(ctx);
    rts(ctx);
}

// Interprets the script from kScript until a zero word, writing the position back after each
// command so that the next allowed period resumes there. The base position also stays in the slot,
// so it carries over from one batch to the next.
void f_06036894(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06036894);
    u32* r = ctx.r;
    block(ctx, tm, {0x06036894, 0x0603689E, 8});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 script = r[14] + spawner_slot::kScript;
    const u32 base = r[14] + spawner_slot::kBaseX;
    for (;;) {
        block(ctx, tm, {0x060368A0, 0x060368A8, 7});
        r[13] = ld32(script);
        const u32 p = r[13];
        const u32 e = ld32(p);
        // The zero word is the one way out of the loop, so a script that jumps in a circle must
        // pass one. Its address plus 4 is saved, or the next period would stop on it again.
        if (e == 0) {
            block(ctx, tm, {0x060368AA, 0x060368AE, 4});
            st32(script, p + 4);
            break;
        }
        switch (e) {
        case 0xFFFFFFFF:
            block(ctx, tm, {0x060368B0, 0x060368B4, 4});
            st32(script, ld32(p + 4));
            break;
        case 0xFFFFFFFE: {
            block(ctx, tm, {0x060368B6, 0x060368C6, 12});
            st32(script, p + 8);
            const u32 w = ld32(p + 4);
            // The high half picks the axis (1 is y, 2 is z, all else x) and the low half is the
            // number of values that follow.
            const u32 axis = exts16(w >> 16), n = exts16(w);
            polled_call(ctx, tm, f_0605B91E, 0x060368CA);
            block(ctx, tm, {0x060368CA, 0x060368CE, 3});
            r[1] = r[0];
            r[0] = n;
            polled_call(ctx, tm, f_060567B8, 0x060368D2);
            block(ctx, tm, {0x060368D2, 0x060368EA, 16});
            const u32 v = ld32(p + 8 + 4 * r[0]);
            st32(base + (axis == 2 ? 8 : axis == 1 ? 4 : 0), v);
            // Steps over the whole value list: with three values the next command is at p + 20.
            st32(script, p + 8 + 4 * n);
            break;
        }
        case 0xFFFFFFFD:
            block(ctx, tm, {0x060368EC, 0x060368F4, 6});
            st32(script, p + 4);
            r[4] = r[14];
            r[5] = p + 4;
            r[6] = base;
            polled_call(ctx, tm, f_06036AE0, 0x060368F8);
            block(ctx, tm, {0x060368F8, 0x060368FE, 5});
            // The entry follows the command word, so the script moves on by 4 and then by the
            // entry size, taken from the slot's own pointer.
            st32(script, ld32(script) + spawn_entry::kSize);
            break;
        case 0xFFFFFFFC:
        case 0xFFFFFFFB:
        case 0xFFFFFFFA:
            block(ctx, tm, {0x06036900, 0x0603690A, 7});
            st32(base + (e == 0xFFFFFFFC ? 8 : e == 0xFFFFFFFB ? 4 : 0), ld32(p + 4));
            st32(script, p + 8);
            break;
        default:
            block(ctx, tm, {0x0603690C, 0x06036910, 4});
            r[4] = r[14];
            r[5] = p;
            polled_call(ctx, tm, f_060369B0, 0x06036914);
            block(ctx, tm, {0x06036914, 0x0603691A, 5});
            st32(script, ld32(script) + spawn_entry::kSize);
            break;
        }
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x0603699E, 0x060369AE, 8});
    restore(ctx);
    rts(ctx);
}

} // namespace p_mnk
