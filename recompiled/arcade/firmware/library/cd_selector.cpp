// The selector commands: the CD device connection, the last buffer
// destination, each filter's range, subheader conditions, mode and
// connections, and the selector reset. The settings are sent with the
// end-of-selector flag as their completion flag; the readings name none.
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "recompiled/arcade/firmware/library/library_memory.h"

namespace p_firmware {

// Pairs each setting with a reading that uses the same byte positions, so a value sent in one
// record byte comes back in the same answer byte. Settings pack register arguments into an 8-byte
// record; readings send a nearly empty one and store parts of the answer through addresses the
// caller gave. Those addresses wait in the frame until the send returns. The stores do not depend
// on the result, so callers must check r0 before trusting the values.
Routine r_00005A2C{module, 0x00005A2C, f_00005A2C, 25};
Routine r_00005A5E{module, 0x00005A5E, f_00005A5E, 30};
Routine r_00005AA8{module, 0x00005AA8, f_00005AA8, 30};
Routine r_00005E60{module, 0x00005E60, f_00005E60, 35};
Routine r_00005EB0{module, 0x00005EB0, f_00005EB0, 49};
Routine r_00005F20{module, 0x00005F20, f_00005F20, 52};
Routine r_00005F90{module, 0x00005F90, f_00005F90, 57};
Routine r_00006002{module, 0x00006002, f_00006002, 32};
Routine r_00006050{module, 0x00006050, f_00006050, 36};
Routine r_000060A0{module, 0x000060A0, f_000060A0, 44};
Routine r_00006100{module, 0x00006100, f_00006100, 44};
Routine r_00006158{module, 0x00006158, f_00006158, 32};

namespace {
using cdlib::kEsel;
using cdlib::Field;
using cdlib::Saved;
constexpr u32 kAddress24 = 0x00FFFFFF;
// cd_subheader_condition: the record byte each field goes to, in the order
// the routines move them.
struct ConditionByte {
    u32 field, record;
};
// The caller's six bytes are not in record order: field 4 travels in record byte 3 and field 0 in
// byte 5. Record byte 4 is absent because it carries the filter number. Both the setting and the
// reading walk this table, so a change here keeps them matched.
constexpr ConditionByte kConditionBytes[] = {{1, 1}, {2, 2}, {4, 3}, {0, 5}, {3, 6}, {5, 7}};

// A setting: sent with the end-of-selector flag, the whole answer kept.
void setting(SH2Context& ctx, const Timing& tm, const Routine& self, u32 bytes, u32 code,
             std::initializer_list<Saved> saved, std::initializer_list<Field> fields,
             std::initializer_list<u32> sites) {
    cdlib::parameter_command(ctx, tm, self, bytes, code, kEsel, f_000064FE, saved, fields, sites);
}
// A reading of one answer byte into the long at the address in frame slot.
void answer_byte_out(cdlib::Command& c, u32 answer, u32 byte, u32 slot) {
    st32(ld32(c.at(slot)), ld8(c.at(answer) + byte));
}
// A connection reading: code, the answer byte 4 into *r4.
void read_connection(SH2Context& ctx, const Timing& tm, const Routine& self, u32 code,
                     std::initializer_list<u32> sites) {
    // Frame layout: destination at 0, answer at 4 to 11, record at 12 to 19. The record carries
    // nothing but the code.
    cdlib::Command c(ctx, tm, self, 20);
    c.calls_at(sites);
    st32(c.at(0), ctx.r[4]);
    c.fill(12);
    st8(c.at(12), code);
    const u32 result = c.send(0, 12, 4);
    answer_byte_out(c, 4, 4, 0);
    c.done(result);
}
} // namespace

void f_00005A2C(SH2Context& ctx) {
    setting(ctx, cdlib::entry(ctx, r_00005A2C), r_00005A2C, 12, 0x30, {{4, 0}}, {{0, 4, 1}}, {0x5A36, 0x5A52});
}

void f_00005A5E(SH2Context& ctx) {
    read_connection(ctx, cdlib::entry(ctx, r_00005A5E), r_00005A5E, 0x31, {0x5A68, 0x5A7E});
}
void f_00005AA8(SH2Context& ctx) {
    read_connection(ctx, cdlib::entry(ctx, r_00005AA8), r_00005AA8, 0x32, {0x5AB2, 0x5AC8});
}

// r4 is the filter number, r5 and r6 the two 24-bit values of the range.
void f_00005E60(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005E60);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005E60, 20);
    c.calls_at({0x5E6E, 0x5E9A});
    st32(c.at(0), r[6]);
    st32(c.at(4), r[4]);
    st32(c.at(8), r[5]);
    c.fill(12);
    st32(c.at(12), ld32(c.at(8)));
    // Each long goes in first and its top byte is then overwritten, here by the code and below by
    // the filter number. With r4 = 3, r5 = 0x96 and r6 = 0x1000 the record is 40 00 00 96 03 00 10
    // 00. Storing the bytes first would lose them.
    st8(c.at(12), 0x40);
    st32(c.at(16), ld32(c.at(0)));
    st8(c.at(16), ld32(c.at(4)));
    c.done(c.send(kEsel, 12));
}

