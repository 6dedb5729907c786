// Movie recording: the ffmpeg runs it makes (against a stand-in ffmpeg that
// records its arguments and its input), the fitting of later frames into the
// first one's size, the files kept or removed by the join, a run from a
// terminal and an ffmpeg that never ends, and one real ffmpeg run checked
// with ffprobe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/stop_signal.h"
#include "runtime/tools/movie.h"
#include "runtime/video/frame.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

Frame solid(i32 w, i32 h, u32 colour) {
    Frame f;
    f.width = w;
    f.height = h;
    f.pixels.assign(size_t(w) * size_t(h), colour);
    return f;
}

// A 44-byte header and a second of 16-bit stereo sound at 44100 Hz.
void write_wav(const fs::path& p) {
    const u32 frames = 44100, bytes = frames * 4;
    std::vector<u8> b;
    auto put = [&](u32 v, int n) {
        for (int i = 0; i < n; i++)
            b.push_back(u8(v >> (8 * i)));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + bytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(44100, 4);
    put(44100 * 4, 4);
    put(4, 2);
    put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(bytes, 4);
    for (u32 i = 0; i < frames; i++) {
        u32 s = u32(i16((i % 100) * 300 - 15000));
        put(s, 2);
        put(s, 2);
    }
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A stand-in ffmpeg first on PATH: run n sets up its stdin as a terminal's
// (as ffmpeg does when it reads keys), writes its arguments to args.n, the
// first run keeps its input in frames, and each run exits with code.n (0 when absent).
struct FakeFfmpeg : ::testing::Test {
    TempFolder dir;
    std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";

    void SetUp() override {
        fs::path bin = dir.path / "bin";
        fs::create_directories(bin);
        std::ofstream(bin / "ffmpeg") << "#!/bin/sh\n"
                                         "stty -echo 2>/dev/null\n"
                                         "d=\"$(dirname \"$0\")\"\n"
                                         "n=$(ls \"$d\" | grep -c '^args')\n"
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.$n\"\n"
                                         "cut -d' ' -f5 /proc/$$/stat > \"$d/group.$n\"\n"
                                         "if [ \"$n\" = 0 ]; then cat > \"$d/frames\"; fi\n"
                                         "exit \"$(cat \"$d/code.$n\" 2>/dev/null || echo 0)\"\n";
        fs::permissions(bin / "ffmpeg", fs::perms::owner_all);
        setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
        g_cfg = SaturnConfig{};
    }
    void TearDown() override {
        setenv("PATH", old_path.c_str(), 1);
        g_cfg = SaturnConfig{};
    }
    fs::path bin() const { return dir.path / "bin"; }
    std::string file(const fs::path& p) const { return "file:" + p.string(); }
};

TEST_F(FakeFfmpeg, later_frames_are_fitted_into_the_first_ones_doubled_size) {
    g_cfg.video = (dir.path / "out.mkv").string();
    EXPECT_TRUE(movie_on());
    movie_frame(Frame{}); // nothing to record yet: no encoder
    EXPECT_FALSE(fs::exists(bin() / "args.0"));
    Frame first = solid(320, 240, 0x00102030);
    first.pixels[1] = 0x00FFEEDD;
    movie_frame(first);
    Frame later = solid(320, 224, 0x00405060);
    movie_frame(later);
    write_wav(movie_wav());
    std::ofstream(dir.path / "out.mkv.picture.mp4") << "picture";
    movie_finish();

    const std::vector<std::string> encode = {"-nostdin",
                                             "-y",
                                             "-loglevel",
                                             "error",
                                             "-f",
                                             "rawvideo",
                                             "-pix_fmt",
                                             "rgb24",
                                             "-s",
                                             "640x480",
                                             "-r",
                                             "1000000000/16715112",
                                             "-i",
                                             "-",
                                             "-c:v",
                                             "libx264",
                                             "-preset",
                                             "veryfast",
                                             "-crf",
                                             "18",
                                             "-pix_fmt",
                                             "yuv420p",
                                             file(dir.path / "out.mkv.picture.mp4")};
    EXPECT_EQ(lines_of(read_file(bin() / "args.0")), encode);
    std::string frames = read_file(bin() / "frames");
    const size_t size = 640 * 480 * 3;
    ASSERT_EQ(frames.size(), 2 * size);
    // The first frame: every pixel a 2 x 2 block.
    EXPECT_EQ(frames.substr(0, 12), std::string("\x10\x20\x30\x10\x20\x30\xFF\xEE\xDD\xFF\xEE\xDD", 12));
    EXPECT_EQ(frames.substr(640 * 3, 6), std::string("\x10\x20\x30\x10\x20\x30", 6));
    // The second: scale 2 gives 640 x 448, centred between black bars of 16 rows.
    const std::string second = frames.substr(size);
    EXPECT_EQ(second.substr(0, 16 * 640 * 3), std::string(16 * 640 * 3, '\0'));
    EXPECT_EQ(second.substr(16 * 640 * 3, 3), "\x40\x50\x60");
    EXPECT_EQ(second.substr(463 * 640 * 3 + 639 * 3, 3), "\x40\x50\x60");
    EXPECT_EQ(second.substr(464 * 640 * 3), std::string(16 * 640 * 3, '\0'));

    const std::vector<std::string> join = {"-nostdin",
                                           "-y",
                                           "-loglevel",
                                           "error",
                                           "-i",
                                           file(dir.path / "out.mkv.picture.mp4"),
                                           "-i",
                                           file(dir.path / "out.mkv.wav"),
                                           "-c:v",
                                           "copy",
                                           "-c:a",
                                           "aac",
                                           "-b:a",
                                           "192k",
                                           "-shortest",
                                           file(dir.path / "out.mkv")};
    EXPECT_EQ(lines_of(read_file(bin() / "args.1")), join);
    // A good join removes the picture and the sound it made for itself.
    EXPECT_FALSE(fs::exists(dir.path / "out.mkv.picture.mp4"));
    EXPECT_FALSE(fs::exists(dir.path / "out.mkv.wav"));
}

TEST_F(FakeFfmpeg, names_reach_ffmpeg_whole_as_absolute_file_names) {
    fs::path odd = dir.path / "it's -i x;$(true).mp4";
    fs::path old = fs::current_path();
    fs::current_path(dir.path);
    g_cfg.video = "it's -i x;$(true).mp4"; // relative: made absolute
    g_cfg.wav = "-sound.wav";              // would be an option without its prefix
    movie_frame(solid(2, 2, 0));
    movie_finish();
    fs::current_path(old);
    std::vector<std::string> encode = lines_of(read_file(bin() / "args.0"));
    ASSERT_FALSE(encode.empty());
    EXPECT_EQ(encode.back(), file(odd.string() + ".picture.mp4"));
    std::vector<std::string> join = lines_of(read_file(bin() / "args.1"));
    ASSERT_EQ(join.size(), 16u);
    EXPECT_EQ(join[7], file(dir.path / "-sound.wav"));
    EXPECT_EQ(join[15], file(odd));
}

TEST_F(FakeFfmpeg, a_failed_join_keeps_both_files_and_names_the_picture) {
    std::ofstream(bin() / "code.1") << "1\n";
    g_cfg.video = (dir.path / "run.mp4").string();
    movie_frame(solid(4, 4, 0x00FFFFFF));
    std::ofstream(dir.path / "run.mp4.picture.mp4") << "picture";
    write_wav(movie_wav());
    testing::internal::CaptureStderr();
    movie_finish();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "  --video: joining the sound failed; the picture alone is " +
                       (dir.path / "run.mp4").string() + ".picture.mp4\n");
    EXPECT_TRUE(fs::exists(dir.path / "run.mp4.picture.mp4"));
    EXPECT_TRUE(fs::exists(dir.path / "run.mp4.wav"));
}

TEST_F(FakeFfmpeg, a_sound_file_asked_for_stays_after_the_join) {
    g_cfg.video = (dir.path / "run.mp4").string();
    g_cfg.wav = (dir.path / "keep.wav").string();
    EXPECT_EQ(movie_wav(), g_cfg.wav);
    movie_frame(solid(4, 4, 0));
    write_wav(g_cfg.wav);
    movie_finish();
    EXPECT_TRUE(fs::exists(dir.path / "keep.wav"));
}

TEST_F(FakeFfmpeg, an_encoder_that_stops_ends_the_recording_not_the_run) {
    // This stand-in exits at once without reading its input.
    std::ofstream(bin() / "ffmpeg") << "#!/bin/sh\nexit 0\n";
    g_cfg.video = (dir.path / "run.mp4").string();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 20; i++)
        movie_frame(solid(320, 224, 0));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ffmpeg stopped taking frames"), std::string::npos) << err;
    testing::internal::CaptureStderr();
    movie_finish();
    testing::internal::GetCapturedStderr();
}

