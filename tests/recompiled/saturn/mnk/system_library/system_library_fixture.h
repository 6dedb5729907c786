// Shared set-up for the system library tests: the MNK fixture with a fake SMPC
// (a register file whose writes are logged in order and whose commands finish
// at once) and a recorder for the
// stand-ins of callees that are not these routines' own.
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/mmio.h"
#include "runtime/devices/smpc.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace syslib_test {

using namespace p_mnk;
using namespace p_mnk::syslib;
using mnk_test::get16;
using mnk_test::get32;
using mnk_test::get8;
using mnk_test::put16;
using mnk_test::put32;
using mnk_test::put_bytes;

struct Call {
    u32 address, r4, r5, r6, pr;
    bool operator==(const Call&) const = default;
};

inline std::array<u8, 0x80> g_smpc_regs;
inline std::vector<std::pair<u32, u32>> g_smpc_writes;
inline std::vector<Call> g_calls;

inline u32 fake_smpc_read(u32 offset, int) {
    return g_smpc_regs[offset & 0x7F];
}
inline void fake_smpc_write(u32 offset, u32 value, int) {
    g_smpc_writes.push_back({offset & 0x7F, value & 0xFF});
    g_smpc_regs[offset & 0x7F] = u8(value);
    if ((offset & 0x7F) == 0x1F) g_smpc_regs[0x63] = 0; // the command is done at once
}
inline u32 real_smpc_read(u32 offset, int) {
    return smpc_read(offset);
}
inline void real_smpc_write(u32 offset, u32 value, int) {
    smpc_write(offset, value);
}

// A stand-in that records its call and returns; the address is its own.
template <u32 Address> void recorder(SH2Context& c) {
    g_calls.push_back({Address, c.r[4], c.r[5], c.r[6], c.pr});
    rts(c);
}

class SysLibTest : public mnk_test::MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        mmio_attach(MmioDevice::Smpc, fake_smpc_read, fake_smpc_write);
        g_smpc_regs.fill(0);
        g_smpc_writes.clear();
        g_calls.clear();
    }
    void TearDown() override {
        mmio_attach(MmioDevice::Smpc, real_smpc_read, real_smpc_write);
        MnkTest::TearDown();
    }
    template <u32 Address> void record() { stand_in(Address, recorder<Address>); }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.address);
        return out;
    }
    // The output registers of a block and SR as the SMPC leaves them.
    static void block(u32 sr, std::initializer_list<u8> oregs) {
        g_smpc_regs.fill(0);
        u32 n = 0;
        for (u8 b : oregs)
            g_smpc_regs[(smpc::oreg(n++) & 0x7F)] = b;
        g_smpc_regs[smpc::kSr & 0x7F] = u8(sr);
    }
    static std::vector<std::pair<u32, u32>> smpc_writes() { return g_smpc_writes; }
};

} // namespace syslib_test
