// A directory file decoded record by record: a byte reader over the one
// sector buffer, which brings in the file's next sector through the library's
// blocking read, the field readers of fixed width, the record length that
// steps over a sector's padding, and the decoder of one ISO 9660 record with
// its CD-ROM XA system-use field.
#include <algorithm>

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/disc_transfer/disc_transfer.h"
#include "recompiled/saturn/mnk/system_library/disc_library.h"

namespace p_mnk {

Routine r_06064F5A{module, 0x06064F5A, f_06064F5A, 100};
Routine r_06065032{module, 0x06065032, f_06065032, 14};
Routine r_0606504E{module, 0x0606504E, f_0606504E, 14};
Routine r_0606506A{module, 0x0606506A, f_0606506A, 36};
Routine r_060650B2{module, 0x060650B2, f_060650B2, 36};
Routine r_060650FA{module, 0x060650FA, f_060650FA, 14};
Routine r_06065116{module, 0x06065116, f_06065116, 64};
Routine r_06065196{module, 0x06065196, f_06065196, 400};

using namespace disc;

namespace {

constexpr u8 kSemicolon = 0x3B, kFullStop = 0x2E;

// One sector of the file into the reader's buffer: r0 = 0 once it came whole,
// -1 for a short read, the library's error otherwise.
void load_sector(SH2Context& ctx, const Timing& tm, u32 rdr, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, {ret - 12, ret - 2, 6});
    r[4] = ld32(rdr + dir_reader::kHandle);
    r[5] = 1;
    r[6] = ld32(rdr + dir_reader::kBuffer);
    r[7] = kSectorBytes;
    polled_call(ctx, tm, f_06062B70, ret);
    block(ctx, tm, {ret, ret + 4, 3});
    if (r[0] == kSectorBytes) {
        st32(rdr + dir_reader::kPosition, 0);
        r[0] = 0;
    } else if (i32(r[0]) >= 0) {
        r[0] = u32(-1);
    }
}

} // namespace

void f_06064F5A(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06064F5A);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06064F5A, 0x06064F6C, 11});
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    auto leave = [&] {
        block(ctx, tm, {0x06065016, 0x0606502E, 11});
        r[15] += 4;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 10);
        rts(ctx);
    };

    if (ld32(r[14] + dir_reader::kHandle) == 0) {
        block(ctx, tm, {0x06064F6E, 0x06064F76, 5});
        r[4] = r[13];
        r[5] = 0;
        r[6] = r[12];
        polled_call(ctx, tm, f_06056D70, 0x06064F78);
        r[0] = 0;
        return leave();
    }

    block(ctx, tm, {0x06064F7A, 0x06064F86, 6});
    const i32 position = i32(ld32(r[14] + dir_reader::kPosition));
    if (u32(position) == dir_reader::kNothingLoaded || position >= i32(kSectorBytes)) {
        load_sector(ctx, tm, r[14], 0x06064F98);
        if (r[0] != 0) return leave();
    }

    // What is left of the sector, at most the count asked for.
    block(ctx, tm, {0x06064FA2, 0x06064FBE, 14});
    r[11] = ld32(r[14] + dir_reader::kPosition);
    st32(r[15], r[11]);
    r[10] = kSectorBytes - r[11];
    if (r[10] >= r[12]) r[10] = r[12];
    r[4] = r[13];
    r[5] = ld32(r[14] + dir_reader::kBuffer) + r[11];
    r[6] = r[10];
    polled_call(ctx, tm, copy_bytes_06056D2C, 0x06064FC0);
    block(ctx, tm, {0x06064FC0, 0x06064FCC, 6});
    st32(r[14] + dir_reader::kPosition, ld32(r[15]) + r[10]);
    if (r[10] >= r[12]) {
        r[0] = 0;
        return leave();
    }

    // The rest from the start of the next sector.
    block(ctx, tm, {0x06064FCE, 0x06064FD0, 2});
    r[12] -= r[10];
    load_sector(ctx, tm, r[14], 0x06064FE2);
    if (r[0] != 0) return leave();
    block(ctx, tm, {0x06064FEC, 0x06064FFA, 8});
    r[4] = r[13] + r[10];
    r[5] = ld32(r[14] + dir_reader::kBuffer);
    r[6] = r[12];
    polled_call(ctx, tm, copy_bytes_06056D2C, 0x06064FFC);
    block(ctx, tm, {0x06064FFC, 0x06065002, 4});
    st32(r[14] + dir_reader::kPosition, r[12]);
    r[0] = 0;
    leave();
}

