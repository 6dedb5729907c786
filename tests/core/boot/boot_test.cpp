// A whole run through saturn_main: a disc made by the test, booted by the BIOS
// services, identified as a hand-written module and run until a VBlank limit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/core/config.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/machine.h"
#include "tests/devices/bios/bios_fixture.h"

namespace p_tboot {
SH2Module module{"TBOOT", 0x06004000, 0x800, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 500, ModuleFamily::Test};
void f_06004000(SH2Context& ctx);
Routine r_06004000{module, 0x06004000, f_06004000, 2};
// The program's main loop: spends time for ever.
void f_06004000(SH2Context& ctx) {
    enter(ctx, r_06004000);
    for (;;) tick(ctx);
}
}  // namespace p_tboot

namespace {
using namespace biostest;

class Boot : public ::testing::Test {
  protected:
    void SetUp() override {
        first = disc::pattern(p_tboot::module.size, 9);
        p_tboot::module.crc = sh2_crc32(first.data(), first.size(), 0);
        cue = make_disc(folder.dir(), make_ip(Ip{}), first);
        if (cue.empty()) GTEST_SKIP() << "genisoimage is missing";
        config = headless_run(folder, cue);
    }
    UserFolder folder;
    std::vector<u8> first;
    std::string cue;
    SaturnConfig config;
};

TEST_F(Boot, booted_module_runs_to_the_vblank_limit_and_ends_with_code_zero) {
    config.vblanks = 3;
    EXPECT_EXIT(saturn_main(config), testing::ExitedWithCode(0),
                "This build has no reference digests for the tracks of .*\\.cue; the disc was checked by "
                "its layout and its game program only\\.\n(.|\n)*"
                "boot: TBOOT at 06004000(.|\n)*stopped \\(VBlank limit\\) after 3 VBlanks");
}

TEST_F(Boot, first_file_that_no_module_matches_is_refused_with_code_two) {
    *p_tboot::module.crc ^= 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(saturn_main(config), 2);
    EXPECT_NE(
        ("\n" + testing::internal::GetCapturedStderr())
            .find("\n" + std::string(sat_program_name()) +
                  ": The disc's game program at 06004000 is not the Japanese Rev A release this build was "
                  "made from.\n"),
        std::string::npos);
}

// A picture that "--shot" asks for and cannot have is told when it is due; the
// run plays on to its limit and then ends with 2, as a refusal does.
TEST_F(Boot, a_shot_that_cannot_be_written_ends_the_run_with_two) {
    config.vblanks = 3;
    config.shot = "2";
    struct Case {
        std::string out;
        int code;
        std::string told;
    };
    const Case cases[] = {
        {folder.dir().path(), 0, "stopped \\(VBlank limit\\) after 3 VBlanks"},
        {folder.dir() / "gone", 2,
         "cannot write .*/gone/shot-2\\.png: there is no folder(.|\n)*stopped \\(VBlank limit\\) after 3 "
         "VBlanks"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.out);
        config.out = k.out;
        EXPECT_EXIT(saturn_main(config), testing::ExitedWithCode(k.code), k.told);
    }
    EXPECT_TRUE(std::ifstream(folder.dir() / "shot-2.png").good());
}

TEST_F(Boot, a_first_track_without_the_system_area_is_refused_in_one_sentence_with_code_two) {
    std::ofstream(folder.dir() / "blank.bin", std::ios::binary) << std::string(2352 * 300, '\0');
    std::ofstream(folder.dir() / "blank.cue") << "FILE \"blank.bin\" BINARY\n  TRACK 01 MODE1/2352\n"
                                                 "    INDEX 01 00:00:00\n";
    config.cue = folder.dir() / "blank.cue";
    testing::internal::CaptureStderr();
    EXPECT_EQ(saturn_main(config), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "IP.BIN: not a Saturn disc\ncannot open the disc " + config.cue + "\n");
}

}  // namespace