void f_00005EB0(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005EB0);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005EB0, 28);
    c.calls_at({0x5EBE, 0x5EDE});
    st32(c.at(8), r[4]);
    st32(c.at(0), r[5]);
    st32(c.at(4), r[6]);
    c.fill(20);
    st8(c.at(20), 0x41);
    st8(c.at(24), ld32(c.at(8)));
    r[5] = c.send(0, 20, 12);
    // Slots 0 and 4 hold the two destinations and 12 and 16 the two answer longs, so one index
    // serves both. The mask drops answer bytes 0 and 4, which are not part of the 24-bit values.
    for (u32 k = 0; k < 2; k++) {
        const u32 to = ld32(c.at(4 * k));
        st32(to, ld32(c.at(12 + 4 * k)));
        st32(to, ld32(to) & kAddress24);
    }
    c.done(r[5]);
}

void f_00005F20(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005F20);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005F20, 12, 14);
    c.calls_at({0x5F2E, 0x5F7C});
    r[14] = r[5];
    st32(c.at(0), r[4]);
    c.fill(4);
    st8(c.at(4), 0x42);
    for (const ConditionByte& b : kConditionBytes) {
        // The filter number goes in just ahead of record byte 5, which keeps the stores in the
        // order of the routine.
        if (b.record == 5) st8(c.at(4 + 4), ld32(c.at(0)));
        st8(c.at(4 + b.record), ld8(r[14] + b.field));
    }
    c.done(c.send(kEsel, 4));
}

void f_00005F90(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00005F90);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00005F90, 20, 14);
    c.calls_at({0x5F9E, 0x5FBE});
    // r14 keeps the caller's condition block across the calls, since r5 is not preserved for it.
    r[14] = r[5];
    st32(c.at(0), r[4]);
    c.fill(12);
    st8(c.at(12), 0x43);
    st8(c.at(16), ld32(c.at(0)));
    const u32 result = c.send(0, 12, 4);
    // The same table read backwards: answer byte 3 returns to field 4, and so on.
    for (const ConditionByte& b : kConditionBytes)
        st8(r[14] + b.field, ld8(c.at(4) + b.record));
    c.done(result);
}

// The filter number in r4 goes to record byte 4 and the mode in r5 to byte 1.
void f_00006002(SH2Context& ctx) {
    setting(ctx, cdlib::entry(ctx, r_00006002), r_00006002, 16, 0x44, {{4, 0}, {5, 4}}, {{4, 1, 1}, {0, 4, 1}},
            {0x600E, 0x6036});
}

void f_00006050(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006050);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00006050, 24);
    c.calls_at({0x605C, 0x607C});
    st32(c.at(0), r[5]);
    st32(c.at(4), r[4]);
    c.fill(16);
    st8(c.at(16), 0x45);
    st8(c.at(20), ld32(c.at(4)));
    const u32 result = c.send(0, 16, 8);
    // The mode comes back in answer byte 1, the place command 0x44 sends it in.
    answer_byte_out(c, 8, 1, 0);
    c.done(result);
}

// The slots are shuffled, but the outcome is r4, the filter number, in record byte 4 and r5, r6
// and r7 in bytes 1, 2 and 3.
void f_000060A0(SH2Context& ctx) {
    setting(ctx, cdlib::entry(ctx, r_000060A0), r_000060A0, 24, 0x46, {{4, 4}, {5, 12}, {6, 0}, {7, 8}},
            {{12, 1, 1}, {0, 2, 1}, {8, 3, 1}, {4, 4, 1}}, {0x60B0, 0x60EC});
}

void f_00006100(SH2Context& ctx) {
    const Timing tm = cdlib::entry(ctx, r_00006100);
    u32* r = ctx.r;
    cdlib::Command c(ctx, tm, r_00006100, 28);
    c.calls_at({0x610E, 0x612E});
    st32(c.at(8), r[4]);
    st32(c.at(0), r[5]);
    st32(c.at(4), r[6]);
    c.fill(20);
    st8(c.at(20), 0x47);
    st8(c.at(24), ld32(c.at(8)));
    r[4] = c.send(0, 20, 12);
    // Bytes 2 and 3 match where command 0x46 places r6 and r7; its byte 1 has no counterpart here.
    answer_byte_out(c, 12, 2, 0);
    answer_byte_out(c, 12, 3, 4);
    c.done(r[4]);
}

// The operands are the other way round from command 0x44: r4 goes to record byte 1 and r5 to byte
// 4.
void f_00006158(SH2Context& ctx) {
    setting(ctx, cdlib::entry(ctx, r_00006158), r_00006158, 16, 0x48, {{5, 0}, {4, 4}}, {{4, 1, 1}, {0, 4, 1}},
            {0x6164, 0x618C});
}

} // namespace p_firmware
