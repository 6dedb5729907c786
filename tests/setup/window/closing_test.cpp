// Closing the setup while a request waits on a server that does not answer:
// the request is ended with the setup, which otherwise stayed, window and
// display connection and all, for curl's own time-outs after the quit.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "setup/download/curl.h"
#include "setup/wizard.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait.h"

namespace fs = std::filesystem;

namespace {

TEST(Closing, a_request_waiting_on_the_server_ends_with_the_setup) {
    TempFolder dir;
    const fs::path started = dir.path / "started", release = dir.path / "release", curl = dir.path / "curl";
    // A curl that has reached no server and waits until the test lets it go.
    std::ofstream(curl) << "#!/bin/sh\n: > '" << started.string() << "'\nwhile [ ! -e '" << release.string()
                        << "' ]; do sleep 0.01; done\n";
    fs::permissions(curl, fs::perms::owner_all);
    fs::create_directories(dir.path / "data");
    const std::string real = setup::curl_program;
    setup::curl_program = curl.string();
    std::atomic<bool> closed{false};
    // The stand-in is let go only when the closing waits for it; the verdict is whether it had to be.
    std::thread letting_go([&] {
        if (!wait_until([&] { return closed.load(); })) std::ofstream{release};
    });
    {
        setup::Wizard wizard(nullptr,
                             {dir.path / "data", dir.path / "bin" / "OstrelQuindle", dir.path / "Inter.ttf"});
        wizard.show_page(setup::Page::online);
        EXPECT_TRUE(wizard.board_request.valid());
        EXPECT_TRUE(wait_until([&] { return fs::exists(started); }));
    }
    closed = true;
    letting_go.join();
    setup::curl_program = real;
    EXPECT_FALSE(fs::exists(release)) << "the closing waited for the request to end by itself";
}

} // namespace
