// Set-up for the enemy kit's stepping, placement and distance tests: the
// enemy fixture's library stand-ins, a record at a slot of object_table and
// a value word for the routines that take an address.
#pragma once
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace kit_test {

using namespace enemies_test;
namespace field = p_stv::enemies_f::slot;
namespace rec = p_stv::enemies_f::rec;
namespace entry = p_stv::enemies_f::entry;

const u32 kObject = enemies_test::slot(40);
const u32 kRecord = kObject + 16;
constexpr u32 kValue = 0x060F1000; // a long or word passed by address
constexpr u32 kOther = 0x060F1010; // a second one
constexpr u32 kEntries = 0x060C1BB4;
constexpr u32 kEntryBytes = 0x140;

class KitTest : public EnemiesTest {
  protected:
    // r4-r7 and the stacked longs as given; returns r0.
    u32 run_kit(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0, std::initializer_list<u32> pushed = {}) {
        call_pushed(fn, r4, r5, r6, r7, pushed);
        return ctx.r[0];
    }
    static u32 entry_at(u32 i) { return kEntries + kEntryBytes * i; }
};

} // namespace kit_test
