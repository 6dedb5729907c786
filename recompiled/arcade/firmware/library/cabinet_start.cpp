// The cabinet program's start, end and final page as the firmware ROM holds
// them (each the cabinet routine at its address + 0x06008000, run in place):
// the start with its screen set-up, the page loop, the screen and text set-up
// of the last page, the reset of the cabinet's work words, and the two
// entries around them, the run through the branch slots before the image and
// the jump that ends the screen set-up.
#include "recompiled/arcade/firmware/library/library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

void f_00007EEC(SH2Context& ctx); // through the branch slots into the start, r8 = 0x20202020
void f_00008000(SH2Context& ctx); // cabinet program start
void f_0000808A(SH2Context& ctx); // cabinet program end
void f_000080F8(SH2Context& ctx); // screen set-up, then its page
void f_00008106(SH2Context& ctx); // final page (does not return)
void f_00008174(SH2Context& ctx); // page loop: tasks r4, per-frame routine r5
void f_000082B8(SH2Context& ctx); // screen set-up
void f_00008300(SH2Context& ctx); // r14 popped, jump to r3
void f_00008338(SH2Context& ctx); // the final texts
void f_000083C4(SH2Context& ctx); // cabinet work words reset

Routine r_00007EEC{module, 0x00007EEC, f_00007EEC, 26};
Routine r_00008000{module, 0x00008000, f_00008000, 124};
Routine r_0000808A{module, 0x0000808A, f_0000808A, 16};
Routine r_000080F8{module, 0x000080F8, f_000080F8, 7};
Routine r_00008106{module, 0x00008106, f_00008106, 34};
Routine r_00008174{module, 0x00008174, f_00008174, 56};
Routine r_000082B8{module, 0x000082B8, f_000082B8, 38};
Routine r_00008300{module, 0x00008300, f_00008300, 2};
Routine r_00008338{module, 0x00008338, f_00008338, 70};
Routine r_000083C4{module, 0x000083C4, f_000083C4, 15};

// None of these routines' call sites is on record: every call keeps PR as the
// caller left it.
namespace {
using library::jsr;
using library::kCallerPr;

constexpr u32 kSlotsFill = 0x20202020, kFirstSlot = 0x7F00;
// The firmware's words that the start and the final page set.
constexpr u32 kFirmwareSettingsWord = 0x06000804;
constexpr u32 kFirmwareByte6B4 = 0x060006B4;
constexpr u32 kServiceCabinetEnd = 0x0600060C;
constexpr u32 kServiceFinalPage = 0x06000684;
constexpr u32 kImageFinalRoutine = 0x000010EC;
constexpr u32 kCabinetFlag = 0x8;
// The cabinet's work words that the reset sets.
constexpr u32 kCabinetWord7C = 0x0603807C;
constexpr u32 kCabinetVdp1Interlace = 0x060397F4;
// The start's data copy: 0x2800 longs of the firmware ROM into work RAM.
constexpr u32 kStartTables = 0x00066000, kStartTableLongs = 0x2800;
constexpr u32 kStartSprites = 0x00050000, kStartColours = 0x00050008;
constexpr u32 kStartPacked = 0x000561DC;
constexpr u32 kVerticalList = 0x060269B0, kScreenList = 0x060269BC;
constexpr u32 kVerticalScale = 0x0000C924;
// The pages' task tables and per-frame routines.
constexpr u32 kEndTasks = 0x06026948, kScreenTasks = 0x0602695C, kFinalTasks = 0x06026968;
constexpr u32 kNoFrameWork = 0x06018508;
constexpr u32 kFinalScrollText = 0x06038084, kFinalScrollStep = 0x06038088;
constexpr u32 kFinalText = 0x0602690C, kFinalStep = 0xFFF60000;
// The screen set-up's colours, characters and map block.
constexpr u32 kScreenColoursTo = 0x25F00C00, kScreenColours = 0x00065C40;
constexpr u32 kScreenCharacters = 0x00063454, kScreenCharactersTo = 0x25E21000;
constexpr u32 kScreenBlock = 0x000657B4;
// The final texts: column, row, attribute and string (0 column: straight on).
struct TextLine {
    u32 column, row, attribute, text, site;
};
constexpr TextLine kFinalLines[] = {
    {9, 10, 0x1000, 0x06026A08, kCallerPr},
    {0, 0, 0x6000, 0x06026A1C, kCallerPr},
    {9, 11, 0x1000, 0x06026A28, kCallerPr},
    {7, 12, 0x1000, 0x06026A44, kCallerPr},
};

// The SR interrupt mask set (LDC to SR: a poll tick off the timed path).
void set_mask(SH2Context& ctx, const Timing& tm, u32 level) {
    ctx.i = level;
    branch_poll(ctx, tm);
}
} // namespace

