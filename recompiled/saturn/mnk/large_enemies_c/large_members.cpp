// The two larger wave members: set-up with their own sizes and counting,
// flight through the shared step, and the bursts into smaller members, shot
// patterns or, for member 1 under the launch permit, stage objects.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Each handler takes its slot from r4 and runs one phase per call: phase 0 fills the slot and
// tries to count the member, phase 1 flies it, phase 2 bursts it and frees the slot. A member that
// is refused a count skips flight and goes from phase 0 to phase 2. The counters, one 16-bit word
// per member index, are shared between slots; take_count raises them, and flight or f_06041C26
// lowers them. During a burst the parent slot must stay alive until the last child or shot is
// made, because the spawning calls work from it.
Routine r_0604133C{module, 0x0604133C, f_0604133C, 160};
Routine r_06041478{module, 0x06041478, f_06041478, 300};

namespace {

constexpr u32 kMass = 0x9E;
constexpr u32 kPassOnMarker = 0x100;
// f_06042162 fires when a draw lies above its limit. With draws spread evenly over 32 bits,
// 0x30000000 lets about 13 tries in 16 fire and 0x20000000 about 7 in 8.
constexpr u32 kFirstSlotShots = 0x30000000;
constexpr u32 kLaterSlotShots = 0x20000000;

// index selects the counter, and hit_point_loss is taken off the shared table value. most_counted
// is the highest value take_count lets the counter reach, while counted_below is itself still an
// accepted draw.
struct MemberKind {
    u32 index, size, mass, shape, hit_point_loss, most_counted, counted_below, pictures;
};
constexpr MemberKind kMember0{0, 48, 0x1000, 24, 0, 3, 0xC0000000, 32};
constexpr MemberKind kMember1{1, 32, 0x0400, 23, 20, 5, 0xE0000000, 16};

u32 counter(u32 index) {
    return wave_work::kCounters + 2 * index;
}
// A kind byte of zero marks the slot as free; the other fields keep their old values. The last
// argument is only the offset of this step in the calling routine.
void free_slot(const HandlerCode& c, u32 s, u32 at) {
    c.run(at, at + 2, 2);
    st8(s + slot::kKind, 0);
}

// The common set-up and the fields every member writes after it; the random
// pattern base of member 1 is drawn between them.
void set_up_fields(const HandlerCode& c, u32 s, const MemberKind& m) {
    c.call(f_06042046, 0x10, s);
    c.run(0x14, 0x24, 9);
    st8(s + large_slot::kSize, m.size);
    st16(s + kMass, m.mass);
    st16(s + large_slot::kHitShape, m.shape);
}
void set_hit_points(const HandlerCode& c, u32 s, const MemberKind& m) {
    c.run(0x40, 0x50, 9);
    // Both members read the same progress table entry, which has to exceed 20 for member 1 to
    // start with positive hit points: an entry of 50 gives member 0 all 50 and member 1 only 30.
    st16(s + large_slot::kHitPoints, ld16(progress_entry(kMemberHitPoints, 4, 2)) - m.hit_point_loss);
}
// Counted under the cap by a random chance; otherwise the member bursts on
// its next pass. Returns whether it was counted.
bool take_count(const HandlerCode& c, u32 s, const MemberKind& m) {
    c.run(0x52, 0x5A, 5);
    // The cap is tested before the draw, so a full counter uses up no random number. For member 0
    // a count of 2 still admits one more and a count of 3 refuses.
    if (i32(lds16(counter(m.index))) < i32(m.most_counted)) {
        const u32 draw = c.random(0x5C);
        c.run(0x60, 0x66, 4);
        // Evenly spread draws pass about 3 times in 4 for member 0 and 7 in 8 for member 1.
        if (draw <= m.counted_below) {
            c.run(0x68, 0x7C, 11);
            // f_06041C26 looks for this marker at the burst to decide whether there is a count to
            // give back.
            st16(s + wave_slot::kCounted, kCountedMarker);
            st16(counter(m.index), ld16(counter(m.index)) + 1);
            st8(s + slot::kPhase, 1);
            return true;
        }
    }
    return false;
}
void flight(const HandlerCode& c, u32 s, const MemberKind& m) {
    c.run(0x90, 0x94, 3);
    // Zero means the member goes on flying. Any other result ends it here without a burst, so its
    // count is given back at this point; take_count enters phase 1 only after counting.
    if (c.call(f_06041A2A, 0x96, s, m.pictures) == 0) return;
    c.run(0x9A, 0xA4, 6);
    st16(counter(m.index), ld16(counter(m.index)) - 1);
    free_slot(c, s, 0xA6);
}
// Members of the given index with the spread numbers from first down to last.
void spawn_group(const HandlerCode& c, u32 s, u32 index, u32 first, u32 last, u32 at) {
    c.run(at, at + 4, 3);
    // The loop counter lives in the parent's slot, since f_06041F48 is handed just the slot and
    // the index. It is read again on each pass; a run from 8 to 7 makes two calls and leaves 6
    // behind.
    st16(s + wave_slot::kSpread, first);
    while (i32(lds16(s + wave_slot::kSpread)) >= i32(last)) {
        c.call(f_06041F48, at + 6, s, index);
        c.run(at + 0x0A, at + 0x14, 7);
        st16(s + wave_slot::kSpread, ld16(s + wave_slot::kSpread) - 1);
        branch_poll(c.ctx, c.tm);
    }
}

// The launch way of member 1: up to two stage objects under the launch
// limit; false when none was launched.
bool launch_objects(const HandlerCode& c, u32 s) {
    c.run(0x100, 0x10A, 6);
    // The starting entry is read once, because the word flips after each launch. From 0, two
    // launches use directions 0 and 1 and flip the word back to 0; a single launch leaves it at 1,
    // so the next burst starts one entry later.
    const u32 b = ld32(wave_work::kAlternation);
    bool launched = false;
    for (u32 i = 0; i < 2; i++) {
        // The number present is taken afresh on each pass, so an object launched on the first pass
        // counts against the limit on the second.
        const u32 present =
            c.call(f_0604EE18, 0x10C, kStageObjectKind, kEnemyFirstSlot, kEnemySlots);
        c.run(0x110, 0x122, 9);
        if ((present & 0xFF) >= ld8(progress_entry(kLaunchLimits, 5, 1))) continue;
        const u32 o = c.call(f_06007CEC, 0x124, kStageObjectHandler, kEnemyFirstSlot, kEnemySlots);
        c.run(0x128, 0x12C, 3);
        if (o == 0) continue;
        c.run(0x12E, 0x15A, 22);
        st8(o + slot::kKind, kStageObjectKind);
        for (u32 k = 0; k < 12; k += 4)
            st32(o + large_slot::kX + k, ld32(s + large_slot::kX + k));
        st16(o + wave_slot::kHeading, ld16(kLaunchDirections + 2 * (b + i)));
        launched = true;
        st32(wave_work::kAlternation, ld32(wave_work::kAlternation) ^ 1);
        branch_poll(c.ctx, c.tm);
    }
    return launched;
}

} // namespace

