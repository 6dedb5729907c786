// The replay service client against a local HTTPS server: how each answer
// becomes a link or a message, the checks made before anything is sent, the
// link forms a copied text may take, and what a download leaves behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "setup/disc/staging.h"
#include "setup/online/replay_board.h"
#include "setup/online/replay_service.h"
#include "tests/setup/online/service_fixture.h"
#include "tests/support/age.h"
#include "tests/support/read_file.h"

namespace fs = std::filesystem;
using setup::ReplayTransfer;

namespace {

// Drives uploads and downloads through the replay client and compares the ReplayTransfer each call
// returns: a link or a downloaded file on success, a message in error otherwise. Upload tests put
// a replay and settings.ini in the data folder before calling share_online; download tests hand a
// link to fetch_online and look at what it leaves on disk. The server's request log shows whether
// a refusal came before anything was sent. The client takes its address from the global
// setup::replay_server, which the fixture points at the local server and puts back afterwards.
const char* const kOn = "[online]\nreplay_uploads = true\nscore_uploads = true\n";

// Only status 200 with a bare id as the body gives a link: an id with a line feed after it is
// refused, and so is a good id under status 201. For 409 and 422 the server's own text is shown,
// without control characters, if it has at most 200 bytes; at 201 bytes the plain HTTP message
// takes its place. An empty 400 body falls back to that message too.
TEST_F(Service, each_answer_to_an_upload_becomes_the_link_or_its_message) {
    struct Case {
        const char* status; // the prefix path that sets the answer's status
        std::string body;   // empty with served false: no such file, so 404
        bool served;
        std::string link, error;
    } cases[] = {
        {"", kId, true, setup::replay_link_prefix + kId, ""},
        {"", kId + "\n", true, "", "The server returned an invalid replay link."},
        {"", "", true, "", "The server returned an invalid replay link."},
        {"", "", false, "", "This replay link could not be found."},
        {"/status/429", "slow down", true, "", "Too many requests. Try again in a minute."},
        {"/status/409", std::string(200, 'm'), true, "", std::string(200, 'm')},
        {"/status/409", std::string(201, 'm'), true, "", "Replay server returned HTTP 409."},
        {"/status/422", "Name\x1b[2J taken.\r\n", true, "", "Name[2J taken."},
        {"/status/400", "", true, "", "Replay server returned HTTP 400."},
        {"/status/500", "Oops", true, "", "Replay server returned HTTP 500."},
        {"/status/201", kId, true, "", "Replay server returned HTTP 201."},
    };
    settings(kOn);
    put(data.path / "run.oqr", replay_bytes());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.body);
        // The previous case's answer would otherwise still be served, and the case that expects
        // 404 would get it.
        fs::remove(served.path / "files" / "replays");
        if (c.served) serve("replays", c.body);
        // Set anew for each case, because the status is part of the address and would carry over
        // to the next one.
        setup::replay_server = server.url(c.status);
        ReplayTransfer r = setup::share_online(data.path / "run.oqr", "", data.path / "settings.ini");
        EXPECT_EQ(r.link, c.link);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.download.empty() && r.saved.empty());
    }
}

// The server logs one line per upload, with "-" where no pilot header came, so an empty name must
// leave the header out and not send it blank.
TEST_F(Service, an_upload_sends_the_replay_whole_and_the_pilot_header_only_with_a_name) {
    settings(kOn);
    put(data.path / "run.oqr", replay_bytes());
    serve("replays", kId);
    EXPECT_EQ(setup::share_online(data.path / "run.oqr", "Ace_Pilot-2.0", data.path / "settings.ini").error,
              "");
    EXPECT_EQ(server.text("posted"), replay_bytes());
    EXPECT_EQ(setup::share_online(data.path / "run.oqr", "", data.path / "settings.ini").error, "");
    EXPECT_EQ(server.pilots(), "Ace_Pilot-2.0\n-\n");
    EXPECT_EQ(server.requests(), "/api/replays\n/api/replays\n");
}

