// The CD audio player of the settings screen: three pages of disc tracks,
// single tracks or page ranges played once or repeated, a follow mode that
// tracks the playing entry, the pause, and the caption of a changed sound
// output mode. Left with Start.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"

namespace p_mnk {

// Runs a loop of its own that returns only after Start, with kCdState as its step: 0 builds the
// page, 1 runs it, 2 leaves. Building a page raises the state to 1, and a page change lowers it
// again so that the next pass rebuilds. Each running pass first matches the drive's track to a
// page entry, then moves the cursor, then acts on the buttons, so a button works on the cursor as
// just moved. The follow flag ties the cursor to the playing entry and makes cursor steps change
// the track.
Routine r_06054E08{module, 0x06054E08, f_06054E08, 420};

using namespace modes;

namespace {

constexpr u32 kPaused = 1, kPlayingState = 3;
constexpr u32 kOnce = 0, kRepeat = 31;
constexpr u32 kItem = 197, kItemChunk = 0x12000;
namespace cd_button {
constexpr u32 kA = 0x0400, kX = 0x0040, kY = 0x0020, kC = 0x0200, kZ = 0x0010, kB = 0x0100;
} // namespace cd_button

bool either_pad(u32 word, u32 mask) {
    // The same word offset is applied to two pad blocks, so either pad can operate the page.
    return ((ld16(kPadState + word) & mask) != 0) || ((ld16(flow::kHeld2 + word) & mask) != 0);
}
u32 page() {
    return ld32(kCdPage);
}
u32 page_entries() {
    return kCdTrackList + exts16(kCdPageSize * page());
}
u32 entry_at(u32 e) {
    // The offset is sign-extended from eight bits, so entry number times entry size must stay
    // below 128.
    return page_entries() + exts8(kCdEntrySize * e);
}
u32 page_count() {
    return ld8(kCdPageCounts + page());
}

void sound_request(SH2Context& ctx, const Timing& tm, u32 code, u32 ret) {
    block(ctx, tm, 2);
    ctx.r[4] = code;
    polled_call(ctx, tm, f_060120EC, ret);
}

bool pressed(SH2Context& ctx, const Timing& tm, u32 mask, u32 ret) {
    block(ctx, tm, 3);
    ctx.r[4] = mask;
    polled_call(ctx, tm, f_06051D20, ret);
    block(ctx, tm, 2);
    return ctx.r[0] != 0;
}

void set_up_page(SH2Context& ctx, const Timing& tm) {
    block(ctx, tm, 8);
    st8(kCdPlaying, kNoEntry);
    st8(kCdCursor, 0);
    polled_call(ctx, tm, f_06050986, 0x06054E50);
    block(ctx, tm, 3);
    ctx.r[4] = page();
    polled_call(ctx, tm, f_0605180C, 0x06054E5A);
    block(ctx, tm, 10);
    st8(kCdFollow, 0);
    // Taking the present output mode as already seen keeps the caption from appearing merely
    // because a page was opened.
    st8(kCdOutputSeen, ld8(kOutputMirror));
    st32(kCdCaptionTimer, 0);
    st16(kCdState, ld16(kCdState) + 1);
}

// Up steps back on a new press, Down forward with repeat; true when the
// page changed.
bool page_step() {
    // The old page is kept for the comparison at the end, which also covers the wrap.
    st32(kCdPreviousPage, page());
    if (either_pad(pad_word::kPressed, button::kUp)) {
        const u32 p = page() - 1;
        st32(kCdPage, p);
        // Stepping up from page 0 gives -1, which is tested as signed and becomes the last page.
        // Down from the last page goes to 0. If both are pressed, only Up counts.
        if (i32(p) < 0) st32(kCdPage, kCdLastPage);
    } else if (either_pad(pad_word::kRepeat, button::kDown)) {
        const u32 p = page() + 1;
        st32(kCdPage, p);
        if (i32(p) > i32(kCdLastPage)) st32(kCdPage, 0);
    }
    return page() != ld32(kCdPreviousPage);
}

void follow_drive() {
    const u32 w = ld32(kDriveStatus);
    // Bits 8 to 15 are the drive state and the low byte is the track: 0x0305 means state 3,
    // playing track 5. In other states than paused or playing the marks stay as they were.
    const u32 s = u32(i32(w) >> 8) & 0xFF;
    if (s == kPaused) {
        st8(kCdFollow, 0);
        st8(kCdPlaying, kNoEntry);
    } else if (s == kPlayingState) {
        for (u32 e = 0; e < page_count(); e++) {
            // A track that is not on this page matches nothing and leaves the playing mark
            // unchanged.
            if (ld8(entry_at(e) + 1) != (w & 0xFF)) continue;
            if (ld8(kCdFollow) != 0) st8(kCdCursor, e);
            st8(kCdPlaying, e);
            return;
        }
    }
}

void play_one(SH2Context& ctx, const Timing& tm, u32 mode, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 8);
    st8(r[15], ld8(entry_at(ld8(kCdCursor)) + 1));
    // First and last track are the same, which limits the playback range to one track.
    r[4] = r[5] = lds8(r[15]);
    r[6] = mode;
    polled_call(ctx, tm, f_06050836, ret);
}

// The page's range, then on from the cursor entry's track.
void play_range(SH2Context& ctx, const Timing& tm, u32 mode, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 12);
    st32(r[15], page_entries());
    r[4] = ld8(ld32(r[15]) + 1);
    // The last entry is at count - 1, so the page must have at least one entry.
    r[5] = ld8(ld32(r[15]) + exts8(kCdEntrySize * (page_count() - 1)) + 1);
    r[6] = mode;
    polled_call(ctx, tm, f_06050836, ret);
    block(ctx, tm, 6);
    // The range is started first and the position is then moved to the cursor's track, so the
    // range still covers the whole page.
    r[4] = ld8(entry_at(ld8(kCdCursor)) + 1);
    polled_call(ctx, tm, f_0605091C, ret + 8);
    block(ctx, tm, 2);
    r[4] = 0;
    polled_call(ctx, tm, f_060508B2, ret + 16);
}

