// The menu screen's data-file loader: one step per pass, it streams the file
// that the shown page needs into low work RAM, abandons a load that is no
// longer wanted, and records which file is complete so the pages know what
// they may read.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/stg_e/stg_e_memory.h"

namespace p_stg_e {

// Keeps one data file in a fixed buffer in step with the sub-mode and the stage choice. Each call
// runs a single state of a small machine: idle picks a file and opens its stream, the loading
// states advance or abandon it, and the in-memory states watch for the file to fall out of use.
// Both kinds of file share one destination, so opening a stream first marks the buffer's content
// as invalid.
Routine r_060E8850{module, 0x060E8850, f_060E8850, 206};

namespace {

// State 1 is idle, 2 and 3 are loading and holding the first page's file, and 4 and 5 are the same
// for a stage's file. State 0 only moves on to 1.
constexpr u32 kLoaderState = 0x060EFB12;
constexpr u32 kFileInMemory = 0x060EFB13; // signed; -1 while loading
constexpr u32 kFileLoading = 0x060EFB14;  // signed
constexpr u32 kStageFiles = 0x060EC6E5;
constexpr u32 kFileNames = 0x060EFA20;
constexpr u32 kFirstPageFile = 1;

constexpr u32 kSectorsPerStep = 2;
// At 2048 bytes a sector this is 0x8C000 bytes, so a full load from 0x00270000 ends at 0x002FC000,
// still inside low work RAM. At two sectors a step it takes 140 steps.
constexpr u32 kSectors = 280;
constexpr u32 kDestination = 0x00270000;
constexpr u32 kStreamMode = 16;

namespace at {
constexpr u32 kOpenFirst = 0x7C;
constexpr u32 kOpenStage = 0xCA;
constexpr u32 kStopFirst = 0xEA;
constexpr u32 kStepFirst = 0xF6;
constexpr u32 kStopStage = 0x13A;
constexpr u32 kStepStage = 0x146;
} // namespace at

// The mode is a fifth argument and goes on the stack; the caller drops it again after the call.
void start_stream(const OverlayCode& c, u32 jsr, u32 name) {
    SH2Context& ctx = c.ctx;
    push(ctx, kStreamMode);
    c.call(p_mnk::f_06012D9C, jsr, name, kSectorsPerStep, kSectors, kDestination);
    ctx.r[15] += 4;
}

// The result is zero-extended, while the file bytes it is compared with are read as signed, so
// file numbers must stay below 0x80 to match.
u32 stage_file() {
    return ld8(kStageFiles + lds8(kStageChoice));
}

// Sub-mode 2 wants the first page's file and sub-mode 3 the chosen stage's; others start nothing.
// If the wanted file is already in memory, the state skips to 3 or 5 without reading the disc.
void idle(const OverlayCode& c, u32 s) {
    c.run(0x4C, 0x52, 4);
    if (s <= 1) return;
    if (s == 2) {
        c.run(0x54, 0x5C, 5);
        if (lds8(kFileInMemory) == kFirstPageFile) {
            c.run(0x5E, 0x62, 3);
            st8(kLoaderState, 3);
            return;
        }
        c.run(0x64, 0x7C, 13);
        start_stream(c, at::kOpenFirst, ld32(kFileNames + 4 * kFirstPageFile));
        c.run(0x80, 0x8E, 8);
        st8(kFileLoading, kFirstPageFile);
        // 0xFF reads back as -1, which keeps a partly overwritten buffer from passing for the
        // earlier file.
        st8(kFileInMemory, 0xFF);
        st8(kLoaderState, 2);
        return;
    }
    c.run(0x90, 0x92, 2);
    if (s != 3) return;
    c.run(0x94, 0xA6, 10);
    st8(kFileLoading, stage_file());
    const u32 loading = lds8(kFileLoading);
    if (loading == lds8(kFileInMemory)) {
        c.run(0xA8, 0xAC, 3);
        st8(kLoaderState, 5);
        return;
    }
    c.run(0xAE, 0xCA, 15);
    start_stream(c, at::kOpenStage, ld32(kFileNames + 4 * loading));
    c.run(0xCE, 0xD6, 5);
    st8(kFileInMemory, 0xFF);
    st8(kLoaderState, 4);
}

// kFileInMemory is left at -1, so an abandoned file is never taken as complete. The next pass runs
// idle, which chooses afresh.
void stop_stream(const OverlayCode& c, u32 jsr) {
    st8(kFileLoading, 0);
    c.call(p_mnk::f_06012C5E, jsr);
    c.run(jsr + 4, jsr + 6, 2);
    st8(kLoaderState, 1);
}

void loading_first(const OverlayCode& c, u32 s) {
    c.run(0xD8, 0xDC, 3);
    // Only sub-modes above 2 abandon this load; going back to 0 or 1 lets it finish.
    if (s > 2) {
        c.run(0xDE, 0xEA, 7);
        return stop_stream(c, at::kStopFirst);
    }
    c.run(0xF2, 0xF6, 2);
    const u32 done = c.call(p_mnk::f_06012F2E, at::kStepFirst);
    c.run(0xFA, 0xFC, 2);
    if (done == 0) return;
    c.run(0xFE, 0x104, 4);
    st8(kFileInMemory, kFirstPageFile);
    st8(kLoaderState, 3);
}

void loading_stage(const OverlayCode& c, u32 s) {
    c.run(0x118, 0x12A, 10);
    // The file for the current choice is looked up again on every pass, so moving to a stage with
    // another file stops the stream at once, while a stage that shares the file lets it run on.
    if (stage_file() != lds8(kFileLoading) || s >= 4) {
        c.run(0x12C, 0x13A, 8);
        return stop_stream(c, at::kStopStage);
    }
    c.run(0x142, 0x146, 2);
    const u32 done = c.call(p_mnk::f_06012F2E, at::kStepStage);
    c.run(0x14A, 0x14C, 2);
    if (done == 0) return;
    c.run(0x14E, 0x156, 5);
    st8(kFileInMemory, ld8(kFileLoading));
    st8(kLoaderState, 5);
}

void in_memory_stage(const OverlayCode& c, u32 s, u32 in_memory) {
    c.run(0x158, 0x15C, 3);
    if (s == 3) {
        c.run(0x15E, 0x16C, 8);
        if (stage_file() == in_memory) return;
    }
    c.run(0x16E, 0x170, 2);
    // Only the state changes here. kFileInMemory still names the file, so returning to sub-mode 3
    // with the same choice, and no other load in between, needs no new read.
    st8(kLoaderState, 1);
}

} // namespace

void f_060E8850(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E8850);
    c.run(0x00, 0x2A, 22);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[10]);
    push(ctx, ctx.r[9]);
    push(ctx, ctx.pr);
    ctx.r[7] = 0;
    ctx.r[9] = 2;
    ctx.r[10] = kFileInMemory;
    ctx.r[11] = kFileLoading;
    ctx.r[12] = 1;
    ctx.r[13] = ld8(p_mnk::kSubModeByte);
    ctx.r[14] = kLoaderState;
    ctx.r[4] = kStageChoice;
    ctx.r[5] = kStageFiles;
    ctx.r[6] = lds8(kFileInMemory);
    ctx.r[0] = ld8(kLoaderState);
    const u32 s = ctx.r[13];
    const u32 in_memory = ctx.r[6];
    switch (ctx.r[0]) {
    case 0:
        c.run(0x2C, 0x30, 3);
        st8(kLoaderState, 1);
        break;
    case 1:
        c.run(0x32, 0x34, 2);
        idle(c, s);
        break;
    case 2:
        c.run(0x32, 0x36, 3);
        loading_first(c, s);
        break;
    case 3:
        c.run(0x32, 0x38, 4);
        c.run(0x106, 0x10A, 3);
        // The file stays recorded as in memory, so idle can return to state 3 without loading it
        // again.
        if (s != 2) st8(kLoaderState, 1);
        break;
    case 4:
        c.run(0x32, 0x3A, 5);
        loading_stage(c, s);
        break;
    case 5:
        c.run(0x32, 0x3C, 6);
        in_memory_stage(c, s, in_memory);
        break;
    default:
        c.run(0x32, 0x3E, 7);
        break;
    }
    c.run(0x172, 0x182, 9);
    ctx.pr = pop(ctx);
    ctx.r[9] = pop(ctx);
    ctx.r[10] = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_e