void f_0604133C(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0604133C);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    // The phase is read once, so a member set up on this call does not also fly or burst on it.
    const u32 phase = ld8(s + slot::kPhase);
    if (phase == 0) {
        set_up_fields(c, s, kMember0);
        c.run(0x26, 0x2A, 3);
        st16(s + wave_slot::kPatternBase, 128);
        set_hit_points(c, s, kMember0);
        if (!take_count(c, s, kMember0)) {
            c.run(0x80, 0x8C, 7);
            // With no marker in the slot, f_06041C26 will leave the counter alone when this member
            // bursts.
            st16(s + wave_slot::kCounted, 0);
            st8(s + slot::kPhase, ld8(s + slot::kPhase) + 2);
        }
    } else if (phase == 1) {
        flight(c, s, kMember0);
    } else if (phase == 2) {
        c.run(0xB0, 0xB4, 3);
        // The count is given back before the screen result is looked at, so a member that left the
        // screen releases it too but makes no children.
        if (c.call(f_06041C26, 0xB6, s, 0) == 0xFFFFFFFF) {
            free_slot(c, s, 0xBA);
        } else {
            spawn_group(c, s, 1, 8, 7, 0xC0);
            c.call(f_060421B2, 0xD8, s);
            // r0 still holds the screen test made inside f_060421B2. A non-zero result drops the
            // second group and the shots.
            if (r[0] != 0) {
                free_slot(c, s, 0xDC);
            } else {
                spawn_group(c, s, 2, 6, 4, 0xE0);
                c.call(f_06042162, 0xF8, s, 3, kFirstSlotShots);
                free_slot(c, s, 0xFC);
            }
        }
    }
    c.run(0x13A, 0x140, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06041478(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041478);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    const u32 phase = ld8(s + slot::kPhase);
    if (phase == 0) {
        set_up_fields(c, s, kMember1);
        const u32 draw = c.random(0x26);
        c.run(0x2A, 0x3E, 10);
        // An even draw gives pattern base 112, an odd one 96.
        st16(s + wave_slot::kPatternBase, 112 - 16 * (draw & 1));
        set_hit_points(c, s, kMember1);
        if (!take_count(c, s, kMember1)) {
            c.run(0x80, 0x8C, 7);
            // take_count has not written this field on the refusing path, so a marker found here
            // was already in the slot. It is exchanged for 0x100, and any other value becomes 0.
            const bool was_counted = ld16(s + wave_slot::kCounted) == kCountedMarker;
            st16(s + wave_slot::kCounted, was_counted ? kPassOnMarker : 0);
            st8(s + slot::kPhase, ld8(s + slot::kPhase) + 2);
        }
    } else if (phase == 1) {
        flight(c, s, kMember1);
    } else if (phase == 2) {
        c.run(0xB0, 0xBA, 6);
        bool split = true;
        // The permit comes from the first wave record, not from the one the member's own record
        // index selects.
        if (ld16(wave_work::kRecords + wave_record::kFlags) & wave_record::kLaunchPermit) {
            c.run(0xBC, 0xC4, 5);
            if (ld16(s + wave_slot::kScreenFlag) != 0) {
                free_slot(c, s, 0xC6);
                split = false;
            } else if (launch_objects(c, s)) {
                c.call(f_06042162, 0x160, s, 3, kLaterSlotShots);
                free_slot(c, s, 0x164);
                split = false;
            }
        }
        if (split) {
            c.run(0x168, 0x16C, 3);
            if (c.call(f_06041C26, 0x16E, s, 1) == 0xFFFFFFFF) {
                free_slot(c, s, 0x172);
            } else {
                spawn_group(c, s, 2, 6, 4, 0x178);
                c.run(0x190, 0x198, 5);
                // The first three children are already made when this is tested. Four or more
                // counted members of index 2 stop the second group and the shots.
                if (i32(lds16(counter(2))) >= 4) {
                    free_slot(c, s, 0x19A);
                } else if (c.call(f_060421B2, 0x19E, s) != 0) {
                    free_slot(c, s, 0x1A2);
                } else {
                    spawn_group(c, s, 2, 5, 4, 0x1A6);
                    c.call(f_06042162, 0x1BE, s, 2, kLaterSlotShots);
                    free_slot(c, s, 0x1C2);
                }
            }
        }
    }
    c.run(0x1D0, 0x1D6, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
