// Stream channel 1, the background stream: a stage file copied into VDP2
// memory from 0x25E78000 a sector per frame. The start opens the file and has
// the drive read ahead; the loader object claims the started stream and steps
// it once a frame; the step delivers sectors, completes the stream with the
// file rewound, and loads the whole file at once when the drive fails.
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

// A start picks a file, opens it and leaves kStreamIdle in the sector word, which offers the
// stream to a loader. The loader object claims it by turning that word to 0, then calls the step
// until it answers nonzero. The step runs a small state machine on kCh1Phase: settle, request,
// transfer, or a blocking mode that does both halves in one call. All of them share the channel 1
// words and the polled kStreamBytes and kStreamResult, so a claim must come before the steps, and
// a poll before those two words are read.
Routine r_0601311C{module, 0x0601311C, f_0601311C, 186};
Routine r_06013414{module, 0x06013414, f_06013414, 12};
Routine r_0601342C{module, 0x0601342C, f_0601342C, 204};
Routine r_060135C4{module, 0x060135C4, f_060135C4, 37};

namespace {
using namespace flow;
constexpr u32 kNoFile = u32(-100);
// The loader object treats any nonzero step result as the end, so kAbandoned, kEnded and kNoStream
// all stop it.
constexpr u32 kAbandoned = 0xFF;
constexpr u32 kEnded = u32(-1);
constexpr u32 kNoStream = 1;
constexpr u32 kLastPhase = 6;
namespace start_flag {
constexpr u32 kFixedFile = 0x001;
constexpr u32 kRequestFirst = 0x010;
// Checked before kRequestFirst, so it wins when both bits are set.
constexpr u32 kSettleFirst = 0x100;
} // namespace start_flag
namespace state {
// kBlocking waits inside one step until a sector is in, kSettle polls once a step until the
// read-ahead has settled, kRequest asks for a sector, and kTransfer waits for it across steps.
constexpr u32 kBlocking = 0, kSettle = 1, kRequest = 2, kTransfer = 4;
}

// The way out when the drive fails: after f_06012B7C the file is loaded by name to the start of
// the window, not to the current write address, so sectors already delivered do not matter. ret is
// the first call's return address; the second's lies 8 bytes on.
void abandon(SH2Context& ctx, const Timing& tm, u32 ret) {
    polled_call(ctx, tm, f_06012B7C, ret);
    block(ctx, tm, 5);
    ctx.r[4] = ld32(kCh1FileName);
    ctx.r[5] = kCh1Window;
    polled_call(ctx, tm, f_060121FC, ret + 8);
    ctx.r[0] = kAbandoned;
}
// Polls channel 1 once and returns false only for kPollFailed. Callers look at kStreamBytes and
// kStreamResult after it.
bool poll(SH2Context& ctx, const Timing& tm, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = 1;
    polled_call(ctx, tm, f_0601292C, ret);
    block(ctx, tm, 3);
    return ctx.r[0] != kPollFailed;
}
// The stall detector on the polled amount and, when it fires, the handle's
// read amount: whether the read-ahead has settled with data in the buffer.
bool settled(SH2Context& ctx, const Timing& tm, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    r[4] = ld32(kStreamBytes);
    polled_call(ctx, tm, f_060126A0, ret);
    block(ctx, tm, 3);
    if (r[0] == 0) return false;
    block(ctx, tm, 3);
    r[4] = ld32(kCh1Handle);
    polled_call(ctx, tm, f_06062AB8, ret + 8);
    block(ctx, tm, 3);
    return i32(r[0]) > 0;
}
// Advances the write address by the real byte count but the sector count by one, even if the
// amount is more than a sector.
void deliver(u32 amount) {
    st32(kCh1Write, ld32(kCh1Write) + amount);
    st32(kCh1Sector, ld32(kCh1Sector) + 1);
}
} // namespace

