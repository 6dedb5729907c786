// The save-state format's identity and the layout of each part: a part whose
// layout moves without its version is caught here, and the identity that slot
// files carry depends on the part table alone.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "runtime/core/state.h"
#include "runtime/tools/state_dump.h"
#include "runtime/video/roster.h"
#include "tests/support/state_layout.h"
#include "tests/tools/state/state_machine.h"

namespace {

void write_nothing(State&) {}

// The Saturn program's parts for the fixed machine: the devices as the run
// starts them, with the fourth ship chosen so that "core" writes its tails.
// A change of a part's layout needs a new version in kParts and a new row.
const std::vector<statelayout::Row> kLayouts = {
    {"machine", 1, "16 8 4 1024 8 4 116"},
    {"video", 1, "8*2 4 8"},
    {"core", 1, "1048576*2 [1]*8 208 2"},
    {"mmio", 1, "65536 8192"},
    {"bios", 1, "4 1 512 128 256 1*2 8 1"},
    {"scu", 2, "4*5 256 4*33 8 4 3 4*2"},
    {"scudsp", 1, "1024*2 1*2 4 1*2 2 1*6 4*2 8*4 4*2"},
    {"onchip", 1, "(512 8 2*2 4 8 4 1 3 8 1 7 8 1 7)*2"},
    {"smpc", 1, "7 32 1*2 16 4 1*3 24 1*12 [1] 8 1 8*2"},
    {"cdblock", 1, "472000 [4]*25 (4*2 1*9 3)*24 1*2 2*2 8*2 1 8 1 4*5 1 8*2 (4 [2])*2 [4] 8 1 4*3 8"},
    {"vdp1", 1, "524288*2 1*4 4*2 32 1*4 8*3 4*8 1 4*3 8*3 4 1 4"},
    {"vdp2", 1, "524288 4096 512"},
    {"sound", 1, "1 8 4 8 [1]"},
    {"scsp", 1,
     "524288 (32 1*3 8 28 16 4)*32 48 4*11 12 4*2 1 4 256 4 128 64 1024 512 128 64 4 32 4*6 1*2 (2 1)*31 2"},
    {"tasks", 1, "4 8"},
    {"cddrive", 1, "8*2"},
    {"cdfs", 1, "8 1"},
    {"clock", 1, "4*2 1 8*4 128 8*4 4 1 1024 8 4*3 1"},
    {"cdpos", 1, "1 8*2"},
    {"scspdsp", 1, "4*7 1*2 2"},
    {"cdpause", 1, "8"},
    {"ostrel-gameplay", 3, "4 1 116"},
};

TEST(StateLayout, every_part_writes_the_layout_of_its_version) {
    statetest::start();
    roster::fourth[1] = true;
    statelayout::expect_layouts(kLayouts);
    roster::fourth[1] = false;
}

TEST(StateLayout, the_layout_text_lists_blocks_counted_runs_and_repeats) {
    auto layout = [](StatePartFn fn) { return statelayout::layout_of(fn); };
    EXPECT_EQ(layout(write_nothing), "");
    EXPECT_EQ(layout([](State& s) {
                  u32 word = 0;
                  u8 byte = 0;
                  std::string text = "abc";
                  std::vector<i16> v(3);
                  std::deque<i32> d(2);
                  s(word);
                  s(word);
                  s(byte);
                  s.str(text);
                  s.vec(v);
                  s.deq(d);
                  for (int i = 0; i < 3; i++) {
                      s(word);
                      s(byte);
                  }
              }),
              "4*2 1 [1] [2] [4] (4 1)*3");
}

TEST(StateFormatId, the_identity_follows_the_part_names_and_versions_alone) {
    const std::string id = state_format_id(kParts);
    ASSERT_EQ(id.size(), 16u);
    for (char c : id)
        EXPECT_TRUE(std::isxdigit(u8(c)) && !std::isupper(u8(c))) << id;

    // A rebuild with other routines behind the same parts: the same identity.
    StateParts rebuilt = kParts;
    for (StatePart& p : rebuilt)
        p.fn = write_nothing;
    EXPECT_EQ(state_format_id(rebuilt), id);
    EXPECT_EQ(state_format_id(state_parts_with({{"scu", write_nothing}})), id);

    struct Case {
        const char* name;
        void (*change)(StateParts& parts);
    };
    const Case cases[] = {
        {"the first part's version raised", [](StateParts& p) { p.front().version++; }},
        {"the last part's version raised", [](StateParts& p) { p.back().version++; }},
        {"two parts swapped", [](StateParts& p) { std::swap(p[4], p[5]); }},
        {"a part renamed", [](StateParts& p) { p[5].name = "scu2"; }},
        {"a version moved to its neighbour", [](StateParts& p) { p[0].version++, p[1].version--; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateParts changed = kParts;
        c.change(changed);
        EXPECT_NE(state_format_id(changed), id);
    }
}

} // namespace
