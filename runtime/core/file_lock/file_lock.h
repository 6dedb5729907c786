// An exclusive advisory lock on a lock file: held by every program that reads
// a shared file, merges its own changes into it and replaces it, from the read
// to the rename, so that two of them never start from the same text. The lock
// goes with the process, so a program that was killed holds none.
#pragma once
#include <string>

class FileLock {
  public:
    // Waits up to wait_ms for the lock on path, creating the file (and the
    // folders on its way) when missing. Whether it was had: held().
    FileLock(const std::string& path, int wait_ms);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }
    // Whether another program holding it is what kept it from this one.
    bool busy() const { return busy_; }
    // Whether the lock file could be opened: when it was but the lock is
    // neither held nor busy, the file system has no locks.
    bool opened() const {
#ifdef _WIN32
        return handle_ != nullptr;
#else
        return fd_ >= 0;
#endif
    }
    // When not held, why in a few words ("another program holds it").
    const std::string& why() const { return why_; }

  private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    bool held_ = false;
    bool busy_ = false;
    std::string why_;
};
