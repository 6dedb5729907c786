// Shared set-up for the motion kit's tests: the object helpers' library
// stand-ins plus the run-time byte copy, and a record with made-up
// direction factors.
#pragma once
#include <vector>

#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace motion_test {
using namespace helpers_test;
using namespace p_mnk;

constexpr u32 kMotionRecord = 0x06031010;
constexpr u32 kRuntimeError = 0x060D84C4;

// Stores watched through the store reporter, in order.
struct Store {
    u32 address, value;
    int size;
};
inline std::vector<Store>& stores() {
    static std::vector<Store> s;
    return s;
}
inline void on_store(u32 address, u32 value, int size, const void*) {
    stores().push_back({address, value, size});
}

inline void byte_copy(SH2Context& c) {
    for (u32 i = 0; i < c.r[0]; ++i)
        put_bytes(c.r[1] + i, {u8(get8(c.r[2] + i))});
    c.r[1] += c.r[0];
    c.r[0] = 0;
    rts(c);
}

class MotionTest : public HelperTest {
  protected:
    void SetUp() override {
        HelperTest::SetUp();
        stand_in(motion_callee::kByteCopy, byte_copy);
        stores().clear();
    }
    // Reports every store into the record's motion fields.
    void watch_record() {
        sh2_set_watch(kMotionRecord, 80);
        g_sh2_watch_report = on_store;
    }
};

} // namespace motion_test