void f_00007EEC(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00007EEC);
    u32* r = ctx.r;
    for (int k = 13; k >= 8; k--)
        push(ctx, r[k]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[8] = kSlotsFill;
    r[0] = kFirstSlot;
    for (u32 slot = kFirstSlot; slot < 0x8000; slot += 0x20)
        issue(ctx, tm, slot);
    jump(ctx, f_00008000);
}

void f_00008000(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008000);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    set_mask(ctx, tm, 15);
    st32(kFirmwareStatus, 0);
    st32(kFirmwareSettingsWord, 1);
    st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) | kCabinetFlag);
    library::bsr(ctx, tm, f_000083C4, kCallerPr);
    r[4] = 0x40;
    r[5] = kCabVblankIn;
    jsr(ctx, tm, ld32(kServiceRegisterHandler), kCallerPr);
    r[4] = 0x41;
    r[5] = kCabVblankOut;
    jsr(ctx, tm, ld32(kServiceRegisterHandler), kCallerPr);
    r[4] = 0xFFFFFFFF;
    jsr(ctx, tm, ld32(kServiceSetMask), kCallerPr);
    r[4] = 0xFFFF7FFC;
    r[5] = 0;
    jsr(ctx, tm, ld32(kServiceChangeMask), kCallerPr);
    set_mask(ctx, tm, 0);
    jsr(ctx, tm, kCabDisplayReset, kCallerPr);
    jsr(ctx, tm, kCabSpriteQueueSetUp, kCallerPr);
    jsr(ctx, tm, kCabWaitVblank, kCallerPr);
    st32(kCabinetDisplayState, 1);
    for (u32 k = 0; k < kStartTableLongs; k++) {
        st32(kTableCopy + 4 * k, ld32(kStartTables + 4 * k));
        if (k + 1 < kStartTableLongs) library::loop_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    jsr(ctx, tm, kCabPictureSetUp, kCallerPr);
    r[14] = ld32(kCabinetVdp2Image);
    for (u32 k = 0; k < 3; k++)
        st16(r[14] + kImageColourOffset + 2 * k, 0xFF00);
    r[4] = kStartSprites;
    jsr(ctx, tm, kCabLoadSpriteSets, kCallerPr);
    r[4] = kStartColours;
    jsr(ctx, tm, kCabLoadPalettes, kCallerPr);
    r[4] = kStartPacked;
    r[5] = kSpriteUnpackTo;
    jsr(ctx, tm, kCabUnpack, kCallerPr);
    if (lds8(kCabinetLayout) == 0) {
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }
    st16(r[14] + kImageTvmd, (ld16(r[14] + kImageTvmd) & 0xFF3F) | 0xC0);
    st32(r[14] + 0x7C, kVerticalScale);
    r[4] = kVerticalList;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    jump_via(ctx, kCabNbg0List);
}

void f_0000808A(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000808A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[4] = kEndTasks;
    r[5] = kCabStatusStep;
    library::bsr(ctx, tm, f_00008174, kCallerPr);
    st32(kFirmwareControlFlags, ld32(kFirmwareControlFlags) & ~kCabinetFlag);
    ctx.pr = pop(ctx);
    r[4] = 1;
    jump_via(ctx, ld32(kServiceCabinetEnd));
}

void f_000080F8(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_000080F8);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    library::bsr(ctx, tm, f_000082B8, kCallerPr);
    ctx.pr = pop(ctx);
    r[4] = kScreenTasks;
    r[5] = kNoFrameWork;
    jump(ctx, f_00008174);
}

