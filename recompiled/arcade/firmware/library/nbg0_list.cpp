// NBG0's register list: NBG0 turned on in the cabinet's VDP2 register image,
// then a list of (field id, value) pairs ended by id 0 merged into the image.
// Which id names which field is held by the displacement table in the
// firmware image, read at run time; a displacement leads to the handler of
// one field, known below. A displacement with no handler hands control to
// its target and the walk ends there.
#include <span>

#include "recompiled/arcade/firmware/library/library.h"

namespace p_firmware {

Routine r_0000D78C{module, 0x0000D78C, f_0000D78C, 455};

namespace {

// A field by its displacement: its handler's address, the register word's
// image offset, the bits kept and the value's shift; a kept mask of 0 skips
// the pair.
struct ListField {
    u16 displacement, handler, offset, kept;
    u8 shift;
};

constexpr ListField kNbg0Fields[] = {
    {0xFD50, 0xD7E6, 0x020, 0xFEFF, 8},  {0xFD5E, 0xD7F4, 0x028, 0xFF8F, 4},
    {0xFD70, 0xD806, 0x028, 0xFFF3, 2},  {0xFD80, 0xD816, 0x028, 0xFFFD, 1},
    {0xFD8E, 0xD824, 0x028, 0xFFFE, 0},  {0xFD9A, 0xD830, 0x030, 0x7FFF, 15},
    {0xFDB2, 0xD848, 0x030, 0xBFFF, 14}, {0xFDC8, 0xD85E, 0x030, 0xFDFF, 9},
    {0xFDDA, 0xD870, 0x030, 0xFEFF, 8},  {0xFDE8, 0xD87E, 0x030, 0xFF1F, 5},
    {0xFDFC, 0xD892, 0x030, 0xFFE0, 0},  {0xFE08, 0xD89E, 0x03A, 0xFFFC, 0},
    {0xFE14, 0xD8AA, 0x02C, 0xFFF8, 0},  {0xFE20, 0xD8B6, 0x02C, 0xFFDF, 5},
    {0xFE32, 0xD8C8, 0x02C, 0xFFEF, 4},  {0xFE42, 0xD8D8, 0x022, 0xFFFE, 0},
    {0xFE4E, 0xD8E4, 0x098, 0xFFFC, 0},  {0xFE6A, 0xD900, 0x09A, 0xFFCF, 4},
    {0xFE7E, 0xD914, 0x09A, 0xFFF7, 3},  {0xFE92, 0xD928, 0x09A, 0xFFFB, 2},
    {0xFEA4, 0xD93A, 0x09A, 0xFFFD, 1},  {0xFEB4, 0xD94A, 0x09A, 0xFFFE, 0},
    {0xFEC2, 0xD958, 0x0D0, 0xFF7F, 7},  {0xFEDA, 0xD970, 0x0D0, 0xFFFD, 1},
    {0xFEEA, 0xD980, 0x0D0, 0xFFF7, 3},  {0xFEFE, 0xD994, 0x0D0, 0xFFDF, 5},
    {0xFF12, 0xD9A8, 0x0D0, 0xFFFE, 0},  {0xFF20, 0xD9B6, 0x0D0, 0xFFFB, 2},
    {0xFF32, 0xD9C8, 0x0D0, 0xFFEF, 4},  {0xFF44, 0xD9DA, 0x0E4, 0xFFF8, 0},
    {0xFF52, 0xD9E8, 0x024, 0xFFFE, 0},  {0xFF5E, 0xD9F4, 0x0EA, 0xFFFC, 0},
    {0xFF6C, 0xDA02, 0x0E8, 0xFFFE, 0},  {0xFF86, 0xDA1C, 0x0EC, 0xFFFE, 0},
    {0xFF94, 0xDA2A, 0x108, 0xFFE0, 0},  {0xFFA2, 0xDA38, 0x0EE, 0xFFFC, 0},
    {0xFFB0, 0xDA46, 0x110, 0xFFFE, 0},  {0xFFBE, 0xDA54, 0x112, 0xFFFE, 0},
    {0xFFCC, 0xDA62, 0x0E2, 0xFFFE, 0},  {0xFFDC, 0xDA72, 0x000, 0x0000, 0},
};

// Where the code of one interpreter lies: its table, the base its
// displacements count from, its shared store tail, its loop head and its
// epilogue.
struct ListCode {
    u32 table, base, tail, head, epilogue;
    std::span<const ListField> fields;
};
constexpr ListCode kNbg0Code{0xDA98, 0xDA96, 0xDA6E, 0xDAFA, 0xDB08, kNbg0Fields};
constexpr u32 kFieldIds = 49;
constexpr u32 kBgon = 0x20;

// The masks held in r7-r14 for the handlers.
void load_masks(u32* r) {
    r[7] = 0xFFFFFFFE;
    r[8] = 0xFFFFFFEF;
    r[9] = 0xFFFFFFE0;
    r[10] = 0xFFFFFFDF;
    r[11] = 0xFFFFFEFF;
    r[12] = 0xFFFFFFF8;
    r[13] = 0xFFFFFFFD;
    r[14] = 0xFFFFFFFC;
}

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
bool walk_list(SH2Context& ctx, const Timing& tm, const ListCode& code) {
    u32* r = ctx.r;
    for (;;) {
        r[3] = ld32(r[4]);
        r[4] += 4;
        st32(r[15], r[3]);
        ctx.t = r[3] == 0;
        issue(ctx, tm, code.head, code.epilogue - 2);
        if (ctx.t) return true;
        library::loop_poll(ctx, tm);
        r[6] = ld32(r[4]);
        r[4] += 4;
        r[3] = ld32(r[15]) - 1;
        if (r[3] >= kFieldIds) {
            library::loop_poll(ctx, tm);
            continue;
        }
        r[0] = lds16(code.table + 2 * r[3]);
        library::loop_poll(ctx, tm);
        size_t k = 0;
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

void f_0000D78C(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000D78C);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    r[15] -= 4;
    load_masks(r);
    r[5] = ld32(kCabinetVdp2Image);
    r[0] = kBgon;
    r[2] = (lds16(r[5] + r[0]) & r[7]) | 1;
    st16(r[5] + r[0], r[2]);
    if (!walk_list(ctx, tm, kNbg0Code)) return;
    issue(ctx, tm, kNbg0Code.epilogue, kNbg0Code.epilogue + 14);
    r[0] = 0;
    ctx.t = 1;
    r[15] += 4;
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_firmware
