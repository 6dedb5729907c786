// The CD source of the boot program: the loader that prepares the drive and
// then steps the read until the program is in work RAM, the disc check (a
// ready disc whose last session starts with a data track), the last-session
// lookup, and the read of the 16 boot frames after that session's start.
#include "recompiled/arcade/firmware/boot/boot_memory.h"
#include "recompiled/arcade/firmware/boot/cd.h"

namespace p_firmware {

// Loads the boot program from the disc as a small state machine. f_00001F1E calls f_00001F74 once
// with destination 0 to prepare, then repeatedly with the load address until the answer is not 0.
// The half-word at kCdBootStep tells f_00001F74 whether to start the play through f_00002100 and
// f_00002150 or to poll it through f_00002218. Preparation has to come first, since it resets the
// selectors, checks the disc and sets the step to 0. Within the loop a negative answer is an
// error, 0 means call again and a positive one means loaded.
Routine r_00001F1E{module, 0x00001F1E, f_00001F1E, 43};
Routine r_00001F74{module, 0x00001F74, f_00001F74, 62};
Routine r_00001FF0{module, 0x00001FF0, f_00001FF0, 8};
Routine r_00002000{module, 0x00002000, f_00002000, 56};
Routine r_00002084{module, 0x00002084, f_00002084, 56};
Routine r_00002100{module, 0x00002100, f_00002100, 38};
Routine r_00002150{module, 0x00002150, f_00002150, 100};
Routine r_00002218{module, 0x00002218, f_00002218, 61};

namespace {
using namespace boot;
constexpr u32 kCdBootStep = 0x06002FC0;
constexpr u32 kCdSource = 3;
// The first two longs of the frame receive the track and start of the last session; the remaining
// 0x198 bytes, room for 102 longs, take the table of contents.
constexpr u32 kDiscCheckFrame = 0x1A0, kToc = 8;
constexpr u32 kDataTrack = 0x40000000;
constexpr u32 kPregap = 150, kBootFrames = 16;
constexpr u32 kBootBytes = 0x8000;

// The disc check from the instruction after its busy wait on: r0 holds the
// wait's answer and the check's frame is open.
void disc_check_rest(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 frame = r[15];
    auto done = [&](u32 code) {
        r[0] = code;
        cd::leave(ctx, kDiscCheckFrame, 15);
    };
    if (r[0] != 0) return done(r[0]);
    r[4] = frame + kToc;
    if (fw_call(ctx, tm, f_000057F4, 0x200C) != 0) return done(u32(-40));
    r[4] = frame + 0;
    r[5] = frame + 4;
    const u32 lookup = fw_call(ctx, tm, f_00002084, 0x2018);
    if (lookup != 0) return done(lookup);
    const u32 track = ld32(frame);
    // The table has one long per track from track 1, so track 2 is read at frame + 12. A lookup
    // answer of 0 guarantees a track from 1 to 99, which keeps this index inside the table.
    done((ld32(frame + kToc + 4 * (track - 1)) & kDataTrack) != 0 ? 0 : u32(-3));
}
} // namespace

void f_00001F1E(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001F1E);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 4, 15);
    const u32 frame = f.base;
    st32(frame, r[4]);
    r[4] = 0;
    r[5] = 0;
    const u32 prepared = fw_call(ctx, tm, f_00001F74, 0x1F2E);
    if (prepared != 0) return f.done(prepared);
    for (;;) {
        // The address is reloaded on each pass because the calls reuse r4; r5 = 0 asks for the
        // boot frames from the first one.
        r[4] = ld32(frame);
        r[5] = 0;
        const u32 step = fw_call(ctx, tm, f_00001F74, 0x1F3C);
        if (i32(step) < 0) return f.done(step);
        if (step != 0) {
            // The source kind is recorded only after a positive answer, so a failed load leaves it
            // as it was.
            st32(kBootSourceKind, kCdSource);
            return f.done(step);
        }
    }
}

void f_00001F74(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001F74);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    r[15] -= 4;
    st32(r[15], r[5]);
    auto done = [&](u32 code) {
        r[0] = code;
        r[15] += 4;
        ctx.pr = pop(ctx);
        r[12] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    r[14] = r[4];
    if (r[14] == 0) {
        r[4] = 1;
        const u32 reset = fw_call(ctx, tm, f_00001B12, 0x1F86);
        if (reset != 0) return done(reset);
        const u32 check = fw_call(ctx, tm, f_00001FF0, 0x1F8E);
        // The step is cleared whatever the disc check answered, so the next call with a
        // destination starts a new read. A failed selector reset returns before this.
        st16(kCdBootStep, 0);
        return done(check);
    }
    if (lds16(kCdBootStep) == 0) {
        r[4] = ld32(r[15]);
        const u32 start = fw_call(ctx, tm, f_00002100, 0x1FA6);
        if (start != 0) return done(start);
        // Set only once the play has been accepted: a failed start leaves the step at 0, and the
        // next call tries the start again.
        st16(kCdBootStep, 1);
        return done(0);
    }
    r[4] = r[14];
    const u32 poll = fw_call(ctx, tm, f_00002218, 0x1FBE);
    if (i32(poll) > 0) st16(kCdBootStep, 0);
    done(poll);
}

