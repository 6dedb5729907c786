// The homes that a program started by a test reads, the test's own for as
// long as the object lives: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME name
// folders in a fresh temporary folder, so that the program meets neither the
// user's files and locks nor another test's. The variables are put back after.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

class OwnHomes {
  public:
    OwnHomes() {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            const std::filesystem::path home = folder.path / name;
            std::filesystem::create_directories(home);
            setenv(name, home.c_str(), 1);
        }
    }
    ~OwnHomes() {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
    }
    OwnHomes(const OwnHomes&) = delete;
    OwnHomes& operator=(const OwnHomes&) = delete;
    TempFolder folder;

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};
