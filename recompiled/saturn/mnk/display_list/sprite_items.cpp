// Sprite graphics items by format tag: a pattern decoded into a work-RAM
// buffer or taken as stored, then registered as a VDP1 character with the
// tag's colour mode. The decoder's load timing reads this loader's frame and
// its decode return addresses, so both stay exactly as they are.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/sprite_decoder.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Turns one graphics item into a registered character. Both routines index an 8-byte record, read
// its tag and, on a match, call the same registration routine with the width in pixels in r7 and
// the height and pattern address on the stack. A decoded tag first unpacks its data into a work
// buffer and passes that buffer's address; a stored tag passes the record's own data pointer. The
// first routine searches the tag table, while the second accepts only "CF" and "PF" and has its
// own decode buffer. An unmatched tag registers nothing and returns 0 in r0.
Routine r_0600DAE8{module, 0x0600DAE8, f_0600DAE8, 226};
Routine r_0600DCAC{module, 0x0600DCAC, f_0600DCAC, 82};

namespace {

constexpr u32 kRegisterCharacter = 0x0605BE1E;

// Packs two letters as a big-endian halfword read sees them: 'C', 'F' gives 0x4346.
constexpr u32 tag(char a, char b) {
    return u32(u8(a)) << 8 | u8(b);
}

struct Format {
    u32 tag;
    bool decoded;
    u32 colour_mode; // the VDP1 colour mode in the draw-mode word's place
    // Also anchors the timing blocks around the decode call, so "CP" and "CS", which share one
    // address, share one path. Zero for stored tags, which never read it.
    u32 decode_return;
};
// In the order the loader compares them; "RL" keeps r5 as its colour mode.
constexpr Format kFormats[] = {
    {tag('C', 'F'), true, 0, 0x0600DB94},  {tag('C', 'K'), true, 16, 0x0600DC10},
    {tag('C', 'L'), true, 8, 0x0600DBBE},  {tag('C', 'N'), true, 24, 0x0600DC3A},
    {tag('C', 'P'), true, 32, 0x0600DC60}, {tag('C', 'S'), true, 32, 0x0600DC60},
    {tag('D', 'C'), false, 40, 0},         {tag('P', 'F'), false, 0, 0},
    {tag('P', 'K'), false, 16, 0},         {tag('P', 'L'), false, 8, 0},
    {tag('P', 'N'), false, 24, 0},         {tag('P', 'P'), false, 32, 0},
    {tag('R', 'L'), false, 0xFFFFFFFF, 0},
};

namespace item {
constexpr u32 kTag = 0;
constexpr u32 kWidth = 2; // in units of 8 pixels
constexpr u32 kHeight = 3;
constexpr u32 kData = 4;
constexpr u32 kSize = 8;
} // namespace item

} // namespace

