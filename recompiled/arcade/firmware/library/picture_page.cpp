// A full-screen cabinet page: the vertical-blank handlers installed and the
// interrupts opened, a picture loaded from the firmware image onto the
// rotation background, the page's tasks started, then one frame per pass
// with a two-line message that blinks every 32 frames.
#include "recompiled/arcade/firmware/library/library_memory.h"
#include "recompiled/arcade/firmware/library/page_loop.h"

namespace p_firmware {

Routine r_0000B57C{module, 0x0000B57C, f_0000B57C, 380};

namespace {
constexpr u32 kVblankInVector = 0x40, kVblankOutVector = 0x41;
constexpr u32 kMaskAll = 0xFFFFFFFF;
constexpr u32 kPageMask = 0xFFFF7FFC; // vertical blank in and out, the A-bus
// The firmware image's table block and its work copy.
constexpr u32 kTableBlock = 0x00066000;
constexpr u32 kTableLongs = 0x2800;
// The firmware image's lists, tables and pictures.
constexpr u32 kSpriteSets = 0x00050000;
constexpr u32 kPaletteList = 0x00050008;
constexpr u32 kPackedSprites = 0x000561DC;
constexpr u32 kPictureColours = 0x00065C48;  // address of 256 colours
constexpr u32 kPicturePatterns = 0x0006345C; // address of the packed patterns
constexpr u32 kPictureMap = 0x000657BC;
constexpr u32 kTextColours = 0x00065C50;   // address of 16 colours
constexpr u32 kExtraPatterns = 0x00063464; // address of 46 patterns
constexpr u32 kPictureColourRam = 0x25F00A00;
constexpr u32 kTextColourRam = 0x25F00900;
constexpr u32 kPatternVram = 0x25E00000;
constexpr u32 kPatternsAt = 0x25E61A00;
constexpr u32 kPatterns = 46, kPatternBytes = 32;
// The cabinet image's register list, tasks and texts.
constexpr u32 kPageList = 0x060274B4;
constexpr u32 kTaskList = 0x060274AC;
constexpr u32 kMessageFirst = 0x0602747C, kMessageSecond = 0x06027494;
constexpr u32 kMessageAttribute = 0xFFFF8000;
constexpr u32 kBlinkBit = 0x20;

// Call sites, not on record: each call keeps PR as the caller left it.
constexpr u32 kRetFrameReset = library::kCallerPr, kRetVblankIn = library::kCallerPr,
              kRetVblankOut = library::kCallerPr, kRetSetMask = library::kCallerPr;
constexpr u32 kRetChangeMask = library::kCallerPr, kRetDisplayReset = library::kCallerPr,
              kRetSpriteSetUp = library::kCallerPr, kRetFirstWait = library::kCallerPr;
constexpr u32 kRetPictureSetUp = library::kCallerPr, kRetSprites = library::kCallerPr,
              kRetPalettes = library::kCallerPr, kRetUnpackSprites = library::kCallerPr;
constexpr u32 kRetColours = library::kCallerPr, kRetUnpackPatterns = library::kCallerPr;
constexpr u32 kRetMap[4] = {library::kCallerPr, library::kCallerPr, library::kCallerPr, library::kCallerPr};
constexpr u32 kRetTextColours = library::kCallerPr, kRetPageList = library::kCallerPr,
              kRetRotationReset = library::kCallerPr, kRetPlanes = library::kCallerPr;
constexpr u32 kRetMatrixReset = library::kCallerPr, kRetEmptyTasks = library::kCallerPr,
              kRetStartTasks = library::kCallerPr, kRetFirstFrame = library::kCallerPr;
constexpr u32 kRetService = library::kCallerPr;
constexpr u32 kRetPrintFirst = library::kCallerPr, kRetPrintSecond = library::kCallerPr;
constexpr library::PassSites kPass{library::kCallerPr, library::kCallerPr, library::kCallerPr,
                                   library::kCallerPr, library::kCallerPr};

// One 4-bit pixel of a byte: the left pixel in the high half.
u32 pixel(u32 byte, u32 right) {
    return right ? byte & 15 : byte >> 4;
}
} // namespace

void f_0000B57C(SH2Context& ctx) {
    const Timing tm = library::entry(ctx, r_0000B57C);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    st32(kFirmwareStatus, 0);
    library::jsr(ctx, tm, kCabFrameReset, kRetFrameReset);
    u32 service = ld32(kServiceRegisterHandler);
    r[4] = kVblankInVector;
    r[5] = kCabVblankIn;
    library::jsr(ctx, tm, service, kRetVblankIn);
    service = ld32(kServiceRegisterHandler);
    r[4] = kVblankOutVector;
    r[5] = kCabVblankOut;
    library::jsr(ctx, tm, service, kRetVblankOut);
    service = ld32(kServiceSetMask);
    r[4] = kMaskAll;
    library::jsr(ctx, tm, service, kRetSetMask);
    service = ld32(kServiceChangeMask);
    r[4] = kPageMask;
    r[5] = 0;
    library::jsr(ctx, tm, service, kRetChangeMask);
    sh2_set_sr(ctx, sh2_sr(ctx) & 0xFFFFFF0F);
    library::jsr(ctx, tm, kCabDisplayReset, kRetDisplayReset);
    library::jsr(ctx, tm, kCabSpriteQueueSetUp, kRetSpriteSetUp);
    library::jsr(ctx, tm, kCabWaitVblank, kRetFirstWait);
    st32(kCabinetDisplayState, 1);
    for (u32 k = 0; k < kTableLongs; k++) {
        st32(kTableCopy + 4 * k, ld32(kTableBlock + 4 * k));
        if (k + 1 < kTableLongs) library::loop_poll(ctx, tm);
    }
    ctx.pr = pop(ctx);

    // The second half, which the first reaches by a branch.
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 12;
    const u32 locals = r[15];
    library::jsr(ctx, tm, kCabPictureSetUp, kRetPictureSetUp);
    r[4] = kSpriteSets;
    library::jsr(ctx, tm, kCabLoadSpriteSets, kRetSprites);
    r[4] = kPaletteList;
    library::jsr(ctx, tm, kCabLoadPalettes, kRetPalettes);
    r[4] = kPackedSprites;
    r[5] = kSpriteUnpackTo;
    library::jsr(ctx, tm, kCabUnpack, kRetUnpackSprites);
    r[4] = kPictureColourRam;
    r[5] = ld32(kPictureColours);
    r[6] = 0x100;
    library::jsr(ctx, tm, kCabCopyWords, kRetColours);
    r[4] = ld32(kPicturePatterns);
    r[5] = kPatternVram;
    library::jsr(ctx, tm, kCabUnpack, kRetUnpackPatterns);
    const u32 cells[4][2] = {{0, 0}, {32, 0}, {0, 24}, {32, 24}};
    for (u32 k = 0; k < 4; k++) {
        push(ctx, cells[k][1]);
        r[4] = 0;
        r[5] = kBackgroundMap;
        r[6] = kPictureMap;
        r[7] = cells[k][0];
        library::jsr(ctx, tm, kCabMapBlock, kRetMap[k]);
    }
    r[15] += 16;
    r[4] = kTextColourRam;
    r[5] = ld32(kTextColours);
    r[6] = 16;
    library::jsr(ctx, tm, kCabCopyWords, kRetTextColours);
    const u32 source = ld32(kExtraPatterns);
    if (lds8(kCabinetLayout) == 0) {
        for (u32 k = 0; k < kPatterns * kPatternBytes; k++) {
            st8(kPatternsAt + k, ld8(source + k));
            if (k + 1 < kPatterns * kPatternBytes) library::loop_poll(ctx, tm);
        }
    } else {
        // Each pattern turned a quarter turn clockwise: destination (x, y) is
        // source (y, 7 - x). Source row y, byte b holds pixels 2b and 2b + 1,
        // which land in rows 2b and 2b + 1 at byte 3 - y / 2, in the low half
        // for an even y and merged into the high half for an odd one.
        u32 from = source;
        for (st32(locals + 0, 0); ld32(locals + 0) < kPatterns; st32(locals + 0, ld32(locals + 0) + 1)) {
            const u32 pattern = kPatternsAt + kPatternBytes * ld32(locals + 0);
            for (st32(locals + 4, 0); ld32(locals + 4) < 4; st32(locals + 4, ld32(locals + 4) + 1)) {
                const u32 pair = ld32(locals + 4);
                for (u32 odd = 0; odd < 2; odd++) {
                    for (st32(locals + 8, 0); ld32(locals + 8) < 4; st32(locals + 8, ld32(locals + 8) + 1)) {
                        const u32 b = ld32(locals + 8);
                        const u32 byte = ld8(from++);
                        for (u32 right = 0; right < 2; right++) {
                            const u32 at = pattern + 4 * (2 * b + right) + (3 - pair);
                            const u32 p = pixel(byte, right);
                            st8(at, odd ? ld8(at) | p << 4 : p);
                        }
                        if (b + 1 < 4) library::loop_poll(ctx, tm);
                    }
                }
                if (pair + 1 < 4) library::loop_poll(ctx, tm);
            }
            if (ld32(locals + 0) + 1 < kPatterns) library::loop_poll(ctx, tm);
        }
    }
    library::rotation_picture(ctx, tm, kPageList, kBackgroundMap,
                              {kRetPageList, kRetRotationReset, kRetPlanes});
    library::reset_heap();
    library::jsr(ctx, tm, kCabMatrixReset, kRetMatrixReset);
    library::jsr(ctx, tm, kCabEmptyTasks, kRetEmptyTasks);
    r[4] = kTaskList;
    library::jsr(ctx, tm, kCabStartTasks, kRetStartTasks);
    library::sprite_priorities(0x0606);
    library::jsr(ctx, tm, kCabFirstFrame, kRetFirstFrame);
    service = ld32(kServiceAfterFirstFrame);
    r[4] = 1;
    library::jsr(ctx, tm, service, kRetService);
    library::run_page(ctx, tm, kPass, [&] {
        const bool on = (ld32(kCabinetFrameCounter) & kBlinkBit) != 0;
        st32(kCabinetColumn, 10);
        st32(kCabinetRow, 13);
        r[4] = kMessageAttribute;
        r[5] = on ? kMessageFirst : kBlankText;
        library::jsr(ctx, tm, p_cabinet::kit::kStringPrinter, kRetPrintFirst);
        st32(kCabinetColumn, 10);
        st32(kCabinetRow, 14);
        r[4] = kMessageAttribute;
        r[5] = on ? kMessageSecond : kBlankText;
        library::jsr(ctx, tm, p_cabinet::kit::kStringPrinter, kRetPrintSecond);
    });
    r[15] += 12;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_firmware
