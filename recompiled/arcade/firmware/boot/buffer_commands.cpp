// The CD block library's commands on the partitioned sector buffer: buffer
// size, size calculation, sector information, frame search, sector lengths,
// and getting, deleting, putting, copying and moving sector data. The two
// result commands go through a gate that sends only while HIRQ 0x0040 is set.
#include "recompiled/arcade/firmware/boot/cd.h"
#include "recompiled/arcade/firmware/library/cd_library.h"

namespace p_firmware {

// Builds CD block commands as eight-byte records at the end of a stack frame, sends them, and
// unpacks answers through the caller's pointers. Arguments are stored in the frame first, because
// the calls that follow reuse their registers. Commands that only carry parameters are described
// by tables and go through flagged_command, while 0x53 and 0x56 pass the gate in f_00005090. The
// result code travels in r4 to the end of the routine.
Routine r_00004F4C{module, 0x00004F4C, f_00004F4C, 46};
Routine r_00004FF8{module, 0x00004FF8, f_00004FF8, 38};
Routine r_00005044{module, 0x00005044, f_00005044, 31};
Routine r_00005090{module, 0x00005090, f_00005090, 23};
Routine r_000050C8{module, 0x000050C8, f_000050C8, 61};
Routine r_00005150{module, 0x00005150, f_00005150, 37};
Routine r_000051A4{module, 0x000051A4, f_000051A4, 47};
Routine r_0000520C{module, 0x0000520C, f_0000520C, 32};
Routine r_0000524C{module, 0x0000524C, f_0000524C, 38};
Routine r_000052A4{module, 0x000052A4, f_000052A4, 38};
Routine r_00005348{module, 0x00005348, f_00005348, 32};
Routine r_00005388{module, 0x00005388, f_00005388, 44};
Routine r_000053EC{module, 0x000053EC, f_000053EC, 44};

namespace {
using cdlib::kEcpy;
using cdlib::kEhst;
using cdlib::kEsel;
constexpr u32 kResultReady = 0x0040;
constexpr u32 kGateClosed = u32(-1);
constexpr u32 kLow24 = 0x00FFFFFF;

using cdlib::Field;
using cdlib::Saved;
// Each Saved pair names an argument register and its frame offset; each Field names a frame
// offset, a record offset and a width in bytes. The frame size must cover the saved arguments plus
// the eight-byte record: 12 + 8 = 20 for three arguments.
void flagged_command(SH2Context& ctx, const Timing& tm, const Routine& self, u32 bytes, u32 code, u32 flag,
                     std::initializer_list<Saved> saved, std::initializer_list<Field> fields) {
    cdlib::parameter_command(ctx, tm, self, bytes, code, flag, f_000064FE, saved, fields);
}
// The long at *to = the answer long at `from`, then read back and cut to 24 bits.
void long_out24(u32 to, u32 from) {
    // The mask drops the top byte, so 0x02000150 leaves 0x00000150 in the caller's long.
    st32(to, ld32(from));
    st32(to, ld32(to) & kLow24);
}
// The partition, position, count (and destination) commands.
constexpr std::initializer_list<Saved> kSectorArgs = {{4, 0}, {5, 8}, {6, 4}};
// With r4 = 3, r5 = 0x10 and r6 = 5, the record gets 0x0010 at byte 2, 3 at byte 4 and 0x0005 at
// byte 6.
constexpr std::initializer_list<Field> kSectorFields = {{8, 2, 2}, {0, 4, 1}, {4, 6, 2}};
constexpr std::initializer_list<Saved> kCopyArgs = {{5, 0}, {6, 4}, {4, 8}, {7, 12}};
// The fields match the sector commands, with the fourth argument, r7, added as the single byte at
// offset 1.
constexpr std::initializer_list<Field> kCopyFields = {{12, 1, 1}, {0, 2, 2}, {8, 4, 1}, {4, 6, 2}};
} // namespace

void f_00005090(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005090);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005090, 8);
    st32(c.at(0), r[5]);
    st32(c.at(4), r[4]);
    r[4] = c.call(f_00005C26);
    // With the bit clear nothing is sent and the caller gets -1. Both callers store their outputs
    // whatever the code is, so the code alone tells whether an answer came.
    if ((r[4] & 0xFFFF & kResultReady) == 0) return c.done(kGateClosed);
    r[4] = 0;
    r[5] = ld32(c.at(4));
    r[6] = ld32(c.at(0));
    c.done(c.call(f_000064FA));
}

void f_00004F4C(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00004F4C);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00004F4C, 28);
    st32(c.at(4), r[4]);
    st32(c.at(0), r[5]);
    st32(c.at(8), r[6]);
    c.fill(20);
    st8(c.at(20), 0x50);
    r[4] = c.send(0, 20, 12);
    const u32 answer = c.at(12);
    // The outputs are full longs though the answer parts are narrower. Answer bytes 00 00 00 C0 18
    // 00 00 C8 give 0xC0 through the third pointer, 0x18 through the second and 0xC8 through the
    // first.
    st32(ld32(c.at(8)), ld16(answer + 2));
    st32(ld32(c.at(0)), ld8(answer + 4));
    st32(ld32(c.at(4)), ld16(answer + 6));
    c.done(r[4]);
}

