// The interrupt relay stubs: six bytes per vector that load the vector's
// offset into interrupt_handler_table and branch into one shared body. The
// body calls the vector's handler as a subroutine with MACL, MACH and PR kept
// on the SH-2 stack, because the firmware's dispatch keeps neither MAC
// register and the stub's own call replaces PR; an empty word returns at once.
#include "recompiled/arcade/stv/print_relays/print_relays.h"

namespace p_stv {

namespace {
using namespace print_relays;

// Stub k with the body; each stub's routine carries the body of its own.
void relay(SH2Context& ctx, const Routine& self, u32 k) {
    const Timing tm = entry_timing(ctx, self);
    u32* r = ctx.r;
    const u32 stub = kRelayStubs + 6 * k;

    // MOV #k,R0 sign-extends, so stubs from 128 read below the table.
    issue(ctx, tm, stub);
    r[0] = exts8(k);
    issue(ctx, tm, stub + 2); // BRA to the body, SHLL2 R0 in its slot
    r[0] <<= 2;
    issue(ctx, tm, kRelayBody);
    r[1] = kInterruptHandlerTable;
    issue(ctx, tm, kRelayBody + 2);
    r[2] = ld32(r[0] + r[1]);
    issue(ctx, tm, kRelayBody + 4);
    ctx.t = r[2] == 0;
    issue(ctx, tm, kRelayBody + 6);

    if (!ctx.t) {
        block(ctx, tm, 12);
        push_at(ctx, tm, kRelayBody + 8, ctx.macl);
        push_at(ctx, tm, kRelayBody + 10, ctx.mach);
        push_at(ctx, tm, kRelayBody + 12, ctx.pr);
        issue(ctx, tm, kRelayBody + 14); // JSR @R2 with its NOP
        polled_call_via(ctx, tm, r[2], kRelayReturn);

        block(ctx, tm, 9);
        ctx.pr = pop_at(ctx, tm, kRelayBody + 18);
        ctx.mach = pop_at(ctx, tm, kRelayBody + 20);
        ctx.macl = pop_at(ctx, tm, kRelayBody + 22);
    }

    block(ctx, tm, 3);
    issue(ctx, tm, kRelayBody + 24);
    rts(ctx);
}

} // namespace

#define RELAY(k, address)                                                                                    \
    void f_##address(SH2Context& ctx);                                                                       \
    Routine r_##address{module, 0x##address, f_##address, 17};                                               \
    void f_##address(SH2Context& ctx) {                                                                      \
        relay(ctx, r_##address, k);                                                                          \
    }

RELAY(0, 06055860)
RELAY(1, 06055866)
RELAY(2, 0605586C)
RELAY(3, 06055872)
RELAY(4, 06055878)
RELAY(5, 0605587E)
RELAY(6, 06055884)
RELAY(7, 0605588A)
RELAY(8, 06055890)
RELAY(9, 06055896)
RELAY(10, 0605589C)
RELAY(11, 060558A2)
RELAY(12, 060558A8)
RELAY(13, 060558AE)
RELAY(14, 060558B4)
RELAY(15, 060558BA)
RELAY(16, 060558C0)
RELAY(17, 060558C6)
RELAY(18, 060558CC)
RELAY(19, 060558D2)
RELAY(20, 060558D8)
RELAY(21, 060558DE)
RELAY(22, 060558E4)
RELAY(23, 060558EA)
RELAY(24, 060558F0)
RELAY(25, 060558F6)
RELAY(26, 060558FC)
RELAY(27, 06055902)
RELAY(28, 06055908)
RELAY(29, 0605590E)
RELAY(30, 06055914)
RELAY(31, 0605591A)
RELAY(32, 06055920)
RELAY(33, 06055926)
RELAY(34, 0605592C)
RELAY(35, 06055932)
RELAY(36, 06055938)
RELAY(37, 0605593E)
RELAY(38, 06055944)
RELAY(39, 0605594A)
RELAY(40, 06055950)
RELAY(41, 06055956)
RELAY(42, 0605595C)
RELAY(43, 06055962)
RELAY(44, 06055968)
RELAY(45, 0605596E)
RELAY(46, 06055974)
RELAY(47, 0605597A)
RELAY(48, 06055980)
RELAY(49, 06055986)
RELAY(50, 0605598C)
RELAY(51, 06055992)
RELAY(52, 06055998)
RELAY(53, 0605599E)
RELAY(54, 060559A4)
RELAY(55, 060559AA)
RELAY(56, 060559B0)
RELAY(57, 060559B6)
RELAY(58, 060559BC)
RELAY(59, 060559C2)
RELAY(60, 060559C8)
RELAY(61, 060559CE)
RELAY(62, 060559D4)
RELAY(63, 060559DA)
RELAY(64, 060559E0)
RELAY(65, 060559E6)
RELAY(66, 060559EC)
RELAY(67, 060559F2)
RELAY(68, 060559F8)
RELAY(69, 060559FE)
RELAY(70, 06055A04)
RELAY(71, 06055A0A)
RELAY(72, 06055A10)
RELAY(73, 06055A16)
RELAY(74, 06055A1C)
RELAY(75, 06055A22)
RELAY(76, 06055A28)
RELAY(77, 06055A2E)
RELAY(78, 06055A34)
RELAY(79, 06055A3A)
RELAY(80, 06055A40)
RELAY(81, 06055A46)
RELAY(82, 06055A4C)
RELAY(83, 06055A52)
RELAY(84, 06055A58)
RELAY(85, 06055A5E)
RELAY(86, 06055A64)
RELAY(87, 06055A6A)
RELAY(88, 06055A70)
RELAY(89, 06055A76)
RELAY(90, 06055A7C)
RELAY(91, 06055A82)
RELAY(92, 06055A88)
RELAY(93, 06055A8E)
RELAY(94, 06055A94)
RELAY(95, 06055A9A)
RELAY(96, 06055AA0)
RELAY(97, 06055AA6)
RELAY(98, 06055AAC)
RELAY(99, 06055AB2)
RELAY(100, 06055AB8)
RELAY(101, 06055ABE)
RELAY(102, 06055AC4)
RELAY(103, 06055ACA)
RELAY(104, 06055AD0)
RELAY(105, 06055AD6)
RELAY(106, 06055ADC)
RELAY(107, 06055AE2)
RELAY(108, 06055AE8)
RELAY(109, 06055AEE)
RELAY(110, 06055AF4)
RELAY(111, 06055AFA)
RELAY(112, 06055B00)
RELAY(113, 06055B06)
RELAY(114, 06055B0C)
RELAY(115, 06055B12)
RELAY(116, 06055B18)
RELAY(117, 06055B1E)
RELAY(118, 06055B24)
RELAY(119, 06055B2A)
RELAY(120, 06055B30)
RELAY(121, 06055B36)
RELAY(122, 06055B3C)
RELAY(123, 06055B42)
RELAY(124, 06055B48)
RELAY(125, 06055B4E)
RELAY(126, 06055B54)
RELAY(127, 06055B5A)
RELAY(128, 06055B60)
RELAY(129, 06055B66)
RELAY(130, 06055B6C)
RELAY(131, 06055B72)
RELAY(132, 06055B78)
RELAY(133, 06055B7E)
RELAY(134, 06055B84)
RELAY(135, 06055B8A)
RELAY(136, 06055B90)
RELAY(137, 06055B96)
RELAY(138, 06055B9C)
RELAY(139, 06055BA2)
RELAY(140, 06055BA8)
RELAY(141, 06055BAE)
RELAY(142, 06055BB4)
RELAY(143, 06055BBA)
RELAY(144, 06055BC0)
RELAY(145, 06055BC6)
RELAY(146, 06055BCC)
RELAY(147, 06055BD2)
RELAY(148, 06055BD8)
RELAY(149, 06055BDE)
RELAY(150, 06055BE4)
RELAY(151, 06055BEA)
RELAY(152, 06055BF0)
RELAY(153, 06055BF6)
RELAY(154, 06055BFC)
RELAY(155, 06055C02)
RELAY(156, 06055C08)
RELAY(157, 06055C0E)
RELAY(158, 06055C14)
RELAY(159, 06055C1A)
RELAY(160, 06055C20)
RELAY(161, 06055C26)
RELAY(162, 06055C2C)
RELAY(163, 06055C32)
RELAY(164, 06055C38)
RELAY(165, 06055C3E)
RELAY(166, 06055C44)
RELAY(167, 06055C4A)

#undef RELAY

} // namespace p_stv
