// The priority number of a set of screens and sprite registers. Each selected
// field is marked and rewritten on its own, so a field that two mask bits
// select is written twice with the same number.
#include <iterator>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605E920{module, 0x0605E920, f_0605E920, 177};

namespace {

using namespace vdp2;

struct Row {
    u32 bit, word, keep, shift, group;
};
// Sprite fields are nibbles (bits above them survive), screen fields bytes,
// PRIR the whole word. RBG1 shares NBG0's field and 0x80 NBG1's.
constexpr Row kRows[] = {
    {0x0100, kPrisaImage, 0xFFF0, 0, group::kSpritePriority},
    {0x0200, kPrisaImage, 0xF0FF, 8, group::kSpritePriority},
    {0x0400, kPrisbImage, 0xFFF0, 0, group::kSpritePriority},
    {0x0800, kPrisbImage, 0xF0FF, 8, group::kSpritePriority},
    {0x1000, kPriscImage, 0xFFF0, 0, group::kSpritePriority},
    {0x2000, kPriscImage, 0xF0FF, 8, group::kSpritePriority},
    {0x4000, kPrisdImage, 0xFFF0, 0, group::kSpritePriority},
    {0x8000, kPrisdImage, 0xF0FF, 8, group::kSpritePriority},
    {0x0004, kPrinaImage, 0xFF00, 0, group::kScreenPriority},
    {0x0002, kPrinaImage, 0xFF00, 0, group::kScreenPriority},
    {0x0008, kPrinaImage, 0x00FF, 8, group::kScreenPriority},
    {0x0080, kPrinaImage, 0x00FF, 8, group::kScreenPriority},
    {0x0010, kPrinbImage, 0xFF00, 0, group::kScreenPriority},
    {0x0020, kPrinbImage, 0x00FF, 8, group::kScreenPriority},
    {0x0001, kPrirImage, 0x0000, 0, group::kScreenPriority},
};
// Rows from here on lie behind the literal pool.
constexpr size_t kBeforePool = 13;

} // namespace

void f_0605E920(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605E920);
    u32* r = ctx.r;
    CodeRun code{ctx, tm, 0x0605E920};
    code.next(3);
    const u32 v = r[5] & 0xFF;
    r[5] = v;
    for (size_t i = 0; i < std::size(kRows); i++) {
        if (i == kBeforePool) {
            code.next(9);
            code.at = 0x0605EA68;
        }
        const Row& row = kRows[i];
        code.next(3);
        ctx.t = (r[4] & row.bit) == 0;
        const u32 body = code.at;
        code.at += 2 * 7;
        if (ctx.t) continue;
        span(ctx, tm, body, body + 2 * 6);
        marked_field(row.group, row.word, row.keep, v << row.shift);
    }
    code.next(15);
    rts(ctx);
}

} // namespace p_mnk
