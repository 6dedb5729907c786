#include "runtime/core/sh2_issue_table.h"

namespace sh2_issue {
namespace {
constexpr std::array<Descriptor, 65536> build() {
    std::array<Descriptor, 65536> t{};
    for (u32 op = 0; op < 65536; op++) t[op] = describe(u16(op));
    return t;
}

// step relies on these: a register wait never meets a data access, waits on
// at most two registers, and a plain load always loads a register.
constexpr bool register_waits_are_simple() {
    for (u32 op = 0; op < 65536; op++) {
        const Descriptor d = describe(u16(op));
        if (d.registers && (d.size || __builtin_popcount(d.registers) > 2 || d.kind != kPlain)) return false;
        if (d.kind == kPlain && d.size && !d.write && d.destination >= 16) return false;
    }
    return true;
}
static_assert(register_waits_are_simple());
}  // namespace

constinit const std::array<Descriptor, 65536> instructions = build();

}  // namespace sh2_issue
