// Shared set-up for the tests of the board's own programs (the firmware's
// kit, the memory self-test, the services program): the STV test board with
// those modules active, a blank firmware image to put image data in, the I/O
// ports reset, and callees stood in by recorders that log each call and
// answer with a value the test chooses.
#pragma once
#include <map>
#include <vector>

#include "recompiled/arcade/diagnostics/module.h"
#include "recompiled/arcade/firmware/module.h"
#include "recompiled/arcade/services/module.h"
#include "runtime/board/io_ports.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace board_test {

using stv_test::get16;
using stv_test::get32;
using stv_test::get8;
using stv_test::kBudget;
using stv_test::kReturn;
using stv_test::kStack;
using stv_test::put16;
using stv_test::put32;
using stv_test::put8;

// One call a recorder saw.
struct Call {
    u32 address, pr, r0, r1, r4, r5, r6, r7;
};
inline std::vector<Call> g_calls;
// What a recorder leaves in r0: a queue of answers per address (the last
// one repeats), 0 when none is set.
inline std::map<u32, std::vector<u32>> g_answers;

template <u32 Address> void recorder(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_calls.push_back({Address, ctx.pr, r[0], r[1], r[4], r[5], r[6], r[7]});
    auto it = g_answers.find(Address);
    if (it != g_answers.end() && !it->second.empty()) {
        ctx.r[0] = it->second.front();
        if (it->second.size() > 1) it->second.erase(it->second.begin());
    } else {
        ctx.r[0] = 0;
    }
    rts(ctx);
}

// The firmware image's bytes (the player's data in a real run).
inline void put_rom8(u32 address, u32 v) {
    g_board.firmware[address] = u8(v);
}
inline void put_rom32(u32 address, u32 v) {
    for (u32 k = 0; k < 4; k++)
        g_board.firmware[address + k] = u8(v >> (24 - 8 * k));
}
inline void put_rom_string(u32 address, const char* s) {
    do
        g_board.firmware[address++] = u8(*s);
    while (*s++);
}

// A backup RAM data byte at an odd bus address.
inline u8& backup_byte(u32 bus_address) {
    return g_board.backup[(bus_address & 0xFFFF) / 2];
}

class BoardProgramTest : public stv_test::StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        sh2_activate(&p_firmware::module);
        sh2_activate(&p_diagnostics::module);
        sh2_activate(&p_services::module);
        g_board.firmware.assign(kFirmwareSize, 0);
        stv_reset_io();
        g_calls.clear();
        g_answers.clear();
    }
    // The calls made to one address, in order.
    std::vector<Call> calls_to(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == address) out.push_back(c);
        return out;
    }
    std::vector<u32> call_order() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.address);
        return out;
    }
};

} // namespace board_test
