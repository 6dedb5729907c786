// The ship-selection screen's display: VDP2 library state and registers, the
// five scroll screens with their priorities, every layer black under colour
// offset A, the graphics in the current language, an empty text layer, the
// line-scroll image at rest, the camera's start, and the display on.
#include "recompiled/arcade/stv/core_modes/mode_calls.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/display_text/display_text.h"

namespace p_stv {

// Builds the screen as one straight series of calls, with arguments placed in r4 to r7 and a
// return address given for each call. The register image and the scroll screens are filled in
// first, then the display goes off while offsets, priorities, graphics and text are prepared. The
// ship word decides which players get the resting line-scroll image. The saved registers are
// restored before the closing jump, so f_060110CE returns straight to this routine's caller.
Routine r_06009AFC{module, 0x06009AFC, f_06009AFC, 170};

namespace {
constexpr SH2Fn kScreenStartUp = f_06010BA4;
constexpr SH2Fn kVramConfigure = f_0605B3AC;
constexpr SH2Fn kByteCopy = f_0605349C;
constexpr SH2Fn kCyclePatterns = f_0605C164;
constexpr SH2Fn kScreenConfigure = f_0605B820;
constexpr SH2Fn kDisplayOff = f_060110EC;
constexpr SH2Fn kColourOffset = f_0605D668;
constexpr SH2Fn kPriority = f_0605B17C;
constexpr SH2Fn kRotationTable = f_0605C2A4;
constexpr SH2Fn kGraphicsItem = f_06011266;
constexpr SH2Fn kSpriteControl = f_0605AF4C;
constexpr SH2Fn kShadow = f_0605ADF4;
constexpr SH2Fn kTextBlank = f_0601F334;

constexpr u32 kVramRecord = 0x06061018;
constexpr u32 kRegisterValues = 0x06060F90;
constexpr u32 kByteRegisters = 72;   // +0x28 to +0x6F
constexpr u32 kScrollRegisters = 16; // longs from +0x70
constexpr u32 kCycleValues = 0x06060F80;
constexpr u32 kSpriteSetNumber = 58;
constexpr u32 kFixedItem = 31;
constexpr u32 kSetPair = 0x06060EC8;
constexpr u32 kItemPairs[] = {0x06060ECC, 0x06060ED0, 0x06060ED4, 0x06060EDC};
constexpr u32 kTextPlaneValue = 0x0606114C;
constexpr u32 kCameraStart = 0x06061218;
constexpr u32 kRotationTableAt = 0x25E6FF00;
// Read as a signed number this is -255, enough to bring even a full 8-bit colour component to
// black: 255 - 255 = 0.
constexpr u32 kBlack = 0xFFFFFF01; // -255
// The five bits of kScreens make 0x3D; the added 0x100 is one of the four bits in the first
// kPriorities entry.
constexpr u32 kDarkenedLayers = 0x13D;
constexpr u32 kLonePlayer = 0x40, kPlayer1Out = 0x10, kPlayer2Out = 0x20;

constexpr struct {
    u32 bit, record;
} kScreens[] = {
    {0x01, 0x0606460C}, {0x04, 0x06061028}, {0x08, 0x060610B4}, {0x10, 0x0606460C}, {0x20, 0x06061140}};
// On VDP2 a higher number lies in front and a scroll screen of priority 0 is not shown, so screen
// 0x10 is configured above but stays hidden.
constexpr struct {
    u32 bits, priority;
} kPriorities[] = {{0xF00, 4}, {0x01, 1}, {0x04, 5}, {0x08, 3}, {0x10, 0}, {0x20, 7}};

// A pair holds one signed half per language, so language 1 reads kSetPair at 0x06060ECA. The
// language word has to be 0 or 1, since 2 would already reach the next pair.
u32 language_half(u32 pair) {
    return lds16(pair + 2 * ld32(kLanguageWord));
}
} // namespace

void f_06009AFC(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009AFC);
    u32* r = ctx.r;
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    auto via = [&](SH2Fn target, u32 ret) { polled_call(ctx, tm, target, ret); };
    auto via1 = [&](SH2Fn target, u32 a, u32 ret) {
        r[4] = a;
        via(target, ret);
    };
    auto via2 = [&](SH2Fn target, u32 a, u32 b, u32 ret) {
        r[5] = b;
        via1(target, a, ret);
    };

