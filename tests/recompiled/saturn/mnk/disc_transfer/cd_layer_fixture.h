// A made-up CD block beneath the CD layer: the disc file library's register
// access stood in for by a model of HIRQ, the command registers' answers and
// the drive's reports, each command recorded with its end flags.
#pragma once
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/disc_transfer/cd_layer.h"
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_fixture.h"

namespace cd_layer_test {
using namespace disc_test;

constexpr u32 kWork = 0x06040100; // the CD layer work record
constexpr u32 kScratch = 0x06049800;

using Registers = std::array<u8, 8>;

struct Sent {
    std::string what;
    std::vector<u32> args;
};

struct CdBlock {
    u32 hirq = 0x0001;
    // What the raw exchange answers, in turn; then 0 with the default answer.
    std::deque<u32> results;
    Registers answer{0x01, 0, 0, 0, 0, 0, 0, 0};
    std::vector<Registers> commands;
    std::vector<u32> end_flags;
    // The drive's report: its status byte, and whether a periodic one is up.
    u32 status = 0x01;
    bool periodic = true;
    std::vector<Sent> sent;
};
inline CdBlock& cdb() {
    static CdBlock b;
    return b;
}
inline void sent(const std::string& what, std::vector<u32> args = {}) {
    cdb().sent.push_back({what, std::move(args)});
}
inline std::vector<std::string> sent_names() {
    std::vector<std::string> n;
    for (const Sent& s : cdb().sent)
        n.push_back(s.what);
    return n;
}

namespace fake {
inline void raw_exchange(SH2Context& ctx) {
    CdBlock& b = cdb();
    Registers c{};
    for (u32 i = 0; i < 8; i++)
        c[i] = u8(get8(ctx.r[5] + i));
    b.commands.push_back(c);
    b.end_flags.push_back(ctx.r[4]);
    u32 result = 0;
    if (!b.results.empty()) {
        result = b.results.front();
        b.results.pop_front();
    }
    if (result == 0 || result == u32(-5) || result == u32(-6))
        for (u32 i = 0; i < 8; i++)
            put_bytes(ctx.r[6] + i, {b.answer[i]});
    ctx.r[0] = result;
    rts(ctx);
}
inline void read_hirq(SH2Context& ctx) {
    ctx.r[0] = cdb().hirq & 0xFFFF;
    rts(ctx);
}
inline void clear_hirq(SH2Context& ctx) {
    sent("clear", {ctx.r[4] & 0xFFFF});
    cdb().hirq &= (ctx.r[4] | 1) & 0xFFFF;
    ctx.r[0] = 1;
    rts(ctx);
}
inline void status_into(u32 record) {
    put_bytes(record, {u8(cdb().status)});
    put32(record + 8, 0x1234);
}
inline void periodic_report(SH2Context& ctx) {
    sent("periodic");
    if (cdb().periodic) status_into(ctx.r[4]);
    ctx.r[0] = cdb().periodic ? 0 : u32(-8);
    rts(ctx);
}
inline void get_status(SH2Context& ctx) {
    sent("get status");
    status_into(ctx.r[4]);
    ctx.r[0] = 0;
    rts(ctx);
}
inline void seek(SH2Context& ctx) {
    sent("seek", {get32(ctx.r[4])});
    ctx.r[0] = 0;
    rts(ctx);
}
inline void play(SH2Context& ctx) {
    sent("play", {ctx.r[4]});
    ctx.r[0] = 0;
    rts(ctx);
}
} // namespace fake

class CdLayerTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        cdb() = CdBlock{};
        put32(kCdLayerWorkPointer, kWork);
        // The long-word copy's entry table, as the image holds it.
        put32(0x06057BA4, 0x06057BA0);
        for (u32 c = 4; c <= 64; c += 4)
            put32(0x06057BA4 + c, 0x06057BA2 - c);
        stand_in(cd_library::kRawExchange, fake::raw_exchange);
        stand_in(cd_library::kReadHirq, fake::read_hirq);
        stand_in(cd_library::kClearHirq, fake::clear_hirq);
        stand_in(cd_library::kPeriodicReport, fake::periodic_report);
        stand_in(cd_library::kGetStatus, fake::get_status);
        stand_in(cd_library::kSeek, fake::seek);
        stand_in(cd_library::kPlay, fake::play);
        stand_in(cd_library::kKeptReport, [](SH2Context& c) { jump(c, f_06068424); });
    }
    // Calls the routine at address with r4-r7 as given; r0 back.
    u32 run(u32 address, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ctx.pr = kReturn;
        ostrel_call(ctx, address);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        return ctx.r[0];
    }
    // The commands the CD block received, as their four registers.
    std::vector<std::array<u32, 4>> registers() const {
        std::vector<std::array<u32, 4>> out;
        for (const Registers& c : cdb().commands)
            out.push_back(
                {u32(c[0] << 8 | c[1]), u32(c[2] << 8 | c[3]), u32(c[4] << 8 | c[5]), u32(c[6] << 8 | c[7])});
        return out;
    }
    u32 field(u32 offset) const { return get32(kWork + offset); }
    void set_field(u32 offset, u32 v) { put32(kWork + offset, v); }
};

} // namespace cd_layer_test
