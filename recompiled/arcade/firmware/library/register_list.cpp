// The mechanism the four register-list interpreters share. A list is pairs
// of (field id, value) ended by id 0; ids 1 to 49 pick an entry of the
// interpreter's displacement table in the firmware image, read at run time,
// and the displacement leads to the handler of one field. A displacement with
// no handler hands control to its target and the walk ends there.
#include "recompiled/arcade/firmware/library/screen_setup.h"

namespace p_firmware::library {

namespace {

constexpr u32 kFieldIds = 49;
constexpr u32 kBgon = 0x20;

// The conditional branches: BT, BF, BT/S, BF/S.
bool conditional(u16 op) {
    return (op & 0xF900) == 0x8900;
}
bool taken(const SH2Context& ctx, u16 op) {
    return (ctx.t != 0) == ((op & 0x0200) == 0);
}
} // namespace

void issue_to_taken(SH2Context& ctx, const Timing& tm, u32 first, u32 last) {
    if (tm.tier != Tier::issue) return;
    for (u32 a = first; a <= last; a += 2) {
        const u16 op = u16(rt::ld16(a));
        issue(ctx, tm, a);
        if (!conditional(op)) continue;
        if (taken(ctx, op)) return;
        if (op & 0x0400) a += 2; // the slot went with it
    }
}

void issue_path(SH2Context& ctx, const Timing& tm, u32 first, u32 stop, std::initializer_list<u32> tests) {
    if (tm.tier != Tier::issue) return;
    const u32* test = tests.begin();
    // A path through a routine's own code is short; the bound only keeps a
    // wrong image from looping.
    for (u32 a = first, n = 0; a != stop && n < 512; n++) {
        const u16 op = u16(rt::ld16(a));
        if (conditional(op) && test != tests.end()) ctx.t = *test++;
        const u32 target = frame_detail::branch_target(ctx, op, a);
        issue(ctx, tm, a);
        if (conditional(op))
            a = taken(ctx, op) ? target : a + ((op & 0x0400) ? 4 : 2);
        else if ((op >> 12) == 0xA)
            a = target;
        else
            a += frame_detail::delayed(op) ? 4 : 2;
    }
}

namespace {

// One handler: the value merged into its field, the word read, masked and
// written back; its words issued up to its branch to the tail (the last
// handler falls through to it).
void merge(SH2Context& ctx, const Timing& tm, const ListCode& code, size_t k) {
    u32* r = ctx.r;
    const ListField& f = code.fields[k];
    const u32 next = code.fields[k + 1].handler;
    const bool last = next == code.tail + 4;
    issue(ctx, tm, f.handler, last ? code.tail - 2 : next - 4);
    r[0] = f.offset;
    r[2] = lds16(r[5] + r[0]) & exts16(f.kept);
    r[6] <<= f.shift;
    r[2] = exts16(r[2] | r[6]);
    issue(ctx, tm, code.tail);
    st16(r[5] + r[0], r[2]);
}

// The walk; false when a displacement without a handler took control.
bool walk(SH2Context& ctx, const Timing& tm, const ListCode& code) {
    u32* r = ctx.r;
    for (;;) {
        r[3] = ld32(r[4]);
        r[4] += 4;
        st32(r[15], r[3]);
        ctx.t = r[3] == 0;
        issue_to_taken(ctx, tm, code.head, code.epilogue - 2);
        if (ctx.t) return true;
        branch_poll(ctx, tm);
        issue(ctx, tm, code.value_read, code.value_read + 2);
        r[6] = ld32(r[4]);
        r[4] += 4;
        r[3] = ld32(r[15]) - 1;
        ctx.t = r[3] >= kFieldIds;
        if (!ctx.t) r[0] = lds16(code.base + 2 + 2 * r[3]);
        issue_to_taken(ctx, tm, code.range, code.base - 4);
        branch_poll(ctx, tm);
        size_t k = 0;
        if (ctx.t) {
            // Back to the skip entry, which goes on to the loop head.
            while (code.fields[k].kept != 0)
                k++;
            issue(ctx, tm, code.fields[k].handler);
            continue;
        }
        while (k < code.fields.size() && code.fields[k].displacement != u16(r[0]))
            k++;
        if (k == code.fields.size()) {
            jump_via(ctx, code.base + r[0]);
            return false;
        }
        if (code.fields[k].kept == 0) {
            issue(ctx, tm, code.fields[k].handler);
            continue;
        }
        merge(ctx, tm, code, k);
    }
}

} // namespace

void register_list(SH2Context& ctx, const Routine& self, const ListCode& code) {
    const Timing tm = entry(ctx, self);
    u32* r = ctx.r;
    issue(ctx, tm, code.entry, code.value_read - 4);
    push_saved(ctx, 8);
    r[15] -= 4;
    for (int i = 0; i < 8; i++)
        r[7 + i] = code.masks[i];
    r[5] = ld32(kCabinetVdp2Image);
    r[0] = kBgon;
    r[2] = exts16((lds16(r[5] + r[0]) & code.bgon_kept) | code.bgon_bit);
    st16(r[5] + r[0], r[2]);
    if (!walk(ctx, tm, code)) return;
    issue(ctx, tm, code.epilogue, code.epilogue + 14);
    r[0] = 0;
    ctx.t = 1;
    r[15] += 4;
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_firmware::library
