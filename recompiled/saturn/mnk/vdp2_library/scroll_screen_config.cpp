// A scroll screen described to the VDP2 from a scroll_screen_config record:
// its display bit, character and pattern-name fields, plane size and map
// registers in the register image, then the commit asked for. The record is
// only read; every field is cut to its register bits, not range-checked.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library_memory.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0605EF90{module, 0x0605EF90, f_0605EF90, 26};
Routine r_0605EFC4{module, 0x0605EFC4, f_0605EFC4, 1100};

namespace {

using namespace vdp2;

// scroll_screen_config fields.
namespace cfg {
constexpr u32 kDisplay = 0, kCharacterSize = 1, kNameSize = 2, kPlaneSize = 3, kBitmapSize = 4;
constexpr u32 kColours = 5, kBitmap = 6, kOverProcess = 7, kSupplement = 8, kNameControl = 10;
constexpr u32 kPlanes = 12, kPlanesB = 76;
} // namespace cfg

// Image words of the first block.
constexpr u32 kChctlb = kVdp2RegisterImage + 0x2A;
constexpr u32 kPncn0 = kVdp2RegisterImage + 0x30;
constexpr u32 kPncr = kVdp2RegisterImage + 0x38;
constexpr u32 kPlsz = kVdp2RegisterImage + 0x3A;
constexpr u32 kMpofn = kVdp2RegisterImage + 0x3C;
constexpr u32 kMpofr = kVdp2RegisterImage + 0x3E;
constexpr u32 kMapNormal = kVdp2RegisterImage + 0x40; // MPABN0, MPCDN0, MPABN1 ...
constexpr u32 kMapRotationA = kVdp2RegisterImage + 0x50;
constexpr u32 kMapRotationB = kVdp2RegisterImage + 0x60;
constexpr u32 kChctla = kVdp2RegisterImage + reg::kChctla;
constexpr u32 kParameterBUse = 0x060D9471;
constexpr u32 kVramToOffset = 0xDA200000; // x + this = x - 0x25E00000, modulo 2^32

// A record field where a register's field lies: lowest bit and width mask.
struct Place {
    u32 field, word, low, mask;
};

// The walk through a screen's code: field writes, the map part and calls.
class Config {
  public:
    Config(SH2Context& ctx, const Timing& tm, u32 at, u32 record)
        : ctx_(ctx), tm_(tm), code_{ctx, tm, at}, record_(record) {}

    // The field cleared, then the record byte cut to it ORed in.
    void put(const Place& p) {
        code_.next(6);
        const u32 v = ld8(record_ + p.field);
        st16(p.word, (ld16(p.word) & ~(p.mask << p.low)) | (v & p.mask) << p.low);
    }
    void put_all(std::initializer_list<Place> places) {
        for (const Place& p : places)
            put(p);
    }
    // +10 whole, then the name size and supplement bits over it.
    void name_control(u32 word) {
        code_.next(4);
        st16(word, ld16(record_ + cfg::kNameControl));
        put({cfg::kNameSize, word, 15, 1});
        put({cfg::kSupplement, word, 14, 1});
    }
    void and_word(u32 word, u32 keep) {
        code_.next(4);
        st16(word, ld16(word) & keep);
    }
    // The map offset into word (its nibble cleared before) at bit `shift`, and
    // `count` map registers from `maps` out of the plane addresses at `planes`.
    void map_part(u32 offset_word, u32 shift, u32 maps, u32 count, u32 planes) {
        u32* r = ctx_.r;
        code_.next(6);
        u32 value;
        page_size_ = 0;
        if (ld8(record_ + cfg::kBitmap) == 1) {
            code_.next(6);
            value = ((ld32(record_ + planes) + kVramToOffset) >> 17) & 7;
        } else {
            code_.next(10);
            const bool one_word = ld8(record_ + cfg::kNameSize) == 1;
            const bool big_cells = ld8(record_ + cfg::kCharacterSize) != 0;
            page_size_ = one_word ? (big_cells ? 0x0800 : 0x2000) : (big_cells ? 0x1000 : 0x4000);
            value = (page(record_ + planes) & 0x1C0) >> 6;
        }
        code_.next(6);
        r[0] = value;
        r[1] = shift;
        polled_call(ctx_, tm_, f_06056AA4, code_.at);
        code_.next(4);
        st16(offset_word, ld16(offset_word) | r[0]);
        map_registers(maps, count, planes);
    }
    // RBG0 with both parameters: B's offset copied from A's, its registers
    // from the second set of planes at the same page size.
    void second_pass() {
        u32* r = ctx_.r;
        code_.next(6);
        const u32 a = ld16(kMpofr) & 0x000F;
        r[0] = a;
        r[1] = 4;
        polled_call(ctx_, tm_, f_06056AA4, code_.at);
        code_.next(4);
        st16(kMpofr, a | r[0]);
        map_registers(kMapRotationB, 8, cfg::kPlanesB);
    }
    CodeRun& code() { return code_; }