void f_00001FF0(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00001FF0);
    cd::open(ctx, kDiscCheckFrame, 15);
    // 0xFFDF has only bit 0x0020 clear, so this acknowledges the disc-change flag and leaves the
    // other HIRQ flags alone.
    ctx.r[4] = 0xFFDF;
    fw_call(ctx, tm, f_00005C2C, 0x1FF8);
    fw_call(ctx, tm, f_00001A46, 0x2000);
    disc_check_rest(ctx, tm);
}

// Enters the disc check at the address to which the busy wait of f_00001FF0 returns. The
// 0x1A0-byte frame with PR above it must already be open, because the shared remainder closes it.
void f_00002000(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002000);
    disc_check_rest(ctx, tm);
}

void f_00002084(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002084);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 12, 15);
    const u32 frame = f.base;
    st32(frame + 4, r[4]);
    st32(frame + 8, r[5]);
    r[4] = 0;
    r[5] = frame;
    if (fw_call(ctx, tm, f_0000584C, 0x2096) != 0) return f.done(u32(-45));
    // The query for session 0 answers with the number of sessions in its first byte; asking again
    // with that number gives the last session.
    r[4] = ld8(frame);
    r[5] = frame;
    if (fw_call(ctx, tm, f_0000584C, 0x20A4) != 0) return f.done(u32(-46));
    const u32 answer = ld32(frame);
    // The top byte is the session's first track and the low 24 bits its start: 0x02001000 gives
    // track 2 and start 0x1000. Both are stored before the range test, so callers must check r0
    // before using them.
    const u32 track = answer >> 24;
    st32(ld32(frame + 4), track);
    st32(ld32(frame + 8), answer & 0x00FFFFFF);
    f.done(track < 1 || track > 99 ? u32(-47) : 0);
}

void f_00002100(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002100);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 4, 13);
    const u32 frame = f.base;
    r[14] = r[4];
    // Offsets 0 to 14 pass, so at least two of the 16 boot frames remain to be played.
    if (i32(r[14]) < 0 || i32(r[14]) >= 15) return f.done(u32(-53));
    r[4] = 0;
    r[5] = frame;
    const u32 poll = fw_call(ctx, tm, f_00002966, 0x2116);
    if (poll != 0) return f.done(poll);
    r[4] = 0;
    r[5] = 0;
    r[6] = 5;
    r[7] = 15;
    if (fw_call(ctx, tm, f_000058A0, 0x2126) != 0) return f.done(u32(-54));
    r[4] = r[14];
    f.done(fw_call(ctx, tm, f_00002150, 0x2130));
}

void f_00002150(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002150);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 36, 12);
    const u32 frame = f.base;
    const u32 play = frame + 16;
    st32(frame + 8, r[4]);
    for (r[13] = 0;;) {
        r[4] = 0;
        const u32 answer = fw_call(ctx, tm, f_00005A2C, 0x2162);
        if (answer == 0) break;
        if (answer != cd::kRefused) return f.done(u32(-56));
        // A refusal means a required flag is not pending yet, so the command is repeated. The
        // count is tested before it is raised, so refusal 660002 is the one that gives up.
        if (i32(r[13]) > i32(cd::kRefusals)) return f.done(u32(-57));
        r[13]++;
    }
    r[4] = cd::kEsel;
    r[5] = cd::kLongWait;
    st32(frame + 12, fw_call(ctx, tm, f_0000290C, 0x2184));
    if (ld32(frame + 12) != 0) return f.done(u32(-58));
    r[4] = frame + 0;
    r[5] = frame + 4;
    const u32 lookup = fw_call(ctx, tm, f_00002084, 0x2192);
    if (lookup != 0) return f.done(lookup);
    // Clears the play-end flag 0x0010 before the play starts; a leftover flag would make
    // f_00002218 read before the new frames had arrived.
    r[4] = 0xFFEF;
    fw_call(ctx, tm, f_00005C2C, 0x219C);
    const u32 n = ld32(frame + 8);
    st32(play + 0x00, 1);
    // The offset moves the start and shortens the count, so the end stays fixed: with session
    // start 0, offset 0 plays 16 frames from 150 and offset 2 plays 14 from 152.
    st32(play + 0x04, ld32(frame + 4) + n + kPregap);
    st32(play + 0x08, 1);
    st32(play + 0x0C, kBootFrames - n);
    st8(play + 0x10, 0);
    r[4] = 0;
    r[5] = frame + 0;
    const u32 poll = fw_call(ctx, tm, f_00002966, 0x21CC);
    if (poll != 0) return f.done(poll);
    r[4] = play;
    f.done(fw_call(ctx, tm, f_00005AEC, 0x21D6));
}

void f_00002218(SH2Context& ctx) {
    const Timing tm = entry(ctx, r_00002218);
    u32* r = ctx.r;
    const cd::Frame f(ctx, 12, 14);
    const u32 frame = f.base;
    st32(frame + 4, r[4]);
    r[4] = 0;
    r[5] = frame;
    const u32 poll = fw_call(ctx, tm, f_00002966, 0x2228);
    if (poll != 0) return f.done(poll);
    // Nothing is transferred until the play has ended; 0 tells the caller to poll again.
    if ((fw_call(ctx, tm, f_00005C26, 0x2232) & cd::kPend) == 0) return f.done(0);
    st32(frame + 8, cd::kPend);
    r[4] = cd::kPend;
    r[5] = kBootBytes;
    r[6] = ld32(frame + 4);
    const u32 read = fw_call(ctx, tm, f_00002292, 0x2248);
    // A successful read answers 0, which here would mean not finished, so it is turned into 1.
    f.done(read != 0 ? read : 1);
}

} // namespace p_firmware
