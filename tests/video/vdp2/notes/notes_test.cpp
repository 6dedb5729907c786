// Features that are not done are noted once each per process: the test runs
// in a process of its own, so no other test has noted them first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/own_process.h"
#include "tests/video/vdp2/vdp2_builder.h"

namespace {

using namespace vdp2_test;

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

TEST(Vdp2Notes, each_feature_that_is_not_done_is_noted_once_with_its_register) {
    in_own_process([&] {
        struct Case {
            std::function<void()> set;
            const char* line;
        };
        const Case cases[] = {
            {[] { reg(BGON, 0x0020); }, "VDP2: RBG mode (0020) is not done"},
            {[] { reg(SCRCTL, 0x0100); }, "VDP2: vertical cell scroll (SCRCTL) (0100) is not done"},
            {[] { reg(MZCTL, 0x0003); }, "VDP2: mosaic (MZCTL) (0003) is not done"},
            {[] { reg(CCCTL, 0x0401); }, "VDP2: extended colour calculation (CCCTL) (0401) is not done"},
            {[] { reg(CCCTL, 0x9000); }, "VDP2: gradation of RBG0 (CCCTL) (9000) is not done"},
            {[] { reg(TVMD, 0x8005); }, "VDP2: an exclusive resolution (TVMD) (8005) is not done"},
            {[] { reg(LNCLEN, 0x0010); },
             "VDP2: the line colour screen under RBG0 (LNCLEN) (0010) is not done"},
            {[] {
                 reg(SFCCMD, 0x0020);
                 reg(SFPRMD, 0x0001);
             },
             "VDP2: special priority or colour calculation by dot (SFPRMD, SFCCMD) (0001) is not done"},
        };
        testing::internal::CaptureStderr();
        // With the display off nothing is checked.
        reset();
        reg(TVMD, 0x0000);
        reg(MZCTL, 0x0003);
        compose();
        for (const Case& c : cases) {
            for (int i = 0; i < 3; i++) {
                reset();
                c.set();
                compose();
            }
        }
        // Conditions that hold again later (an RBG0 in cell mode, a second value) stay quiet.
        reset();
        reg(BGON, 0x0010);
        reg(MZCTL, 0x0001);
        compose();
        std::string err = testing::internal::GetCapturedStderr();
        for (const Case& c : cases)
            EXPECT_EQ(count(err, c.line), 1) << c.line << "\n" << err;
        EXPECT_EQ(count(err, "is not done"), 8) << err;
    });
}

TEST(Vdp2Notes, exclusive_resolution_is_drawn_at_352_dots) {
    reset();
    reg(TVMD, 0x8005);
    EXPECT_EQ(compose().width, 352);
}

} // namespace
