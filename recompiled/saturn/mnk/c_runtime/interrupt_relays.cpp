// The interrupt relays: one six-byte stub per vector that loads 4 x n into
// r0 and branches to a common tail, which calls the vector's handler from
// interrupt_handler_table with MACL, MACH and PR saved on the SH-2 stack.
// The BIOS dispatcher enters them; an empty slot returns at once.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

namespace {
// The tail's offset 18: the call stands at offset 14 and its delay slot at 16, so the handler
// comes back to the instruction after both.
constexpr u32 kHandlerReturn = 0x06057ACA;
} // namespace

// Stub and tail run as one routine, so every relay carries its own copy of the tail's steps. r0,
// r1 and r2 are overwritten without being saved here; only MACL, MACH and PR are kept, and only
// when a handler is called.
void interrupt_relay(SH2Context& ctx, const Routine& self, u32 n) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    // For n = 110 this is 0x060574B8 + 660 = 0x0605774C. The 256 stubs fill 0x600 bytes and end
    // exactly where the tail begins.
    const u32 stub = kRelayStubs + 6 * n;

    // MOV #n,R0; BRA tail; SHLL2 R0 in the slot.
    block(ctx, tm, 4);
    issue(ctx, tm, stub);
    // MOV #n sign-extends its byte, so plain n is the same value only below 128; the relays
    // registered below stop at 110.
    r[0] = n;
    issue(ctx, tm, stub + 2);
    r[0] = n << 2;

    // The tail's head: the slot is read straight from high work RAM, where
    // the table always lies.
    block(ctx, tm, 7);
    issue(ctx, tm, kRelayTail);
    r[1] = kInterruptHandlerTable;
    issue(ctx, tm, kRelayTail + 2);
    // The mask turns the address into an offset within the 1 MB of high work RAM: for vector 65,
    // 0x060D9C38 + 0x104 = 0x060D9D3C becomes 0xD9D3C.
    r[2] = wram::get32(g_wram_h, (r[1] + r[0]) & 0xFFFFF);
    issue(ctx, tm, kRelayTail + 4);
    ctx.t = r[2] == 0;
    issue(ctx, tm, kRelayTail + 6);

    // With an empty slot nothing has been pushed and PR is untouched, so the closing return goes
    // straight back to whoever entered the relay.
    if (!ctx.t) {
        block(ctx, tm, 12);
        issue(ctx, tm, kRelayTail + 8);
        // The pushes go MACL, MACH, PR and the pops below run in reverse; changing one side alone
        // would swap the registers. PR has to be saved because the call replaces it.
        push(ctx, ctx.macl);
        issue(ctx, tm, kRelayTail + 10);
        push(ctx, ctx.mach);
        issue(ctx, tm, kRelayTail + 12);
        push(ctx, ctx.pr);
        issue(ctx, tm, kRelayTail + 14);
        // PR must hold the return address before the handler starts, as the handler's own return
        // jumps through it.
        ctx.pr = kHandlerReturn;
        branch_poll(ctx, tm);
        ostrel_call(ctx, r[2]);
        // The pops below are right only if the handler came back to this point, so any other PC is
        // reported before the stack is read.
        if (ctx.pc != kHandlerReturn) [[unlikely]]
            sh2_bad_return(ctx, kHandlerReturn);

        block(ctx, tm, 9);
        issue(ctx, tm, kRelayTail + 18);
        ctx.pr = pop(ctx);
        issue(ctx, tm, kRelayTail + 20);
        ctx.mach = pop(ctx);
        issue(ctx, tm, kRelayTail + 22);
        ctx.macl = pop(ctx);
    }

    // Both paths meet here with PR as it was on entry, either never changed or popped again.
    block(ctx, tm, 3);
    issue(ctx, tm, kRelayTail + 24);
    rts(ctx);
}

// Relay n at 0x060574B8 + 6n.
#define RELAY(n, address)                                                                                    \
    void f_##address(SH2Context& ctx);                                                                       \
    Routine r_##address{module, 0x##address, f_##address, 17};                                               \
    void f_##address(SH2Context& ctx) {                                                                      \
        interrupt_relay(ctx, r_##address, n);                                                                \
    }

