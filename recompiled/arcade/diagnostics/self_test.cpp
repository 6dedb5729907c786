// The self-test's entry, block copy, drivers and label printer. The entry
// moves its stack into work RAM low while work RAM high is tested and back to
// the caller's stack for the other two tests; the tests' results show on
// screen only, so every test runs whatever the one before found.
#include "recompiled/arcade/diagnostics/diagnostics.h"

namespace p_diagnostics {

// Runs three memory tests in turn through one shared driver, which fills a descriptor, draws a
// pending label, calls the test and draws the outcome at the same place. The descriptor ties the
// steps together: the test takes it in r4, the label printer from the stack. Each descriptor and
// text map lies outside the area its own test overwrites. Block copies run before and after the
// first test and once after each later one, so the order of the calls in the entry matters.
Routine r_0002F000{module, 0x0002F000, f_0002F000, 95};
Routine r_0002F0D4{module, 0x0002F0D4, f_0002F0D4, 11};
Routine r_0002F134{module, 0x0002F134, f_0002F134, 48};
Routine r_0002F1C4{module, 0x0002F1C4, f_0002F1C4, 49};
Routine r_0002F258{module, 0x0002F258, f_0002F258, 49};
Routine r_0002F2E4{module, 0x0002F2E4, f_0002F2E4, 35};

namespace {
struct Driver {
    u32 descriptor, start, size, cell_offset, text_map, progress_total, row;
    u32 label_return, test_return, pass_return, fail_return;
};
// The total is the number of the last callback, counted from 0: 0x100000 bytes are 0x40000 longs,
// a callback every 32 longs makes 0x2000 per pass, and 16 passes make 0x20000 calls. A changed
// size or element width needs a new total.
constexpr Driver kWorkRamHigh{0x20249800, 0x06000000, 0x00100000, 0x02C4,     0x2024A000, 0x0001FFFF,
                              5,          0x0002F164, 0x0002F16C, 0x0002F17C, 0x0002F18C};
constexpr Driver kWorkRamLow{0x060F6800, 0x00200000, 0x00100000, 0x03C4,     0x060FA000, 0x0003FFFF,
                             7,          0x0002F1F6, 0x0002F1FE, 0x0002F20E, 0x0002F21E};
// The byte test makes 8 passes with a callback every 32 bytes: 0x4000 / 32 = 0x200 per pass,
// 0x1000 in all, so the last is number 0xFFF.
constexpr Driver kBackupRam{0x060F6800, 0x20180000, 0x00004000, 0x04C4,     0x060FA000, 0x00000FFF,
                            9,          0x0002F28A, 0x0002F292, 0x0002F2A2, 0x0002F2B2};
constexpr u32 kProgressCallback = 0x0002F32A;

void copy_block(SH2Context& ctx, u32 block, u32 return_address) {
    ctx.r[0] = block;
    tick(ctx);
    call(ctx, f_0002F0D4, return_address);
}

// The printer's fifth argument is the descriptor, passed on the stack from r14, so r14 must
// already point to it. The caller drops that word after the call.
void label(SH2Context& ctx, const Driver& d, u32 attribute, u32 text, u32 return_address) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[4] = kLabelColumn;
    r[5] = d.row;
    r[6] = attribute;
    r[7] = text;
    tick(ctx);
    call(ctx, f_0002F2E4, return_address);
    r[15] += 4;
}

// A driver: the descriptor, the label, the test, the pass or fail label.
// The test is named at its call by the caller's lambda.
template <typename Test> void drive(SH2Context& ctx, const Driver& d, Test run_test) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[5] = d.row;
    push(ctx, ctx.pr);
    r[14] = d.descriptor;
    st32(r[14] + descriptor::kStart, d.start);
    st32(r[14] + descriptor::kSize, d.size);
    st32(r[14] + descriptor::kProgress, 0);
    st32(r[14] + descriptor::kCallback, kProgressCallback);
    st16(r[14] + descriptor::kCellOffset, d.cell_offset);
    st32(r[14] + descriptor::kTextMap, d.text_map);
    st32(r[14] + descriptor::kProgressTotal, d.progress_total);
    label(ctx, d, 0x4000, kPendingLabel, d.label_return);
    r[4] = r[14];
    tick(ctx);
    run_test();
    // The tests return 1 on a mismatch and 0 otherwise, so r0 must be read before a label call
    // overwrites it.
    if (r[0] == 1)
        label(ctx, d, 0x2000, kFailLabel, d.fail_return);
    else
        label(ctx, d, 0x1000, kPassLabel, d.pass_return);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
}
} // namespace

