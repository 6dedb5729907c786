// The CD block library's tests: the board's CD block behind the registers,
// a command template of 0xE0-0xE7 in the image, and stand-ins for the
// register writes and reads of the exchange that record the records sent
// and give made-up answers.
#pragma once
#include <cstring>

#include "recompiled/arcade/firmware/library/cd_library.h"
#include "runtime/devices/cdblock.h"
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test::cd_test {
using namespace p_firmware;

constexpr u32 kHirq = 0x25890008, kPending = 0x06002FC8, kReport = 0x06002FCC;

// The records written to CR1-CR4 and the levels they were written at.
struct Sent {
    u16 cr[4];
    u32 level;
};
inline std::vector<Sent> g_sent;
inline void record_writer(SH2Context& ctx) {
    Sent s{};
    for (u32 k = 0; k < 4; k++)
        s.cr[k] = u16(ld16(ctx.r[4] + 2 * k));
    s.level = ctx.i;
    g_sent.push_back(s);
    rts(ctx);
}
// Answers: the bytes the stood-in register read leaves in the answer record.
inline u8 g_answer[8];
inline void answer_reader(SH2Context& ctx) {
    for (u32 k = 0; k < 8; k++)
        st8(ctx.r[4] + k, g_answer[k]);
    rts(ctx);
}

class CdLibrary : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        cd_init();
        g_sent.clear();
        for (u32 k = 0; k < 8; k++) // the command template
            g_board.firmware[0x680C + k] = u8(0xE0 + k);
        for (u32 count = 0; count <= 64; count += 4) // the block copy's unrolled entries
            rom32(0x2FB4 + count, 0x2F6E + 4 * (16 - count / 4));
    }
    // The flags in HIRQ cut down to `keep`.
    void hirq_to(u32 keep) { st16(kHirq, keep); }
    // r4-r7 set, the routine run as a firmware caller runs it.
    u32 run_with(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        call_routine(fn);
        return ctx.r[0];
    }
};

// The commands' records as the CD block receives them, over a template of
// 0xE0-0xE7, with every flag they may name pending.
class CdCommands : public CdLibrary {
  protected:
    void SetUp() override {
        CdLibrary::SetUp();
        stand_in(0x5E0E, record_writer);
        stand_in(0x5E3C, answer_reader);
        stand_in(0x5DDC, recorded<0x5DDC>);
        stand_in(0x5C26, [](SH2Context& c) {
            c.r[0] = g_unit;
            rts(c);
        });
        g_unit = 0x1000;
        std::memset(g_answer, 0, 8);
    }
    static inline u32 g_unit;
    // The answer the stood-in register read gives, as CR1-CR4.
    void answer_words(u16 cr1, u16 cr2, u16 cr3, u16 cr4) {
        const u16 w[4] = {cr1, cr2, cr3, cr4};
        for (u32 k = 0; k < 4; k++) {
            g_answer[2 * k] = u8(w[k] >> 8);
            g_answer[2 * k + 1] = u8(w[k]);
        }
    }
    // Each routine run with its arguments, accepted, and its one record as
    // CR1-CR4.
    struct RecordCase {
        const char* what;
        SH2Fn fn;
        u32 r4, r5, r6, r7;
        u16 cr[4];
    };
    void expect_records(std::initializer_list<RecordCase> cases) {
        for (const RecordCase& c : cases) {
            EXPECT_EQ(send(c.fn, c.r4, c.r5, c.r6, c.r7), 0u) << c.what;
            ASSERT_EQ(g_sent.size(), 1u) << c.what;
            for (u32 k = 0; k < 4; k++)
                EXPECT_EQ(g_sent[0].cr[k], c.cr[k]) << c.what << " CR" << k + 1;
        }
    }
    u32 send(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        g_sent.clear();
        put16(kPending, 0x0BC1);
        return run_with(fn, r4, r5, r6, r7);
    }
};

} // namespace firmware_test::cd_test