namespace {

// A field of 1, 2 or 4 bytes into the local slot, its status through r5; the
// value is read back from the slot by the caller.
void read_field(SH2Context& ctx, const Timing& tm, u32 first, u32 bytes) {
    u32* r = ctx.r;
    block(ctx, tm, {first, first + 12, 8});
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= 8;
    st32(r[15] + 4, r[5]);
    r[5] = r[15];
    r[6] = bytes;
    polled_call(ctx, tm, f_06064F5A, first + 14);
    block(ctx, tm, {first + 14, first + 26, 7});
    r[8] = ld32(r[15] + 4);
    st32(r[8], r[0]);
}
void leave_field(SH2Context& ctx) {
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    rts(ctx);
}

// A number in both-byte order: the little-endian copy into its own slot,
// never compared, then the big-endian one; 0 when a read fails.
void read_both_orders(SH2Context& ctx, const Timing& tm, u32 first, u32 bytes) {
    u32* r = ctx.r;
    block(ctx, tm, {first, first + 14, 9});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[14] = r[5];
    st32(r[15] + 4, r[4]);
    r[5] = r[15] + 8;
    r[6] = bytes;
    polled_call(ctx, tm, f_06064F5A, first + 16);
    block(ctx, tm, {first + 16, first + 22, 4});
    st32(r[14], r[0]);
    r[0] = 0;
    if (ld32(r[14]) == 0) {
        block(ctx, tm, {first + 24, first + 32, 5});
        r[4] = ld32(r[15] + 4);
        r[5] = r[15];
        r[6] = bytes;
        polled_call(ctx, tm, f_06064F5A, first + 34);
        block(ctx, tm, {first + 34, first + 40, 4});
        st32(r[14], r[0]);
        r[0] = 0;
        if (ld32(r[14]) == 0) {
            block(ctx, tm, {first + 42, first + 46, 3});
            r[0] = bytes == 2 ? lds16(r[15]) : ld32(r[15]);
        }
    }
    block(ctx, tm, {first + 56, first + 64, 5});
    r[15] += 12;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_06065032(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065032);
    read_field(ctx, frame.tm, 0x06065032, 1);
    ctx.r[0] = lds8(ctx.r[15]);
    leave_field(ctx);
}

void f_0606504E(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606504E);
    read_field(ctx, frame.tm, 0x0606504E, 2);
    ctx.r[0] = lds16(ctx.r[15]);
    leave_field(ctx);
}

void f_060650FA(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060650FA);
    read_field(ctx, frame.tm, 0x060650FA, 4);
    ctx.r[0] = ld32(ctx.r[15]);
    leave_field(ctx);
}

void f_0606506A(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_0606506A);
    read_both_orders(ctx, frame.tm, 0x0606506A, 2);
}

void f_060650B2(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_060650B2);
    read_both_orders(ctx, frame.tm, 0x060650B2, 4);
}

