// Prints its argument vector, one word a line, then "fds" and every open
// descriptor, so a test can see what survived a process replacement.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) std::printf("%s\n", argv[i]);
    std::set<long> fds;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return 3;
    while (dirent* e = readdir(dir)) {
        char* end;
        long fd = std::strtol(e->d_name, &end, 10);
        if (!*end && end != e->d_name && fd != dirfd(dir)) fds.insert(fd);
    }
    closedir(dir);
    std::printf("fds");
    for (long fd : fds) std::printf(" %ld", fd);
    std::printf("\n");
    return 0;
}
