// The drive-movement commands play, seek and scan, and the encoder that
// turns a position record (default, frame address, track and index, no
// change) into the CD block's 3-byte position code.
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

// Turns the caller's position records into command bytes and sends them. Play encodes two
// positions, a start and an end, and seek encodes one, both through f_00005B2A; scan has no
// position and passes a single byte. The record address has to outlive the encoder call, so play
// keeps it in r14 and seek in its frame.
Routine r_00005AEC{module, 0x00005AEC, f_00005AEC, 31};
Routine r_00005B2A{module, 0x00005B2A, f_00005B2A, 64};
Routine r_00005BAA{module, 0x00005BAA, f_00005BAA, 25};
Routine r_00005BE4{module, 0x00005BE4, f_00005BE4, 25};

namespace {
constexpr u32 kDefaultCode = 0x6804, kNoChangeCode = 0x6807;
constexpr u32 kFrameAddress = 1, kTrackIndex = 2, kNoChange = 3;
constexpr u32 kFrameMark = 0x80;
constexpr u32 kPlayMode = 16, kEndPosition = 8;
} // namespace

// r4 is the position record, with its kind in the first long, and r5 receives 3 bytes. Callers
// pass odd addresses, hence the byte stores. Kinds other than 1, 2 and 3 take the default code.
void f_00005B2A(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005B2A);
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[0] = ld32(r[4]);
    if (r[0] == kFrameAddress) {
        // The low 24 bits of the long at 4 are sent with the mark on the first byte: address 150
        // (0x96) becomes 80 00 96.
        st8(r[5] + 0, ld8(r[4] + 5) | kFrameMark);
        st8(r[5] + 1, ld8(r[4] + 6));
        r[0] = lds8(r[4] + 7);
        st8(r[5] + 2, r[0]);
    } else if (r[0] == kTrackIndex) {
        // A zero first byte tells this form from a frame address: track 2, index 1 becomes 00 02
        // 01.
        st8(r[5] + 0, 0);
        st8(r[5] + 1, ld8(r[4] + 4));
        r[0] = lds8(r[4] + 5);
        st8(r[5] + 2, r[0]);
    } else {
        const bool keep = r[0] == kNoChange;
        r[0] = 3;
        r[1] = r[5];
        r[2] = keep ? kNoChangeCode : kDefaultCode;
        cdlib::bsr(ctx, tm, f_00002EE4, keep ? 0x5B98 : 0x5BA2);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

void f_00005AEC(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005AEC);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005AEC, 8, 14);
    r[14] = r[4];
    c.fill(0);
    st8(c.at(0), 0x10);
    r[4] = r[14];
    r[5] = c.at(1);
    c.call(f_00005B2A);
    // The mode byte sits between the two codes: start in bytes 1 to 3, mode in 4, end in 5 to 7.
    st8(c.at(4), ld8(r[14] + kPlayMode));
    r[4] = r[14] + kEndPosition;
    r[5] = c.at(5);
    c.call(f_00005B2A);
    c.done(c.send(0, 0));
}

void f_00005BAA(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005BAA);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005BAA, 12);
    st32(c.at(0), r[4]);
    c.fill(4);
    st8(c.at(4), 0x11);
    r[4] = ld32(c.at(0));
    // The record starts at frame offset 4, so 5 is its byte 1.
    r[5] = c.at(5);
    c.call(f_00005B2A);
    c.done(c.send(0, 4));
}

void f_00005BE4(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005BE4);
    cdlib::parameter_command(ctx, tm, r_00005BE4, 12, 0x12, 0, f_000064FE, {{4, 0}}, {{0, 1, 1}});
}

} // namespace p_firmware
