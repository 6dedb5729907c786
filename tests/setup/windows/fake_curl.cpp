// A stand-in for the system's curl, steered by files beside it: "runs" gains a
// byte each run; "wait-ms" holds it that long; "answer" goes to its standard
// output; "exit-code" is its exit code (0 without one). "args" receives its
// arguments as UTF-8, one a line; standing in for a game program, it leaves an
// empty file where "--record-replay" asks for the recording.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main() {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path folder = std::filesystem::path(std::wstring(self, n)).parent_path();
    std::ofstream(folder / "runs", std::ios::binary | std::ios::app) << 'r';
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::ofstream listed(folder / "args", std::ios::binary | std::ios::trunc);
    for (int i = 1; i < count; i++) {
        const std::u8string text = std::filesystem::path(args[i]).u8string();
        listed << std::string(text.begin(), text.end()) << '\n';
        if (std::wstring(args[i]) == L"--record-replay" && i + 1 < count)
            std::ofstream(std::filesystem::path(args[i + 1]), std::ios::binary);
    }
    listed.close();
    LocalFree(args);
    int wait = 0;
    if (std::ifstream(folder / "wait-ms") >> wait) Sleep(DWORD(wait));
    std::ifstream answer(folder / "answer", std::ios::binary);
    if (answer) {
        std::ostringstream text;
        text << answer.rdbuf();
        std::fwrite(text.str().data(), 1, text.str().size(), stdout);
        std::fflush(stdout);
    }
    int code = 0;
    std::ifstream(folder / "exit-code") >> code;
    return code;
}