void caption(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    if (ld8(kCdOutputSeen) != ld8(kOutputMirror)) {
        block(ctx, tm, 12);
        // A change restarts the countdown, which drops by one per pass. Once it is 0, every
        // further pass blanks the caption's cells.
        st32(kCdCaptionTimer, kCdCaptionFrames);
        st8(kCdOutputSeen, ld8(kOutputMirror));
        r[4] = 27;
        r[5] = 6;
        r[6] = kPlaying;
        r[7] = ld32(kCdCaptions + (ld8(kOutputMirror) == 0 ? 0 : 4));
        polled_call(ctx, tm, f_06053D04, 0x0605506A);
    } else if (ld32(kCdCaptionTimer) != 0) {
        block(ctx, tm, 3);
        st32(kCdCaptionTimer, ld32(kCdCaptionTimer) - 1);
    } else {
        blank_cells(ctx, tm, 27, 4, 6, 2, 0x06055092);
    }
}

void running(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    if (page_step()) {
        // Back to state 0. The rest of the pass is skipped because cursor and marks still belong
        // to the old page.
        st16(kCdState, ld16(kCdState) - 1);
        return;
    }
    block(ctx, tm, 6);
    r[4] = lds8(kCdPlaying);
    r[5] = lds8(kCdCursor);
    r[6] = page();
    polled_call(ctx, tm, f_060552E6, 0x06054EDA);
    block(ctx, tm, 12);
    follow_drive();
    block(ctx, tm, 4);
    // Read after follow_drive, which may just have cleared the flag on a paused drive.
    const bool follow = ld8(kCdFollow) != 0;
    if (follow) {
        polled_call(ctx, tm, f_06051CB4, 0x06054F2A);
        // Both calls leave the cursor step in r0 for the addition below. Only the follow branch
        // also saves it, for the track change further down.
        st32(kCdStep, r[0]);
    } else {
        polled_call(ctx, tm, f_06051C60, 0x06054F36);
    }
    block(ctx, tm, 12);
    st8(kCdCursor, ld8(kCdCursor) + r[0]);
    // The cursor is an unsigned byte, so 0 - 1 reads back as 255. With 10 entries, 255 is above 10
    // and becomes 9, while 9 + 1 = 10 becomes 0.
    const i32 c = i32(ld8(kCdCursor)), n = i32(page_count());
    if (c > n)
        st8(kCdCursor, u32(n - 1));
    else if (c > n - 1)
        st8(kCdCursor, 0);
    block(ctx, tm, 6);
    // Only a step taken by hand changes the track. When follow_drive moved the cursor, the step is
    // 0 and the playback is left alone.
    if (ld8(kCdFollow) != 0 && ld32(kCdStep) != 0) {
        block(ctx, tm, 4);
        r[4] = ld8(entry_at(ld8(kCdCursor)) + 1);
        polled_call(ctx, tm, f_0605091C, 0x06054F7E);
        block(ctx, tm, 2);
        r[4] = 0;
        polled_call(ctx, tm, f_060508B2, 0x06054F86);
    }
    // The buttons are tested one by one without else, so several pressed in the same pass all act,
    // in this order.
    if (pressed(ctx, tm, cd_button::kA, 0x06054F92)) play_one(ctx, tm, kOnce, 0x06054FAA);
    if (pressed(ctx, tm, cd_button::kX, 0x06054FB6)) play_one(ctx, tm, kRepeat, 0x06054FCE);
    if (pressed(ctx, tm, cd_button::kY, 0x06054FDA)) {
        play_range(ctx, tm, kRepeat, 0x06054FF6);
        block(ctx, tm, 2);
        // The only place that turns following on; Z plays the same repeated range without it.
        st8(kCdFollow, 1);
    }
    if (pressed(ctx, tm, cd_button::kC, 0x0605501A)) play_range(ctx, tm, kOnce, 0x06055036);
    if (pressed(ctx, tm, cd_button::kZ, 0x0605500A)) play_range(ctx, tm, kRepeat, 0x06055046);
    if (pressed(ctx, tm, cd_button::kB, 0x0605504E)) {
        block(ctx, tm, 4);
        st8(kCdFollow, 0);
        st8(kCdPlaying, kNoEntry);
        polled_call(ctx, tm, f_06050986, 0x0605505A);
    }
    // The caption still runs in this pass, and the loop sees state 2 on the next one.
    if (pressed(ctx, tm, button::kStart, 0x06055062)) st16(kCdState, ld16(kCdState) + 1);
    caption(ctx, tm);
}

} // namespace

