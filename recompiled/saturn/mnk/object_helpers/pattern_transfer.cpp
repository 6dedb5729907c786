// Objects with a VDP1 character of their own: the set-up registers the
// character from a sprite set's pattern, and each frame the current pattern
// is copied into it by SCU DMA, waiting until the copy has ended.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/startup/sprite_decoder.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_mnk {

// Callees of other subsystems, declared here so that this file takes none of
// their memory names.
void f_0600DAE8(SH2Context& ctx); // thirteen tags, six colour modes
void f_0600DCAC(SH2Context& ctx); // the ship's: "CF" and "PF" only

Routine r_06017486{module, 0x06017486, f_06017486, 108};
Routine r_0601755E{module, 0x0601755E, f_0601755E, 90};
Routine r_06017612{module, 0x06017612, f_06017612, 57};
Routine r_06017684{module, 0x06017684, f_06017684, 46};

namespace {
using namespace graphics_slot;

constexpr u16 tag(char a, char b) {
    return u16(u8(a) << 8 | u8(b));
}

// Bytes of one pattern by its format tag, from width (8-pixel units) and
// height; 0 for a tag whose size is not stored.
u32 pattern_bytes(u32 format, u32 width, u32 height) {
    switch (format) {
    case tag('C', 'F'):
    case tag('P', 'F'):
        return width * height * 4;
    case tag('P', 'K'):
    case tag('P', 'N'):
    case tag('P', 'P'):
        return width * height * 8;
    case tag('D', 'C'):
        return width * height * 16;
    default:
        return 0;
    }
}

void set_up(SH2Context& ctx, const Routine& self, SH2Fn loader) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, 16);
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4];          // object
    r[13] = r[6] & 0xFFFF; // character
    const u32 sets = ld32(kGraphicsIndex + graphics_index::kSpriteSetTable);
    r[12] = ld32(ld32(sets + 4 * (r[5] & 0xFFFF)) + 12);
    st32(r[14] + kPatternTable, r[12]);
    r[4] = r[12];
    r[5] = (ld16(r[14] + kPattern) - 1) & 0xFFFF;
    r[6] = r[13];
    r[7] = 0;
    polled_call(ctx, tm, loader, at + 0x30);
    block(ctx, tm, 3);
    r[4] = r[13];
    polled_call(ctx, tm, f_0605BF8C, at + 0x38);
    block(ctx, tm, 14);
    st16(r[14] + kCharacter, r[0]);
    const u32 bytes = pattern_bytes(ld16(r[12]), ld8(r[12] + 2), ld8(r[12] + 3));
    if (bytes != 0) st16(r[14] + kPatternBytes, bytes);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

// The copy into the character and the busy wait for its end.
void copy_and_wait(SH2Context& ctx, const Timing& tm, u32 object, u32 source, u32 ret) {
    u32* r = ctx.r;
    r[4] = kVdp1Memory + 8 * ld16(object + kCharacter);
    r[5] = source;
    r[6] = lds16(object + kPatternBytes);
    polled_call(ctx, tm, f_0606220E, ret);
    do {
        block(ctx, tm, 3);
        polled_call(ctx, tm, f_0606232E, ret + 4);
        block(ctx, tm, 2);
    } while (r[0] != 0);
}

// The pattern-table entry of the current pattern, or 0 with no pattern.
u32 current_entry(u32 object) {
    const u32 pattern = ld16(object + kPattern);
    return pattern == 0 ? 0 : ld32(object + kPatternTable) + 8 * pattern - 8;
}
} // namespace

void f_06017486(SH2Context& ctx) {
    set_up(ctx, r_06017486, f_0600DAE8);
}
void f_0601755E(SH2Context& ctx) {
    set_up(ctx, r_0601755E, f_0600DCAC);
}

void f_06017612(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017612);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 e = current_entry(r[4]);
    if (e == 0) return rts(ctx);
    block(ctx, tm, 16);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    copy_and_wait(ctx, tm, r[14], ld32(e + 4), 0x06017656);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_06017684(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06017684);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    const u32 e = current_entry(r[4]);
    if (e == 0) return rts(ctx);
    block(ctx, tm, 5);
    if (ld16(e) != kTagCF) return rts(ctx);
    block(ctx, tm, 8);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[4] = kShipDecodeBuffer;
    r[5] = ld32(e + 4);
    polled_call(ctx, tm, decode_sprite_graphics_06004704, 0x060176B4);
    block(ctx, tm, 6);
    copy_and_wait(ctx, tm, r[14], kShipDecodeBuffer, 0x060176C2);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
