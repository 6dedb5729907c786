// A fresh folder under /tmp (on Windows, the temporary folder) for one test,
// removed with everything in it when the test is done (its path is empty if
// the folder could not be made).
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class TempFolder {
  public:
    TempFolder() {
#ifdef _WIN32
        std::random_device random;
        std::error_code ec;
        for (int attempt = 0; attempt < 100 && path.empty(); attempt++) {
            auto candidate =
                std::filesystem::temp_directory_path(ec) / ("ostrel-test-" + std::to_string(random()));
            if (!ec && std::filesystem::create_directory(candidate, ec)) path = candidate;
        }
#else
        char name[] = "/tmp/ostrel-test-XXXXXX";
        if (mkdtemp(name)) path = name;
#endif
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};