// A terminal's Ctrl-C goes to the game's process group: the encoder and the
// join run in a group of their own, so that the game closes the recording
// itself.
TEST_F(FakeFfmpeg, ffmpeg_runs_in_a_process_group_of_its_own) {
    g_cfg.video = (dir.path / "out.mkv").string();
    movie_frame(solid(8, 8, 0));
    write_wav(movie_wav());
    std::ofstream(dir.path / "out.mkv.picture.mp4") << "picture";
    movie_finish();
    for (const char* run : {"0", "1"}) {
        SCOPED_TRACE(run);
        const std::string group = read_file(bin() / (std::string("group.") + run));
        ASSERT_FALSE(group.empty());
        EXPECT_NE(std::stol(group), long(getpgrp()));
    }
}

// Runs body in a child process with its stderr in err, after setup (in the
// child), calling meanwhile with the child's process while it runs; the
// child's exit status, or -1 when it had not ended within the tests' patience
// (it is then ended with its group).
int run_in_child(const fs::path& err, const std::function<void()>& setup, const std::function<void()>& body,
                 const std::function<void(pid_t)>& meanwhile = {}) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int log = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log < 0) _exit(97);
        dup2(log, 2);
        setup();
        body();
        _exit(0);
    }
    int status = 0;
    if (!wait_until([&] {
            if (meanwhile) meanwhile(child);
            return waitpid(child, &status, WNOHANG) == child;
        })) {
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A recording of two frames, its sound and its end.
void record_and_finish() {
    movie_frame(solid(8, 8, 0));
    movie_frame(solid(8, 8, 0x00FFFFFF));
    write_wav(movie_wav());
    movie_finish();
}

// A game started from a shell has the terminal as its stdin and is its
// foreground group; ffmpeg runs in a group of its own, which the terminal
// stops (SIGTTOU) as soon as it sets the terminal up. It gets no terminal:
// the join ends, and the movie is made.
TEST_F(FakeFfmpeg, a_run_from_a_terminal_gives_ffmpeg_no_terminal_and_joins_its_movie) {
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const std::string side = ptsname(terminal);
    g_cfg.video = (dir.path / "run.mp4").string();
    std::ofstream(dir.path / "run.mp4.picture.mp4") << "picture";
    const int status = run_in_child(
        dir.path / "err",
        [&] {
            // A session of its own, whose terminal this is, with this group in its foreground.
            if (setsid() < 0) _exit(96);
            const int tty = open(side.c_str(), O_RDWR);
            if (tty < 0 || ioctl(tty, TIOCSCTTY, 0) != 0 || tcsetpgrp(tty, getpgrp()) != 0) _exit(95);
            dup2(tty, 0);
            dup2(tty, 1);
        },
        record_and_finish);
    close(terminal);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file(dir.path / "err"), "");
    EXPECT_TRUE(fs::exists(bin() / "args.1"));
    EXPECT_FALSE(fs::exists(dir.path / "run.mp4.picture.mp4"));
    EXPECT_FALSE(fs::exists(dir.path / "run.mp4.wav"));
}

