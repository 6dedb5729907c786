// Listed runs in the replay library: their titles and places, a run fetched
// once and then served from the library, and what a failure leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "setup/online/online_runs.h"
#include "tests/setup/online/service_fixture.h"
#include "tests/support/read_file.h"

namespace fs = std::filesystem;
using setup::OnlineRun;

namespace {

// Checks that a run's title and library path come from its pilot, score and id, and that saving a
// run relies on that path. The first save fetches the file from the local service, and a later
// save is answered from the library as long as the copy there is whole. The server's request log
// tells the two apart, since the returned path is the same either way.
TEST(OnlineRuns, titles_and_library_places_follow_the_pilot_and_score) {
    OnlineRun ace{kId, "ACE", "1,234,500", "Stage 4"};
    EXPECT_EQ(ace.title(), "ACE - 1,234,500");
    EXPECT_EQ(setup::online_replay_path(ace, "/data"),
              fs::path("/data/replays/online") / kId / "Online - ACE - 1,234,500.oqr");
    EXPECT_EQ(setup::sample_run.title(), "Stage 1 sample");
    EXPECT_TRUE(setup::is_replay_id(setup::sample_run.id));
    EXPECT_EQ(setup::sample_run.details.size(), 25u);
    EXPECT_EQ(setup::online_replay_path(setup::sample_run, "/data").filename(),
              "Online - Stage 1 sample.oqr");
    // This id has the full 32 characters, so a check of length alone would accept it and the path
    // would climb out of the library.
    OnlineRun bad{"../../../../etc/passwd0123456789", "ACE", "", "x"};
    EXPECT_THROW(setup::online_replay_path(bad, "/data"), std::runtime_error);
}

TEST_F(Service, a_run_is_downloaded_once_then_served_from_the_library) {
    serve(kId + ".oqr", replay_bytes());
    const OnlineRun run{kId, "ACE", "1,234,500", "Stage 4"};
    const fs::path target = setup::online_replay_path(run, data.path);
    for (int i = 0; i < 2; i++) {
        setup::ReplayTransfer r = setup::save_online_run(run, data.path);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.saved, target.string());
    }
    EXPECT_EQ(read_file(target), replay_bytes());
    EXPECT_EQ(server.requests(), "/r/" + kId + ".oqr\n");
    EXPECT_EQ(download_folders(), 0);

    // Only the first 20 bytes remain, so the file exists under the right name and its content has
    // to give the damage away.
    put(target, replay_bytes().substr(0, 20));
    EXPECT_EQ(setup::save_online_run(run, data.path).saved, target.string());
    EXPECT_EQ(read_file(target), replay_bytes()) << "a damaged copy is fetched again";
    EXPECT_EQ(download_folders(), 0);
}

TEST_F(Service, a_bad_id_or_a_missing_run_leaves_nothing_behind) {
    setup::ReplayTransfer r =
        setup::save_online_run({"0123456789ABCDEF0123456789abcdef", "ACE", "1", "x"}, data.path);
    EXPECT_EQ(r.error, "Invalid online replay ID.");
    EXPECT_EQ(server.requests(), "") << "nothing asked";

    // Nothing was served under this id, so the request is sent and answered with 404.
    r = setup::save_online_run({kId, "ACE", "1", "x"}, data.path);
    EXPECT_EQ(r.error, "This replay link could not be found.");
    EXPECT_EQ(r.saved, "");
    EXPECT_FALSE(fs::exists(data.path / "replays" / "online"));
    EXPECT_EQ(download_folders(), 0);
}

} // namespace
