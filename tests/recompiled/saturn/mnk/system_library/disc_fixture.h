// The disc file library tests' neighbours: small test routines in place of
// the library's lower layers, each doing what the upper layer relies on (the
// error recorder with its substitutes, the handle pool, the field copier and
// the access method's tell and seek), over a work area of four handles.
#pragma once
#include "recompiled/saturn/mnk/system_library/disc_library.h"
#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {

using namespace p_mnk::syslib::disc;

constexpr u32 kWork = 0x060916DC;
constexpr u32 kFiles = 4;
constexpr u32 kTellOperation = 0x06066292;
constexpr u32 kSeekOperation = 0x0606629E;
inline u32 handle_at(u32 i) {
    return kWork + work::kHandles + i * work::kHandleSize;
}

// Codes are listed as they were stored, after any substitution, in the order of the calls.
inline std::vector<u32> g_recorded;

// A failure state of the CD layer replaces the given code, whatever it was, even 0. The code is
// stored through the pointer at kFileWork, so that pointer has to be set before anything is
// recorded.
inline void fake_recorder(SH2Context& c) {
    u32 code = c.r[4];
    switch (i32(get32(kCdLayerError))) {
    case -16:
        code = u32(-25);
        break;
    case -14:
        code = u32(-2);
        break;
    case -13:
        code = u32(-23);
        break;
    }
    put32(get32(kFileWork) + work::kLastError, code);
    g_recorded.push_back(code);
    c.r[0] = code;
    rts(c);
}
// Takes the lowest record whose first word is 0 and marks it with 1, or answers 0 when all are
// taken.
inline void fake_take_handle(SH2Context& c) {
    c.r[0] = 0;
    for (u32 i = 0; i < get32(kWork); i++)
        if (get32(handle_at(i)) == 0) {
            put32(handle_at(i), 1);
            c.r[0] = handle_at(i);
            break;
        }
    rts(c);
}
// The fields open takes from an entry: its first eight bytes and the sector
// form, with the counts the handle's routines read.
inline void fake_fill_handle(SH2Context& c) {
    const u32 h = c.r[4], entry = c.r[5];
    c.r[0] = 0;
    if (entry != 0) {
        const u32 size = get32(entry + 4), attribute = get8(entry + 11);
        put32(h + 0x0C, c.r[6]);
        put32(h + 0x14, size);
        put_bytes(h + 0x1A, {u8(get8(entry + 10)), u8(attribute)});
        // Bit 0x40 is tested first and wins over the others. Without it, 0x10 clear means 2048
        // bytes, 0x10 alone 2324, and 0x10 together with 0x08 gives 0.
        put32(h + 0x1C, attribute & 0x40      ? 2352
                        : !(attribute & 0x10) ? 2048
                        : !(attribute & 0x08) ? 2324
                                              : 0);
        put32(h + 0x20, (size + 2047) >> 11);
        // The bytes missing from the last sector: 3000 bytes fill two sectors with 2048 - 952 =
        // 1096 missing. The outer remainder turns 2048 into 0 for a size that is an exact
        // multiple.
        put32(h + 0x24, get32(h + 0x1C) == 0 ? 0 : (2048 - size % 2048) % 2048);
        // Records are reused, so position and state must not survive from the file opened before.
        put32(h + 0x28, 0);
        put32(h + 0x48, 0);
        put32(h + 0x4C, 0);
        put32(h + 0x04, 0);
        put32(h + 0x08, 0);
        put32(h + 0xA0, 0);
        c.r[0] = h;
    }
    rts(c);
}
// r4 points at offset 0x0C of the handle, so f + 0x10 is the sector size stored at h + 0x1C. Three
// addresses come in registers and four on the stack; an address of 0 is skipped.
inline void fake_field_copier(SH2Context& c) {
    const u32 f = c.r[4], s = c.r[15];
    auto out = [](u32 address, u32 v) {
        if (address) put32(address, v);
    };
    out(c.r[5], get32(f + 0x00));
    out(c.r[6], get32(f + 0x04));
    out(c.r[7], get32(f + 0x10));
    out(get32(s + 0), get32(f + 0x14));
    out(get32(s + 4), get32(f + 0x10) - get32(f + 0x18));
    out(get32(s + 8), get8(f + 0x0E));
    out(get32(s + 12), get8(f + 0x0F));
    rts(c);
}
inline void fake_tell(SH2Context& c) {
    c.r[0] = get32(c.r[4] + 0x3C) + get32(c.r[4] + 0x40);
    rts(c);
}
inline void fake_seek(SH2Context& c) {
    // The target is taken without a range check, so refusing a bad one is left to the routine
    // under test.
    put32(c.r[4] + 0x3C, c.r[5]);
    put32(c.r[4] + 0x40, 0);
    c.r[0] = c.r[5];
    rts(c);
}

class DiscTest : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        g_recorded.clear();
        put32(kFileWork, kWork);
        put32(kWork + work::kFiles, kFiles);
        put32(kWork + work::kMethods + method::kSeek, kSeekOperation);
        put32(kWork + work::kMethods + method::kTell, kTellOperation);
        stand_in(lower::kRecord, fake_recorder);
        stand_in(lower::kTakeHandle, fake_take_handle);
        stand_in(lower::kFillHandle, fake_fill_handle);
        stand_in(lower::kFieldCopier, fake_field_copier);
        stand_in(kTellOperation, fake_tell);
        stand_in(kSeekOperation, fake_seek);
        mark_saved();
    }
    // A directory entry of the given size and attribute, opened.
    u32 open_file(u32 size, u32 attribute = 0, u32 number = 0) {
        // Each call adds one entry behind the earlier ones and opens it, so the id is the count
        // before the call. The result is 0 once no record is free.
        const u32 entry = 0x06092600 + 24 * opened_;
        put32(entry, 0x1000 + opened_);
        put32(entry + 4, size);
        put_bytes(entry + 8, {0, 0, u8(number), u8(attribute)});
        put32(kWork + work::kTableForm, 1);
        put32(kWork + work::kTableEntries, 0x06092600);
        put32(kWork + work::kTableInUse, ++opened_);
        stand_in(lower::kEntry24, [](SH2Context& c) {
            c.r[0] = c.r[5] + 24 * c.r[4];
            rts(c);
        });
        return run(p_mnk::f_06062796, {opened_ - 1});
    }
    // Fills r4 upwards with the arguments, which must be four at most, and puts the rest on the
    // stack with the first at the lowest address. After the call the routine must have returned to
    // kReturn with the stack pointer it was given and the saved registers intact.
    u32 run(SH2Fn fn, std::initializer_list<u32> args, std::initializer_list<u32> stack = {}) {
        int n = 4;
        for (u32 a : args)
            ctx.r[n++] = a;
        ctx.r[15] = mnk_test::kStack - 4 * u32(stack.size());
        u32 at = ctx.r[15];
        for (u32 s : stack) {
            put32(at, s);
            at += 4;
        }
        const u32 sp = ctx.r[15];
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        expect_saved();
        ctx.r[15] = mnk_test::kStack;
        return ctx.r[0];
    }
    u32 last_error() { return get32(kWork + work::kLastError); }
    u32 opened_ = 0;
};

} // namespace syslib_test