// Starts the stream; the flags in r4 choose the file and the first phase. It returns a negative
// result if no file was found, kAbandoned if the start was given up, and otherwise kStreamResult.
void f_0601311C(SH2Context& ctx) {
    enter(ctx, r_0601311C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    polled_call(ctx, tm, f_060126CA, 0x0601312A);

    block(ctx, tm, 4);
    bool chosen = true;
    if (r[14] & start_flag::kFixedFile) {
        r[4] = ld32(kCh1FileTable + 4 * kCh1FixedEntry);
    } else {
        block(ctx, tm, 4);
        const u32 phase = ld32(kStagePhase);
        // The compare is unsigned, so a negative phase is rejected too and the table is read only
        // at entries 0 to 6.
        if (phase > kLastPhase) {
            st32(kStreamResult, kNoFile);
            chosen = false;
        } else {
            r[4] = ld32(kCh1FileTable + 4 * phase);
        }
    }
    if (chosen) {
        block(ctx, tm, 4);
        st32(kCh1FileName, r[4]);
        polled_call(ctx, tm, f_060625F8, 0x0601315A);
        block(ctx, tm, 3);
        st32(kStreamResult, r[0]);
        chosen = i32(r[0]) >= 0;
    }
    // Without a file the routine leaves before it touches the channel's handle, open and busy
    // words, so an earlier stream's words stay as they were.
    if (!chosen) {
        block(ctx, tm, 4);
        r[0] = ld32(kStreamResult);
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }

    block(ctx, tm, 3);
    // The step leaves kCh1Open set when a stream completes, so the old handle is still held here.
    // It must be dealt with before the new one overwrites kCh1Handle, the only place it is kept.
    if (ld32(kCh1Open) != 0) {
        block(ctx, tm, 3);
        r[4] = ld32(kCh1Handle);
        polled_call(ctx, tm, f_06062E18, 0x06013170);
        block(ctx, tm, 3);
        r[4] = ld32(kCh1Handle);
        polled_call(ctx, tm, f_06062840, 0x06013178);
    }
    block(ctx, tm, 8);
    st32(kCh1Busy, 1);
    st32(kCh1Open, 1);
    r[4] = ld32(kStreamResult);
    polled_call(ctx, tm, f_06062796, 0x0601318A);
    block(ctx, tm, 3);
    st32(kCh1Handle, r[0]);
    r[4] = r[0];
    polled_call(ctx, tm, f_0606325E, 0x06013194);
    block(ctx, tm, 4);
    r[4] = ld32(kCh1Handle);
    r[5] = 0;
    polled_call(ctx, tm, f_0606309A, 0x0601319E);
    block(ctx, tm, 4);
    r[4] = ld32(kCh1Handle);
    r[5] = 1;
    polled_call(ctx, tm, f_0606316A, 0x060131A8);
    block(ctx, tm, 4);
    r[4] = ld32(kCh1Handle);
    r[5] = 1;
    polled_call(ctx, tm, f_06063032, 0x060131B2);
    block(ctx, tm, 3);
    r[4] = 1;
    polled_call(ctx, tm, f_060127BC, 0x060131BA);
    block(ctx, tm, 3);
    if (r[0] != 0) {
        r[0] = kAbandoned;
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        return rts(ctx);
    }

    bool failed = false;
    u32 start;
    if (r[14] & start_flag::kSettleFirst) {
        start = state::kBlocking;
        // Waits within this call until the read-ahead has settled or a poll fails. The steps that
        // follow then run in the blocking phase, with data already buffered.
        for (;;) {
            if (!poll(ctx, tm, 0x060131D6)) {
                failed = true;
                break;
            }
            if (settled(ctx, tm, 0x060131E0)) break;
            branch_poll(ctx, tm);
        }
    } else if (r[14] & start_flag::kRequestFirst) {
        // No poll is made here; the first step issues its request at once.
        start = state::kRequest;
    } else {
        start = state::kSettle;
        // One poll only; the steps carry on the waiting, one poll each.
        failed = !poll(ctx, tm, 0x06013210);
    }
    if (failed) {
        abandon(ctx, tm, 0x06013240);
    } else {
        block(ctx, tm, 8);
        st32(kCh1Phase, start);
        // Set only on success. After a failure the file has been loaded whole, and this word is
        // not set to kStreamIdle here, so the start does not offer a stream to claim.
        st32(kCh1Sector, kStreamIdle);
        st32(kCh1Write, kCh1Window);
        r[0] = ld32(kStreamResult);
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Claims a started stream: returns 0 and zeroes the sector count if it was kStreamIdle, otherwise
// returns 1 and changes nothing. A second loader is thus refused while the first one's stream is
// under way.
void f_06013414(SH2Context& ctx) {
    enter(ctx, r_06013414);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    r[5] = kCh1Sector;
    r[2] = ld32(r[5]);
    r[3] = kStreamIdle;
    if (r[2] == r[3]) {
        r[4] = 0;
        st32(r[5], r[4]);
        r[0] = 0;
    } else {
        r[0] = 1;
    }
    rts(ctx);
}

// One step of the stream. It returns 0 while there is more to do, kNoStream if none is open,
// kEnded after completion and kAbandoned after a drive failure.
void f_0601342C(SH2Context& ctx) {
    enter(ctx, r_0601342C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 5);
    if (ld32(kCh1Open) == 0) {
        r[0] = kNoStream;
        return rts(ctx);
    }
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // The last data only marks the sector count, and completion follows on the next call. The test
    // is at-or-above because the blocking path leaves kBackgroundDone plus one.
    if (i32(ld32(kCh1Sector)) >= i32(kBackgroundDone)) {
        block(ctx, tm, 5);
        r[4] = ld32(kCh1Handle);
        r[5] = 0;
        r[6] = 0;
        polled_call(ctx, tm, f_0606285E, 0x0601344E);
        block(ctx, tm, 8);
        // Restores the words a claim expects: the count is idle again and writing begins at the
        // window's start.
        st32(kCh1Sector, kStreamIdle);
        st32(kCh1Busy, 0);
        st32(kCh1Write, kCh1Window);
        r[0] = kEnded;
    } else {
        block(ctx, tm, 4);
        const u32 phase = ld32(kCh1Phase);
        r[0] = 0;
        if (phase == state::kSettle) {
            if (!poll(ctx, tm, 0x06013480)) {
                abandon(ctx, tm, 0x06013590);
            } else {
                // Only the phase changes here; the request itself goes out on the next step.
                if (settled(ctx, tm, 0x0601348A)) st32(kCh1Phase, state::kRequest);
                r[0] = 0;
            }
        } else if (phase == state::kRequest || phase == state::kTransfer) {
            // A request is followed by a poll in the same step. If the sector is not complete yet,
            // the phase stays kTransfer, so later steps poll without asking again.
            if (phase == state::kRequest) {
                block(ctx, tm, 3);
                r[4] = 1;
                polled_call(ctx, tm, f_06012876, 0x060134BA);
                block(ctx, tm, 3);
                st32(kCh1Phase, state::kTransfer);
            }
            if (!poll(ctx, tm, 0x060134CA)) {
                abandon(ctx, tm, 0x06013590);
            } else {
                block(ctx, tm, 6);
                const u32 amount = ld32(kStreamBytes);
                // The end of the file is tested before the size, since the last piece may be
                // shorter than a sector and would never pass the size test.
                if (ld32(kStreamResult) == 0) {
                    block(ctx, tm, 6);
                    st32(kCh1Write, ld32(kCh1Write) + amount);
                    st32(kCh1Sector, kBackgroundDone);
                } else if (amount >= kSectorBytes) {
                    block(ctx, tm, 8);
                    // Back to kRequest, so the next sector is asked for on the next step and one
                    // step delivers at most once.
                    st32(kCh1Phase, state::kRequest);
                    deliver(amount);
                }
                r[0] = 0;
            }
        } else {
            // Phase 0 and any value not handled above come here. One request is made, then the
            // loop polls until a full sector, the end of the file or a failure.
            block(ctx, tm, 3);
            r[4] = 1;
            polled_call(ctx, tm, f_06012876, 0x06013528);
            for (;;) {
                if (!poll(ctx, tm, 0x06013530)) {
                    abandon(ctx, tm, 0x06013590);
                    break;
                }
                block(ctx, tm, 6);
                const u32 amount = ld32(kStreamBytes);
                if (ld32(kStreamResult) == 0) {
                    block(ctx, tm, 8);
                    // deliver comes after this store and raises the count by one more, which the
                    // completion test allows for. In the other order the store would still mark
                    // the end.
                    st32(kCh1Sector, kBackgroundDone);
                    deliver(amount);
                    r[0] = 0;
                    break;
                }
                if (amount >= kSectorBytes) {
                    block(ctx, tm, 6);
                    deliver(amount);
                    r[0] = 0;
                    break;
                }
                branch_poll(ctx, tm);
            }
        }
    }
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// One frame of the loader object in r4. Phase 0 tries the claim and phase 1 runs a step; other
// phases do nothing. The phase is read once on entry, so the first step comes a call after the
// claim.
void f_060135C4(SH2Context& ctx) {
    enter(ctx, r_060135C4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 7);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = ld8(r[14] + loader_slot::kPhase);
    if (r[13] == 0) {
        block(ctx, tm, 8);
        // The kind is set before the claim is tried and goes back to 0 if it is refused, so a
        // refused loader does not keep its kind or retry from here.
        st8(r[14] + loader_slot::kKind, kBackgroundLoaderKind);
        st8(r[14] + loader_slot::kScratch0, 0);
        st8(r[14] + loader_slot::kScratch1, 0);
        polled_call(ctx, tm, f_06013414, 0x060135E0);
        block(ctx, tm, 3);
        if (r[0] == 0)
            st8(r[14] + loader_slot::kPhase, ld8(r[14] + loader_slot::kPhase) + 1);
        else
            st8(r[14] + loader_slot::kKind, 0);
    } else if (r[13] == 1) {
        polled_call(ctx, tm, f_0601342C, 0x060135F8);
        block(ctx, tm, 3);
        // Completion, a missing stream and a drive failure all end the loader alike, by clearing
        // its kind.
        if (r[0] != 0) st8(r[14] + loader_slot::kKind, 0);
    }
    block(ctx, tm, 6);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