void f_0002F000(SH2Context& ctx) {
    enter(ctx, r_0002F000);
    u32* r = ctx.r;
    push(ctx, r[0]);
    r[0] = kSavedStackPointer;
    st32(r[0], r[15]);
    r[15] = kDiagnosticsStack;
    // The first register goes into the top word itself without a decrement and the pushes continue
    // below it, so the word at kDiagnosticsStack is in use too.
    st32(r[15], r[1]);
    for (int i = 2; i <= 14; i++)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    copy_block(ctx, kCopyBlocks, 0x0002F02C);
    tick(ctx);
    call(ctx, f_0002F0D4, 0x0002F030); // the next block, as the copy left r0
    r[0] = 0x0002F134;
    tick(ctx);
    call(ctx, f_0002F134, 0x0002F036);
    // The test has overwritten r0, so the third record is named afresh; the fourth again follows
    // from where the copy leaves r0.
    copy_block(ctx, kCopyBlocks + 2 * kCopyBlockSize, 0x0002F03E);
    tick(ctx);
    call(ctx, f_0002F0D4, 0x0002F042);
    // The registers come off the temporary stack before r15 moves back, because the next test
    // overwrites work RAM low. They are then pushed again on the caller's stack, above which r0
    // already waits from the start.
    ctx.pr = pop(ctx);
    for (int i = 14; i >= 1; i--)
        r[i] = pop(ctx);
    r[0] = kSavedStackPointer;
    r[15] = ld32(r[0]);
    for (int i = 1; i <= 14; i++)
        push(ctx, r[i]);
    push(ctx, ctx.pr);
    r[0] = 0x0002F1C4;
    tick(ctx);
    call(ctx, f_0002F1C4, 0x0002F088);
    copy_block(ctx, kCopyBlocks + 4 * kCopyBlockSize, 0x0002F090);
    r[0] = 0x0002F258;
    tick(ctx);
    call(ctx, f_0002F258, 0x0002F096);
    copy_block(ctx, kCopyBlocks + 5 * kCopyBlockSize, 0x0002F09C);
    ctx.pr = pop(ctx);
    for (int i = 14; i >= 0; i--)
        r[i] = pop(ctx);
    rts(ctx);
}

// A block with a count of 0 copies nothing.
void f_0002F0D4(SH2Context& ctx) {
    enter(ctx, r_0002F0D4);
    u32* r = ctx.r;
    // A record holds the count in longs, the destination and the source, in that order. Moving r0
    // on to the next record lets a second call follow without setting it.
    r[6] = ld32(r[0]);
    r[3] = ld32(r[0] + 4);
    r[1] = ld32(r[0] + 8);
    r[0] += kCopyBlockSize;
    ctx.t = 1;
    for (bool first = true; r[6] != 0; first = false) {
        if (!first) tick(ctx);
        r[4] = ld32(r[1]);
        r[1] += 4;
        r[6] -= 1;
        ctx.t = r[6] == 0;
        st32(r[3], r[4]);
        r[3] += 4;
    }
    rts(ctx);
}

void f_0002F134(SH2Context& ctx) {
    enter(ctx, r_0002F134);
    drive(ctx, kWorkRamHigh, [&] { call(ctx, f_0002F65E, kWorkRamHigh.test_return); });
    rts(ctx);
}

void f_0002F1C4(SH2Context& ctx) {
    enter(ctx, r_0002F1C4);
    drive(ctx, kWorkRamLow, [&] { call(ctx, f_0002F55A, kWorkRamLow.test_return); });
    rts(ctx);
}

void f_0002F258(SH2Context& ctx) {
    enter(ctx, r_0002F258);
    drive(ctx, kBackupRam, [&] { call(ctx, f_0002F440, kBackupRam.test_return); });
    rts(ctx);
}

// An empty string writes nothing.
void f_0002F2E4(SH2Context& ctx) {
    enter(ctx, r_0002F2E4);
    u32* r = ctx.r;
    r[3] = r[4];
    r[15] -= 8;
    // T takes the last bit shifted out, bit 25 for a shift by 7. A row is 128 bytes and a cell 2,
    // so row 5 starts at 0x280.
    ctx.t = r[5] >> 25 & 1;
    r[1] = r[5] << 7;
    st32(r[15] + 4, r[1]);
    ctx.t = r[3] >> 31;
    r[3] <<= 1;
    st32(r[15], r[3]);
    r[2] = kCabinetTextPlane;
    r[1] += r[3] + r[2];
    // Above the 8 bytes of locals lies the descriptor the caller pushed; its text map receives the
    // same cells at the same offset as the plane.
    r[5] = ld32(ld32(r[15] + 8) + descriptor::kTextMap);
    r[5] += ld32(r[15] + 4);
    r[5] += ld32(r[15]);
    if (ld8(r[7]) != 0)
        for (bool first = true;; first = false) {
            if (!first) tick(ctx);
            r[4] = exts16(r[6]);
            // The character is sign-extended before the OR, so the attribute bits come through
            // unchanged only for characters up to 0x7F.
            r[2] = lds8(r[7]) | r[4];
            st16(r[1], r[2]);
            r[1] += 2;
            r[2] = lds8(r[7]) | r[4];
            r[7] += 1;
            st16(r[5], r[2]);
            r[3] = lds8(r[7]);
            ctx.t = r[3] == 0;
            r[5] += 2;
            if (ctx.t) break;
        }
    r[15] += 8;
    rts(ctx);
}

} // namespace p_diagnostics
