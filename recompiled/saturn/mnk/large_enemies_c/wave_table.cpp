// The wave table's own routines: the reset, the append of a record passed by
// value, and the two commands through which the game's data steers the
// controller and the members (reached only by address from that data).
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Keeps the shared record table and its count, and passes commands on to slots that are already
// running. The count alone decides which records are live, so the reset and the close command drop
// records by writing 0 to it and leave their bytes in place. Appending writes behind the last live
// record, and the commands either change the records' flags or walk the object table to change
// slots directly.
Routine r_06041D06{module, 0x06041D06, f_06041D06, 100};
Routine r_06041F04{module, 0x06041F04, f_06041F04, 34};
Routine r_06042422{module, 0x06042422, f_06042422, 18};
Routine r_06042446{module, 0x06042446, f_06042446, 24};

namespace {

constexpr u32 kSelectAll = 0;
constexpr u32 kFlipPermit = 0x1000;
constexpr u32 kCloseCommand = 0xC0;
constexpr u32 kOrIntoFlags = 0x100;
constexpr u32 kControllerLastSlot = 271;

u32 wave_slot_address(u32 n) {
    return kObjectTable + n * kObjectSlotSize;
}
u32 record_address(u32 i) {
    return wave_work::kRecords + i * kByValueRecordBytes;
}
bool member_kind(u32 kind) {
    return kind >= wave_kind::kFirstMember && kind <= wave_kind::kLastMember;
}

// ORs bits into the flags of every record below the count, the count read
// afresh at each step as the game's loop does.
void or_into_flags(const HandlerCode& c, u32 first, u32 bits) {
    // The same loop stands in two routines at different offsets, so the caller passes where its
    // copy begins.
    c.run(first, first + 4, 3);
    for (u32 i = 0; i32(i) < i32(lds16(wave_work::kCount)); i++) {
        c.run(first + 6, first + 0x14, 8);
        const u32 flags = record_address(i) + wave_record::kFlags;
        // ORing can raise the lowest member index but not lower it: 1 over a stored 2 gives 3.
        st16(flags, ld16(flags) | bits);
        branch_poll(c.ctx, c.tm);
    }
    c.run(first + 0x16, first + 0x16, 2);
}

} // namespace

void f_06042422(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06042422);
    c.run(0x00, 0x02, 3);
    push(ctx, ctx.pr);
    const u32 draw = c.random(0x02);
    c.run(0x06, 0x20, 13);
    st32(wave_work::kAlternation, draw & 1);
    st16(wave_work::kCount, 0);
    for (u32 k = 4; k-- > 0;)
        st16(wave_work::kCounters + 2 * k, 0);
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_06042446(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06042446);
    u32* r = ctx.r;
    c.run(0x00, 0x08, 6);
    const u32 count = lds16(wave_work::kCount);
    // A full table drops the record without telling the caller.
    if (i32(count) >= i32(wave_work::kMaxRecords)) {
        c.run(0x0A, 0x0C, 2);
        rts(ctx);
        return;
    }
    c.run(0x0E, 0x18, 7);
    const u32 to = record_address(count);
    for (u32 i = 0; i < kByValueRecordBytes; i += 4) {
        c.run(0x1A, 0x22, 6);
        // Nothing has been pushed in this routine, so r15 still points at the caller's record. A
        // push before this loop would shift the copy.
        st32(to + i, ld32(r[15] + i));
        branch_poll(ctx, c.tm);
    }
    c.run(0x24, 0x2E, 6);
    // The count is raised after the copy; with a count of 2 the record goes to index 2 and the
    // count becomes 3.
    st16(wave_work::kCount, count + 1);
    rts(ctx);
}

void f_06041F04(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041F04);
    c.run(0x00, 0x0A, 7);
    const u32 code = exts16(ctx.r[4]);
    // The code is compared as a signed word, and the last member kind itself is left out of the
    // range.
    if (i32(code) >= i32(wave_kind::kFirstMember) && i32(code) <= i32(wave_kind::kLastMember - 1))
        or_into_flags(c, 0x0C, code & wave_record::kLowestMember);
    c.run(0x40, 0x42, 2);
    rts(ctx);
}

void f_06041D06(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041D06);
    c.run(0x00, 0x0C, 8);
    const u32 code = exts16(ctx.r[4]);
    if (code == kFlipPermit) {
        c.run(0x0E, 0x1A, 7);
        const u32 flags = record_address(0) + wave_record::kFlags;
        // This flips the bit in the first record alone, whatever the count is, so sending the
        // command twice restores it.
        st16(flags, ld16(flags) ^ kFlipPermit);
        rts(ctx);
        return;
    }
    c.run(0x1C, 0x2C, 9);
    const u32 low = code & 0xFF;
    if (code == kSelectAll || member_kind(low)) {
        for (u32 n = kEnemyFirstSlot; n < kEnemyFirstSlot + kEnemySlots; n++) {
            c.run(0x2E, 0x44, 12);
            const u32 s = wave_slot_address(n);
            const u32 kind = ld8(s + slot::kKind);
            // Code 0 needs its own test: comparing the kind with a low byte of 0 would match slots
            // whose kind is 0.
            const bool match = code == kSelectAll ? member_kind(kind) : kind == low;
            // Only members in phase 1 are moved on to phase 2; those in other phases are left as
            // they are.
            if (match && ld8(s + slot::kPhase) == 1) {
                c.run(0x46, 0x52, 6);
                st16(s + wave_slot::kLimitWord, 0);
                st8(s + slot::kPhase, 2);
            }
            branch_poll(ctx, c.tm);
        }
    } else if (code == kCloseCommand) {
        c.run(0x60, 0x68, 5);
        // With a count of 0 the controller's record loop makes no pass, so no further volley
        // starts.
        st16(wave_work::kCount, 0);
        for (u32 n = kEnemyFirstSlot; n <= kControllerLastSlot; n++) {
            c.run(0x6A, 0x76, 7);
            const u32 s = wave_slot_address(n);
            if (ld8(s + slot::kKind) == wave_kind::kController) {
                c.run(0x78, 0x7E, 3);
                st16(s + wave_slot::kControllerWord, 0);
                break;
            }
            branch_poll(ctx, c.tm);
        }
    }
    c.run(0x90, 0x96, 4);
    // This test stands apart from the branches above, so a code with bit 0x100 and a member kind
    // in its low byte does both jobs.
    if (code & kOrIntoFlags) or_into_flags(c, 0x98, code & wave_record::kLowestMember);
    c.run(0xC4, 0xC6, 2);
    rts(ctx);
}

} // namespace p_mnk