void f_0600DAE8(SH2Context& ctx) {
    enter(ctx, r_0600DAE8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600DAE8, 0x0600DB08, 32});
    for (u32 n = 14; n >= 9; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[13] = r[6];
    r[12] = r[7];
    // The index is cut to 16 bits, then scaled: item 3 lies 24 bytes into the table. This product
    // stays in r5, so it is what "RL" later passes as its colour mode.
    r[5] = (r[5] & 0xFFFF) * item::kSize;
    r[14] = r[4] + r[5];
    r[4] = kGraphicsDecodeBuffer;
    r[0] = ld16(r[14] + item::kTag);

    const Format* format = nullptr;
    u32 at = 0x0600DB0A;
    for (const Format& f : kFormats) {
        // Each comparison is charged until one matches, so table order affects timing: "CL",
        // third, costs three blocks, the last at 0x0600DB16.
        block(ctx, tm, {at, at + 4, 4});
        at += 6;
        if (r[0] == f.tag) {
            format = &f;
            break;
        }
    }

    if (format == nullptr) {
        block(ctx, tm, {0x0600DC8A, 0x0600DC8A, 1});
        r[0] = 0;
    } else if (format->decoded) {
        // "CL" keeps height at +0 and width at +4 of the frame; the other decoded tags do the
        // reverse. The stores and the reloads must use the same flag.
        const bool swapped = format->tag == tag('C', 'L');
        const u32 ret = format->decode_return;
        block(ctx, tm, {ret - 18, ret - 2, 20});
        r[10] = ld8(r[14] + item::kHeight);
        r[9] = ld8(r[14] + item::kWidth) << 3;
        st16(r[15] + (swapped ? 0 : 4), r[10]);
        st16(r[15] + (swapped ? 4 : 0), r[9]);
        r[4] = kGraphicsDecodeBuffer;
        r[5] = ld32(r[14] + item::kData);
        branch_poll(ctx, tm);
        call(ctx, decode_sprite_graphics_06004704, ret);

        block(ctx, tm, {ret, ret + 22, 24});
        push(ctx, kGraphicsDecodeBuffer);
        // The offset has 4 added for the long just pushed; the width reload below adds 8 because
        // two are down by then.
        push(ctx, lds16(r[15] + 4 + (swapped ? 0 : 4)));
        r[7] = lds16(r[15] + 8 + (swapped ? 4 : 0));
        r[4] = r[13];
        r[5] = format->colour_mode;
        r[6] = r[12];
        branch_poll(ctx, tm);
        call(ctx, f_0605BE1E, ret + 26);
        block(ctx, tm, {ret + 26, ret + 26, 1});
        // Drops the two stacked arguments; the shared exit drops the 8 bytes of locals.
        r[15] += 8;
    } else {
        block(ctx, tm, {0x0600DC64, 0x0600DC84, 26});
        r[10] = ld8(r[14] + item::kHeight);
        r[9] = ld8(r[14] + item::kWidth);
        push(ctx, ld32(r[14] + item::kData));
        push(ctx, r[10]);
        r[7] = r[9] << 3;
        r[4] = r[13];
        if (format->colour_mode != 0xFFFFFFFF) r[5] = format->colour_mode;
        r[6] = r[12];
        branch_poll(ctx, tm);
        call(ctx, f_0605BE1E, 0x0600DC88);
        block(ctx, tm, {0x0600DC88, 0x0600DC88, 1});
        r[15] += 8;
    }

    block(ctx, tm, {0x0600DC8C, 0x0600DCA0, 24});
    r[15] += 8;
    ctx.pr = pop(ctx);
    for (u32 n = 9; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

void f_0600DCAC(SH2Context& ctx) {
    enter(ctx, r_0600DCAC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    // Locals from r15 up: character, colour, width, height.
    block(ctx, tm, {0x0600DCAC, 0x0600DCC0, 22});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 16;
    // Character and colour pass through 16-bit slots and are reloaded sign-extended, so 0x8000
    // reaches the call as 0xFFFF8000. The other loader passes its registers whole.
    st16(r[15], r[6]);
    st16(r[15] + 2 + 2, r[7]);
    r[14] = r[4] + (r[5] & 0xFFFF) * item::kSize;
    r[0] = ld16(r[14] + item::kTag);

    block(ctx, tm, {0x0600DCC2, 0x0600DCC6, 4});
    const bool decoded = r[0] == tag('C', 'F');
    bool stored = false;
    // The second comparison is charged only when the first fails.
    if (!decoded) {
        block(ctx, tm, {0x0600DCC8, 0x0600DCCC, 4});
        stored = r[0] == tag('P', 'F');
    }
    if (decoded) {
        block(ctx, tm, {0x0600DCCE, 0x0600DCEA, 22});
        st16(r[15] + 12, ld8(r[14] + item::kHeight));
        st16(r[15] + 8, ld8(r[14] + item::kWidth) << 3);
        r[4] = kShipDecodeBuffer;
        r[5] = ld32(r[14] + item::kData);
        branch_poll(ctx, tm);
        call(ctx, decode_sprite_graphics_06004704, 0x0600DCEE);
        block(ctx, tm, {0x0600DCEE, 0x0600DD06, 26});
        push(ctx, kShipDecodeBuffer);
        push(ctx, lds16(r[15] + 4 + 12));
        r[7] = lds16(r[15] + 8 + 8);
    } else if (stored) {
        block(ctx, tm, {0x0600DD0A, 0x0600DD22, 22});
        push(ctx, ld32(r[14] + item::kData));
        push(ctx, ld8(r[14] + item::kHeight));
        r[7] = ld8(r[14] + item::kWidth) << 3;
    }
    // Both paths arrive with two longs pushed and r7 set, so the locals at +0 and +4 are now at +8
    // and +12.
    if (decoded || stored) {
        block(ctx, tm, {0x0600DD24, 0x0600DD2E, 10});
        r[6] = lds16(r[15] + 8 + 4);
        r[4] = lds16(r[15] + 8);
        r[5] = 0;
        branch_poll(ctx, tm);
        call(ctx, f_0605BE1E, 0x0600DD32);
        block(ctx, tm, {0x0600DD32, 0x0600DD32, 1});
        r[15] += 8;
    } else {
        block(ctx, tm, {0x0600DD34, 0x0600DD34, 1});
        r[0] = 0;
    }

    block(ctx, tm, {0x0600DD36, 0x0600DD40, 12});
    r[15] += 16;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