  private:
    // The page number of the plane address at record + field: one division
    // (by 0 for a bitmap, which the division answers with 0).
    u32 page(u32 at) {
        u32* r = ctx_.r;
        code_.next(6);
        r[1] = ld32(at) + kVramToOffset;
        r[0] = page_size_;
        polled_call(ctx_, tm_, f_06056648, code_.at);
        return r[0];
    }
    void map_registers(u32 maps, u32 count, u32 planes) {
        const u32 loop = code_.at;
        for (u32 k = 0; k < count; k++) {
            if (k != 0) branch_poll(ctx_, tm_);
            code_.at = loop;
            const u32 word = maps + 2 * k;
            const u32 first = page(record_ + planes + 8 * k) & 0x3F;
            code_.next(3);
            st16(word, first);
            const u32 second = page(record_ + planes + 4 + 8 * k) & 0x3F;
            code_.next(5);
            st16(word, ld16(word) | second << 8);
        }
    }
    SH2Context& ctx_;
    const Timing& tm_;
    CodeRun code_;
    u32 record_;
    u32 page_size_ = 0;
};

void normal_screen(Config& c, u32 n) {
    // NBG0 and NBG1 have bitmap fields; NBG2 and NBG3 only one colour bit.
    struct Screen {
        u32 display_bit;
        Place character;
        u32 plane_low;
        u32 colour_word, colour_low, colour_mask;
    };
    static constexpr Screen kScreens[4] = {
        {0, {cfg::kCharacterSize, kChctla, 0, 1}, 0, kChctla, 4, 7},
        {1, {cfg::kCharacterSize, kChctla, 8, 1}, 2, kChctla, 12, 3},
        {2, {cfg::kCharacterSize, kChctlb, 0, 1}, 4, kChctlb, 1, 1},
        {3, {cfg::kCharacterSize, kChctlb, 4, 1}, 6, kChctlb, 5, 1},
    };
    const Screen& s = kScreens[n];
    c.put({cfg::kDisplay, kBgonImage, s.display_bit, 1});
    c.put(s.character);
    c.name_control(kPncn0 + 2 * n);
    c.put({cfg::kPlaneSize, kPlsz, s.plane_low, 3});
    if (n < 2) c.put({cfg::kBitmapSize, kChctla, n == 0 ? 2u : 10u, 3});
    c.put({cfg::kColours, s.colour_word, s.colour_low, s.colour_mask});
    if (n < 2) c.put({cfg::kBitmap, kChctla, n == 0 ? 1u : 9u, 1});
    c.and_word(kMpofn, ~(0xFu << 4 * n) & 0xFFFF);
    c.map_part(kMpofn, 4 * n, kMapNormal + 4 * n, 2, cfg::kPlanes);
}

void rbg0(Config& c) {
    c.put_all({{cfg::kDisplay, kBgonImage, 4, 1}, {cfg::kCharacterSize, kChctlb, 8, 1}});
    c.name_control(kPncr);
    c.put_all(
        {{cfg::kBitmapSize, kChctlb, 10, 1}, {cfg::kColours, kChctlb, 12, 7}, {cfg::kBitmap, kChctlb, 9, 1}});
    c.code().next(6);
    const bool a = ld8(kParameterAUse) == 1, b = ld8(kParameterBUse) == 1;
    if (a) {
        c.and_word(kMpofr, 0xFFF0);
        c.put({cfg::kPlaneSize, kPlsz, 8, 3});
        if (b) c.put({cfg::kPlaneSize, kPlsz, 12, 3});
        c.put({cfg::kOverProcess, kPlsz, 10, 3});
        if (b) c.put({cfg::kOverProcess, kPlsz, 14, 3});
        c.map_part(kMpofr, 0, kMapRotationA, 8, cfg::kPlanes);
        if (b) c.second_pass();
    } else if (b) {
        c.and_word(kMpofr, 0xFF0F);
        c.put_all({{cfg::kPlaneSize, kPlsz, 12, 3}, {cfg::kOverProcess, kPlsz, 14, 3}});
        c.map_part(kMpofr, 4, kMapRotationB, 8, cfg::kPlanes);
    }
}

// RBG1 works through parameter B and NBG0's character and name registers.
void rbg1(Config& c, u32 record) {
    c.code().next(6);
    if (ld8(kParameterAUse) != 1 || ld8(kParameterBUse) != 2) return;
    c.and_word(kBgonImage, 0xFFDF);
    c.code().next(4);
    if (ld8(record + cfg::kDisplay) != 0) st16(kBgonImage, ld16(kBgonImage) | 0x0020);
    c.put({cfg::kCharacterSize, kChctla, 0, 1});
    c.name_control(kPncn0);
    c.put_all(
        {{cfg::kPlaneSize, kPlsz, 12, 3}, {cfg::kOverProcess, kPlsz, 14, 3}, {cfg::kColours, kChctla, 4, 7}});
    c.and_word(kChctla, 0xFFFD);
    c.and_word(kMpofr, 0xFF0F);
    c.map_part(kMpofr, 4, kMapRotationB, 8, cfg::kPlanes);
}

} // namespace

