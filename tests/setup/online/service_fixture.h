// A local replay service for the client's tests: the HTTPS test server, the
// client pointed at it, and a data folder with a settings file.
#pragma once
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/tools/replay/replay.h"
#include "runtime/tools/service_address.h"
#include "setup/online/replay_service.h"
#include "tests/support/https_server.h"
#include "tests/support/temp_folder.h"

inline const std::string kId = "0123456789abcdef0123456789abcdef";

inline std::string replay_bytes(bool arcade = true) {
    ostrel_replay::Tape tape;
    tape.arcade = arcade;
    tape.duration = 120;
    tape.changes = {{3, 0x0400, 0, false}, {40, 0, 0, false}};
    std::vector<u8> bytes = ostrel_replay::encode(tape);
    return std::string(bytes.begin(), bytes.end());
}

inline void put(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

struct Service : ::testing::Test {
    TempFolder served;
    TempFolder data;
    HttpsServer server;

    void SetUp() override {
        if (!server.start(served.path)) GTEST_SKIP() << "no python3, openssl or curl";
        // SDL starts processes with its own copy of the environment, taken at its first use.
        SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "CURL_CA_BUNDLE", getenv("CURL_CA_BUNDLE"), true);
        setup::replay_server = server.url("");
    }
    void TearDown() override { setup::replay_server = ostrel_service::kBaseAddress; }

    // What the service answers for the file name a request ends in.
    void serve(const std::string& name, const std::string& bytes) {
        put(served.path / "files" / name, bytes);
    }
    void settings(const std::string& text) { put(data.path / "settings.ini", text); }
    // The leftovers of downloads in the data folder.
    int download_folders() const {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(data.path))
            n += e.path().filename().string().rfind("replay-import-", 0) == 0;
        return n;
    }
};