void f_00004FF8(SH2Context& ctx) {
    flagged_command(ctx, cdlib::entry(ctx, r_00004FF8), r_00004FF8, 20, 0x52, kEsel, kSectorArgs, kSectorFields);
}

// The gated result commands: the record and answer at their offsets, the
// gate's code held in r4 while the outputs are stored.
void f_00005044(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005044);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005044, 20);
    st32(c.at(0), r[4]);
    c.fill(12);
    st8(c.at(12), 0x53);
    r[4] = c.at(12);
    r[5] = c.at(4);
    r[4] = c.call(f_00005090);
    long_out24(ld32(c.at(0)), c.at(4));
    c.done(r[4]);
}

void f_000050C8(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000050C8);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_000050C8, 24, 14);
    // The output pointer stays in r14 across the send, unlike the other arguments, which are read
    // back from the frame.
    r[14] = r[6];
    st32(c.at(0), r[4]);
    st32(c.at(4), r[5]);
    c.fill(16);
    st8(c.at(16), 0x54);
    st16(c.at(18), ld32(c.at(4)));
    st8(c.at(20), ld32(c.at(0)));
    r[4] = c.send(0, 16, 8);
    const u32 answer = c.at(8);
    // The caller's block is eight bytes: a long without the answer's top byte, then the last four
    // answer bytes unchanged.
    st32(r[14], ld32(answer) & kLow24);
    for (u32 k = 4; k < 8; k++)
        st8(r[14] + k, ld8(answer + k));
    c.done(r[4]);
}

void f_00005150(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005150);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005150, 20);
    st32(c.at(0), r[6]);
    st32(c.at(4), r[4]);
    st32(c.at(8), r[5]);
    c.fill(12);
    st8(c.at(12), 0x55);
    st16(c.at(14), ld32(c.at(8)));
    // The long must be written before the byte, which replaces its top eight bits. With r4 = 2 and
    // r6 = 0x150 the record ends in 02 00 01 50; in the reverse order the long would wipe out the
    // 2.
    st32(c.at(16), ld32(c.at(0)));
    st8(c.at(16), ld32(c.at(4)));
    c.done(c.send(kEsel, 12));
}

void f_000051A4(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_000051A4);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_000051A4, 28);
    st32(c.at(0), r[6]);
    st32(c.at(4), r[4]);
    st32(c.at(8), r[5]);
    c.fill(20);
    st8(c.at(20), 0x56);
    r[4] = c.at(20);
    r[5] = c.at(12);
    r[4] = c.call(f_00005090);
    const u32 answer = c.at(12);
    st32(ld32(c.at(8)), ld16(answer + 2));
    // The byte and the 24-bit value share one answer long: 0x02000150 yields 2 here and 0x150 from
    // the masked read below.
    st32(ld32(c.at(4)), ld8(answer + 4));
    long_out24(ld32(c.at(0)), answer + 4);
    c.done(r[4]);
}

// Both arguments travel as single bytes, r4 at record offset 1 and r5 at offset 2, so only their
// low eight bits are sent.
void f_0000520C(SH2Context& ctx) {
    flagged_command(ctx, cdlib::entry(ctx, r_0000520C), r_0000520C, 16, 0x60, kEsel, {{4, 4}, {5, 0}},
                    {{4, 1, 1}, {0, 2, 1}});
}
void f_0000524C(SH2Context& ctx) {
    flagged_command(ctx, cdlib::entry(ctx, r_0000524C), r_0000524C, 20, 0x61, kEhst, kSectorArgs, kSectorFields);
}
// Takes the same arguments and layout as command 0x61, so the code byte alone tells the two apart.
void f_000052A4(SH2Context& ctx) {
    flagged_command(ctx, cdlib::entry(ctx, r_000052A4), r_000052A4, 20, 0x62, kEhst, kSectorArgs, kSectorFields);
}
// No position is passed here: r4 goes to byte 4 and r5 to the half at byte 6, the places the
// sector commands use for partition and count.
void f_00005348(SH2Context& ctx) {
    flagged_command(ctx, cdlib::entry(ctx, r_00005348), r_00005348, 16, 0x64, kEhst, {{4, 4}, {5, 0}},
                    {{4, 4, 1}, {0, 6, 2}});
}
void f_00005388(SH2Context& ctx) {
    flagged_command(ctx, cdlib::entry(ctx, r_00005388), r_00005388, 24, 0x65, kEcpy, kCopyArgs, kCopyFields);
}
// Differs from 0x65 only in its code, so a change to the shared copy tables alters both commands.
void f_000053EC(SH2Context& ctx) {
    flagged_command(ctx, cdlib::entry(ctx, r_000053EC), r_000053EC, 24, 0x66, kEcpy, kCopyArgs, kCopyFields);
}

} // namespace p_firmware
