// Game data downloads: mirrors tried in order against a local HTTPS server
// (good, wrong, oversized, missing, redirected, slow), curl's exit codes
// through a stand-in, the job's scratch folder, and the disc archive rules.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "setup/disc/sha1.h"
#include "setup/download/curl.h"
#include "setup/download/download.h"
#include "setup/download/download_steps.h"
#include "tests/support/https_server.h"
#include "tests/support/read_file.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using namespace game_download;

namespace {

void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Turns an outcome into a string that can be compared: the what() text of a std::exception, or ""
// when f returned normally. Tests read "" as success.
std::string message_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// The bracket keeps the shell that runs pgrep from matching its own pattern.
bool curl_running_for(const std::string& url) {
    return std::system(
               ("pgrep -f -- '[" + url.substr(0, 1) + "]" + url.substr(1) + "' >/dev/null").c_str()) == 0;
}

// Builds a ZIP with libzip from (name, bytes) pairs.
void make_zip(const fs::path& p, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    std::vector<std::string> keep;
    // The last argument of zip_source_buffer, 0, leaves ownership here, and libzip reads the
    // buffers in zip_close, so the bytes must stay put until then. Without the reserve, growth
    // could move the strings, and a short string stored inside its own object would change
    // address.
    keep.reserve(entries.size());
    for (const auto& [name, bytes] : entries) {
        keep.push_back(bytes);
        zip_source_t* s = zip_source_buffer(z, keep.back().data(), keep.back().size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

// Each test gets a fresh folder, server, progress and status, and is skipped when the server
// cannot start. Single fetches write to out/, whole jobs to data/. setup::curl_program is global
// and outlives the fixture, so a test that changes it must set it back.
struct Downloads : ::testing::Test {
    TempFolder dir;
    HttpsServer server;
    disc::Progress progress;
    Status status;
    const std::string archive = std::string(50000, 'a') + "archive body";
    std::string digest;

    void SetUp() override {
        if (!server.start(dir.path)) GTEST_SKIP() << "no python3, openssl or curl";
        // SDL starts processes with its own copy of the environment, taken at its first use.
        SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "CURL_CA_BUNDLE", getenv("CURL_CA_BUNDLE"), true);
        write(dir.path / "files" / "good.zip", archive);
        // Same length as the archive, so only the digest can tell it apart.
        write(dir.path / "files" / "wrong.zip", std::string(archive.size(), 'b'));
        // Begins with the 50,012 correct bytes and runs on to 350,012, so a transfer merely cut at
        // the expected size would look right.
        write(dir.path / "files" / "big.zip", archive + std::string(300000, 'c'));
        digest = disc::sha1(archive.data(), archive.size());
        fs::create_directories(dir.path / "out");
    }
    Mirror mirror(const std::string& path) const {
        urls.push_back(server.url(path));
        return Mirror{urls.back().c_str(), archive.size(), digest.c_str()};
    }
    Source source(const std::string& a, const std::string& b, const std::string& c) const {
        return Source{"saturn.zip", {mirror(a), mirror(b), mirror(c)}};
    }
    // Owns the URL strings behind the pointers given to Mirror. A deque leaves existing elements
    // in place on push_back, so earlier c_str() pointers stay valid. It is mutable because
    // mirror() is const.
    mutable std::deque<std::string> urls;
};

TEST_F(Downloads, the_first_verified_mirror_gives_the_archive) {
    struct Case {
        const char* what;
        const char* a;
        const char* b;
        const char* c;
        int attempt;
    };
    const Case cases[] = {
        {"a good primary", "/good.zip", "/wrong.zip", "/wrong.zip", 1},
        {"a wrong primary", "/wrong.zip", "/good.zip", "/wrong.zip", 2},
        {"a missing and an oversized mirror", "/missing.zip", "/big.zip", "/good.zip", 3},
        {"an unannounced oversized answer", "/nolength/big.zip", "/good.zip", "/good.zip", 2},
        {"a redirect on this server", "/to/good.zip", "/wrong.zip", "/wrong.zip", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        status.done = 100; // bytes of an archive fetched earlier in the job
        fetch(source(c.a, c.b, c.c), dir.path / "out", 7, progress, status);
        EXPECT_EQ(read_file(dir.path / "out" / "saturn.zip"), archive);
        EXPECT_EQ(status.attempt.load(), c.attempt);
        // Bytes from failed mirrors must not stay in the count: after wrong.zip and then good.zip,
        // done is 100 + 50,012 = 50,112, not 100,124. The total also includes the 7 passed to
        // fetch, giving 50,119.
        EXPECT_EQ(status.done.load(), 100 + archive.size());
        EXPECT_EQ(status.total.load(), 100 + 7 + archive.size());
        EXPECT_EQ(status.phase.load(), 2);
        fs::remove(dir.path / "out" / "saturn.zip");
    }
}

TEST_F(Downloads, redirects_away_from_https_are_refused) {
    std::string m = message_of([&] {
        fetch(source("/to-http/good.zip", "/to-file/etc/hostname", "/missing.zip"), dir.path / "out", 0,
              progress, status);
    });
    EXPECT_EQ(m, "No source returned a verified copy of saturn.zip. Retry later or choose local files.");
    EXPECT_FALSE(fs::exists(dir.path / "out" / "saturn.zip"));
}

// No mirror published: the job says so at once, starts no curl and leaves
// nothing behind; a source with only a backup published uses that one.
TEST_F(Downloads, unpublished_mirrors_are_never_tried) {
    // No program exists at this path, so an attempt to start curl would end in the could-not-start
    // message instead of the one expected below.
    setup::curl_program = (dir.path / "no-curl-here").string();
    const Source none{"saturn.zip", {std::nullopt, std::nullopt, std::nullopt}};
    EXPECT_EQ(message_of([&] { fetch(none, dir.path / "out", 0, progress, status); }),
              "No download source is set up for this build; choose local files.");
    for (Media media : {Media::saturn, Media::arcade, Media::ilvo}) {
        EXPECT_FALSE(published(media));
        EXPECT_EQ(message_of([&] { install(media, dir.path / "data", progress, status); }),
                  "No download source is set up for this build; choose local files.");
    }
    EXPECT_FALSE(fs::exists(dir.path / "data"));
    setup::curl_program = "/usr/bin/curl";
    const Source backup_only{"saturn.zip", {std::nullopt, std::nullopt, mirror("/good.zip")}};
    fetch(backup_only, dir.path / "out", 0, progress, status);
    EXPECT_EQ(read_file(dir.path / "out" / "saturn.zip"), archive);
    // The attempt number is the mirror's place in the list, not a count of tries: one mirror was
    // tried, and it reads 3.
    EXPECT_EQ(status.attempt.load(), 3);
}

TEST_F(Downloads, curls_exit_codes_decide_whether_the_backups_are_tried) {
    fs::path fake = dir.path / "fake-curl";
    write(fake,
          "#!/bin/sh\necho run >> \"$(dirname \"$0\")/runs\"\nexit \"$(cat \"$(dirname \"$0\")/code\")\"\n");
    fs::permissions(fake, fs::perms::owner_all);
    setup::curl_program = fake.string();
    struct Case {
        int code;
        std::string message;
        size_t runs;
    };
    // Code 23 is curl's write error, a local problem that another mirror would not cure, so one
    // run is expected. Code 7 is a failed connection, so all three mirrors get their turn and runs
    // grows to 12 bytes.
    const Case cases[] = {
        {23, "Could not save the download. Check free space and try again.", 1},
        {7, "No source returned a verified copy of saturn.zip. Retry later or choose local files.", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        fs::remove(dir.path / "runs");
        write(dir.path / "code", std::to_string(c.code) + "\n");
        EXPECT_EQ(message_of([&] { fetch(source("/a", "/b", "/c"), dir.path / "out", 0, progress, status); }),
                  c.message);
        EXPECT_EQ(read_file(dir.path / "runs").size(), 4 * c.runs);
    }
    setup::curl_program = (dir.path / "none").string();
    EXPECT_EQ(message_of([&] { fetch(source("/a", "/b", "/c"), dir.path / "out", 0, progress, status); }),
              "Could not start curl. Install curl or choose local files.");
    setup::curl_program = "/usr/bin/curl";
}

TEST_F(Downloads, a_cancel_mid_transfer_stops_curl_and_removes_the_scratch_folder) {
    write(dir.path / "files" / "slow.zip", std::string(400000, 's'));
    Sources sources = default_sources();
    urls.push_back(server.url("/slow/slow.zip"));
    // The size agrees with slow.zip but "0" matches no SHA-1, so a transfer that outran the cancel
    // would end in a different message instead of passing.
    sources.saturn.mirrors[0] = Mirror{urls.back().c_str(), 400000, "0"};
    std::atomic<bool> ended{false};
    std::thread canceller([&] {
        // Waiting for 8,192 bytes puts the cancel inside a running transfer. The ended flag frees
        // this loop if install returns before that much has arrived; otherwise join would wait for
        // ever.
        while (status.done.load() < 8192 && !ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        progress.cancel = true;
    });
    std::string m = message_of([&] { install(Media::saturn, dir.path / "data", progress, status, sources); });
    ended = true;
    canceller.join();
    EXPECT_EQ(m, "Download cancelled.");
    EXPECT_FALSE(curl_running_for(server.url("/slow/slow.zip")));
    // The data folder itself stays and must be empty; directory_iterator would throw if it were
    // gone.
    for (const auto& e : fs::directory_iterator(dir.path / "data"))
        ADD_FAILURE() << "left behind: " << e.path();
}

TEST_F(Downloads, the_arcade_job_counts_both_archives_from_the_start) {
    Sources sources = default_sources();
    urls.push_back(server.url("/good.zip"));
    sources.cartridge.mirrors[0] = Mirror{urls.back().c_str(), archive.size(), digest.c_str()};
    // Same file as the cartridge, but declared as 1,234 bytes while the server sends 50,012. The
    // digest is right, so the size alone makes it fail.
    sources.bios.mirrors[0] = Mirror{urls.back().c_str(), 1234, digest.c_str()};
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> first_total{0};
    std::thread watcher([&] {
        while (!stop) {
            // Keeps the first nonzero total seen in phase 1 and ignores later ones. It must
            // already be 50,012 + 1,234 = 51,246; a job that added the BIOS set only on reaching
            // it would show 50,012 first.
            if (status.phase.load() == 1 && status.total.load() && !first_total)
                first_total = status.total.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::string m = message_of([&] { install(Media::arcade, dir.path / "data", progress, status, sources); });
    stop = true;
    watcher.join();
    // The BIOS set's only published mirror serves another size: every attempt at it fails.
    EXPECT_EQ(m, "No source returned a verified copy of stvbios.zip. Retry later or choose local files.");
    EXPECT_EQ(first_total.load(), archive.size() + 1234);
    EXPECT_EQ(status.attempt.load(), 1);
}

// The disc archive rules, on archives made here.
struct Unpack : ::testing::Test {
    TempFolder dir;
    disc::Progress progress;
    // Returns "" on success and the error text otherwise. The tracks folder is cleared first so
    // earlier output cannot be mistaken for new. cue is assigned only when unpack returns, so
    // after a failure it still holds its previous value.
    std::string unpack_of(const std::vector<std::pair<std::string, std::string>>& entries,
                          bool playstation = false) {
        make_zip(dir.path / "a.zip", entries);
        fs::remove_all(dir.path / "tracks");
        return message_of(
            [&] { cue = unpack(dir.path / "a.zip", dir.path / "tracks", progress, playstation); });
    }
    std::string cue;
};

TEST_F(Unpack, only_flat_bin_and_cue_entries_are_accepted) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> entries;
        std::string message;
    };
    // One bad entry refuses the whole archive, even when a good cue sheet comes before it. A
    // slash, a backslash, a colon and an upper-case extension each make a name bad.
    const Case cases[] = {
        {{{"game.cue", "FILE"}, {"track01.bin", "data"}}, ""},
        {{{"disc/game.cue", "FILE"}}, "Unexpected disc archive layout."},
        {{{"c:game.cue", "FILE"}}, "Unexpected disc archive layout."},
        {{{"a\\game.cue", "FILE"}}, "Unexpected disc archive layout."},
        {{{"game.cue", "FILE"}, {"readme.txt", "hi"}}, "Unexpected disc archive layout."},
        {{{"game.cue", "FILE"}, {"TRACK01.BIN", "x"}}, "Unexpected disc archive layout."},
        {{{"track01.bin", "data"}}, "The archive is missing its disc CUE."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(unpack_of(c.entries), c.message);
    }
    EXPECT_EQ(unpack_of({{"one.cue", "1"}, {"track01.bin", "data"}, {"two.cue", "2"}}), "");
    EXPECT_EQ(cue, "two.cue"); // a later cue sheet replaces an earlier one
    EXPECT_EQ(read_file(dir.path / "tracks" / "track01.bin"), "data");
    // The entries hold 1 + 4 + 1 bytes. The first case above unpacked 8 bytes with the same
    // progress object, so the counts must start anew with each call.
    EXPECT_EQ(progress.done.load(), 6u);
    EXPECT_EQ(progress.total.load(), 6u);
}

TEST_F(Unpack, the_playstation_disc_keeps_its_first_track_and_the_cue) {
    const std::string first = "Minatsu Kobarei - Ilvo Tarinase (Japan) (Track 01).bin";
    EXPECT_EQ(unpack_of({{"disc.cue", "FILE"}, {first, "one"}, {"other (Track 02).bin", "two"}}, true), "");
    EXPECT_EQ(cue, "disc.cue");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path / "tracks"))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; once sorted, the upper-case M comes before the d of
    // disc.cue.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{first, "disc.cue"}));
}

TEST_F(Unpack, damaged_and_cancelled_archives_fail_with_their_message) {
    std::ofstream(dir.path / "not.zip") << "this is no zip";
    EXPECT_EQ(message_of([&] { unpack(dir.path / "not.zip", dir.path / "t", progress, false); }),
              "Could not open the disc archive.");
    // Set only after the damaged file check, since both use the same progress. The archive below
    // has an accepted layout, so the flag alone makes it fail.
    progress.cancel = true;
    EXPECT_EQ(unpack_of({{"game.cue", "FILE"}}), "Download cancelled.");
}

} // namespace