// An ffmpeg that never ends (the encoder once its input is closed, or the
// join) and writes nothing more is ended with its group after the patience;
// one line names the parts, which stay, and no join follows a lost encoder.
TEST_F(FakeFfmpeg, an_ffmpeg_that_never_ends_is_ended_and_the_parts_stay) {
    struct Case {
        const char* name;
        const char* never_ends;  // the run that does not end
        bool joined;             // whether a join was started
    };
    const Case cases[] = {{"the encoder", "0", false}, {"the join", "1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* left : {"args.0", "args.1", "pid.0", "pid.1", "frames"})
            fs::remove(bin() / left);
        std::ofstream(bin() / "ffmpeg") << "#!/bin/sh\n"
                                           "d=\"$(dirname \"$0\")\"\n"
                                           "n=$(ls \"$d\" | grep -c '^args')\n"
                                           "printf '%s\\n' \"$@\" > \"$d/args.$n\"\n"
                                           "echo $$ > \"$d/pid.$n\"\n"
                                           "if [ \"$n\" = 0 ]; then cat > \"$d/frames\"; fi\n"
                                           "if [ \"$n\" = "
                                        << c.never_ends << " ]; then exec sleep 100000; fi\n";
        g_cfg.video = (dir.path / "run.mp4").string();
        std::ofstream(dir.path / "run.mp4.picture.mp4") << "picture";
        const int status = run_in_child(
            dir.path / "err", [] { movie_set_patience(std::chrono::seconds(5)); }, record_and_finish);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(read_file(dir.path / "err"), "  --video: ffmpeg wrote nothing for 5 s and was ended; the picture is " +
                                                   (dir.path / "run.mp4.picture.mp4").string() + " and the sound " +
                                                   (dir.path / "run.mp4.wav").string() + "\n");
        EXPECT_TRUE(fs::exists(dir.path / "run.mp4.picture.mp4"));
        EXPECT_TRUE(fs::exists(dir.path / "run.mp4.wav"));
        EXPECT_EQ(fs::exists(bin() / "args.1"), c.joined);
        // The process that did not end is gone with its wait.
        const std::string pid = read_file(bin() / (std::string("pid.") + c.never_ends));
        ASSERT_FALSE(pid.empty());
        EXPECT_EQ(kill(pid_t(std::stol(pid)), 0), -1);
    }
}

// The state letter of a process (R, S, T...), from /proc; ' ' once it is gone.
char state_of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const size_t end = stat.rfind(')');
    return end == std::string::npos || end + 2 >= stat.size() ? ' ' : stat[end + 2];
}