// A zero length byte ends the records of a sector: the rest is padding, and
// the next record starts the next sector, unless the count of sectors left
// at such a byte has reached the file's sectors.
void f_06065116(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065116);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065116, 0x06065120, 6});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x06065186, 0x0606518E, 5});
        r[0] = result;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
        rts(ctx);
    };
    auto read_byte = [&](u32 ret) {
        r[4] = r[14];
        r[5] = r[13];
        polled_call(ctx, tm, f_06065032, ret);
        block(ctx, tm, {ret, ret + 6, 4});
        r[0] &= 0xFF;
    };

    read_byte(0x06065124);
    if (ld32(r[13]) != 0) return leave(0);
    if (r[0] != 0) return leave(r[0]);

    block(ctx, tm, {0x0606513A, 0x06065148, 8});
    const u32 done = ld32(r[14] + dir_reader::kSectorsDone) + 1;
    st32(r[14] + dir_reader::kSectorsDone, done);
    if (i32(done) >= i32(ld32(r[14] + dir_reader::kSectorCount))) return leave(0);

    block(ctx, tm, {0x0606514A, 0x06065156, 6});
    r[4] = ld32(r[14] + dir_reader::kHandle);
    r[5] = 1;
    r[6] = ld32(r[14] + dir_reader::kBuffer);
    r[7] = kSectorBytes;
    polled_call(ctx, tm, f_06062B70, 0x06065158);
    block(ctx, tm, {0x06065158, 0x0606515C, 3});
    if (r[0] != kSectorBytes) {
        block(ctx, tm, {0x0606515E, 0x06065166, 5});
        st32(r[13], i32(r[0]) > 0 ? u32(-1) : r[0]);
        return leave(0);
    }
    block(ctx, tm, {0x06065168, 0x0606516C, 3});
    st32(r[14] + dir_reader::kPosition, 0);
    read_byte(0x06065170);
    leave(ld32(r[13]) != 0 ? 0 : r[0]);
}

namespace {

// The decoder's registers: r14 the reader, r13 the output, r12 the status
// long, r11 the name pointer, r10 the start of the extension, r9 the
// identifier bytes read, r8 the identifier length. Each field read is followed
// by the status test: a failed read ends the decoder with its status.
struct Decoder {
    SH2Context& ctx;
    const Timing& tm;
    u32* r;

    bool field(SH2Fn reader, u32 ret) {
        r[4] = r[14];
        r[5] = r[12];
        polled_call(ctx, tm, reader, ret);
        block(ctx, tm, {ret, ret + 6, 4});
        return ld32(r[12]) == 0;
    }
    bool byte(u32 ret) { return field(f_06065032, ret); }
    bool name_full() const { return r[11] - (r[13] + dir_record::kName) >= dir_entry::kNameBytes; }
    void store(u8 b) {
        st8(r[11], b);
        r[11]++;
    }
    // The identifier's n bytes, every one read: the base part of at most eight
    // characters up to a full stop, the extension after it (at most four
    // characters), nothing from a semicolon on, at most 12 bytes in all.
    bool name() {
        enum class End { other, semicolon, full_stop } end = End::other;
        r[11] = r[13] + dir_record::kName;
        r[9] = 0;
        const u32 base = std::min<u32>(r[8], 8);
        while (r[9] < base) {
            if (!byte(0x06065290)) return false;
            r[9]++;
            const u8 b = u8(r[0]);
            if (b == kSemicolon) {
                end = End::semicolon;
                break;
            }
            store(b);
            if (b == kFullStop) {
                r[10] = r[11];
                end = End::full_stop;
                break;
            }
            branch_poll(ctx, tm);
        }
        if (end == End::semicolon) return skip_identifier(0x060652C8) && terminate();
        if (end == End::other) {
            while (r[9] < r[8]) {
                if (!byte(0x060652F0)) return false;
                r[9]++;
                if (u8(r[0]) == kFullStop) {
                    store(kFullStop);
                    r[10] = r[11];
                    end = End::full_stop;
                    break;
                }
                branch_poll(ctx, tm);
            }
            if (end != End::full_stop) return terminate();
        }
        while (r[9] < r[8]) {
            if (!byte(0x06065340)) return false;
            r[9]++;
            const u8 b = u8(r[0]);
            if (b == kSemicolon) return skip_identifier(0x06065378) && terminate();
            block(ctx, tm, {0x06065346, 0x06065356, 8});
            if (r[11] - r[10] <= 3 && !name_full()) store(b);
            branch_poll(ctx, tm);
        }
        return terminate();
    }
    bool skip_identifier(u32 ret) {
        while (r[9] < r[8]) {
            if (!byte(ret)) return false;
            r[9]++;
            branch_poll(ctx, tm);
        }
        return true;
    }
    bool terminate() {
        block(ctx, tm, {0x06065390, 0x0606539A, 5});
        if (!name_full()) st8(r[11], 0);
        return true;
    }
};

} // namespace

