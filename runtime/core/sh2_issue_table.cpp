#include "runtime/core/sh2_issue_table.h"

namespace sh2_issue {
namespace {
constexpr std::array<Descriptor, 65536> build() {
    std::array<Descriptor, 65536> t{};
    for (u32 op = 0; op < 65536; op++) t[op] = describe(u16(op));
    return t;
}
}  // namespace

constinit const std::array<Descriptor, 65536> instructions = build();

}  // namespace sh2_issue
