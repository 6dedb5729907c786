// Stands in for the system's fsync in the test program that includes this
// (from one of its files only): a folder's flush is refused with an I/O error
// while g_refuse_folder_flush is set, as a disk that fails under a rename does.
#pragma once
#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>

inline bool g_refuse_folder_flush = false;

extern "C" int fsync(int fd) {
    struct stat st;
    if (g_refuse_folder_flush && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    static auto* const system_fsync = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return system_fsync(fd);
}