// An encoder that takes nothing more of the frames (one that reads nothing,
// one that its terminal stopped) holds the run in its write no longer than the
// patience, or a second once a stop signal came, however the signal finds the
// write: it is ended with its group, one line names the parts, which stay,
// nothing is joined, and the run goes on to its stop.
TEST_F(FakeFfmpeg, an_encoder_that_takes_nothing_is_ended_at_the_patience_or_a_second_after_a_stop) {
    struct Case {
        const char* name;
        const char* encoder;  // the stand-in's last line, once it has told its process
        bool stop;            // a stop signal comes once the encoder is up and the run waits
        std::string line;
    };
    const std::string parts = "and was ended; the picture is " + (dir.path / "run.mp4.picture.mp4").string() +
                              " and the sound " + (dir.path / "run.mp4.wav").string() + "\n";
    const Case cases[] = {
        {"reads nothing, the patience", "exec sleep 100000", false, "  --video: ffmpeg took nothing for 2 s " + parts},
        {"stopped, the patience", "kill -STOP $$", false, "  --video: ffmpeg took nothing for 2 s " + parts},
        {"reads nothing, a stop", "exec sleep 100000", true,
         "  --video: ffmpeg took nothing for 1 s after the stop " + parts},
        {"stopped, a stop", "kill -STOP $$", true, "  --video: ffmpeg took nothing for 1 s after the stop " + parts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* left : {"args.0", "args.1", "pid.0"})
            fs::remove(bin() / left);
        std::ofstream(bin() / "ffmpeg") << "#!/bin/sh\n"
                                           "d=\"$(dirname \"$0\")\"\n"
                                           "n=$(ls \"$d\" | grep -c '^args')\n"
                                           "printf '%s\\n' \"$@\" > \"$d/args.$n\"\n"
                                           "echo $$ > \"$d/pid.$n.new\" && mv \"$d/pid.$n.new\" \"$d/pid.$n\"\n"
                                        << c.encoder << "\n";
        g_cfg.video = (dir.path / "run.mp4").string();
        std::ofstream(dir.path / "run.mp4.picture.mp4") << "picture";
        bool signalled = false;
        const int status = run_in_child(
            dir.path / "err",
            [&] {
                stop_signals_catch();
                // With a stop, only the stop can end the wait within the test's patience.
                movie_set_patience(c.stop ? std::chrono::hours(1) : std::chrono::seconds(2));
            },
            [] {
                // Each frame is far more than the pipe holds.
                for (int i = 0; i < 3; i++)
                    movie_frame(solid(320, 224, u32(i)));
                write_wav(movie_wav());
                movie_finish();
            },
            [&](pid_t child) {
                if (!c.stop || signalled || !fs::exists(bin() / "pid.0")) return;
                // The run waits on the full pipe (or is about to): the stop finds it there.
                if (state_of(child) != 'S') return;
                kill(child, SIGTERM);
                signalled = true;
            });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(signalled, c.stop);
        EXPECT_EQ(read_file(dir.path / "err"), c.line);
        EXPECT_TRUE(fs::exists(dir.path / "run.mp4.picture.mp4"));
        EXPECT_TRUE(fs::exists(dir.path / "run.mp4.wav"));
        EXPECT_FALSE(fs::exists(bin() / "args.1"));
        const std::string pid = read_file(bin() / "pid.0");
        ASSERT_FALSE(pid.empty());
        EXPECT_EQ(kill(pid_t(std::stol(pid)), 0), -1);
    }
}

