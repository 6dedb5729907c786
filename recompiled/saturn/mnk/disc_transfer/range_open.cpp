// The CD layer started for the library, its answer turned into the library's
// error codes, and a file opened as a range of 2048-byte sectors from its
// directory entry or from the CD block's own directory.
#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

// Starts the CD layer and sets up file sources for reading. f_06065E30 runs the start-up with a
// work area inside the file library's work, records success in a flag and translates the answer.
// f_06065EBA fills a file_source from a directory entry, or by file id when there is none, then
// derives its sector figures and resets its read state. The pointer at kFileWork must be set
// before f_06065E30 is called, as both it and the start-up work through it. The two answer
// differently: 0 is success from f_06065E30 but failure from f_06065EBA.
Routine r_06065E30{module, 0x06065E30, f_06065E30, 66};
Routine r_06065EBA{module, 0x06065EBA, f_06065EBA, 110};

using namespace disc;

namespace {
constexpr u32 kStarted = 1;
// The largest value that still reads as positive in a signed long.
constexpr u32 kMostPerPlay = 0x7FFFFFFF;
// The CD layer's answers and the library's codes for them.
u32 library_code(u32 layer) {
    // The cast makes the unsigned register value match the negative cases. Only 0 maps to success;
    // a code without its own case becomes -1.
    switch (i32(layer)) {
    case 0:
        return 0;
    case -13:
        return u32(-23);
    case -14:
        return u32(-2);
    case -15:
        return u32(-3);
    case -16:
        return u32(-25);
    default:
        return u32(-1);
    }
}
} // namespace

void f_06065E30(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065E30);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065E30, 0x06065E48, 13});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 w = ld32(kFileWork);
    // Cleared before the attempt, so a failed restart does not leave the flag of an earlier
    // success standing.
    st32(w + work::kLibraryFlags, ld32(w + work::kLibraryFlags) & ~kStarted);
    // The caller's argument moves to r5 first, since r4 is then overwritten with the work area's
    // address.
    r[5] = r[4];
    r[4] = w + work::kCdLayerWork;
    polled_call(ctx, tm, f_06066C08, 0x06065E4A);
    block(ctx, tm, {0x06065E4A, 0x06065E4E, 3});
    r[14] = r[0];
    if (r[14] == 0) {
        block(ctx, tm, {0x06065E50, 0x06065E5A, 6});
        const u32 again = ld32(kFileWork);
        st32(again + work::kLibraryFlags, ld32(again + work::kLibraryFlags) | kStarted);
    }
    block(ctx, tm, {0x06065E5C, 0x06065E8A, 20});
    r[0] = library_code(r[14]);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Only a directory's size is rounded up to whole sectors; the shortfall of the
// last sector is reckoned in 2048-byte sectors whatever the sector form.
void f_06065EBA(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065EBA);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065EBA, 0x06065ECA, 9});
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[14] = r[4]; // the file_source
    r[13] = r[5]; // the entry
    r[12] = r[6]; // the id
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06065F8A, 0x06065F9A, 8});
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 12);
        rts(ctx);
    };
    // A local copy of the source's address serves the whole routine, while r13 changes its
    // meaning: it arrives as the entry and holds the file size from the point where both branches
    // meet.
    const u32 fs = r[14];
    // With no entry the source is filled by f_060675EE, starting at its frame field; the size and
    // the attribute used below are then read from there. The id is stored first and stays even if
    // the look-up fails.
    if (r[13] == 0) {
        block(ctx, tm, {0x06065ECC, 0x06065ED2, 4});
        st32(fs + source::kFileId, r[12]);
        r[4] = r[12];
        r[5] = fs + source::kFrame;
        polled_call(ctx, tm, f_060675EE, 0x06065ED4);
        block(ctx, tm, {0x06065ED4, 0x06065ED6, 2});
        if (r[0] != 0) return leave(0);
        block(ctx, tm, {0x06065ED8, 0x06065EDA, 2});
        r[13] = ld32(fs + source::kSize);
    } else {
        block(ctx, tm, {0x06065EDC, 0x06065EE4, 5});
        u32 size = ld32(r[13] + dir_entry::kLength);
        if (ld8(r[13] + dir_entry::kAttribute) & dir_entry::kDirectory) {
            block(ctx, tm, {0x06065EE6, 0x06065EEC, 4});
            // Adding 0x7FF before the division rounds up: a directory of 3000 bytes gives 5047 /
            // 2048 = 2 sectors, so 4096 bytes, while 2048 stays 2048.
            r[1] = size + 0x7FF;
            r[0] = kSectorBytes;
            polled_call(ctx, tm, f_06057AD8, 0x06065EEE);
            size = r[0] * kSectorBytes;
        }
        block(ctx, tm, {0x06065EF0, 0x06065F10, 17});
        st32(fs + source::kFileId, r[12]);
        st32(fs + source::kFrame, ld32(r[13] + dir_entry::kFrame));
        st32(fs + source::kSize, size);
        st8(fs + source::kUnitSize, ld8(r[13] + dir_entry::kUnitSize));
        st8(fs + source::kGapSize, ld8(r[13] + dir_entry::kGapSize));
        st8(fs + source::kFileNumber, ld8(r[13] + dir_entry::kFileNumber));
        st8(fs + source::kAttribute, ld8(r[13] + dir_entry::kAttribute));
        // r13 may be replaced only now, after the last field has been read through it as the
        // entry.
        r[13] = size;
    }

    block(ctx, tm, {0x06065F12, 0x06065F14, 2});
    r[4] = ld8(fs + source::kAttribute);
    polled_call(ctx, tm, f_06066446, 0x06065F16);
    block(ctx, tm, {0x06065F16, 0x06065F22, 7});
    st32(fs + source::kDataBytes, r[0]);
    // The same rounding by shift: 5000 bytes give 7047 >> 11 = 3 sectors, and an empty file gives
    // 0.
    st32(fs + source::kSectorCount, (r[13] + 0x7FF) >> 11);
    if (ld32(fs + source::kDataBytes) == 0) {
        st32(fs + source::kShortfall, 0);
    } else {
        block(ctx, tm, {0x06065F24, 0x06065F28, 3});
        r[1] = r[13];
        r[0] = kSectorBytes;
        polled_call(ctx, tm, f_060591B0, 0x06065F2A);
        block(ctx, tm, {0x06065F2A, 0x06065F2E, 3});
        // For 5000 bytes the remainder is 904 and the shortfall 2048 - 904 = 1144. The second
        // remainder matters for whole sectors: 4096 bytes leave 0, which gives 2048 here and must
        // become 0.
        r[1] = kSectorBytes - r[0];
        r[0] = kSectorBytes;
        polled_call(ctx, tm, f_060591B0, 0x06065F30);
        st32(fs + source::kShortfall, r[0]);
    }

    block(ctx, tm, {0x06065F38, 0x06065F3A, 2});
    r[4] = fs;
    polled_call(ctx, tm, f_06066680, 0x06065F3C);
    block(ctx, tm, {0x06065F3C, 0x06065F3E, 2});
    // On this failure the fields written so far stay in the source, but the read state below is
    // not reset, so a source may be used only after an answer of 1.
    if (r[0] == 0) return leave(0);
    block(ctx, tm, {0x06065F40, 0x06065F56, 12});
    for (u32 field : {source::kBufferMode, source::kReadStatus, source::kRequested, source::kAccounted})
        st32(fs + field, 0);
    st32(fs + source::kMostPerPlay, kMostPerPlay);
    leave(1);
}

} // namespace p_mnk