void f_0605EF90(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605EF90);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605EF90, 0x0605EFC2);
    r[0] = 0;
    for (u32 b = cfg::kDisplay; b <= cfg::kSupplement; b++)
        st8(r[4] + b, 0);
    st16(r[4] + cfg::kNameControl, 0);
    for (u32 p = 0; p < 16; p++)
        st32(r[4] + cfg::kPlanes + 4 * p, 0);
    rts(ctx);
}

void f_0605EFC4(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605EFC4);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605EFC4, 0x0605EFD6);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 20;
    const u32 record = r[5];
    const u32 selector = r[4] & 0xFFFF;
    span(ctx, tm, 0x0605EFD8, 0x0605EFF6);
    struct Entry {
        u32 selector, code;
    };
    static constexpr Entry kEntries[] = {
        {screen::kRbg0, 0x0605F4C0}, {screen::kRbg1, 0x0605F700}, {screen::kNbg0, 0x0605F000},
        {screen::kNbg1, 0x0605F140}, {screen::kNbg2, 0x0605F280}, {screen::kNbg3, 0x0605F3A0},
    };
    for (const Entry& e : kEntries) {
        if (selector != e.selector) continue;
        Config c{ctx, tm, e.code, record};
        switch (e.selector) {
        case screen::kRbg0:
            rbg0(c);
            break;
        case screen::kRbg1:
            rbg1(c, record);
            break;
        default:
            normal_screen(c, e.selector == screen::kNbg0   ? 0
                             : e.selector == screen::kNbg1 ? 1
                             : e.selector == screen::kNbg2 ? 2
                                                           : 3);
        }
        break;
    }
    // Set only after the last image write, so a commit during the call is
    // followed by one more.
    span(ctx, tm, 0x0605F8C0, 0x0605F8C6);
    raise_dirty(ctx, 2, 3);
    span(ctx, tm, 0x0605F8C8, 0x0605F8EE);
    r[15] += 20;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