void f_06065196(SH2Context& ctx) {
    const DiscFrame frame(ctx, r_06065196);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    block(ctx, tm, {0x06065196, 0x060651AE, 13});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[15]; // the status long; +4 the bytes consumed, +8 the file flags
    auto leave = [&](u32 result) {
        block(ctx, tm, {0x060654A6, 0x060654C2, 13});
        r[0] = result;
        r[15] += 12;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    auto failed = [&] { leave(ld32(r[12])); };
    Decoder d{ctx, tm, r};

    if (ld32(r[14] + dir_reader::kHandle) == 0) {
        block(ctx, tm, {0x060651B0, 0x060651B6, 4});
        st8(r[13] + dir_record::kRecordLength, 0);
        return leave(0);
    }

    const bool length_read = d.field(f_06065116, 0x060651BC);
    st8(r[13] + dir_record::kRecordLength, r[0]);
    if (!length_read) return failed();
    if ((r[0] & 0xFF) == 0) return leave(0);

    if (!d.byte(0x060651D2)) return failed(); // extended attribute record length
    const bool extent = d.field(f_060650B2, 0x060651E0);
    st32(r[13] + dir_record::kFrame, r[0] + dir_record::kFrameOffset);
    if (!extent) return failed();
    const bool length = d.field(f_060650B2, 0x060651F4);
    st32(r[13] + dir_record::kLength, r[0]);
    if (!length) return failed();
    for (int i = 0; i < 7; i++) { // recording date and time
        if (!d.byte(0x06065206)) return failed();
        branch_poll(ctx, tm);
    }
    const bool flags = d.byte(0x06065220);
    st8(r[15] + 8, r[0]);
    if (!flags) return failed();
    const bool unit = d.byte(0x06065230);
    st8(r[13] + dir_record::kUnitSize, r[0]);
    if (!unit) return failed();
    const bool gap = d.byte(0x06065240);
    st8(r[13] + dir_record::kGapSize, r[0]);
    if (!gap) return failed();
    if (!d.field(f_0606506A, 0x06065250)) return failed(); // volume sequence number
    if (!d.byte(0x06065260)) return failed();
    r[8] = r[0] & 0xFF;
    st32(r[15] + 4, r[8] + dir_record::kFixedBytes);

    if (!d.name()) return failed();
    if ((r[8] & 1) == 0) {
        if (!d.byte(0x060653A6)) return failed(); // padding to an even offset
        st32(r[15] + 4, ld32(r[15] + 4) + 1);
    }

    // The entries for the directory itself and its parent get the program's names.
    block(ctx, tm, {0x060653B0, 0x060653B8, 5});
    const u32 first = ld8(r[13] + dir_record::kName);
    if (first == 0 || first == 1) {
        block(ctx, tm, {0x060653BA, 0x060653C2, 5});
        r[0] = r[13] + dir_record::kName;
        r[1] = first == 0 ? kSelfName : kParentName;
        polled_call(ctx, tm, f_06056A34, 0x060653C4);
    }

    block(ctx, tm, {0x060653D8, 0x060653E4, 7});
    const u32 record_length = ld8(r[13] + dir_record::kRecordLength);
    if (i32(ld32(r[15] + 4)) >= i32(record_length)) {
        block(ctx, tm, {0x060653E6, 0x060653F8, 9});
        st8(r[13] + dir_record::kAttribute, (ld8(r[15] + 8) & 0x02) ? dir_entry::kDirectory : 0);
        st8(r[13] + dir_record::kFileNumber, 0);
        return leave(0);
    }

    // The CD-ROM XA field, by position: owner ids, attribute, signature, file number.
    if (!d.field(f_060650FA, 0x06065406)) return failed();
    const bool attribute = d.byte(0x06065416);
    st8(r[13] + dir_record::kAttribute, r[0] & 0xF8);
    if (!attribute) return failed();
    if (!d.byte(0x06065428)) return failed();
    if (!d.field(f_0606504E, 0x06065436)) return failed();
    const bool number = d.byte(0x06065444);
    st8(r[13] + dir_record::kFileNumber, r[0]);
    if (!number) return failed();
    for (r[9] = ld32(r[15] + 4) + 9; i32(r[9]) < i32(record_length); r[9]++) {
        if (!d.byte(0x06065480)) return failed();
        branch_poll(ctx, tm);
    }
    leave(0);
}

} // namespace p_mnk
