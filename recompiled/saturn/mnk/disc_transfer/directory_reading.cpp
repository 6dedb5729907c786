// Directories read from the disc: a directory file's records decoded into the
// game's directory table, with or without names, and the CD block's own
// current directory changed through the CD layer when there is no table.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

Routine r_06064CB0{module, 0x06064CB0, f_06064CB0, 48};
Routine r_06064DAE{module, 0x06064DAE, f_06064DAE, 2};
Routine r_06064DB2{module, 0x06064DB2, f_06064DB2, 50};
Routine r_06064E1A{module, 0x06064E1A, f_06064E1A, 50};
Routine r_06064E82{module, 0x06064E82, f_06064E82, 90};
Routine r_06064F3C{module, 0x06064F3C, f_06064F3C, 15};
Routine r_060654C6{module, 0x060654C6, f_060654C6, 28};

using namespace disc;

namespace {
constexpr u32 kNotDirectory = u32(-6);
constexpr u32 kFileSystemNotReserved = u32(-7), kDriveFatal = u32(-25), kLayerFailed = u32(-1);
constexpr u32 kLayerBusy = u32(-5), kLayerFatal = u32(-16);
// The parsers' frame: +0 the handle, +4 the decoded record, +32 the reader.
constexpr u32 kFrameRecord = 4, kFrameReader = 32, kFrameSize = 52;
} // namespace

void f_06064CB0(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06064CB0);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06064CB0, 0x06064CBE, 8});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[15] -= 8; // +0 the attribute, +4 the sectors asked for
    r[14] = r[4];
    r[13] = r[5];
    st32(r[15] + 4, r[6]);
    auto leave = [&] {
        block(ctx, tm, {0x06064D02, 0x06064D12, 7});
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        rts(ctx);
    };

    if (r[14] != 0) {
        block(ctx, tm, {0x06064CC2, 0x06064CCE, 7});
        r[4] = r[14];
        r[5] = r[6] = r[7] = 0;
        sub_call5(ctx, tm, f_06062A3A, 0x06064CD0, r[15]);
        block(ctx, tm, {0x06064CD2, 0x06064CDA, 5});
        if ((ld32(r[15]) & dir_entry::kDirectory) == 0) {
            r[0] = kNotDirectory;
            return leave();
        }
        block(ctx, tm, {0x06064CDC, 0x06064CE0, 3});
        r[4] = r[14];
        r[5] = ld32(r[15] + 4);
        polled_call(ctx, tm, f_06062D44, 0x06064CE2);
        block(ctx, tm, {0x06064CE2, 0x06064CE4, 2});
        if (r[0] != 0) return leave();
    }

    block(ctx, tm, {0x06064CE6, 0x06064CF2, 7});
    r[4] = r[14];
    r[5] = ld32(r[13] + descriptor::kTable);
    r[6] = ld32(r[13] + descriptor::kCapacity);
    if (ld32(r[13] + descriptor::kKind) == 0)
        polled_call(ctx, tm, f_06064E1A, 0x06064CF8);
    else
        polled_call(ctx, tm, f_06064E82, 0x06064D00);
    leave();
}

namespace {

// The loop both parsers share: one record decoded into the frame per slot
// until the table is full or the directory ends; the slot before the last
// one reached gets the end mark. Returns false when the decoder failed (its
// result in r0). Registers: r14 the slot, r13 the slots left, r12 the slots
// used; r11 the slot size.
template <typename Copy> bool parse(SH2Context& ctx, const Timing& tm, u32 at, u32 slot_size, Copy copy) {
    u32* r = ctx.r;
    block(ctx, tm, {at, at + 18, 12});
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    st32(r[15], r[4]);
    r[14] = r[5];
    r[13] = r[6];
    r[12] = 0;
    r[11] = slot_size;
    r[5] = r[4];
    r[4] = r[15] + kFrameReader;
    polled_call(ctx, tm, f_06064F3C, at + 20);
    bool decoded = true;
    while (i32(r[13]) > 0) {
        block(ctx, tm, {at + 20, at + 26, 4});
        r[4] = r[15] + kFrameReader;
        r[5] = r[15] + kFrameRecord;
        polled_call(ctx, tm, f_06065196, at + 28);
        block(ctx, tm, {at + 28, at + 30, 2});
        if (r[0] != 0) {
            decoded = false;
            break;
        }
        block(ctx, tm, {at + 32, at + 38, 4});
        if (ld8(r[15] + kFrameRecord + dir_record::kRecordLength) == 0) break;
        copy();
        r[13]--;
        r[12]++;
        branch_poll(ctx, tm);
    }
    if (decoded) {
        // No slot used: the mark has nowhere to go inside the table.
        block(ctx, tm, {at + 60, at + 70, 6});
        if (r[12] != 0) {
            const u32 last = r[14] - r[11] + dir_entry::kAttribute;
            st8(last, ld8(last) | dir_entry::kEndMark);
        }
        r[0] = r[12];
    }
    block(ctx, tm, {at + 72, at + 86, 8});
    r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
    return decoded;
}

} // namespace

