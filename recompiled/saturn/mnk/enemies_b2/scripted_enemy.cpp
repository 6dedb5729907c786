// The scripted enemy of the later stages: it follows a movement script picked
// by its route, fires bursts of shot groups paced by the animation of the
// first of its two reserved records, shows two extra sprites beside it and,
// once its hit points run out, scores, spawns an aimed group every fourth
// frame for 60 frames and hands its slot to the drifting effect with two
// shrinking scales. The extra sprites' offsets are added in double precision
// through the run-time library, as the game does.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "runtime/core/call_arguments.h"

namespace p_mnk {

// Declared here: their subsystems' headers bring memory names that clash with
// this file's.
void f_06017716(SH2Context& ctx);
void f_0601788A(SH2Context& ctx);
void f_0602A246(SH2Context& ctx);
void f_0602AA2A(SH2Context& ctx);
void f_0602AE7C(SH2Context& ctx);
void f_06031310(SH2Context& ctx);
void f_06032014(SH2Context& ctx);
void f_0603242C(SH2Context& ctx);
void f_060324A4(SH2Context& ctx);
void f_06032562(SH2Context& ctx);

Routine r_06033CDC{module, 0x06033CDC, f_06033CDC, 560};

namespace {
using namespace helper_slot;
namespace se = scripted;
namespace callee = scripted_callee;

constexpr int kLowest = 12;
constexpr u32 kFrame = 12; // record B's pointer, then the hit descriptor's copy

// Common exit of the phases. r15 must be back where the entry routine left it, since the saved
// registers are found by position, and a path may run this only once.
void leave(SH2Context& ctx, BlockRun& b) {
    b(ctx, 7, 15);
    ctx.r[15] += kFrame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, kLowest);
    rts(ctx);
}

template <typename... Args> void invoke(SH2Context& ctx, BlockRun& b, SH2Fn fn, u32 r4, Args... more) {
    b(ctx, 5, 8);
    set_arguments(ctx, r4, more...);
    polled_call(ctx, b.tm, fn, b.at);
}
template <typename... Args> void direct(SH2Context& ctx, BlockRun& b, SH2Fn fn, u32 r4, Args... more) {
    static_assert(sizeof...(Args) <= 1, "two register arguments at most");
    b(ctx, 3, 4);
    set_arguments(ctx, r4, more...);
    polled_call(ctx, b.tm, fn, b.at);
}
// A call with a fifth argument on the stack, which the caller removes.
void invoke5(SH2Context& ctx, BlockRun& b, SH2Fn fn, u32 r4, u32 r5, u32 r6, u32 r7, u32 fifth) {
    b(ctx, 7, 12);
    push(ctx, fifth);
    invoke(ctx, b, fn, r4, r5, r6, r7);
    b(ctx, 1, 1);
    ctx.r[15] += 4;
}

// One index step per 32 of progress: 96 gives 3. The fire tables use the second byte of two-byte
// entries, so index 3 reads offset 7 there.
u32 progress_index() {
    return ld32(kGameProgress) >> 5;
}
// The colour table starts at stage 4 with four bytes per stage, so a lower stage must not get
// here. Stage 6 reads the body colour at offset 8 and the extra sprites' colour at offset 10.
u32 stage() {
    return ld32(p_mnk::kStagePhase);
}

// The second view: record B placed and drawn in stage 5, the view copy elsewhere.
void second_view(SH2Context& ctx, BlockRun& b, u32 record_b) {
    u32* r = ctx.r;
    b(ctx, 4, 8);
    if (stage() == 5) {
        direct(ctx, b, f_06015844, r[14], record_b + 36);
        b(ctx, 3, 6);
        // Record B is placed in either case; only the draw depends on the flag.
        if (ld8(p_mnk::kShadowPlaneFlag) != 0) direct(ctx, b, f_0600E6E6, record_b);
        return;
    }
    invoke(ctx, b, f_06031310, r[14]);
}

void draw_marked(SH2Context& ctx, BlockRun& b, u32 record) {
    invoke(ctx, b, f_0602AA2A, record);
    direct(ctx, b, f_0600E6E6, record);
}

// value + the double with high word `high`, through the run-time library's
// doubles: converted, added, converted back with truncation.
u32 add_via_doubles(SH2Context& ctx, BlockRun& b, u32 value, u32 high) {
    u32* r = ctx.r;
    b(ctx, 4, 8);
    // Room for the converted value. Nothing here raises r15 again, so the library calls have to
    // take off this area and the pushed arguments, or leave would restore the wrong words.
    r[15] -= 8;
    const u32 area = r[15];
    r[0] = value;
    push(ctx, area);
    polled_call(ctx, b.tm, f_060571A4, b.at);
    b(ctx, 10, 24);
    // Low words go first because the stack grows down and a big-endian double has its high word at
    // the lower address.
    push(ctx, 0);
    push(ctx, high);
    push(ctx, ld32(area + 4));
    push(ctx, ld32(area));
    push(ctx, area);
    polled_call(ctx, b.tm, f_06056E58, b.at);
    b(ctx, 2, 3);
    polled_call(ctx, b.tm, f_06057118, b.at);
    return r[0];
}

u32 remainder_of(SH2Context& ctx, BlockRun& b, u32 dividend, u32 divisor) {
    b(ctx, 3, 4);
    ctx.r[1] = dividend;
    ctx.r[0] = divisor;
    polled_call(ctx, b.tm, f_060566F0, b.at);
    return ctx.r[0];
}

// One extra sprite beside the body; false when part_pool is used up.
bool extra_sprite(SH2Context& ctx, BlockRun& b, u32 x_offset) {
    u32* r = ctx.r;
    b(ctx, 2, 3);
    polled_call(ctx, b.tm, f_0600DF14, b.at);
    b(ctx, 3, 5);
    r[13] = r[0];
    if (r[13] == 0) return false;
    b(ctx, 10, 22);
    st16(r[13] + 6, 0x80);
    st32(r[13] + 92, ld32(r[14] + enemy_slot::kPatternTable));
    // Both sprites share the counter, so they are one animation step apart: from 4 the left one
    // gets 5, remainder 2, and the right one 6, remainder 0.
    const u32 n = u16(ld16(r[14] + se::kSpriteCounter) + 1);
    st16(r[14] + se::kSpriteCounter, n);
    const u32 m = remainder_of(ctx, b, n, 3);
    b(ctx, 6, 12);
    // A y velocity of zero or more uses patterns 17 to 19, a negative one 14 to 16.
    st16(r[13] + 4, (i32(ld32(r[14] + kVelocityY)) >= 0 ? 17 : 14) + m);
    st32(r[13] + 36, add_via_doubles(ctx, b, ld32(r[14] + kX), x_offset));
    b(ctx, 2, 4);
    st32(r[13] + 40, add_via_doubles(ctx, b, ld32(r[14] + kY), se::kUpOffset));
    b(ctx, 10, 22);
    st32(r[13] + 44, ld32(r[14] + kZ));
    st16(r[13] + 8, ld16(se::kStageColours + 2 + (stage() - 4) * 4));
    direct(ctx, b, f_0600DF42, r[13]);
    return true;
}

// The route must already be in the slot. Phase and the count of appeared enemies are written last,
// so an enemy that gets no records is neither counted nor made active.
void set_up(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    b(ctx, 12, 26);
    st8(r[14] + slot::kKind, se::kAlive);
    st16(r[14] + enemy_slot::kDrawFlags, 0x80);
    st32(r[14] + enemy_slot::kPatternTable, stage() == 6 ? se::kStage6Patterns : se::kPatterns);
    st16(r[14] + 16 + helper_record::kPattern, 1);
    const u32 colour = ld16(se::kStageColours + (stage() - 4) * 4);
    st16(r[14] + enemy_slot::kSavedColour, colour);
    st16(r[14] + kColour, colour);
    b(ctx, 12, 30);
    st8(r[14] + enemy_slot::kHitClass, 0x84);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st16(r[14] + se::kHitKind, 46);
    st8(r[14] + se::kMultiplier, 0);
    st8(r[14] + se::kFlash, 0);
    st8(r[14] + kHalfSize, 164);
    invoke(ctx, b, f_0602AE7C, r[14], se::kHitPoints);
    b(ctx, 10, 22);
    st8(r[14] + se::kKitByte, ld8(se::kKitBytes + progress_index()));
    st16(r[14] + se::kKitWord, 0x2000);
    st16(r[14] + kScale, 0x180);
    // The route picks a four-byte pointer to a start record, from which f_06034380 sets position,
    // speed, angles and script.
    invoke(ctx, b, f_06034380, r[14], ld32(se::kRoutes + lds16(r[14] + se::kRoute) * 4));
    b(ctx, 8, 20);
    for (int k = 5; k >= 0; k--)
        st32(r[14] + se::kCleared + 4 * u32(k), 0);
    invoke(ctx, b, f_06017716, r[14], 2);
    b(ctx, 3, 5);
    r[13] = r[0];
    if (r[13] == 0) {
        b(ctx, 2, 4);
        st8(r[14] + slot::kKind, 0);
        return leave(ctx, b);
    }
    b(ctx, 10, 20);
    st16(r[13] + 6, 0x80);
    st32(r[13] + 92, ld32(r[14] + enemy_slot::kPatternTable));
    st16(r[13] + 4, 0);
    st16(r[13] + 82, 0x180);
    direct(ctx, b, f_0601617C, r[13], se::kFireScript);
    invoke(ctx, b, f_0603242C, r[14], se::kLinkedList, 0xD0, 48);
    b(ctx, 12, 26);
    // The two records are neighbours of 96 bytes, so B is found from A's address alone.
    const u32 record_b = r[13] + 96;
    st16(record_b + 6, 0x80);
    st32(record_b + 92, ld32(r[14] + enemy_slot::kPatternTable));
    st16(record_b + 4, 13);
    st16(record_b + 8, ld16(r[14] + enemy_slot::kSavedColour) + 0x2840);
    b(ctx, 12, 28);
    st8(r[14] + se::kFireTimer, ld8(se::kFireTimers + progress_index() * 2 + 1));
    st8(r[14] + se::kFireReload, ld8(se::kFireReloads + progress_index() * 2 + 1));
    st16(r[14] + se::kBurst, 0);
    st16(r[14] + se::kScriptFlags, 0);
    st8(r[14] + slot::kPhase, 1);
    st32(p_mnk::kEnemiesAppeared, ld32(p_mnk::kEnemiesAppeared) + 1);
    leave(ctx, b);
}

// Script flag 2 selects pattern A and flag 4 pattern B; A wins when both are set, and with neither
// the timer stands still. A timer of 5 holds back four calls and lets the fifth go on to step the
// animation or release a group.
void fire(SH2Context& ctx, BlockRun& b, u32 record_a) {
    u32* r = ctx.r;
    b(ctx, 6, 12);
    const u32 flags = ld16(r[14] + se::kScriptFlags);
    const bool pattern_a = (flags & 2) != 0;
    if (!pattern_a && (flags & 4) == 0) return;
    b(ctx, 4, 8);
    if (ld8(r[14] + se::kFireTimer) != 0) {
        b(ctx, 4, 8);
        const u32 t = u8(ld8(r[14] + se::kFireTimer) - 1);
        st8(r[14] + se::kFireTimer, t);
        if (t != 0) return;
    }
    b(ctx, 3, 6);
    if (ld16(r[14] + se::kBurst) == 0) {
        direct(ctx, b, f_0601612A, record_a);
        b(ctx, 2, 4);
        if (i32(r[0]) < 0) {
            b(ctx, 4, 8);
            const u32 reload = ld8(r[14] + se::kFireReload);
            // The fire animation has ended. Pattern B waits half as long: a reload of 41 gives it
            // 20.
            st8(r[14] + se::kFireTimer, pattern_a ? reload : reload >> 1);
        }
        b(ctx, 3, 6);
        if (ld8(record_a + helper_record::kFlags) != 0) {
            b(ctx, 2, 4);
            // This only arms the burst; its first group leaves on a later call, after a reload
            // wait set just above.
            st16(r[14] + se::kBurst, pattern_a ? 3 : 2);
        }
        return;
    }
    // The groups alternate between two lists: a burst of 3 takes k as 1, 0, 1 and a burst of 2 as
    // 0, 1.
    const u32 k = remainder_of(ctx, b, lds16(r[14] + se::kBurst), 2);
    if (pattern_a)
        invoke5(ctx, b, f_060324A4, r[14], se::kGroupsA + ((k * 108) & 0xFF), 0, 0x100, kEffectSlotsDownward);
    else
        invoke5(ctx, b, f_06032562, r[14], se::kGroupsB + exts16(k * 144), 0, 0x100, kEffectSlotsDownward);
    b(ctx, 6, 12);
    const u32 left = u16(ld16(r[14] + se::kBurst) - 1);
    st16(r[14] + se::kBurst, left);
    if (left != 0) {
        b(ctx, 4, 8);
        // The wait shrinks with progress: 96 gives 64 - 24 = 40 calls to the next group. After the
        // last group the timer stays 0, so the next call steps the animation again.
        st8(r[14] + se::kFireTimer, 64 - (ld32(kGameProgress) >> 2));
    }
}

// kBurst now counts down the death. From 60 the first value is 59, so groups appear at 56, 52 and
// on to 0, fifteen in all, with list indices 2, 1, 0, 3 and round again.
void dying(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    b(ctx, 6, 12);
    const u32 c = u16(ld16(r[14] + se::kBurst) - 1);
    st16(r[14] + se::kBurst, c);
    if ((c & 3) == 0) {
        invoke(ctx, b, f_06032014, r[14] + 16, ld32(se::kDyingLists + ((c >> 2) & 3) * 4), 0x140,
               kEffectSlotsDownward);
        b(ctx, 3, 6);
        if (ld16(r[14] + se::kBurst) == 0) {
            // The records are given up here, so the function must leave before the drawing below,
            // which reads them.
            invoke(ctx, b, f_0601788A, r[14]);
            direct(ctx, b, f_06007EC8, 0x06032C68, r[14]);
            b(ctx, 8, 14);
            st16(r[14] + kPerspectiveScale, 0x200);
            st16(r[14] + kScale, 0x600);
            st16(r[14] + kHeading, 0);
            return leave(ctx, b);
        }
    }
    second_view(ctx, b, ld32(r[14] + se::kRecords) + 96);
    draw_marked(ctx, b, r[14] + 16);
    leave(ctx, b);
}

// Phase 2 keeps later calls out of here, so the score and the count are given once. Control goes
// straight on into dying, which makes this call the countdown's first frame.
void destroyed(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    b(ctx, 4, 9);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    invoke(ctx, b, f_0602A246, r[14], se::kScore);
    b(ctx, 12, 28);
    st8(r[14] + slot::kPhase, 2);
    st16(r[14] + kColour, ld16(r[14] + enemy_slot::kSavedColour));
    st16(r[14] + se::kBurst, 60);
    st8(r[14] + enemy_slot::kPlayerBits, 0);
    st8(r[14] + enemy_slot::kHitClass, 0);
    st8(r[14] + slot::kKind, se::kDying);
    dying(ctx, b);
}

// Script and move run first, so the hit test, the shots and the drawing work from the new
// position.
void active(SH2Context& ctx, BlockRun& b) {
    u32* r = ctx.r;
    invoke(ctx, b, f_060344D4, r[14]);
    direct(ctx, b, f_06016330, r[14]);
    b(ctx, 4, 8);
    // The script switches this test on with flag 1. A nonzero answer skips the rest of the frame
    // and leaves the release of the records to phase 3 on the next call.
    if ((ld16(r[14] + se::kScriptFlags) & 1) != 0) {
        direct(ctx, b, f_060165E4, r[14]);
        b(ctx, 2, 4);
        if (r[0] != 0) {
            b(ctx, 2, 4);
            st8(r[14] + slot::kPhase, 3);
            return leave(ctx, b);
        }
    }
    direct(ctx, b, f_06027A2E, r[14], r[15] + 4);
    b(ctx, 3, 5);
    if (r[0] == 0xFFFFFFFF) return destroyed(ctx, b);
    b(ctx, 5, 10);
    r[13] = ld32(r[14] + se::kRecords);
    // Record B's address waits in the stack frame across fire, so the calls in between must leave
    // r15 balanced.
    st32(r[15], r[13] + 96);
    fire(ctx, b, r[13]);
    b(ctx, 12, 30);
    r[13] = ld32(r[14] + se::kRecords);
    // Copied after the move and the hit test, so record A is drawn with the body's current place
    // and colour.
    st32(r[13] + 36, ld32(r[14] + kX));
    st32(r[13] + 40, ld32(r[14] + kY));
    st32(r[13] + 44, ld32(r[14] + kZ));
    st16(r[13] + 8, ld16(r[14] + kColour));
    second_view(ctx, b, ld32(r[15]));
    draw_marked(ctx, b, r[14] + 16);
    draw_marked(ctx, b, ld32(r[14] + se::kRecords));
    // The right sprite is tried only if the left one got a record.
    if (extra_sprite(ctx, b, se::kLeftOffset)) extra_sprite(ctx, b, se::kRightOffset);
    leave(ctx, b);
}
} // namespace

// Phase 0 sets up, 1 is the living enemy, 2 the death countdown and 3 the removal without a score.
// Destruction leads from 1 to 2, and the script's exit test from 1 to 3.
void f_06033CDC(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06033CDC);
    u32* r = ctx.r;
    BlockRun b{tm, r_06033CDC.address};
    b(ctx, 12, 30);
    push_saved(ctx, kLowest);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    // The two-word hit descriptor is copied afresh on each call; active passes the copy's address,
    // r15 + 4, to the hit test.
    st32(r[15] + 4, ld32(se::kHitDescriptor));
    st32(r[15] + 8, ld32(se::kHitDescriptor + 4));
    b(ctx, 6, 12);
    switch (ld8(r[14] + slot::kPhase)) {
    case 0:
        return set_up(ctx, b);
    case 1:
        return active(ctx, b);
    case 2:
        return dying(ctx, b);
    case 3:
        invoke(ctx, b, f_0601788A, r[14]);
        b(ctx, 2, 4);
        st8(r[14] + slot::kKind, 0);
        return leave(ctx, b);
    default:
        return leave(ctx, b);
    }
}

} // namespace p_mnk
