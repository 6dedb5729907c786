// Another program's save in progress, as the shared file writer sees it: its
// temporary file, held as a writer holds its own until it is renamed away
// (locked, or on Windows open with no sharing), so that it is never taken for
// the leftover of a killed save.
#pragma once
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <string_view>

class HeldTemporary {
  public:
    explicit HeldTemporary(const std::filesystem::path& path, std::string_view bytes = "busy") : path_(path) {
#ifdef _WIN32
        handle_ = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(handle_, INVALID_HANDLE_VALUE) << path;
        DWORD written = 0;
        WriteFile(handle_, bytes.data(), DWORD(bytes.size()), &written, nullptr);
#else
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        EXPECT_GE(fd_, 0) << path;
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
        EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size())) << path;
#endif
    }
    ~HeldTemporary() { close(); }
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;

    // The save ends without renaming it: the file goes.
    void let_go() {
        close();
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

  private:
    void close() {
#ifdef _WIN32
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
#else
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
#endif
    }

    std::filesystem::path path_;
#ifdef _WIN32
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
};
