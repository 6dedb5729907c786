// The screenshot writer: the frame's pixels as an RGB PNG under the given name,
// and nothing at all when the file cannot be written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/tools/movie.h"
#include "runtime/video/frame.h"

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
    // An earlier run stopped while writing.
    std::ofstream(dir / "shot.png.tmp") << "stale";
    write_png(file.string(), frame);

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
    EXPECT_FALSE(fs::exists(dir / "shot.png.tmp"));
}

TEST_F(Screenshot, a_file_in_a_missing_folder_is_not_written_and_the_log_names_the_folder) {
    Frame frame;
    frame.width = 1;
    frame.height = 1;
    frame.pixels = {0x00808080};
    fs::path file = dir / "missing" / "shot.png";
    testing::internal::CaptureStderr();
    write_png(file.string(), frame);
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