void f_06064E1A(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06064E1A);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    parse(ctx, tm, 0x06064E1A, dir_entry::kShortSize, [&] {
        block(ctx, tm, {0x06064E42, 0x06064E46, 3});
        r[4] = r[14];
        r[5] = r[15] + kFrameRecord;
        polled_call(ctx, tm, f_060654C6, 0x06064E48);
        r[14] += dir_entry::kShortSize;
    });
}

// A record whose name repeats the slot before (two versions of one file) is
// not copied but still takes its slot, so each entry's index stays its
// record's place in the directory file. The first three records are copied
// whatever they are named.
void f_06064E82(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06064E82);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    parse(ctx, tm, 0x06064E82, dir_entry::kNamedSize, [&] {
        block(ctx, tm, {0x06064EAA, 0x06064EB0, 4});
        const u32 name = r[15] + kFrameRecord + dir_record::kName;
        bool repeat = false;
        if (r[12] >= 3) {
            block(ctx, tm, {0x06064EB2, 0x06064EBC, 6});
            r[4] = r[14] - dir_entry::kNamedSize + dir_entry::kName;
            r[5] = name;
            r[6] = dir_entry::kNameBytes;
            polled_call(ctx, tm, f_0605961C, 0x06064EBE);
            block(ctx, tm, {0x06064EBE, 0x06064EC0, 2});
            repeat = r[0] == 0;
        }
        if (!repeat) {
            block(ctx, tm, {0x06064EC2, 0x06064EC6, 3});
            r[4] = r[14];
            r[5] = r[15] + kFrameRecord;
            polled_call(ctx, tm, f_060654C6, 0x06064EC8);
            block(ctx, tm, {0x06064EC8, 0x06064ED2, 6});
            r[4] = r[14] + dir_entry::kName;
            r[5] = name;
            r[6] = dir_entry::kNameBytes;
            polled_call(ctx, tm, f_0605745C, 0x06064ED4);
        }
        r[14] += dir_entry::kNamedSize;
    });
}

void f_06064F3C(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06064F3C);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x06064F3C, 0x06064F58, 15});
    st32(r[4] + dir_reader::kHandle, r[5]);
    st32(r[4] + dir_reader::kBuffer, ld32(kFileWork) + work::kSectorBuffer);
    st32(r[4] + dir_reader::kPosition, dir_reader::kNothingLoaded);
    // Without a file the count is never used; it is not read from address 0.
    st32(r[4] + dir_reader::kSectorCount, r[5] != 0 ? ld32(r[5] + handle::kSectorCount) : 0);
    st32(r[4] + dir_reader::kSectorsDone, 0);
    rts(ctx);
}

void f_060654C6(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060654C6);
    u32* r = ctx.r;
    block(ctx, frame.tm, {0x060654C6, 0x060654FC, 28});
    st32(r[4] + dir_entry::kFrame, ld32(r[5] + dir_record::kFrame));
    st32(r[4] + dir_entry::kLength, ld32(r[5] + dir_record::kLength));
    st8(r[4] + dir_entry::kFileNumber, ld8(r[5] + dir_record::kFileNumber));
    st8(r[4] + dir_entry::kAttribute, ld8(r[5] + dir_record::kAttribute));
    st8(r[4] + dir_entry::kUnitSize, ld8(r[5] + dir_record::kUnitSize));
    st8(r[4] + dir_entry::kGapSize, ld8(r[5] + dir_record::kGapSize));
    rts(ctx);
}

// The CD layer's directory operation is started again until a service step
// finds nothing left to do: while it is pending the start answers -1, which
// is not looked at. Only the CD layer's answers end the loop.
void f_06064DB2(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06064DB2);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06064DB2, 0x06064DC2, 9});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 4; // the file count the operation writes
    r[14] = r[4];
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06064E0A, 0x06064E16, 6});
        r[0] = result;
        r[15] += 4;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    r[4] = cd_layer::kCountdownSteps;
    polled_call(ctx, tm, f_0606789E, 0x06064DC4);
    for (;;) {
        block(ctx, tm, {0x06064DC4, 0x06064DCE, 5});
        r[4] = r[14];
        r[5] = cd_layer::kFileSystemPartition;
        r[6] = r[15];
        polled_call(ctx, tm, f_06067486, 0x06064DD0);
        block(ctx, tm, {0x06064DD0, 0x06064DD4, 3});
        if (r[0] == kLayerBusy) return leave(kFileSystemNotReserved);
        block(ctx, tm, {0x06064DD6, 0x06064DD8, 2});
        polled_call(ctx, tm, f_060676FC, 0x06064DDA);
        block(ctx, tm, {0x06064DDA, 0x06064DDE, 3});
        if (r[0] == kLayerFatal) return leave(kDriveFatal);
        if (r[0] == 0) break;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06064DEA, 0x06064DEC, 2});
    polled_call(ctx, tm, f_060678A6, 0x06064DEE);
    block(ctx, tm, {0x06064DEE, 0x06064DF2, 3});
    if (r[0] == kLayerFatal) return leave(kDriveFatal);
    if (r[0] != 0) return leave(kLayerFailed);
    leave(ld32(r[15]));
}

// The root: r4 = -1 and on into the change, whose return is this routine's.
void f_06064DAE(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06064DAE);
    block(ctx, frame.tm, {0x06064DAE, 0x06064DB0, 2});
    ctx.r[4] = u32(-1);
    jump(ctx, f_06064DB2);
}

} // namespace p_mnk