void f_06054E08(SH2Context& ctx) {
    const Timing tm = sound::routine_entry(ctx, r_06054E08);
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= 4;
    st16(kCdState, 0);
    sound_request(ctx, tm, kOpenSound, 0x06054E24);
    for (;;) {
        block(ctx, tm, 2);
        r[4] = 1;
        polled_call(ctx, tm, f_06053BDA, 0x06054E2E);
        block(ctx, tm, 5);
        const u32 state = lds16(kCdState);
        if (state == 0) {
            set_up_page(ctx, tm);
            // The new page runs in the same pass that built it. If it changes page at once, the
            // state returns to 0 and the next pass builds again.
            running(ctx, tm);
        } else if (state == 1) {
            running(ctx, tm);
        } else if (state == 2) {
            break;
        }
        branch_poll(ctx, tm);
    }
    sound_request(ctx, tm, kCloseSound, 0x060550A2);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_06050986, 0x060550A8);
    block(ctx, tm, 2);
    polled_call(ctx, tm, f_060517B4, 0x060550AE);
    block(ctx, tm, 3);
    r[4] = kItem;
    r[5] = kItemChunk;
    polled_call(ctx, tm, f_0601190A, 0x060550B8);
    block(ctx, tm, 14);
    st32(kSecondPrevious, 0);
    // The local byte's stack space goes first, then the registers come back in the reverse order
    // of their saving.
    r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    r[4] = 1;
    // The frame service's code is the tail: it returns to this caller's caller.
    branch_poll(ctx, tm);
    // The return address was already restored above, and r4 = 1 is the tail's argument.
    frame_service_body(ctx, tm);
}

} // namespace p_mnk
