// The wave member spawner: one member of the given index in the member slots,
// refused while a parent in flight finds the weighted population above 7.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

Routine r_06041F48{module, 0x06041F48, f_06041F48, 110};

namespace {

constexpr u32 kInFlightBits = 0x000F;
constexpr u32 kMostPopulation = 7;
// The parent's words handed down, in the order they are copied.
constexpr u32 kHandedDown[] = {wave_slot::kRecordWord, wave_slot::kScreenFlag, wave_slot::kSecondGroup,
                               wave_slot::kLimitWord,  wave_slot::kSpread,     wave_slot::kCounted};

u32 count_kind(const HandlerCode& c, u32 kind, u32 jsr) {
    return c.call(f_0604EE18, jsr, kind, kEnemyFirstSlot, kEnemySlots);
}

// Members weigh by their index: one whole for index 0, a half, a third and a
// quarter for the smaller ones, each share truncated on its own.
u32 population(const HandlerCode& c) {
    u32* r = c.ctx.r;
    u32 sum = count_kind(c, wave_kind::kFirstMember, 0x1A);
    c.run(0x1E, 0x22, 3);
    sum += count_kind(c, wave_kind::kFirstMember + 1, 0x24) >> 1;
    c.run(0x28, 0x2C, 3);
    r[1] = count_kind(c, wave_kind::kFirstMember + 2, 0x2E);
    r[0] = 3;
    sum += c.call(f_06056594, 0x34);
    c.run(0x38, 0x3C, 3);
    sum += count_kind(c, wave_kind::kLastMember, 0x3E) >> 2;
    c.run(0x42, 0x48, 4);
    return sum & 0xFFFF;
}

} // namespace

void f_06041F48(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041F48);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 11);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    const u32 parent = r[14] = r[4];
    const u32 index = r[13] = r[5] & 0xFFFF;
    if ((ld16(parent + wave_slot::kLimitWord) & kInFlightBits) != 0 &&
        ld16(parent + wave_slot::kSecondGroup) == 0) {
        c.run(0x10, 0x18, 5);
        if (population(c) > kMostPopulation) {
            c.run(0x4A, 0x4C, 2);
            r[0] = 0;
            ctx.pr = pop(ctx);
            pop_saved(ctx, 12);
            rts(ctx);
            return;
        }
    }
    c.run(0x50, 0x5A, 7);
    const u32 member = r[12] =
        c.call(f_06007C38, 0x5C, ld32(kMemberHandlers + 4 * index), kEnemyFirstSlot, kEnemySlots);
    if (member != 0) {
        c.run(0x60, 0x9C, 30);
        st8(member + slot::kKind, ld8(kMemberKinds + index));
        for (u32 word : kHandedDown)
            st16(member + word, ld16(parent + word));
        for (u32 k = 0; k < 12; k += 4)
            st32(member + large_slot::kX + k, ld32(parent + large_slot::kX + k));
        c.call(f_06042200, 0x9E, member);
    }
    c.run(0xA2, 0xAC, 8);
    r[0] = member;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_mnk
