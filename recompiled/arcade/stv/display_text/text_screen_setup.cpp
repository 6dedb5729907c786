// The VDP2 screens of the text modes: the library reset, the scroll and table
// defaults, a split of both VRAM halves, NBG0, NBG1 and RBG0 configured but
// off, and NBG2 switched on as the text layer, one page of one-word cells at
// 0x25E5E000 cleared to blanks.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"

namespace p_stv {

Routine r_06010C18{module, 0x06010C18, f_06010C18, 408};

namespace {
using namespace display_text;
namespace sc = screen_config;

constexpr u32 kNbg0 = 4, kNbg1 = 8, kNbg2 = 16, kRbg0 = 1;
constexpr u32 kNbg0Page = 0x25E1C000;
constexpr u32 kNbg1Page = 0x25E1E000;
constexpr u32 kRbg0Planes = 0x25E60000;
constexpr u32 kBankA1 = 0x25E20000;
constexpr u32 kBankB0 = 0x25E40000;
constexpr u32 kLineColourTable = 0x00037FFE;
constexpr u32 kBackScreenTable = 0x00037FFF;
constexpr u32 kRbg0Fill = 0x00001000;
constexpr u32 kBankHeadLongs = 64;
constexpr u32 kPageWords = 0x1000;
constexpr u32 kRbg0Longs = 0x1000;
constexpr u32 kSpritePriorities0To3 = 0x0F00;
constexpr u32 kUnitZoom = 0x10000;

// What each screen's record differs in; the clear leaves the rest 0.
struct ScreenRecord {
    u32 selector, record;
    u8 on, character_size, colours;
    bool writes_bitmap_size, writes_control;
    u32 control, plane, planes;
};
constexpr ScreenRecord kNbg0Record{kNbg0, kTextNbg0Config, 0, 1, 1, true, false, 0, kNbg0Page, 4};
constexpr ScreenRecord kNbg1Record{kNbg1, kTextNbg1Config, 0, 1, 1, true, false, 0, kNbg1Page, 4};
constexpr ScreenRecord kNbg2Record{kNbg2, kTextNbg2Config, 1, 0, 0, true, true, 0x00CC, kTextCells, 4};
constexpr ScreenRecord kRbg0Record{kRbg0, kTextRbg0Config, 0, 1, 1, false, true, 0, kRbg0Planes, 16};

// Opens the change of a screen, clears and fills its record and configures
// the screen from it; ret is the first of five return addresses 6 bytes apart.
void configure(SH2Context& ctx, const Timing& tm, const ScreenRecord& s, u32 ret) {
    u32* r = ctx.r;
    r[4] = s.selector;
    polled_call(ctx, tm, f_06059470, ret);
    r[4] = s.record;
    polled_call(ctx, tm, f_0605B7EC, ret + 6);
    const u32 a = s.record;
    st8(a + sc::kOn, s.on);
    st8(a + sc::kCharacterSize, s.character_size);
    st8(a + sc::kNameSize, 1);
    st8(a + sc::kPlaneSize, 0);
    if (s.writes_bitmap_size) st8(a + sc::kBitmapSize, 0);
    st8(a + sc::kColours, s.colours);
    st8(a + sc::kBitmap, 0);
    st8(a + sc::kOverMode, 0);
    st8(a + sc::kSupplement, 1);
    if (s.writes_control) st16(a + sc::kControlBits, s.control);
    for (u32 k = 0; k < s.planes; k++)
        st32(a + sc::kPlanes + 4 * k, s.plane);
    r[4] = s.selector;
    r[5] = s.record;
    polled_call(ctx, tm, f_0605B820, ret + 12);
}

template <typename Store>
void fill_run(SH2Context& ctx, const Timing& tm, u32 from, u32 count, u32 size, Store store) {
    for (u32 k = 0; k < count; k++) {
        store(from + size * k);
        if (k + 1 < count) branch_poll(ctx, tm);
    }
}
void zero_longs(SH2Context& ctx, const Timing& tm, u32 from, u32 count) {
    fill_run(ctx, tm, from, count, 4, [](u32 a) { st32(a, 0); });
}
void zero_words(SH2Context& ctx, const Timing& tm, u32 from, u32 count) {
    fill_run(ctx, tm, from, count, 2, [](u32 a) { st16(a, 0); });
}
} // namespace

void f_06010C18(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06010C18);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    polled_call(ctx, tm, f_06059ED4, 0x06010C28);

    for (u32 k = 0; k < 16; k++)
        st32(kScrollBlock + 4 * k, ld32(kScreenRegisterDefaults + 4 * k));
    st32(kScreenWidth, 352);
    st32(kScreenHeight, 224);

    // Both VRAM halves split in two banks, no rotation data, no coefficients.
    r[4] = kTextVramConfig;
    polled_call(ctx, tm, f_0605B394, 0x06010C4A);
    st32(kTextVramConfig + vram_config::kFirstOffset, 0);
    st8(kTextVramConfig + vram_config::kSplitA, 1);
    st8(kTextVramConfig + vram_config::kSplitB, 1);
    for (u32 k = 0; k < 4; k++)
        st8(kTextVramConfig + vram_config::kRotationUse + k, 0);
    st8(kTextVramConfig + vram_config::kCoefficients, 0);
    r[4] = kTextVramConfig;
    polled_call(ctx, tm, f_0605B3AC, 0x06010C6E);

    configure(ctx, tm, kNbg0Record, 0x06010C76);
    r[4] = kTextCyclePatterns;
    polled_call(ctx, tm, f_0605C164, 0x06010CC2);
    polled_call(ctx, tm, f_06059484, 0x06010CC8);

    configure(ctx, tm, kNbg1Record, 0x06010CD0);
    polled_call(ctx, tm, f_06059484, 0x06010D1C);
    configure(ctx, tm, kNbg2Record, 0x06010D24);
    polled_call(ctx, tm, f_06059484, 0x06010D74);

    st32(kTextPlane, kTextCells);
    polled_call(ctx, tm, f_0601F334, 0x06010D7E);

    st32(kLineColourImage, kLineColourTable);
    st32(kBackScreenImage, kBackScreenTable);
    st16(kBackColourWord, 0);

    zero_longs(ctx, tm, kBankB0, kBankHeadLongs);
    zero_longs(ctx, tm, kVdp2Vram, kBankHeadLongs);
    zero_words(ctx, tm, kNbg0Page, kPageWords);
    zero_words(ctx, tm, kNbg1Page, kPageWords);

    configure(ctx, tm, kRbg0Record, 0x06010DE0);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    polled_call(ctx, tm, f_060594C8, 0x06010E3C);
    r[4] = kUnitZoom;
    r[5] = kUnitZoom;
    polled_call(ctx, tm, f_0605972E, 0x06010E46);
    polled_call(ctx, tm, f_06059484, 0x06010E4C);

    zero_longs(ctx, tm, kBankA1, kBankHeadLongs);
    fill_run(ctx, tm, kRbg0Planes, kRbg0Longs, 4, [](u32 a) { st32(a, kRbg0Fill); });

    // The priority routine's return is this routine's.
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    r[4] = kSpritePriorities0To3;
    r[5] = 0;
    jump(ctx, f_0605B17C);
}

} // namespace p_stv
