// The call-target check of the recompiled programs as a whole: every call or
// jump whose target the translation itself knows (a literal address, a named
// constant, a routine's host function) is read out of the sources and held
// against the routines the program registers.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/types.h"

namespace call_targets {

struct SourceFile {
    std::string path;  // relative to the repository top, e.g. "recompiled/saturn/mnk/x.cpp"
    std::string text;
};

// Every .cpp and .h file below top/folder.
std::vector<SourceFile> read_tree(const std::filesystem::path& top, const std::string& folder);

struct CallSite {
    std::string file;
    int line;
    std::string module;  // the folder below the program family: "mnk", "stg_b", "stv"
    std::string code;    // the call as written
    std::string callee;  // the function called: call, call_via, a wrapper's name
    u32 target;
    bool by_address = false;  // the target written as an address (a literal or a named constant), not a function
    std::string written;      // the target as written (for a register, the constant it was loaded with)
};

struct Scan {
    std::vector<CallSite> sites;  // one per known target (both arms of a ?: count)
    int run_time = 0;             // calls whose target is read or computed at run time
    // Named targets the scanner could not give one value: each is a fault of
    // the check, not of the code, and fails it all the same.
    std::vector<std::string> unresolved;
};

Scan scan(const std::vector<SourceFile>& files);

// What a program answers: its registered routines and its modules' ranges.
struct Routines {
    struct Module {
        std::string name;
        u32 base, size;
        std::map<u32, u32> entries;  // address -> bytes translated from there
    };
    std::vector<Module> modules;
    // Addresses the runtime answers natively.
    bool (*service)(u32 address) = nullptr;
    // Address windows of modules that are not built yet, by name: a target
    // there is pending, not wrong.
    std::vector<Module> pending_windows;
};

// The modules the running program registered.
Routines registered_routines();

struct Verdict {
    std::vector<std::string> wrong;                          // one line per unanswered target
    std::map<std::string, std::set<u32>> pending;            // by the module that will answer it
    int answered = 0;
};

Verdict check(const Scan& scan, const Routines& routines);

// The verdict as the test prints it.
std::string report(const Scan& scan, const Verdict& verdict);

// The calls by address whose target is a routine there to be called
// directly: an entry of the caller's own module, or, outside the caller's
// image, an entry of a module that stays loaded. A module that may not be the
// one loaded when the caller runs (an overlay: whichever one is in its window
// then) keeps the calls into it from outside by address; the caller is its
// sources' module, null when none is registered. A target read or worked out
// at run time is no site of the scan.
using LoadedAtRunTime = bool (*)(const Routines::Module& target, const Routines::Module* caller);
std::vector<CallSite> landed_by_address(const Scan& scan, const Routines& routines,
                                        LoadedAtRunTime loaded_at_run_time);
// The sites as the tests print them, a line each: where, the call, the target
// as written and its address.
std::string listing(const std::vector<CallSite>& sites);

// The memory names of each module: every named constant of its sources and
// headers, in any namespace, whose value is an address, by module folder and
// address.
struct MemoryName {
    std::string file, name;
};
using MemoryNames = std::map<std::string, std::map<u32, std::vector<MemoryName>>>;
MemoryNames memory_names(const std::vector<SourceFile>& files);

// The addresses of a module with more than one name, but for the routines'
// entries (the names of a callee are the call targets' check): by the key
// "module name name..." (the names sorted), a line that shows where each is.
std::map<std::string, std::string> doubly_named(const MemoryNames& names, const Routines& routines);
// The doubly named addresses held against a program's lists: those on
// neither list (added), listed doubles that have one name now (merged) and
// deliberate aliases that no longer occur (stale), a line each.
struct DoublesAgainstLists {
    std::string added, merged, stale;
};
DoublesAgainstLists against_lists(const std::map<std::string, std::string>& doubled,
                                  const std::set<std::string>& doubles, const std::set<std::string>& aliases);

}  // namespace call_targets
