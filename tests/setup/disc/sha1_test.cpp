/*
 * Checks SHA-1 along its three routes: disc::sha1 over a whole buffer, disc::Sha1 fed in pieces
 * through absorb and closed by finish, and disc::file_sha1 reading from disk. Expected digests are
 * published ones or come from Python's hashlib, so the code is never measured only against itself
 * where the algorithm is in question. The FileSha1 tests then cover what the file route adds: its
 * error messages, the Progress it shares with other threads, and a file that changes under it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "setup/disc/sha1.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {


// Replaces an existing file, but the folder must already be there.
void put(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A new Progress for each call keeps a cancel or a count from reaching the next one.
std::string hash_file(const fs::path& p) {
    disc::Progress progress;
    return disc::file_sha1(p, progress);
}

// The caller supplies the progress so that it can cancel beforehand or watch from another thread.
// The marker for success matches no real message, so a missing error fails the comparison.
std::string error_of(const fs::path& p, disc::Progress& progress) {
    try {
        disc::file_sha1(p, progress);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// One python3 for all files: its hashlib is the reference the digests are
// checked against.
std::vector<std::string> python_sha1(const std::vector<fs::path>& files) {
    // The line break after the import is needed, as Python does not allow a for statement after a
    // semicolon. The paths are added without quotes and must therefore contain no spaces or shell
    // characters.
    std::string command = "python3 -c 'import hashlib,sys\nfor p in sys.argv[1:]: "
                          "print(hashlib.sha1(open(p,\"rb\").read()).hexdigest())'";
    for (const fs::path& f : files)
        command += " " + f.string();
    std::vector<std::string> digests;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return digests;
    char line[128];
    // Digests arrive one to a line in the order of the files. A line is 40 digits and a newline,
    // well within the buffer, and the newline is cut off.
    while (std::fgets(line, sizeof line, pipe))
        digests.emplace_back(line, std::strlen(line) - 1);
    pclose(pipe);
    return digests;
}

TEST(Sha1, matches_the_published_vectors) {
    // The 56-byte message leaves no room in its block for the padding and spills into a second.
    // The million letters fill exactly 15,625 blocks of 64 bytes, so their padding takes a block
    // of its own.
    struct Case {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrst"
         "nopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        EXPECT_EQ(disc::sha1(c.message.data(), c.message.size()), c.digest) << c.message.size() << " bytes";
        put(dir.path / "m", c.message);
        EXPECT_EQ(hash_file(dir.path / "m"), c.digest) << c.message.size() << " bytes from a file";
    }
}

// Padding needs at least 9 bytes, one marker and an 8-byte length. So 55 bytes still fit one block
// (55 + 9 = 64) and 56 need two; 119 and 120 are the same edge one block later.
TEST(Sha1, any_split_of_any_length_gives_the_reference_digest) {
    TempFolder dir;
    // The fixed seed gives the same messages and splits on every run, so a failure can be
    // repeated.
    std::mt19937 random(20261227);
    // The padding's edges, the 64 KiB read of a file and its multiples, and
    // random lengths between.
    std::vector<size_t> lengths = {0,   1,   55,  56,  57,    63,    64,    65,
                                   119, 120, 127, 128, 65535, 65536, 65537, 131072};
    for (int i = 0; i < 24; i++)
        lengths.push_back(random() % 200000);
    std::vector<std::string> messages;
    // Files, messages and expected digests share one index, so all three must stay in the same
    // order.
    std::vector<fs::path> files;
    for (size_t length : lengths) {
        std::string m(length, '\0');
        for (char& b : m)
            b = char(random());
        files.push_back(dir.path / ("m" + std::to_string(files.size())));
        put(files.back(), m);
        messages.push_back(std::move(m));
    }
    std::vector<std::string> expected = python_sha1(files);
    ASSERT_EQ(expected.size(), messages.size()) << "python3 with hashlib is needed";
    for (size_t i = 0; i < messages.size(); i++) {
        const std::string& m = messages[i];
        EXPECT_EQ(disc::sha1(m.data(), m.size()), expected[i]) << m.size() << " bytes";
        EXPECT_EQ(hash_file(files[i]), expected[i]) << m.size() << " bytes from a file";
        for (int split = 0; split < 4; split++) {
            disc::Sha1 state;
            size_t at = 0;
            // Pieces are at most 2, 69 or 8999 bytes long. Some are empty, and absorbing nothing
            // must leave the state unchanged. The empty message skips the loop, which tests finish
            // on an untouched state.
            while (at < m.size()) {
                size_t n = std::min<size_t>(m.size() - at, random() % (split == 0   ? 3
                                                                       : split == 1 ? 70
                                                                                    : 9000));
                state.absorb(m.data() + at, n);
                at += n;
            }
            EXPECT_EQ(state.finish(), expected[i]) << m.size() << " bytes in random pieces";
        }
    }
}

TEST(Sha1, the_digest_text_keeps_the_leading_zeros_of_each_word) {
    // The first word of the digest of "6117" is 00078f66; printed without padding it would shrink
    // to 78f66 and the text would fall short of 40 digits.
    struct Case {
        const char* message;
        const char* digest;
    } cases[] = {
        {"6117", "00078f66cd4321af437c7d9486bacb3b3b187328"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
    };
    for (const Case& c : cases) {
        std::string digest = disc::sha1(c.message, std::strlen(c.message));
        EXPECT_EQ(digest, c.digest);
        for (char ch : digest)
            EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')) << digest;
    }
}

TEST(FileSha1, failures_end_with_their_message) {
    TempFolder dir;
    put(dir.path / "empty", "");
    disc::Progress fresh;
    EXPECT_EQ(error_of(dir.path / "none", fresh), "Cannot open the downloaded file.");
    // A folder can be opened like a file here but not read, which leads to the second message.
    EXPECT_EQ(error_of(dir.path, fresh), "Cannot read the downloaded file.");
    // An empty file has no block after which a cancel could be noticed, so the check has to come
    // first.
    disc::Progress cancelled;
    cancelled.cancel = true;
    EXPECT_EQ(error_of(dir.path / "empty", cancelled), "Download cancelled.")
        << "checked before the first read";
    EXPECT_EQ(cancelled.done.load(), 0u);
}

TEST(FileSha1, counts_every_byte_into_the_progress_and_leaves_total_alone) {
    TempFolder dir;
    // Three full 64 KiB reads, 196,608 bytes in all.
    std::string m(3 * 65536, 'x');
    put(dir.path / "m", m);
    disc::Progress progress;
    // Total and step belong to the caller, so the odd values set here must come back untouched.
    progress.total = 12345;
    progress.step = 2;
    EXPECT_EQ(disc::file_sha1(dir.path / "m", progress), disc::sha1(m.data(), m.size()));
    EXPECT_EQ(progress.done.load(), m.size());
    EXPECT_EQ(progress.total.load(), 12345u);
    EXPECT_EQ(progress.step.load(), 2);
}

// The file is changed while its first blocks are being read: long enough
// (a sparse 64 MiB file) that the change always lands before the end.
TEST(FileSha1, a_file_that_changes_or_vanishes_while_it_is_read_fails_with_a_message) {
    // A removed file can still be read to its end through the open handle, so reading alone would
    // not reveal that it vanished.
    struct Case {
        const char* what;
        void (*change)(const fs::path&);
    } cases[] = {
        {"grows", [](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::app) << "more"; }},
        {"shrinks", [](const fs::path& p) { fs::resize_file(p, 1000); }},
        {"vanishes", [](const fs::path& p) { fs::remove(p); }},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        fs::path file = dir.path / "download";
        { std::ofstream(file, std::ios::binary); }
        fs::resize_file(file, 64u << 20);
        disc::Progress progress;
        // Waiting for the first counted bytes makes sure the file is already open and partly
        // hashed when it changes.
        std::thread changer([&] {
            while (progress.done.load() == 0)
                std::this_thread::yield();
            c.change(file);
        });
        std::string message = error_of(file, progress);
        // Joined before the folder goes out of scope, because the thread uses the path and the
        // progress by reference.
        changer.join();
        EXPECT_EQ(message, "The downloaded file changed while it was checked. Try again.") << c.what;
    }
}

} // namespace
