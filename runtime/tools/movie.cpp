#include "runtime/tools/movie.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "runtime/core/config.h"
#include "runtime/core/files/files.h"
#include "runtime/core/log.h"
#include "runtime/core/sh2.h"
#include "runtime/core/stop_signal.h"
#include "runtime/video/frame.h"
#include "runtime/video/video.h"

extern char** environ;

namespace {

void put_be32(std::vector<u8>& out, u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(u8(v >> shift));
}

// Appends a chunk: its length, its type and data, and the CRC-32 of both.
void put_chunk(std::vector<u8>& out, const char type[4], const std::vector<u8>& data) {
    put_be32(out, u32(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_be32(out, sh2_crc32(out.data() + start, out.size() - start, 0));
}

// The raw rows as a zlib stream of stored deflate blocks.
std::vector<u8> stored_zlib(const std::vector<u8>& raw) {
    std::vector<u8> z;
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 11);
    z.push_back(0x78);
    z.push_back(0x01);
    size_t at = 0;
    do {
        size_t len = std::min<size_t>(65535, raw.size() - at);
        bool last = at + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(u8(len));
        z.push_back(u8(len >> 8));
        z.push_back(u8(~len));
        z.push_back(u8(~len >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + len));
        at += len;
    } while (at < raw.size());
    u32 a = 1, b = 0;
    for (u8 byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put_be32(z, b << 16 | a);
    return z;
}

// One recording per process: the encoder's stdin, its process and the frame
// buffer, fixed in size by the first frame.
struct Recording {
    int pipe = -1;
    pid_t encoder = -1;
    // The encoder was ended for taking no frame and the line was written: the
    // parts stay, and nothing more is recorded or joined.
    bool given_up = false;
    i32 width = 0, height = 0;
    std::string picture;
    std::vector<u8> rgb;
};
Recording g_movie;

// An absolute path that ffmpeg takes as a file name: never an option, a
// protocol or standard input, whatever the name holds.
std::string file_argument(const std::string& name) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(name, ec);
    return "file:" + (ec ? name : p.string());
}

// How long an ffmpeg run may leave its output file as it is, or the encoder
// its input, before the recording gives up on it: far past any pause of one
// that works.
std::chrono::milliseconds g_patience{30000};

// Once a stop came, how long the encoder may take no byte of a frame before
// it is given up: the second the stall watchdog gives the game's own code,
// far above any pause of an encoder that works, which takes bytes every few
// milliseconds.
constexpr std::chrono::milliseconds kStopPatience{1000};

// Starts ffmpeg with args, its stdin from stdin_fd, else /dev/null. The process, or -1.
pid_t spawn_ffmpeg(const std::vector<std::string>& args, int stdin_fd) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("ffmpeg"));
    // It reads no keys: the game's stdin may be a terminal, and setting that
    // up from a group of its own stops ffmpeg (SIGTTOU) for good.
    argv.push_back(const_cast<char*>("-nostdin"));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdin_fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // In a process group of its own, so that a terminal's Ctrl-C (sent to the
    // game's group) cannot end it before the game closes the recording; with
    // the signals as a fresh process finds them, whatever the game held.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, stops;
    sigemptyset(&none);
    sigemptyset(&stops);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaddset(&stops, s);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &stops);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int error = posix_spawnp(&pid, "ffmpeg", &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

off_t size_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Ends an ffmpeg run with its group (whatever it started) and collects it.
void end_group(pid_t pid) {
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// The status of the ffmpeg run, once it has ended; -1 when it cannot be
// waited for. A run that leaves output (its file) as it is for the patience
// is ended with its group, and its wait is -2.
int wait_for(pid_t pid, const std::string& output) {
    using Clock = std::chrono::steady_clock;
    off_t size = size_of(output);
    Clock::time_point changed = Clock::now();
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0 && errno != EINTR) return -1;
        const off_t now = size_of(output);
        if (now != size) {
            size = now;
            changed = Clock::now();
        } else if (Clock::now() - changed >= g_patience) {
            end_group(pid);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The line of a run whose ffmpeg was given up (what it did not do, and for
// how long): the parts stay where they are.
void note_given_up(const char* what, std::chrono::milliseconds waited, const char* when = "") {
    std::fprintf(stderr,
                 "  --video: ffmpeg %s for %lld s%s and was ended; the picture is %s and the sound %s\n",
                 what, (long long)std::chrono::duration_cast<std::chrono::seconds>(waited).count(), when,
                 g_movie.picture.c_str(), movie_wav().c_str());
}

void start_encoder(const Frame& frame) {
    g_movie.width = 2 * frame.width;
    g_movie.height = 2 * frame.height;
    g_movie.picture = g_cfg.video + ".picture.mp4";
    // A closed encoder must end the recording, not the run.
    ::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) sat_fatal("--video: cannot start ffmpeg");
    // This end waits by poll, beside the stop; the encoder's end blocks as ever.
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    std::vector<std::string> args = {"-y",
                                     "-loglevel",
                                     "error",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "rgb24",
                                     "-s",
                                     std::to_string(g_movie.width) + "x" + std::to_string(g_movie.height),
                                     "-r",
                                     "1000000000/" + std::to_string(video_frame_ns()),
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
                                     file_argument(g_movie.picture)};
    pid_t pid = spawn_ffmpeg(args, fds[0]);
    ::close(fds[0]);
    if (pid < 0) {
        ::close(fds[1]);
        sat_fatal("--video: cannot start ffmpeg");
    }
    g_movie.pipe = fds[1];
    g_movie.encoder = pid;
    g_movie.rgb.assign(size_t(g_movie.width) * size_t(g_movie.height) * 3, 0);
}

enum class Sent { whole, encoder_gone, given_up };

// Writes the whole buffer, waiting while the encoder is behind, and beside it
// for a stop: an encoder that takes no byte for the patience, or for a second
// once a stop came (one stopped by its terminal, one that reads nothing), is
// ended with its group, with the line, so that the run gets back to its polls.
Sent send_all(const u8* data, size_t size) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point taken = Clock::now();
    bool stopping = g_stop_signal.load() != 0;
    while (size > 0) {
        const ssize_t n = ::write(g_movie.pipe, data, size);
        if (n > 0) {
            data += n;
            size -= size_t(n);
            taken = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno != EAGAIN) return Sent::encoder_gone;
        const auto patience = stopping ? std::min(g_patience, kStopPatience) : g_patience;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(taken + patience - Clock::now());
        if (left.count() <= 0) {
            end_group(g_movie.encoder);
            ::close(g_movie.pipe);
            g_movie.pipe = -1;
            g_movie.encoder = -1;
            g_movie.given_up = true;
            note_given_up("took nothing", patience, stopping ? " after the stop" : "");
            return Sent::given_up;
        }
        // The stop's descriptor stays readable once a stop came: then only the pipe.
        pollfd watched[2] = {{g_movie.pipe, POLLOUT, 0},
                             {stopping ? -1 : stop_signals_descriptor(), POLLIN, 0}};
        if (::poll(watched, 2, int(std::min<long long>(left.count() + 1, 60000))) < 0 && errno != EINTR)
            return Sent::encoder_gone;
        if (!stopping && (watched[1].revents & POLLIN)) {
            // The second counts from the stop, not from the last byte taken before it.
            stopping = true;
            taken = Clock::now();
        }
    }
    return Sent::whole;
}

// Closes the encoder's input and waits for it to finish the picture file;
// false when it was given up.
bool close_encoder() {
    if (g_movie.pipe >= 0) ::close(g_movie.pipe);
    g_movie.pipe = -1;
    const bool ended = g_movie.encoder <= 0 || wait_for(g_movie.encoder, g_movie.picture) != -2;
    g_movie.encoder = -1;
    return ended;
}

} // namespace

std::vector<u8> png_bytes(const Frame& frame) {
    const size_t w = size_t(frame.width), h = size_t(frame.height);
    std::vector<u8> raw(h * (1 + 3 * w));
    for (size_t y = 0; y < h; y++) {
        u8* row = raw.data() + y * (1 + 3 * w);
        row[0] = 0; // no filter
        for (size_t x = 0; x < w; x++)
            put_rgb(row + 1 + 3 * x, frame.pixels[y * w + x]);
    }
    std::vector<u8> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<u8> header;
    put_be32(header, u32(w));
    put_be32(header, u32(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    put_chunk(out, "IHDR", header);
    put_chunk(out, "IDAT", stored_zlib(raw));
    put_chunk(out, "IEND", {});
    return out;
}

bool write_png(const std::string& path, const Frame& frame, std::string* refusal) {
    auto refuse = [&](const char* why) {
        if (refusal) *refusal = why;
        return false;
    };
    size_t count = size_t(frame.width > 0 ? frame.width : 0) * size_t(frame.height > 0 ? frame.height : 0);
    if (count == 0 || frame.pixels.size() < count) {
        sat_note("cannot write %s", path.c_str());
        return refuse("There is no picture to save.");
    }
    std::vector<u8> bytes = png_bytes(frame);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The folder is the run's to make: a picture into one that is not there is no picture.
    const FileReplace written = file_replace(path, text, false);
    if (written == FileReplace::replaced) return true;
    if (written == FileReplace::not_flushed) {
        sat_note("%s", file_not_flushed(path).c_str());
        return true;
    }
    const int error = errno;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        sat_note("cannot write %s: there is no folder %s", path.c_str(), folder.c_str());
        return refuse("The output folder is missing.");
    }
    if (written == FileReplace::not_replaced && error == EEXIST) {
        sat_note("cannot write %s: another program is writing its own picture there", path.c_str());
        return refuse("Another program is writing a picture of that name.");
    }
    sat_note("cannot write %s", path.c_str());
    return refuse("Check write access to the output folder.");
}

bool movie_on() {
    return !g_cfg.video.empty();
}

std::string movie_wav() {
    return g_cfg.wav.empty() ? g_cfg.video + ".wav" : g_cfg.wav;
}

void movie_frame(const Frame& frame) {
    if (g_cfg.video.empty() || frame.width < 1 || frame.height < 1 || g_movie.given_up) return;
    if (frame.pixels.size() < size_t(frame.width) * size_t(frame.height)) return;
    if (g_movie.encoder < 0) {
        if (!g_movie.picture.empty()) return; // the encoder stopped early: the recording is over
        start_encoder(frame);
    }
    const i32 W = g_movie.width, H = g_movie.height;
    double scale = std::min(double(W) / frame.width, double(H) / frame.height);
    i32 dw = i32(scale * frame.width), dh = i32(scale * frame.height);
    std::fill(g_movie.rgb.begin(), g_movie.rgb.end(), u8(0));
    if (dw >= 1 && dh >= 1) {
        i32 left = (W - dw) / 2, top = (H - dh) / 2;
        for (i32 i = 0; i < dh; i++) {
            i32 sy = std::min(frame.height - 1, i32(i / scale));
            const u32* src = frame.pixels.data() + size_t(sy) * size_t(frame.width);
            u8* dst = g_movie.rgb.data() + (size_t(top + i) * size_t(W) + size_t(left)) * 3;
            for (i32 j = 0; j < dw; j++)
                put_rgb(dst + 3 * j, src[std::min(frame.width - 1, i32(j / scale))]);
        }
    }
    if (send_all(g_movie.rgb.data(), g_movie.rgb.size()) == Sent::encoder_gone) {
        sat_note("--video: ffmpeg stopped taking frames; the recording ends here");
        close_encoder();
    }
}

void movie_set_patience(std::chrono::milliseconds patience) {
    g_patience = patience;
}

void movie_finish() {
    if (g_movie.picture.empty() || g_movie.given_up) return;
    if (!close_encoder()) {
        note_given_up("wrote nothing", g_patience);
        g_movie.picture.clear();
        return;
    }
    std::vector<std::string> args = {"-y",
                                     "-loglevel",
                                     "error",
                                     "-i",
                                     file_argument(g_movie.picture),
                                     "-i",
                                     file_argument(movie_wav()),
                                     "-c:v",
                                     "copy",
                                     "-c:a",
                                     "aac",
                                     "-b:a",
                                     "192k",
                                     "-shortest",
                                     file_argument(g_cfg.video)};
    pid_t pid = spawn_ffmpeg(args, -1);
    int status = pid < 0 ? -1 : wait_for(pid, g_cfg.video);
    if (status == -2) {
        note_given_up("wrote nothing", g_patience);
    } else if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "  --video: joining the sound failed; the picture alone is %s\n",
                     g_movie.picture.c_str());
    } else {
        std::remove(g_movie.picture.c_str());
        if (g_cfg.wav.empty()) std::remove(movie_wav().c_str());
    }
    g_movie.picture.clear();
}