TEST_F(FakeFfmpeg, without_video_nothing_is_started) {
    EXPECT_FALSE(movie_on());
    movie_frame(solid(4, 4, 0));
    movie_finish();
    EXPECT_FALSE(fs::exists(bin() / "args.0"));
}

bool have_ffmpeg() {
    return std::system("command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null") == 0;
}

std::string ffprobe(const std::string& arguments, const fs::path& movie) {
    std::string command = "ffprobe -v error " + arguments + " -of csv=p=0 '" + movie.string() + "'";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return "(no ffprobe)";
    std::string out;
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    if (pclose(p) != 0) out += "(ffprobe failed)";
    return out;
}

volatile std::sig_atomic_t g_interrupted = 0;

// A Ctrl-C in the terminal reaches the whole foreground group while frames
// are still on their way to the encoder: the encoder is not in that group, so
// the movie the run closes at its stop holds every frame it was given.
TEST(RealFfmpeg, a_ctrl_c_to_the_programs_group_leaves_the_whole_movie) {
    if (!have_ffmpeg()) GTEST_SKIP() << "no ffmpeg";
    TempFolder dir;
    const fs::path movie = dir.path / "run.mp4";
    constexpr int kBefore = 30, kAfter = 30;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A group of its own, as a program started from a shell has.
        setpgid(0, 0);
        std::signal(SIGINT, [](int) { g_interrupted = 1; });
        std::signal(SIGPIPE, SIG_IGN);
        g_cfg = SaturnConfig{};
        g_cfg.video = movie.string();
        write_wav(movie_wav());
        for (int i = 0; i < kBefore; i++)
            movie_frame(solid(320, 224, u32(i * 0x080808)));
        // A signal a process sends its own group reaches it before kill returns.
        kill(0, SIGINT);
        if (!g_interrupted) _exit(3);
        // The frames the run draws before its next poll meets the stop.
        for (int i = 0; i < kAfter; i++)
            movie_frame(solid(320, 224, u32(i * 0x040404)));
        movie_finish();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_TRUE(fs::exists(movie));
    EXPECT_FALSE(fs::exists(dir.path / "run.mp4.picture.mp4"));
    EXPECT_EQ(ffprobe("-count_frames -select_streams v -show_entries stream=nb_read_frames", movie),
              std::to_string(kBefore + kAfter) + "\n");
    EXPECT_NE(ffprobe("-show_entries stream=codec_type", movie).find("audio"), std::string::npos);
}

TEST(RealFfmpeg, the_movie_has_the_doubled_picture_and_a_sound_stream) {
    if (!have_ffmpeg()) GTEST_SKIP() << "no ffmpeg";
    TempFolder dir;
    g_cfg = SaturnConfig{};
    g_cfg.video = (dir.path / "run.mp4").string();
    write_wav(movie_wav());
    for (int i = 0; i < 30; i++)
        movie_frame(solid(320, 224, u32(i * 0x080808)));
    movie_finish();
    ASSERT_TRUE(fs::exists(dir.path / "run.mp4"));
    EXPECT_FALSE(fs::exists(dir.path / "run.mp4.picture.mp4"));
    EXPECT_FALSE(fs::exists(dir.path / "run.mp4.wav"));
    const std::string out = ffprobe("-show_entries stream=codec_type,width,height", dir.path / "run.mp4");
    EXPECT_NE(out.find("video,640,448"), std::string::npos) << out;
    EXPECT_NE(out.find("audio"), std::string::npos) << out;
    g_cfg = SaturnConfig{};
}

} // namespace
