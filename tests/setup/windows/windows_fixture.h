// A made-up Windows system folder whose System32/curl.exe is the test's own
// stand-in, and the "SystemRoot" that SDL's copy of the environment holds.
#pragma once
#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "runtime/core/files/utf8_path.h"
#include "tests/support/temp_folder.h"

class WindowsSystem : public testing::Test {
  protected:
    TempFolder dir;
    std::filesystem::path root; // the made-up system folder
    std::optional<std::string> saved_root;

    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        if (const char* old = SDL_getenv("SystemRoot")) saved_root = old;
        use_root(dir.path / path_from_utf8("Wïndows 系统"));
    }
    void TearDown() override {
        if (saved_root)
            SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "SystemRoot", saved_root->c_str(), true);
        else
            SDL_UnsetEnvironmentVariable(SDL_GetEnvironment(), "SystemRoot");
    }

    // Puts the stand-in curl into folder/System32 and names folder the system folder.
    void use_root(const std::filesystem::path& folder) {
        root = folder;
        std::filesystem::create_directories(root / "System32");
        std::filesystem::copy_file(path_from_utf8(SDL_GetBasePath()) / "fake_curl.exe", curl(),
                                   std::filesystem::copy_options::overwrite_existing);
        SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "SystemRoot", path_to_utf8(root).c_str(), true);
    }
    void unset_root() { SDL_UnsetEnvironmentVariable(SDL_GetEnvironment(), "SystemRoot"); }
    std::filesystem::path curl() const { return root / "System32" / "curl.exe"; }

    // The stand-in's behaviour: its exit code, its answer on standard output,
    // a wait before it ends.
    void exit_with(int code) { write(root / "System32" / "exit-code", std::to_string(code)); }
    void answer(const std::string& text) { write(root / "System32" / "answer", text); }
    void wait_ms(int ms) { write(root / "System32" / "wait-ms", std::to_string(ms)); }
    // How many times the stand-in ran.
    size_t runs() const {
        std::ifstream in(root / "System32" / "runs", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str().size();
    }

    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};
