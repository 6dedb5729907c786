// Files and folders made to look as a program stopped a minute ago left them,
// for the clean-ups that remove only what nobody has touched for a while.
#pragma once
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <chrono>
#include <ctime>
#include <filesystem>

// Sets the time of every entry below and at path a minute back; links
// themselves, not what they point at.
inline void age(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    auto set_old = [](const fs::path& p) {
#ifdef _WIN32
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(1));
#else
        struct timespec times[2];
        clock_gettime(CLOCK_REALTIME, &times[0]);
        times[0].tv_sec -= 60;
        times[1] = times[0];
        ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << p;
#endif
    };
    if (fs::is_directory(fs::symlink_status(path)))
        for (const auto& entry : fs::recursive_directory_iterator(path))
            set_old(entry.path());
    set_old(path);
}