// Cases with two faults fix the order: the damaged replay is reported although uploads are off,
// and so is the name of 21 letters. The replay comes first, then the name, then the switches. The
// score switch matters only when a name is given, so an empty name passes with replay_uploads
// alone. The value must be lower-case "true"; "TRUE" counts as off.
TEST_F(Service, an_upload_is_checked_in_order_before_anything_is_sent) {
    struct Case {
        bool valid_replay;
        std::string pilot;
        const char* settings;
        const char* error;
    } cases[] = {
        {false, "", "", "The replay is incomplete or damaged."},
        {true, std::string(21, 'a'), "",
         "Use letters, numbers, spaces, dots, underscores or hyphens for your pilot name."},
        {true, "Ace!", kOn,
         "Use letters, numbers, spaces, dots, underscores or hyphens for your pilot name."},
        {true, "\xC3\xA9tienne", kOn,
         "Use letters, numbers, spaces, dots, underscores or hyphens for your pilot name."},
        {true, "", "", "Replay uploads are off in Experimental."},
        {true, "", "[online]\nreplay_uploads = TRUE\n", "Replay uploads are off in Experimental."},
        {true, "Ace", "[online]\nreplay_uploads = true\n", "Score uploads are off in Experimental."},
        {true, "", "[online]\nreplay_uploads = true\n", nullptr},
        {true, std::string(20, 'a'), kOn, nullptr},
    };
    serve("replays", kId);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pilot + " / " + c.settings);
        std::string bytes = replay_bytes();
        // Flipping one bit of the last byte keeps the length the same, so the damage can be found
        // only from the content.
        if (!c.valid_replay) bytes[bytes.size() - 1] ^= 1;
        put(data.path / "run.oqr", bytes);
        settings(c.settings);
        // The log keeps growing over the cases, so a refusal is measured against its state just
        // before the call.
        const std::string before = server.requests();
        ReplayTransfer r = setup::share_online(data.path / "run.oqr", c.pilot, data.path / "settings.ini");
        if (c.error) {
            EXPECT_EQ(r.error, c.error);
            EXPECT_EQ(server.requests(), before) << "nothing is sent";
        } else {
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.link, setup::replay_link_prefix + kId);
        }
    }
}

