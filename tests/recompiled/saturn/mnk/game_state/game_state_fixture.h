// Set-up for the tests of the text, video, sound and disc routines: the
// recording stand-ins of the main-loop tests, a run that checks what every
// routine must give back to its caller, and the BIOS's exit to the system
// stood in for by a routine that ends the run.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "tests/recompiled/saturn/mnk/main_loop/modes_fixture.h"

namespace game_state_test {
using namespace modes_test;

// Where the exit vector points in these tests.
constexpr u32 kSystemExit = 0x0000126C;
// The run that the exit ended, with the return address it saw.
struct ExitCalled {
    u32 pr;
};

inline void put_string(u32 address, const std::string& s) {
    for (char c : s)
        put_bytes(address++, {u8(c)});
    put_bytes(address, {0});
}
inline std::vector<u16> words_at(u32 address, size_t n) {
    std::vector<u16> out;
    for (size_t i = 0; i < n; i++)
        out.push_back(u16(get16(address + 2 * u32(i))));
    return out;
}

class GameStateTest : public ModesTest {
  protected:
    void SetUp() override {
        ModesTest::SetUp();
        put32(p_mnk::kBiosExitVector, kSystemExit);
        stub<kSystemExit>([](SH2Context& c) { throw ExitCalled{c.pr}; });
    }
    // Runs fn as a call from kReturn: it must come back there with r8-r14 and
    // the stack as they were.
    void run(SH2Fn fn) {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x400 + u32(i);
        ctx.pr = kReturn;
        const u32 sp = ctx.r[15];
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x400u + u32(i)) << "r" << i;
    }
    // Runs fn expecting the exit to the system; returns the address it saw.
    u32 run_to_exit(SH2Fn fn) {
        ctx.pr = kReturn;
        try {
            fn(ctx);
        } catch (const ExitCalled& e) {
            return e.pr;
        }
        ADD_FAILURE() << "the run did not reach the exit to the system";
        return 0;
    }
    // A stand-in at A that answers r0 = the next value of answers (the last
    // one repeated), doing more first if given.
    template <u32 A> void answer(std::vector<u32> answers, std::function<void(SH2Context&)> more = {}) {
        auto n = std::make_shared<size_t>(0);
        stub<A>([answers, n, more](SH2Context& c) {
            if (more) more(c);
            c.r[0] = answers[std::min(*n, answers.size() - 1)];
            ++*n;
        });
    }
};

} // namespace game_state_test