// The number and the address must agree, because interrupt_relay works out the stub's address from
// n while the registration uses the address given. The address has no 0x since it is also pasted
// into the names. The 17 in the macro fits the stub's three instructions plus the tail's fourteen.
RELAY(0, 060574B8)
RELAY(1, 060574BE)
RELAY(2, 060574C4)
RELAY(3, 060574CA)
RELAY(4, 060574D0)
RELAY(5, 060574D6)
RELAY(6, 060574DC)
RELAY(7, 060574E2)
RELAY(8, 060574E8)
RELAY(9, 060574EE)
RELAY(10, 060574F4)
RELAY(11, 060574FA)
RELAY(12, 06057500)
RELAY(13, 06057506)
RELAY(14, 0605750C)
RELAY(15, 06057512)
RELAY(16, 06057518)
RELAY(17, 0605751E)
RELAY(18, 06057524)
RELAY(19, 0605752A)
RELAY(20, 06057530)
RELAY(21, 06057536)
RELAY(22, 0605753C)
RELAY(23, 06057542)
RELAY(24, 06057548)
RELAY(25, 0605754E)
RELAY(26, 06057554)
RELAY(27, 0605755A)
RELAY(28, 06057560)
RELAY(29, 06057566)
RELAY(30, 0605756C)
RELAY(31, 06057572)
RELAY(32, 06057578)
RELAY(33, 0605757E)
RELAY(34, 06057584)
RELAY(35, 0605758A)
RELAY(36, 06057590)
RELAY(37, 06057596)
RELAY(38, 0605759C)
RELAY(39, 060575A2)
RELAY(40, 060575A8)
RELAY(41, 060575AE)
RELAY(42, 060575B4)
RELAY(43, 060575BA)
RELAY(44, 060575C0)
RELAY(45, 060575C6)
RELAY(46, 060575CC)
RELAY(47, 060575D2)
RELAY(48, 060575D8)
RELAY(49, 060575DE)
RELAY(50, 060575E4)
RELAY(51, 060575EA)
RELAY(52, 060575F0)
RELAY(53, 060575F6)
RELAY(54, 060575FC)
RELAY(55, 06057602)
RELAY(56, 06057608)
RELAY(57, 0605760E)
RELAY(58, 06057614)
RELAY(59, 0605761A)
RELAY(60, 06057620)
RELAY(61, 06057626)
RELAY(62, 0605762C)
RELAY(63, 06057632)
RELAY(64, 06057638)
RELAY(65, 0605763E)
RELAY(66, 06057644)
RELAY(67, 0605764A)
RELAY(68, 06057650)
RELAY(69, 06057656)
RELAY(70, 0605765C)
RELAY(71, 06057662)
RELAY(72, 06057668)
RELAY(73, 0605766E)
RELAY(74, 06057674)
RELAY(75, 0605767A)
RELAY(76, 06057680)
RELAY(77, 06057686)
RELAY(78, 0605768C)
RELAY(79, 06057692)
RELAY(80, 06057698)
RELAY(81, 0605769E)
RELAY(82, 060576A4)
RELAY(83, 060576AA)
RELAY(84, 060576B0)
RELAY(85, 060576B6)
RELAY(86, 060576BC)
RELAY(87, 060576C2)
RELAY(88, 060576C8)
RELAY(89, 060576CE)
RELAY(90, 060576D4)
RELAY(91, 060576DA)
RELAY(92, 060576E0)
RELAY(93, 060576E6)
RELAY(94, 060576EC)
RELAY(95, 060576F2)
RELAY(96, 060576F8)
RELAY(97, 060576FE)
RELAY(98, 06057704)
RELAY(99, 0605770A)
RELAY(100, 06057710)
RELAY(101, 06057716)
RELAY(102, 0605771C)
RELAY(103, 06057722)
RELAY(104, 06057728)
RELAY(105, 0605772E)
RELAY(106, 06057734)
RELAY(107, 0605773A)
RELAY(108, 06057740)
RELAY(109, 06057746)
RELAY(110, 0605774C)

#undef RELAY

} // namespace p_mnk