// A text with a known prefix but a bad rest is called incomplete, while a text without one gets
// the hint to copy a link. The id must be 32 lower-case hex digits with nothing after it but an
// optional ".oqr". The case with "../../" replaces the first 6 characters of the id, so its length
// is still 32 and only its characters are wrong.
TEST_F(Service, a_copied_link_is_accepted_only_in_its_two_forms_with_a_whole_id) {
    serve(kId + ".oqr", replay_bytes());
    struct Case {
        std::string text;
        const char* error; // null: downloaded
    } cases[] = {
        {setup::replay_link_prefix + kId, nullptr},
        {setup::replay_link_prefix + kId + ".oqr", nullptr},
        {setup::server_replay_prefix() + kId, nullptr},
        {setup::replay_link_prefix + "0123456789ABCDEF0123456789abcdef",
         "The copied replay link is incomplete."},
        {setup::replay_link_prefix + kId + "/", "The copied replay link is incomplete."},
        {setup::replay_link_prefix + kId + "?x=1", "The copied replay link is incomplete."},
        {setup::replay_link_prefix + kId + "#top", "The copied replay link is incomplete."},
        {setup::replay_link_prefix + "../../" + kId.substr(6), "The copied replay link is incomplete."},
        {setup::replay_link_prefix, "The copied replay link is incomplete."},
        {"", "Copy a Pallwick replay link, then choose Import copied link."},
        {"https://elsewhere.test/r/" + kId, "Copy a Pallwick replay link, then choose Import copied link."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ReplayTransfer r = setup::fetch_online(c.text, data.path);
        if (c.error) {
            EXPECT_EQ(r.error, c.error);
            EXPECT_EQ(r.download, "");
            continue;
        }
        ASSERT_EQ(r.error, "");
        const fs::path file = r.download;
        EXPECT_EQ(file.filename(), kId + ".oqr");
        // The file sits in a folder of its own directly below the data folder, which is where the
        // clean-up of stale folders is pointed next.
        EXPECT_EQ(file.parent_path().parent_path(), data.path);
        EXPECT_EQ(read_file(file), replay_bytes());
        // As a program stopped before the import leaves it: the next start removes it.
        age(file.parent_path());
        EXPECT_EQ(disc::remove_stale_staging(data.path), "");
        EXPECT_FALSE(fs::exists(file.parent_path()));
    }
    EXPECT_EQ(server.requests(), "/r/" + kId + ".oqr\n/r/" + kId + ".oqr\n/r/" + kId + ".oqr\n")
        << "only the whole ids were asked for";
}

// A replay one byte short still counts as a replay and is called damaged, while plain text is told
// to be no replay at all. In both cases the download itself succeeded, so its folder has to be
// removed after the check.
TEST_F(Service, a_download_that_is_no_replay_or_missing_leaves_no_folder_behind) {
    struct Case {
        std::string body;
        bool served;
        const char* error;
    } cases[] = {
        {replay_bytes().substr(0, replay_bytes().size() - 1), true, "The replay is incomplete or damaged."},
        {"not a replay file at all, just text", true, "Choose a Ostrel Quindle replay (.oqr)."},
        {"", false, "This replay link could not be found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Clears the file of the case before, so that the last case really meets a 404.
        fs::remove(served.path / "files" / (kId + ".oqr"));
        if (c.served) serve(kId + ".oqr", c.body);
        ReplayTransfer r = setup::fetch_online(setup::replay_link_prefix + kId, data.path);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.download, "");
        EXPECT_EQ(download_folders(), 0);
    }
}

TEST_F(Service, an_answer_past_its_cap_ends_curl_even_without_an_announced_length) {
    // Both calls below use this address, so the replay download and the leaderboard page are each
    // held to a cap.
    setup::replay_server = server.url("/endless");
    const auto start = std::chrono::steady_clock::now();
    ReplayTransfer r = setup::fetch_online(setup::replay_link_prefix + kId, data.path);
    EXPECT_EQ(r.error, "Could not reach the replay server. Please try again.");
    EXPECT_EQ(download_folders(), 0);
    // The data folder holds no saved page, so the failure has to surface as an exception.
    EXPECT_THROW(setup::fetch_replay_board(1, data.path), std::runtime_error);
    // The minute covers both calls together, measured on a clock that does not jump when the
    // system time is changed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60))
        << "not held to curl's time limit";
}

// Runs without the fixture, so no local server is started and the address stays the built-in one.
TEST(ServiceAddress, the_built_in_address_fails_cleanly_for_every_operation) {
    TempFolder data;
    // Stops here if an earlier test left its own address behind, since the rest would then say
    // nothing about the built-in one.
    ASSERT_EQ(setup::replay_server, ostrel_service::kBaseAddress);
    // With both switches on and a whole replay, the upload passes its local checks and fails only
    // at the connection.
    put(data.path / "settings.ini", kOn);
    put(data.path / "run.oqr", replay_bytes());
    const char* unreachable = "Could not reach the replay server. Please try again.";
    EXPECT_EQ(setup::share_online(data.path / "run.oqr", "", data.path / "settings.ini").error, unreachable);
    EXPECT_EQ(setup::fetch_online(setup::replay_link_prefix + kId, data.path).error, unreachable);
    // The board reports failure by throwing, unlike the two calls above, so returning normally has
    // to be marked as a failure by hand.
    try {
        setup::fetch_replay_board(1, data.path);
        ADD_FAILURE() << "no board from nowhere";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), unreachable);
    }
}

} // namespace