void f_00008106(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008106);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    st32(kFirmwareControlFlags, 0);
    st8(kFirmwareByte6B4, 0);
    r[4] = 0;
    jsr(ctx, tm, ld32(kServiceFinalPage), kCallerPr);
    library::bsr(ctx, tm, f_00008338, kCallerPr);
    st32(kFinalScrollText, kFinalText);
    st32(kFinalScrollStep, kFinalStep);
    r[4] = kFinalTasks;
    r[5] = kNoFrameWork;
    library::bsr(ctx, tm, f_00008174, kCallerPr);
    jsr(ctx, tm, ld32(kImageFinalRoutine), kCallerPr);
    set_mask(ctx, tm, 15);
    for (;;) {
        issue(ctx, tm, 0x813E);
        branch_poll(ctx, tm);
    }
}

void f_00008174(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008174);
    u32* r = ctx.r;
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15], r[4]);
    st32(r[15] + 4, r[5]);
    library::reset_heap();
    jsr(ctx, tm, kCabMatrixReset, kCallerPr);
    jsr(ctx, tm, kCabEmptyTasks, kCallerPr);
    r[4] = ld32(r[15]);
    jsr(ctx, tm, kCabStartTasks, kCallerPr);
    r[14] = kCabinetPageActive;
    st32(r[14], 1);
    while (ld32(r[14]) != 0) {
        jsr(ctx, tm, kCabFrameCommands, kCallerPr);
        jsr(ctx, tm, kCabRunTasks, kCallerPr);
        jsr(ctx, tm, ld32(r[15] + 4), kCallerPr);
        jsr(ctx, tm, kCabDrawSprites, kCallerPr);
        jsr(ctx, tm, kCabWaitVblank, kCallerPr);
        if (ld32(r[14]) != 0) library::loop_poll(ctx, tm);
    }
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

void f_000082B8(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_000082B8);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[4] = kScreenColoursTo;
    r[5] = ld32(kScreenColours);
    r[6] = 16;
    jsr(ctx, tm, kCabCopyWords, kCallerPr);
    r[4] = ld32(kScreenCharacters);
    r[5] = kScreenCharactersTo;
    jsr(ctx, tm, kCabUnpack, kCallerPr);
    push(ctx, 0);
    r[4] = 0;
    r[5] = kMapPlanes;
    r[6] = kScreenBlock;
    r[7] = 0;
    jsr(ctx, tm, kCabMapBlock, kCallerPr);
    r[15] += 4;
    r[4] = kScreenList;
    jsr(ctx, tm, kCabNbg0List, kCallerPr);
    r[4] = r[5] = r[6] = r[7] = kMapPlanes;
    jsr(ctx, tm, kCabMapNbg0, kCallerPr);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[3] = kCabFirstFrame;
    r[14] = pop(ctx);
    jump_via(ctx, kCabFirstFrame);
}

void f_00008300(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008300);
    u32* r = ctx.r;
    issue(ctx, tm, r_00008300.address);
    r[14] = pop(ctx);
    jump_via(ctx, r[3]);
}

void f_00008338(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_00008338);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    for (const TextLine& line : kFinalLines) {
        if (line.column != 0) {
            st32(kCabinetColumn, line.column);
            st32(kCabinetRow, line.row);
        }
        r[4] = line.attribute;
        r[5] = line.text;
        jsr(ctx, tm, p_cabinet::kit::kStringPrinter, line.site);
    }
    r[14] = ld32(kCabinetVdp2Image);
    for (u32 k = 0; k < 4; k++)
        st16(r[14] + kImagePriorities + 2 * k, 0x0606);
    for (u32 k = 0; k < 3; k++)
        st16(r[14] + kImageColourOffset + 2 * k, 0);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    jump_via(ctx, kCabFirstFrame);
}

void f_000083C4(SH2Context& ctx) {
    library::entry(ctx, r_000083C4);
    st32(kCabinetFrameCounter, 0);
    st32(kCabinetBlankInLatch, 1);
    st32(kCabinetBlankOutLatch, 0);
    st32(kCabinetWord7C, 0);
    st32(kCabinetVdp1Interlace, 1);
    st32(kCabinetDisplayState, 0);
    rts(ctx);
}

} // namespace p_firmware
