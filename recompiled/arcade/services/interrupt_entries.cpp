// The SCU interrupt entries: one per SCU vector, each saving the registers a
// plain routine may change, raising SR and the SCU mask by the vector's level
// word, calling the program's handler as a subroutine and putting the mask
// and registers back before the RTE. The exit restores the mask the entry
// found, so a handler's own change of the mask word does not outlive it.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

namespace {
constexpr u32 kBody = 0x06001FFC;
constexpr u32 kHandlerReturn = 0x06002030;
constexpr u32 kBlockAll = 0xF0;
constexpr u32 kStraightEntry = 0x06001FF8; // vector 0x42 runs on into the body

// The common body from 0x06001FFC, entered with r0 = the vector. Each
// instruction is reported before its effect: the pushes and loads take their
// addresses from registers that the instruction before them sets.
void entry_body(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    auto at = [&](u32 address) { issue(ctx, tm, address); };
    at(0x06001FFC), push(ctx, r[1]);
    at(0x06001FFE), r[1] = kScuMaskShadow;
    at(0x06002000), push(ctx, r[2]);
    at(0x06002002), r[2] = ld32(r[1]);
    at(0x06002004), push(ctx, r[3]);
    at(0x06002006), push(ctx, r[2]);
    at(0x06002008), push(ctx, r[4]);
    at(0x0600200A), r[3] = kScuLevels;
    at(0x0600200C), push(ctx, r[5]);
    at(0x0600200E), r[0] <<= 2;
    at(0x06002010), r[3] = ld32(r[3] + r[0]);
    at(0x06002012), r[5] = kScuInterruptMask;
    at(0x06002014), r[4] = r[3];
    at(0x06002016), r[3] >>= 16;
    at(0x06002018), sh2_set_sr(ctx, r[3]);
    branch_poll(ctx, tm);
    at(0x0600201A), r[4] = exts16(r[4]);
    at(0x0600201C), r[2] |= r[4];
    at(0x0600201E), st32(r[1], r[2]);
    at(0x06002020), st32(r[5], r[2]);
    at(0x06002022), r[3] = kScuHandlers;
    at(0x06002024), push(ctx, r[6]);
    at(0x06002026), r[6] = ld32(r[3] + r[0]);
    at(0x06002028), push(ctx, r[7]);
    at(0x0600202A), push(ctx, ctx.pr);
    at(0x0600202C), push(ctx, ctx.gbr); // the JSR's delay slot
    branch_poll(ctx, tm);
    call_via(ctx, r[6], kHandlerReturn);
    at(kHandlerReturn), ctx.gbr = pop(ctx);
    at(0x06002032), ctx.pr = pop(ctx);
    at(0x06002034), r[7] = pop(ctx);
    at(0x06002036), r[0] = kBlockAll;
    at(0x06002038), r[6] = pop(ctx);
    at(0x0600203A), r[3] = kScuMaskShadow;
    at(0x0600203C), r[5] = pop(ctx);
    at(0x0600203E), r[1] = kScuInterruptMask;
    at(0x06002040), r[4] = pop(ctx);
    at(0x06002042), r[2] = pop(ctx);
    at(0x06002044), sh2_set_sr(ctx, r[0]);
    branch_poll(ctx, tm);
    at(0x06002046), st32(r[3], r[2]);
    at(0x06002048), r[3] = pop(ctx);
    at(0x0600204A), st32(r[1], r[2]);
    at(0x0600204C), r[2] = pop(ctx);
    at(0x0600204E), r[1] = pop(ctx);
    at(0x06002050), r[0] = pop(ctx);
    at(kInterruptEnd), rte(ctx);
}

// An entry at address for vector: push r0, load the vector, into the body.
void interrupt_entry(SH2Context& ctx, u32 address, u32 vector) {
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, address);
    push(ctx, ctx.r[0]);
    issue(ctx, tm, address + 2); // the branch into the body, the vector in its slot
    ctx.r[0] = vector;
    entry_body(ctx, tm);
}
} // namespace

#define SCU_ENTRY(address, vector, size)                                                                     \
    Routine r_##address{module, 0x##address, f_##address, size};                                             \
    void f_##address(SH2Context& ctx) {                                                                      \
        enter(ctx, r_##address);                                                                             \
        interrupt_entry(ctx, 0x##address, vector);                                                           \
    }

SCU_ENTRY(06001F48, 0x40, 48)
SCU_ENTRY(06001F4E, 0x41, 48)
SCU_ENTRY(06001F54, 0x43, 48)
SCU_ENTRY(06001F5A, 0x44, 48)
SCU_ENTRY(06001F60, 0x45, 48)
SCU_ENTRY(06001F66, 0x46, 48)
SCU_ENTRY(06001F6C, 0x47, 48)
SCU_ENTRY(06001F72, 0x48, 48)
SCU_ENTRY(06001F78, 0x49, 48)
SCU_ENTRY(06001F7E, 0x4A, 48)
SCU_ENTRY(06001F84, 0x4B, 48)
SCU_ENTRY(06001F8A, 0x4C, 48)
SCU_ENTRY(06001F90, 0x4D, 48)
SCU_ENTRY(06001F96, 0x50, 48)
SCU_ENTRY(06001F9C, 0x51, 48)
SCU_ENTRY(06001FA2, 0x52, 48)
SCU_ENTRY(06001FA8, 0x53, 48)
SCU_ENTRY(06001FAE, 0x54, 48)
SCU_ENTRY(06001FB4, 0x55, 48)
SCU_ENTRY(06001FBA, 0x56, 48)
SCU_ENTRY(06001FC0, 0x57, 48)
SCU_ENTRY(06001FC6, 0x58, 48)
SCU_ENTRY(06001FCC, 0x59, 48)
SCU_ENTRY(06001FD2, 0x5A, 48)
SCU_ENTRY(06001FD8, 0x5B, 48)
SCU_ENTRY(06001FDE, 0x5C, 48)
SCU_ENTRY(06001FE4, 0x5D, 48)
SCU_ENTRY(06001FEA, 0x5E, 48)
SCU_ENTRY(06001FF0, 0x5F, 48)
#undef SCU_ENTRY

Routine r_06001FF8{module, kStraightEntry, f_06001FF8, 47};
Routine r_06002052{module, kInterruptEnd, f_06002052, 2};
Routine r_06002056{module, 0x06002056, f_06002056, 3};

void f_06001FF8(SH2Context& ctx) {
    enter(ctx, r_06001FF8);
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, kStraightEntry);
    push(ctx, ctx.r[0]);
    issue(ctx, tm, 0x06001FFA);
    ctx.r[0] = 0x42;
    entry_body(ctx, tm);
}

void f_06002052(SH2Context& ctx) {
    enter(ctx, r_06002052);
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, kInterruptEnd);
    rte(ctx);
}

// All interrupts blocked and a branch to itself that nothing ends: time runs
// on through the polls until the runtime unwinds the run.
void f_06002056(SH2Context& ctx) {
    enter(ctx, r_06002056);
    const Timing tm = services_timing(ctx);
    issue(ctx, tm, 0x06002056, 0x06002058);
    ctx.r[0] = kBlockAll;
    sh2_set_sr(ctx, ctx.r[0]);
    branch_poll(ctx, tm);
    for (;;) {
        issue(ctx, tm, 0x0600205A);
        branch_poll(ctx, tm);
    }
}

} // namespace p_services
