// The screenshot writer: the frame's pixels as an RGB PNG under the given name,
// nothing at all when the file cannot be written, and a whole picture at the
// name while two programs write it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/files/files.h"
#include "runtime/tools/movie.h"
#include "runtime/video/frame.h"
#include "tests/support/age.h"
#include "tests/support/held_temporary.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Screenshot : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("ostrel-screenshot-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Screenshot, the_file_holds_the_frames_colours_in_order) {
    Frame frame;
    frame.width = 3;
    frame.height = 2;
    frame.pixels = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456, 0x00FFFFFF, 0x00000000};
    fs::path file = dir / "shot.png";
    // An earlier run stopped while writing, a minute ago.
    std::ofstream(file_temporary((dir / "shot.png").string())) << "stale";
    age(file_temporary((dir / "shot.png").string()));
    EXPECT_TRUE(write_png(file.string(), frame));

    int w = 0, h = 0, channels = 0;
    unsigned char* rgb = stbi_load(file.string().c_str(), &w, &h, &channels, 0);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(channels, 3);
    for (size_t i = 0; i < frame.pixels.size(); i++) {
        u32 p = frame.pixels[i];
        EXPECT_EQ(rgb[3 * i], u8(p >> 16)) << i;
        EXPECT_EQ(rgb[3 * i + 1], u8(p >> 8)) << i;
        EXPECT_EQ(rgb[3 * i + 2], u8(p)) << i;
    }
    stbi_image_free(rgb);
    EXPECT_FALSE(fs::exists(file_temporary((dir / "shot.png").string())));
}

// Two runs that shoot the same picture at once: the one that comes second,
// while the first one's picture is still being written, leaves that one alone
// and says that its own picture is not the one written, so that the name only
// ever holds a whole picture of the run that wrote it.
TEST_F(Screenshot, a_second_writer_of_one_picture_gives_way_to_the_one_writing_it) {
    Frame frame;
    frame.width = 2;
    frame.height = 2;
    frame.pixels = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    const fs::path file = dir / "shot-7.png";
    std::ofstream(file, std::ios::binary) << "the picture of an earlier run";
    // The first writer's picture, half written under its temporary name.
    const std::vector<u8> first = png_bytes(frame);
    const HeldTemporary other(
        file_temporary((dir / "shot-7.png").string()),
        std::string_view(reinterpret_cast<const char*>(first.data()), first.size() / 2));
    frame.pixels[0] = 0x00123456;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(write_png(file.string(), frame));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        log.find("cannot write " + file.string() + ": another program is writing its own picture there\n"),
        std::string::npos)
        << log;
    EXPECT_EQ(fs::file_size(file_temporary((dir / "shot-7.png").string())), first.size() / 2)
        << "the first writer's picture was touched";
    std::ifstream kept(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the picture of an earlier run");
}

TEST_F(Screenshot, a_file_in_a_missing_folder_is_not_written_and_the_log_names_the_folder) {
    Frame frame;
    frame.width = 1;
    frame.height = 1;
    frame.pixels = {0x00808080};
    fs::path file = dir / "missing" / "shot.png";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(write_png(file.string(), frame));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot write " + file.string() + ": there is no folder " +
                       (dir / "missing").string() + "\n"),
              std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(Screenshot, an_empty_frame_writes_nothing) {
    fs::path file = dir / "empty.png";
    write_png(file.string(), Frame{});
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
