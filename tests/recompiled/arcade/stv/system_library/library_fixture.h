// Shared set-up for the system library tests: the STV fixture, a log of the
// stores into a watched range (VDP registers and SMPC included) in order, a
// fake SMPC register file, and recorders for the callees of other subsystems.
#pragma once
#include <array>
#include <vector>

#include "recompiled/arcade/stv/system_library/system_library.h"
#include "runtime/core/mmio.h"
#include "runtime/devices/smpc.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace syslib_test {

using namespace stv_test;
using namespace p_stv;
using namespace p_stv::syslib;

struct Store {
    u32 address, value;
    int size;
    bool operator==(const Store&) const = default;
};
inline std::vector<Store> g_stores;

struct Call {
    u32 address, r4, r5, r6, r7, pr;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;

// A stand-in that records its call and returns; the address is its own.
template <u32 Address> void recorder(SH2Context& c) {
    g_calls.push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], c.pr});
    rts(c);
}

inline std::array<u8, 0x80> g_smpc;
inline u32 fake_smpc_read(u32 offset, int) {
    return g_smpc[offset & 0x7F];
}
inline void fake_smpc_write(u32 offset, u32 value, int) {
    g_smpc[offset & 0x7F] = u8(value);
}
inline u32 real_smpc_read(u32 offset, int) {
    return smpc_read(offset);
}
inline void real_smpc_write(u32 offset, u32 value, int) {
    smpc_write(offset, value);
}

class LibraryTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_stores.clear();
        g_calls.clear();
        g_smpc.fill(0);
        mmio_attach(MmioDevice::Smpc, fake_smpc_read, fake_smpc_write);
    }
    void TearDown() override {
        mmio_attach(MmioDevice::Smpc, real_smpc_read, real_smpc_write);
        StvTest::TearDown();
    }
    // Records the stores in [lo, lo + len) from now on.
    static void watch(u32 lo, u32 len) {
        g_stores.clear();
        sh2_set_watch(lo & 0xDFFFFFFF, len);
        g_sh2_watch_report = [](u32 a, u32 v, int size, const void*) {
            g_stores.push_back({a, size == 4 ? v : v & ((1u << 8 * size) - 1), size});
        };
    }
    template <u32 Address> void record() { stand_in(Address, recorder<Address>); }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.address);
        return out;
    }
    // Runs fn with r8-r14 marked, as a caller at kReturn would.
    void run_saved(SH2Fn fn) {
        mark_saved();
        run(fn);
        expect_saved();
    }
};

} // namespace syslib_test