    via(kScreenStartUp, 0x06009B08);
    via1(kVramConfigure, kVramRecord, 0x06009B10);
    r[1] = kVdp2RegisterImage + 0x28;
    r[2] = kRegisterValues;
    r[0] = kByteRegisters;
    via(kByteCopy, 0x06009B1C);
    // The longs follow the copied bytes without a gap on both sides: the source goes on at
    // 0x06060F90 + 72 = 0x06060FD8, the image at 0x28 + 72 = 0x70.
    r[14] = kRegisterValues + kByteRegisters;
    r[13] = kVdp2RegisterImage + 0x70;
    for (u32 i = 0; i < kScrollRegisters; i++) {
        if (i != 0) branch_poll(ctx, tm);
        st32(r[13] + 4 * i, ld32(r[14] + 4 * i));
    }
    via1(kCyclePatterns, kCycleValues, 0x06009B3A);
    u32 ret = 0x06009B44;
    for (const auto& s : kScreens) {
        via2(kScreenConfigure, s.bit, s.record, ret);
        ret += 8;
    }
    via(kDisplayOff, 0x06009B70);
    r[6] = kBlack;
    r[7] = kBlack;
    r[5] = kDarkenedLayers;
    r[4] = 0;
    // r4 to r7 hold only four arguments, so the third colour component goes in as the fifth,
    // through via5.
    mode_calls::via5(ctx, tm, kColourOffset, kBlack, 0x06009B82);
    ret = 0x06009B8E;
    for (const auto& p : kPriorities) {
        via2(kPriority, p.bits, p.priority, ret);
        ret += 8;
    }
    r[6] = 1;
    r[7] = 0;
    via2(kRotationTable, kRotationTableAt, 1, 0x06009BC6);
    r[4] = language_half(kSetPair);
    branch_poll(ctx, tm);
    call(ctx, f_0600DB6A, 0x06009BD4);
    r[4] = kSpriteSetNumber;
    branch_poll(ctx, tm);
    call(ctx, f_0600DA48, 0x06009BDC);
    via1(kGraphicsItem, kFixedItem, 0x06009BE4);
    ret = 0x06009BF2;
    for (u32 pair : kItemPairs) {
        via1(kGraphicsItem, language_half(pair), ret);
        ret += 0xE;
    }
    r[6] = 0;
    via2(kSpriteControl, 3, 0, 0x06009C34);
    via1(kShadow, 8, 0x06009C3C);
    st32(menu::kTextPlane, ld32(kTextPlaneValue));
    via(kTextBlank, 0x06009C4A);
    branch_poll(ctx, tm);
    call(ctx, f_06009778, 0x06009C50);
    const u32 ships = ld16(menu::kShipWord);
    auto rest = [&](u32 player, u32 at) {
        r[4] = player;
        branch_poll(ctx, tm);
        call(ctx, f_06009834, at);
    };
    // Without the lone-player bit both players get the image. With it, exactly one out bit must be
    // set, and the other player gets the image: 0x50 & 0x30 = 0x10 means player 1 is out, so
    // rest(1) runs. With both out bits or neither, no image is laid out.
    if ((ships & kLonePlayer) == 0) {
        rest(0, 0x06009C62);
        rest(1, 0x06009C6A);
    } else if ((ships & (kPlayer1Out | kPlayer2Out)) == kPlayer1Out) {
        rest(1, 0x06009C7A);
    } else if ((ships & (kPlayer1Out | kPlayer2Out)) == kPlayer2Out) {
        rest(0, 0x06009C86);
    }
    for (u32 k = 0; k < 3; k++)
        st32(kCameraX + 4 * k, ld32(kCameraStart + 4 * k));
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    jump(ctx, f_060110CE);
}

} // namespace p_stv
