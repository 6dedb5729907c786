#include "tests/recompiled/targets/call_targets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "runtime/core/sh2.h"

namespace call_targets {

namespace fs = std::filesystem;

std::vector<SourceFile> read_tree(const fs::path& top, const std::string& folder) {
    std::vector<SourceFile> files;
    for (const auto& e : fs::recursive_directory_iterator(top / folder)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({fs::relative(e.path(), top).generic_string(), text.str()});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

namespace {

// Comments and the insides of string and character literals become spaces;
// lines stay where they were.
std::string code_only(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < s.size(); i++) {
        if (s.compare(i, 2, "//") == 0) {
            for (; i < s.size() && s[i] != '\n'; i++) out[i] = ' ';
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t end = s.find("*/", i + 2);
            end = end == std::string::npos ? s.size() : end + 2;
            for (; i < end; i++)
                if (s[i] != '\n') out[i] = ' ';
            i--;
        } else if (s[i] == '"' || (s[i] == '\'' && !(i > 0 && std::isxdigit(u8(s[i - 1]))))) {
            // (a ' between hex digits separates them: 0x0600'1234)
            const char quote = s[i];
            for (i++; i < s.size() && s[i] != quote; i++) {
                if (s[i] == '\\') out[i++] = ' ';
                if (i < s.size() && s[i] != '\n') out[i] = ' ';
            }
        }
    }
    return out;
}

std::string trim(std::string s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string squeeze(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (std::isspace(u8(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return trim(out);
}

std::optional<u32> literal(std::string s) {
    s = trim(s);
    s.erase(std::remove(s.begin(), s.end(), '\''), s.end());
    static const std::regex number(R"(^(0[xX][0-9A-Fa-f]+|[0-9]+)[uUlL]*$)");
    if (!std::regex_match(s, number)) return std::nullopt;
    return u32(std::stoull(s, nullptr, 0));
}

// The comma-separated parts of s outside any brackets, trimmed.
std::vector<std::string> split_top(const std::string& s) {
    std::vector<std::string> parts;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); i++) {
        const char ch = i < s.size() ? s[i] : ',';
        if (ch == '(' || ch == '[' || ch == '{') depth++;
        if (ch == ')' || ch == ']' || ch == '}') depth--;
        if (ch == ',' && depth == 0) {
            parts.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

int line_of(const std::string& s, size_t at) {
    return 1 + int(std::count(s.begin(), s.begin() + std::ptrdiff_t(at), '\n'));
}

// The namespaces open at each position: walks the braces once.
struct Namespaces {
    struct Open {
        size_t at;
        std::string path;  // "a::b", empty at file scope
    };
    std::vector<Open> changes;

    explicit Namespaces(const std::string& code) {
        static const std::regex opening(R"(\bnamespace\s+([A-Za-z_][\w:]*)?\s*\{)");
        std::vector<std::pair<int, std::string>> stack;  // depth inside, name
        std::string current;
        changes.push_back({0, ""});
        int depth = 0;
        auto it = std::sregex_iterator(code.begin(), code.end(), opening);
        size_t next = it == std::sregex_iterator() ? std::string::npos : size_t(it->position());
        for (size_t i = 0; i < code.size(); i++) {
            if (i == next) {
                const std::string name = (*it)[1].str();
                i = size_t(it->position() + it->length()) - 1;  // at the brace
                depth++;
                stack.push_back({depth, name});
                current = current.empty() ? name : name.empty() ? current : current + "::" + name;
                changes.push_back({i, current});
                ++it;
                next = it == std::sregex_iterator() ? std::string::npos : size_t(it->position());
                continue;
            }
            if (code[i] == '{') depth++;
            if (code[i] == '}') {
                if (!stack.empty() && stack.back().first == depth) {
                    stack.pop_back();
                    current.clear();
                    for (const auto& [d, n] : stack)
                        if (!n.empty()) current = current.empty() ? n : current + "::" + n;
                    changes.push_back({i, current});
                }
                depth--;
            }
        }
    }
    std::string at(size_t pos) const {
        std::string path;
        for (const Open& o : changes) {
            if (o.at > pos) break;
            path = o.path;
        }
        return path;
    }
};

struct Constant {
    size_t file;  // index into the files
    size_t at;
    std::string space;  // its namespace
    std::string name;
    std::string expr;
    std::optional<u32> value;
    bool function = false;  // a routine's host function (SH2Fn), not an address
};

bool last_component_is(const std::string& space, const std::string& q) {
    if (space == q) return true;
    return space.size() > q.size() && space.compare(space.size() - q.size(), q.size(), q) == 0 &&
           space.compare(space.size() - q.size() - 2, 2, "::") == 0;
}

struct Scanner {
    const std::vector<SourceFile>& files;
    std::vector<std::string> code;
    std::vector<Namespaces> spaces;
    std::vector<Constant> constants;
    struct Alias {
        size_t file;
        std::string name, target;  // the target's last component
    };
    std::vector<Alias> aliases;
    std::vector<std::set<size_t>> closure;       // each file's include closure, itself included
    Scan out;

    explicit Scanner(const std::vector<SourceFile>& f) : files(f) {
        for (const SourceFile& s : files) {
            code.push_back(code_only(s.text));
            spaces.emplace_back(code.back());
        }
        collect_closures();
        collect_constants();
        discover_wrappers();
        for (size_t i = 0; i < files.size(); i++)
            collect_calls(i);
    }

    void collect_constants() {
        // A declaration may name several: constexpr u32 kA = 1, kB = 2;
        static const std::regex definition(
            R"(\b(?:constexpr|const)\s+(?:(?:static|inline|unsigned)\s+)*(u32|u16|u8|i32|uint32_t|int|auto|unsigned|SH2Fn)\s+(k\w+\s*(?:=|\{)[^;]*);)");
        static const std::regex declarator(R"(^(k\w+)\s*(?:=\s*(.+)|\{(.+)\})$)");
        static const std::regex alias(R"(\bnamespace\s+(\w+)\s*=\s*(?:::)?([\w:]+)\s*;)");
        for (size_t i = 0; i < files.size(); i++) {
            const std::string& c = code[i];
            for (auto it = std::sregex_iterator(c.begin(), c.end(), definition); it != std::sregex_iterator(); ++it) {
                const size_t at = size_t(it->position());
                const bool function = (*it)[1].str() == "SH2Fn";
                for (const std::string& part : split_top((*it)[2].str())) {
                    std::smatch d;
                    if (!std::regex_match(part, d, declarator)) continue;
                    std::string expr = d[2].matched ? d[2].str() : d[3].str();
                    constants.push_back({i, at, spaces[i].at(at), d[1].str(), trim(expr), std::nullopt, function});
                }
            }
            for (auto it = std::sregex_iterator(c.begin(), c.end(), alias); it != std::sregex_iterator(); ++it) {
                std::string target = (*it)[2].str();
                size_t colon = target.rfind("::");
                aliases.push_back({i, (*it)[1].str(), colon == std::string::npos ? target : target.substr(colon + 2)});
            }
        }
        // Sums of literals and of constants already known, until nothing changes.
        for (bool changed = true; changed;) {
            changed = false;
            for (Constant& k : constants) {
                if (k.value) continue;
                if ((k.value = evaluate(k.file, k.at, k.expr, 0))) changed = true;
            }
        }
    }

    void collect_closures() {
        static const std::regex include(R"x(#include\s+"([^"]+)")x");
        std::map<std::string, size_t> index;
        for (size_t i = 0; i < files.size(); i++)
            index[files[i].path] = i;
        std::vector<std::vector<size_t>> direct(files.size());
        for (size_t i = 0; i < files.size(); i++) {
            const std::string& t = files[i].text;
            for (auto it = std::sregex_iterator(t.begin(), t.end(), include); it != std::sregex_iterator(); ++it) {
                auto found = index.find((*it)[1].str());
                if (found != index.end()) direct[i].push_back(found->second);
            }
        }
        closure.resize(files.size());
        for (size_t i = 0; i < files.size(); i++) {
            std::vector<size_t> todo{i};
            while (!todo.empty()) {
                size_t f = todo.back();
                todo.pop_back();
                if (!closure[i].insert(f).second) continue;
                for (size_t d : direct[f])
                    todo.push_back(d);
            }
        }
    }

    // One value for a constant named at a position, or none: the nearest
    // definition before it in the same file, else the one value the file's
    // includes give the name.
    std::optional<u32> lookup(size_t file, size_t at, const std::string& qualified, int depth, bool* ambiguous) {
        std::string q, name = qualified;
        if (size_t colon = qualified.rfind("::"); colon != std::string::npos) {
            q = qualified.substr(0, colon);
            name = qualified.substr(colon + 2);
            if (q.rfind("::", 0) == 0) q = q.substr(2);
            if (size_t inner = q.rfind("::"); inner != std::string::npos) q = q.substr(inner + 2);
        }
        std::string aliased = q;
        for (const Alias& a : aliases)
            if (a.name == q && closure[file].count(a.file)) aliased = a.target;
        auto value_of = [&](Constant& k) -> std::optional<u32> {
            if (!k.value && depth < 8) k.value = evaluate(k.file, k.at, k.expr, depth + 1);
            return k.value;
        };
        auto fits = [&](const Constant& k) {
            return k.name == name && (q.empty() || last_component_is(k.space, q) || last_component_is(k.space, aliased));
        };
        if (q.empty()) {
            // The nearest one before it in the file, of the namespaces open
            // there: a field offset of the same name in a namespace of its own
            // (at::kEffect beside kEffect) is not the name used bare.
            const std::string here = spaces[file].at(at);
            auto open_here = [&](const std::string& space) {
                return space.empty() || here == space || here.rfind(space + "::", 0) == 0;
            };
            Constant* nearest = nullptr;
            for (Constant& k : constants)
                if (k.file == file && k.at < at && fits(k) && open_here(k.space)) nearest = &k;
            if (nearest) return value_of(*nearest);
        }
        const std::set<size_t>* scopes[] = {&closure[file], nullptr};
        for (const std::set<size_t>* scope : scopes) {
            std::set<u32> values;
            bool unknown = false;
            for (Constant& k : constants) {
                if (!fits(k) || (scope && !scope->count(k.file))) continue;
                if (auto v = value_of(k))
                    values.insert(*v);
                else
                    unknown = true;
            }
            if (values.size() == 1 && !unknown) return *values.begin();
            if (values.size() > 1 || unknown) {
                if (ambiguous) *ambiguous = true;
                return std::nullopt;
            }
            // Qualified names may come from a header outside the include
            // closure only when the qualifier says whose they are.
            if (q.empty()) break;
        }
        return std::nullopt;
    }

    // A literal, a named constant, or a sum of them.
    std::optional<u32> evaluate(size_t file, size_t at, std::string expr, int depth) {
        expr = trim(expr);
        while (expr.size() > 2 && expr.front() == '(' && expr.back() == ')') expr = trim(expr.substr(1, expr.size() - 2));
        static const std::regex cast(R"(^(?:u32|uint32_t)\s*\((.*)\)$)");
        std::smatch m;
        if (std::regex_match(expr, m, cast)) expr = trim(m[1].str());
        if (auto v = literal(expr)) return v;
        // A routine's host function stands for its address.
        static const std::regex function(R"(^(?:::)?(?:\w+::)*f_([0-9A-Fa-f]{8})$)");
        if (std::regex_match(expr, m, function)) return u32(std::stoul(m[1].str(), nullptr, 16));
        static const std::regex name(R"(^(?:::)?(?:\w+::)*k\w+$)");
        if (std::regex_match(expr, name)) return lookup(file, at, expr, depth, nullptr);
        size_t plus = expr.rfind('+');
        if (plus != std::string::npos && expr.find_first_of("()?:*<>-&|") == std::string::npos) {
            auto a = evaluate(file, at, expr.substr(0, plus), depth);
            auto b = evaluate(file, at, expr.substr(plus + 1), depth);
            if (a && b) return *a + *b;
        }
        return std::nullopt;
    }

    // Splits the arguments of the call whose '(' is at open; false when the
    // parentheses do not close.
    static bool arguments(const std::string& c, size_t open, std::vector<std::string>& args, size_t& close) {
        int depth = 0;
        size_t start = open + 1;
        for (size_t i = open; i < c.size(); i++) {
            char ch = c[i];
            if (ch == '(' || ch == '[' || ch == '{') depth++;
            if (ch == ')' || ch == ']' || ch == '}') {
                if (--depth == 0) {
                    args.push_back(trim(c.substr(start, i - start)));
                    close = i;
                    return true;
                }
            }
            if (ch == ',' && depth == 1) {
                args.push_back(trim(c.substr(start, i - start)));
                start = i + 1;
            }
        }
        return false;
    }

    // The arms of a top-level a ? b : c, or the expression itself.
    static std::vector<std::string> arms(const std::string& e) {
        int depth = 0;
        size_t question = std::string::npos;
        for (size_t i = 0; i < e.size(); i++) {
            char ch = e[i];
            if (ch == '(' || ch == '[') depth++;
            if (ch == ')' || ch == ']') depth--;
            if (depth != 0) continue;
            if (ch == '?' && question == std::string::npos) question = i;
            if (ch == ':' && question != std::string::npos && e.compare(i, 2, "::") != 0 &&
                (i == 0 || e[i - 1] != ':')) {
                std::vector<std::string> out = arms(trim(e.substr(question + 1, i - question - 1)));
                for (const std::string& s : arms(trim(e.substr(i + 1))))
                    out.push_back(s);
                return out;
            }
        }
        return {e};
    }

    // A function that hands one of its parameters on as the target of a
    // call: its own calls are calls of that target.
    struct Wrapper {
        size_t file;
        std::string name;
        size_t index;  // of the target among its arguments
        bool takes_context;  // its first argument is the SH-2 context (else a member of a helper that holds it)
        std::set<size_t> declared_in; // the headers that declare it, for a wrapper defined in a source
    };
    std::vector<Wrapper> wrappers;

    // The frame's own calls; the target follows the context.
    static bool frame_call(const std::string& name) {
        return name == "call" || name == "jump" || name == "call_via" || name == "jump_via" || name == "ostrel_call" ||
               name == "sh2_call" || polled(name);
    }
    // The frame's polled calls take the timing tier before the target.
    static bool polled(const std::string& name) { return name == "polled_call" || name == "polled_via"; }

    // Whether an argument or a parameter is the SH-2 context: the context
    // itself, a helper's member holding it (ctx_) or one handing it out (ctx()).
    static bool is_context(const std::string& s) {
        static const std::regex context(R"((^|[^\w])ctx_?(\(\s*\))?$)");
        return std::regex_search(s, context);
    }

    // Where a call of name in file takes its target, or none when it is no call.
    std::optional<size_t> target_index(size_t file, const std::string& name, const std::vector<std::string>& args) {
        const bool with_context = !args.empty() && is_context(args[0]);
        std::optional<size_t> found;
        for (const Wrapper& w : wrappers) {
            if (w.name != name || !visible(w, file) || w.takes_context != with_context) continue;
            if (!found || w.file == file) found = w.index;
        }
        if (found || !frame_call(name)) return found;
        if (polled(name)) return with_context ? 2 : 1;
        return with_context ? 1 : 0;
    }

    // The name and parameter names of the function or lambda whose body holds at.
    static bool enclosing_function(const std::string& c, size_t at, std::string& name, std::vector<std::string>& params) {
        static const std::set<std::string> statements{"if", "for", "while", "switch", "catch", "return"};
        int depth = 0;
        for (size_t j = at; j-- > 0;) {
            if (c[j] == '}') depth++;
            if (c[j] != '{') continue;
            if (depth > 0) {
                depth--;
                continue;
            }
            // The head before the brace: ... name(params) [const] {
            size_t k = j;
            for (bool more = true; more;) {
                while (k > 0 && std::isspace(u8(c[k - 1]))) k--;
                more = false;
                for (const char* word : {"const", "noexcept", "override", "mutable"}) {
                    const size_t n = std::char_traits<char>::length(word);
                    if (k >= n && c.compare(k - n, n, word) == 0) {
                        k -= n;
                        more = true;
                    }
                }
            }
            if (k == 0 || c[k - 1] != ')') continue;  // a plain block, an initializer: look further out
            int d = 0;
            size_t open = k - 1;
            for (; open-- > 0;) {
                if (c[open] == ')') d++;
                if (c[open] == '(') {
                    if (d == 0) break;
                    d--;
                }
            }
            if (open == size_t(-1)) return false;
            size_t e = open;
            while (e > 0 && std::isspace(u8(c[e - 1]))) e--;
            if (e > 0 && c[e - 1] == ']') {
                // A lambda: its name is the variable it initialises.
                size_t cap = c.rfind('[', e - 1);
                if (cap == std::string::npos) return false;
                e = cap;
                while (e > 0 && std::isspace(u8(c[e - 1]))) e--;
                if (e == 0 || c[e - 1] != '=') return false;
                e--;
                while (e > 0 && std::isspace(u8(c[e - 1]))) e--;
            }
            size_t n = e;
            while (n > 0 && (std::isalnum(u8(c[n - 1])) || c[n - 1] == '_')) n--;
            name = c.substr(n, e - n);
            if (name.empty() || statements.count(name)) continue;
            params.clear();
            for (std::string p : split_top(c.substr(open + 1, k - 1 - open - 1))) {
                if (size_t eq = p.find('='); eq != std::string::npos) p = trim(p.substr(0, eq));
                size_t end = p.size();
                while (end > 0 && !(std::isalnum(u8(p[end - 1])) || p[end - 1] == '_')) end--;
                size_t start = end;
                while (start > 0 && (std::isalnum(u8(p[start - 1])) || p[start - 1] == '_')) start--;
                params.push_back(p.substr(start, end - start));
            }
            return true;
        }
        return false;
    }

    struct Found {
        size_t at, close;
        std::string name;
        std::vector<std::string> args;
        size_t index;
    };

    // Every call in the file of the frame's calls and of the wrappers known so far.
    // Whether the name at is declared there (a type before it) rather than called.
    static bool declared(const std::string& c, size_t at) {
        size_t e = at;
        while (e > 0 && (c[e - 1] == ' ' || c[e - 1] == '\t')) e--;
        if (e > 0 && c[e - 1] == '>') return true;
        size_t b = e;
        while (b > 0 && (std::isalnum(u8(c[b - 1])) || c[b - 1] == '_')) b--;
        static const std::set<std::string> types{"void", "u32", "bool", "auto", "inline", "SH2Fn"};
        return b < e && types.count(c.substr(b, e - b));
    }

    // Each file's names followed by '(', found once: where, the name, where the '(' is.
    struct Named {
        size_t at;
        std::string name;
        size_t open;
    };
    std::vector<std::vector<Named>> named_calls;

    const std::vector<Named>& names_in(size_t file) {
        if (named_calls.empty()) named_calls.resize(files.size());
        std::vector<Named>& list = named_calls[file];
        if (!list.empty()) return list;
        const std::string& c = code[file];
        static const std::regex callee(R"(\b([A-Za-z_]\w*)\s*\()");
        for (auto it = std::sregex_iterator(c.begin(), c.end(), callee); it != std::sregex_iterator(); ++it) {
            const size_t at = size_t(it->position());
            if (declared(c, at)) continue;
            list.push_back({at, (*it)[1].str(), at + size_t(it->length()) - 1});
        }
        if (list.empty()) list.push_back({std::string::npos, "", 0});
        return list;
    }

    std::vector<Found> calls_in(size_t file) {
        std::vector<Found> found;
        const std::string& c = code[file];
        for (const Named& n : names_in(file)) {
            const std::string& name = n.name;
            if (n.at == std::string::npos) continue;
            if (!frame_call(name) && std::none_of(wrappers.begin(), wrappers.end(), [&](const Wrapper& w) { return w.name == name; }))
                continue;
            const size_t at = n.at;
            Found f{at, 0, name, {}, 0};
            if (!arguments(c, n.open, f.args, f.close)) continue;
            auto index = target_index(file, name, f.args);
            if (!index || *index >= f.args.size()) continue;
            f.index = *index;
            found.push_back(std::move(f));
        }
        return found;
    }

    bool visible(const Wrapper& w, size_t file) const {
        return closure[file].count(w.file) ||
               std::any_of(w.declared_in.begin(), w.declared_in.end(),
                           [&](size_t h) { return closure[file].count(h) != 0; });
    }

    // The headers that declare a function of that name: a wrapper defined in
    // one source is called from the others through them.
    std::set<size_t> declaring_headers(const std::string& name) const {
        std::set<size_t> out;
        // At namespace scope only: a member of the same name is another function.
        const std::regex declaration("(?:^|\\n)(?:void|u32|bool|auto)\\s+" + name + "\\s*\\([^;{]*\\)\\s*;");
        for (size_t h = 0; h < files.size(); h++) {
            const std::string& path = files[h].path;
            if (path.size() < 2 || path.compare(path.size() - 2, 2, ".h") != 0) continue;
            if (code[h].find(name) != std::string::npos && std::regex_search(code[h], declaration))
                out.insert(h);
        }
        return out;
    }

    // Finds the wrappers: functions that pass a parameter on as a call's target.
    void discover_wrappers() {
        static const std::regex bare(R"(^[a-z_]\w*$)");
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t file = 0; file < files.size(); file++) {
                for (const Found& f : calls_in(file)) {
                    const std::string& t = f.args[f.index];
                    if (!std::regex_match(t, bare)) continue;
                    std::string name;
                    std::vector<std::string> params;
                    if (!enclosing_function(code[file], f.at, name, params)) continue;
                    auto p = std::find(params.begin(), params.end(), t);
                    if (p == params.end()) continue;
                    const size_t index = size_t(p - params.begin());
                    bool known = std::any_of(wrappers.begin(), wrappers.end(), [&](const Wrapper& w) {
                        return w.file == file && w.name == name && w.index == index;
                    });
                    if (known) continue;
                    const bool takes_context = !params.empty() && is_context(params[0]);
                    wrappers.push_back({file, name, index, takes_context, declaring_headers(name)});
                    changed = true;
                }
            }
        }
    }

    // Whether a constant of that name and value is a routine's host function.
    bool names_function(const std::string& qualified, u32 value) const {
        const size_t colon = qualified.rfind("::");
        const std::string name = colon == std::string::npos ? qualified : qualified.substr(colon + 2);
        return std::any_of(constants.begin(), constants.end(),
                           [&](const Constant& k) { return k.function && k.name == name && k.value == value; });
    }

    // The word before the block or statement head ending at end: "if" for
    // "if (x)", "else", or the name of a function.
    static std::string head_word(const std::string& c, size_t end) {
        while (end > 0 && std::isspace(u8(c[end - 1]))) end--;
        for (const char* word : {"const", "noexcept", "override", "mutable"}) {
            const size_t n = std::char_traits<char>::length(word);
            if (end >= n && c.compare(end - n, n, word) == 0) end -= n;
            while (end > 0 && std::isspace(u8(c[end - 1]))) end--;
        }
        if (end > 0 && c[end - 1] == ')') {
            int d = 0;
            for (end--; end > 0; end--) {
                if (c[end] == ')') d++;
                if (c[end] == '(' && --d == 0) break;
            }
            while (end > 0 && std::isspace(u8(c[end - 1]))) end--;
        }
        size_t b = end;
        while (b > 0 && (std::isalnum(u8(c[b - 1])) || c[b - 1] == '_')) b--;
        return c.substr(b, end - b);
    }

    // The constant a register called through was loaded with: the last
    // write of it in the routine before the call, a plain load in the call's
    // own block or one around it (mov.l of a literal, then jsr through the
    // register, at once or later).
    static bool register_read(const std::string& s) {
        static const std::regex read(R"(^(?:(?:\w+\.)*ctx\.r|r)\[\d+\]$)");
        return std::regex_match(s, read);
    }
    // load_at, if given, gets where the load stands.
    std::optional<std::string> register_constant(size_t file, size_t at, const std::string& reg,
                                                 size_t* load_at = nullptr) {
        if (!register_read(reg)) return std::nullopt;
        const std::string& c = code[file];
        static const std::set<std::string> statements{"if", "else", "for", "while", "do", "switch", "case", "default", "try", "catch"};
        // The body of the function or lambda around the call.
        size_t start = at;
        for (int depth = 0; start > 0; start--) {
            const char ch = c[start - 1];
            if (ch == '}') depth++;
            if (ch != '{') continue;
            if (depth > 0) {
                depth--;
                continue;
            }
            const std::string word = head_word(c, start - 1);
            if (!word.empty() && !statements.count(word)) break;
        }
        if (start == 0) return std::nullopt;
        if (reg[0] == 'r' && !std::regex_search(c.begin() + std::ptrdiff_t(start), c.begin() + std::ptrdiff_t(at),
                                                std::regex(R"(\*\s*r\s*=\s*(?:\w+\.)*ctx\.r\s*;)")))
            return std::nullopt;
        std::string escaped;
        for (char ch : reg) {
            if (std::strchr(".[]", ch)) escaped += '\\';
            escaped += ch;
        }
        // Any write: an assignment, compound or not, an increment, or a
        // reference handed to a helper.
        const std::regex write("(^|[^\\w.])" + escaped + R"(\s*(?:([-+*/%&|^]|<<|>>)?=(?!=)\s*([^;]*);|\+\+|--))");
        const std::regex pre("(?:\\+\\+|--|&)\\s*" + escaped + "(?![\\w\\[])");
        auto writes = [&](size_t from, size_t to) {
            return std::regex_search(c.begin() + std::ptrdiff_t(from), c.begin() + std::ptrdiff_t(to), write) ||
                   std::regex_search(c.begin() + std::ptrdiff_t(from), c.begin() + std::ptrdiff_t(to), pre);
        };
        std::optional<std::string> last;
        size_t last_at = std::string::npos, last_end = 0;
        for (auto it = std::sregex_iterator(c.begin() + std::ptrdiff_t(start), c.begin() + std::ptrdiff_t(at), write);
             it != std::sregex_iterator(); ++it) {
            last_at = start + size_t(it->position()) + size_t((*it)[1].length());
            last_end = start + size_t(it->position() + it->length());
            last = (*it)[2].matched || !(*it)[3].matched ? std::nullopt : std::optional<std::string>(trim((*it)[3].str()));
        }
        if (!last || writes(last_end, at)) return std::nullopt;
        // A load that is itself a branch's or a loop head's, not a statement of its own.
        size_t before = last_at;
        while (before > start && !std::strchr(";{}", c[before - 1])) before--;
        if (!trim(c.substr(before, last_at - before)).empty()) return std::nullopt;
        // The load's block must hold the call; a loop around the call, inside
        // that block, must not write the register anywhere.
        std::vector<size_t> open;
        for (size_t i = last_end; i < at; i++) {
            if (c[i] == '{') open.push_back(i);
            if (c[i] == '}') {
                if (open.empty()) return std::nullopt;
                open.pop_back();
            }
        }
        for (size_t brace : open) {
            const std::string word = head_word(c, brace);
            if (word != "for" && word != "while" && word != "do") continue;
            size_t end = brace;
            for (int d = 0; end < c.size(); end++) {
                if (c[end] == '{') d++;
                if (c[end] == '}' && --d == 0) break;
            }
            // (the head of a for is before the brace, after the load)
            if (writes(last_end, end)) return std::nullopt;
        }
        if (load_at) *load_at = last_at;
        return last;
    }

    void collect_calls(size_t file) {
        const std::string& c = code[file];
        const std::string& path = files[file].path;
        std::string module;
        {
            // recompiled/<family>/<module>/...
            size_t a = path.find('/'), b = a == std::string::npos ? a : path.find('/', a + 1);
            size_t e = b == std::string::npos ? b : path.find('/', b + 1);
            module = e == std::string::npos ? "" : path.substr(b + 1, e - b - 1);
        }
        static const std::regex direct(R"(^(?:::)?(?:\w+::)*\w*?_([0-9A-Fa-f]{8})$)");
        static const std::regex named(R"(^(?:::)?(?:\w+::)*k\w+$)");
        static const std::regex bare(R"(^[a-z_]\w*$)");
        for (const Found& f : calls_in(file)) {
            const std::string code_text = squeeze(c.substr(f.at, f.close - f.at + 1));
            for (std::string arm : arms(f.args[f.index])) {
                while (arm.size() > 2 && arm.front() == '(' && arm.back() == ')') arm = trim(arm.substr(1, arm.size() - 2));
                std::smatch m;
                std::optional<u32> target;
                bool by_address = !std::regex_match(arm, m, direct);
                if (!by_address) {
                    target = u32(std::stoul(m[1].str(), nullptr, 16));
                } else if (auto v = literal(arm)) {
                    target = v;
                } else if (std::regex_match(arm, named)) {
                    bool ambiguous = false;
                    target = lookup(file, f.at, arm, 0, &ambiguous);
                    if (target && names_function(arm, *target)) by_address = false;
                    if (!target) {
                        char where[32];
                        std::snprintf(where, sizeof where, ":%d: ", line_of(c, f.at));
                        out.unresolved.push_back(path + where + arm + (ambiguous ? " (more than one value)" : " (no constant)"));
                        continue;
                    }
                }
                if (target) {
                    out.sites.push_back({path, line_of(c, f.at), module, code_text, f.name, *target, by_address, arm});
                    continue;
                }
                size_t load_at = f.at;
                std::optional<std::string> loaded = register_constant(file, f.at, arm, &load_at);
                // A copy of another register (mov r11,r3) names what that one was loaded with.
                for (int copies = 0; loaded && register_read(*loaded) && copies < 4; copies++)
                    loaded = register_constant(file, load_at, *loaded, &load_at);
                if (loaded) {
                    bool ambiguous = false;
                    std::optional<u32> v = literal(*loaded);
                    if (!v && std::regex_match(*loaded, named)) v = lookup(file, f.at, *loaded, 0, &ambiguous);
                    if (v) {
                        out.sites.push_back({path, line_of(c, f.at), module, code_text, f.name, *v, true, *loaded});
                        continue;
                    }
                }
                // A wrapper's own call of its parameter is counted at the wrapper's calls.
                std::string name;
                std::vector<std::string> params;
                if (std::regex_match(arm, bare) && enclosing_function(c, f.at, name, params) &&
                    std::find(params.begin(), params.end(), arm) != params.end() &&
                    std::any_of(wrappers.begin(), wrappers.end(), [&](const Wrapper& w) { return w.file == file && w.name == name; }))
                    continue;
                out.run_time++;
            }
        }
    }
};

std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}

bool inside(const Routines::Module& m, u32 a) {
    return a - m.base < m.size;
}

// The module whose sources lie in the folder ("mnk" holds MNK's), if it is registered.
const Routines::Module* own_module(const Routines& routines, const std::string& folder) {
    for (const Routines::Module& m : routines.modules)
        if (m.name.size() == folder.size() &&
            std::equal(m.name.begin(), m.name.end(), folder.begin(),
                       [](char a, char b) { return a == std::toupper(u8(b)); }))
            return &m;
    return nullptr;
}

}  // namespace

Scan scan(const std::vector<SourceFile>& files) {
    return Scanner(files).out;
}

MemoryNames memory_names(const std::vector<SourceFile>& files) {
    Scanner s(files);
    MemoryNames names;
    for (const Constant& k : s.constants) {
        if (!k.value || k.function) continue;
        // Field offsets, counts and sizes are small; only addresses in work
        // RAM and the devices' windows count, in whatever file or namespace
        // (a constant at file scope or local to one routine is a name too).
        // Whole multiples of 0x10000 in low work RAM are as often 16.16
        // numbers (0x00200000 is 32.0, a depth or a distance) and are left out.
        const u32 a = sh2_fold(*k.value);
        const bool low = a >= 0x00200000 && a < 0x00300000 && (a & 0xFFFF) != 0;
        if (!low && !(a >= 0x05A00000 && a < 0x06100000)) continue;
        // recompiled/<family>/<module>/...
        const std::string& path = files[k.file].path;
        size_t b = path.find('/', path.find('/') + 1);
        if (b == std::string::npos || path.find('/', b + 1) == std::string::npos) continue;
        const std::string module = path.substr(b + 1, path.find('/', b + 1) - b - 1);
        auto& list = names[module][a];
        if (std::none_of(list.begin(), list.end(), [&](const MemoryName& n) { return n.name == k.name && n.file == path; }))
            list.push_back({path, k.name});
    }
    return names;
}

std::map<std::string, std::string> doubly_named(const MemoryNames& names, const Routines& routines) {
    std::map<std::string, std::string> out;
    for (const auto& [module, addresses] : names) {
        for (const auto& [a, list] : addresses) {
            if (std::any_of(routines.modules.begin(), routines.modules.end(),
                            [&](const Routines::Module& m) { return m.entries.count(a) != 0; }))
                continue;
            std::set<std::string> distinct;
            for (const MemoryName& n : list)
                distinct.insert(n.name);
            if (distinct.size() < 2) continue;
            std::string key = module;
            for (const std::string& n : distinct)
                key += " " + n;
            std::string line = module + " " + hex(a) + ":";
            for (const MemoryName& n : list)
                line += " " + n.name + " (" + n.file + ")";
            out[key] = line;
        }
    }
    return out;
}

Routines registered_routines() {
    sh2_registry_init();
    Routines r;
    for (int i = 0; i < g_sh2_nmodules; i++) {
        const SH2Module* m = g_sh2_modules[i];
        Routines::Module mod{m->name, m->base, m->size, {}};
        for (u32 e = 0; e < m->nfuncs; e++)
            mod.entries[m->funcs[e].address] = m->sizes ? 2u * m->sizes[e] : 2u;
        r.modules.push_back(std::move(mod));
    }
    return r;
}

Verdict check(const Scan& scan, const Routines& routines) {
    Verdict v;
    for (const CallSite& s : scan.sites) {
        const u32 t = sh2_fold(s.target);
        const Routines::Module* own = own_module(routines, s.module);
        // Inside its own image a routine reaches only its own entries; the
        // overlay window from outside, any overlay's.
        bool answered = false;
        for (const Routines::Module& m : routines.modules) {
            if (own && inside(*own, t) && &m != own) continue;
            if (inside(m, t) && m.entries.count(t)) answered = true;
        }
        if (!answered && routines.service && routines.service(t)) answered = true;
        if (answered) {
            v.answered++;
            continue;
        }
        // Programs that take turns in one area (the arcade game and the board's
        // own programs in high work RAM, the stage overlays in their window)
        // cover the same addresses. A target there is held against the
        // caller's own side where that side has a program there, and is wrong
        // only when it falls inside a routine of each program it is held against.
        auto game_side = [](const std::string& name) {
            return name == "MNK" || name == "STV" || name.rfind("STG_", 0) == 0 || name.rfind("ARCADE_", 0) == 0;
        };
        const bool caller_game = !own || game_side(own->name);
        std::vector<const Routines::Module*> against;
        for (const Routines::Module& m : routines.modules)
            if (inside(m, t) && !(own && inside(*own, t) && &m != own)) against.push_back(&m);
        if (std::any_of(against.begin(), against.end(), [&](const Routines::Module* m) { return game_side(m->name) == caller_game; }))
            std::erase_if(against, [&](const Routines::Module* m) { return game_side(m->name) != caller_game; });
        std::string why = "no routine is registered there";
        bool free_in_some = false;
        for (const Routines::Module* m : against) {
            auto e = m->entries.upper_bound(t);
            if (e != m->entries.begin() && t < std::prev(e)->first + std::prev(e)->second) {
                if (why.rfind("inside ", 0) != 0) why = "inside " + m->name + "'s routine at " + hex(std::prev(e)->first);
            } else {
                free_in_some = true;
            }
        }
        if (free_in_some) why = "no routine is registered there";
        bool pending = false;
        if (why.rfind("inside ", 0) != 0) {
            for (const Routines::Module& w : routines.pending_windows)
                if (inside(w, t) && (std::none_of(routines.modules.begin(), routines.modules.end(),
                                                  [&](const Routines::Module& m) { return m.name == w.name; }) ||
                                     std::any_of(against.begin(), against.end(),
                                                 [&](const Routines::Module* m) { return m->name == w.name; }))) {
                    v.pending[w.name].insert(t);
                    pending = true;
                    break;
                }
        }
        if (!pending)
            v.wrong.push_back(s.file + ":" + std::to_string(s.line) + ": " + s.code + " -> " + hex(t) + ": " + why);
    }
    return v;
}

std::string report(const Scan& scan, const Verdict& verdict) {
    std::ostringstream o;
    size_t pending = 0;
    for (const auto& [name, targets] : verdict.pending)
        pending += targets.size();
    o << scan.sites.size() << " calls and jumps with a known target, " << verdict.answered << " answered, "
      << verdict.wrong.size() << " wrong, " << pending << " targets pending; " << scan.run_time
      << " with a run-time target\n";
    for (const std::string& w : verdict.wrong)
        o << "  wrong: " << w << "\n";
    for (const std::string& u : scan.unresolved)
        o << "  unresolved: " << u << "\n";
    for (const auto& [name, targets] : verdict.pending) {
        o << "  pending in " << name << " (" << targets.size() << "):";
        for (u32 t : targets)
            o << " " << hex(t);
        o << "\n";
    }
    return o.str();
}

std::vector<CallSite> landed_by_address(const Scan& scan, const Routines& routines,
                                        LoadedAtRunTime loaded_at_run_time) {
    std::vector<CallSite> out;
    for (const CallSite& c : scan.sites) {
        if (!c.by_address) continue;
        const u32 t = sh2_fold(c.target);
        const Routines::Module* own = own_module(routines, c.module);
        bool landed;
        if (own && inside(*own, t)) {
            landed = own->entries.count(t) != 0;
        } else {
            landed = std::none_of(routines.modules.begin(), routines.modules.end(),
                                  [&](const Routines::Module& m) {
                                      return loaded_at_run_time(m, own) && inside(m, t);
                                  }) &&
                     std::any_of(routines.modules.begin(), routines.modules.end(),
                                 [&](const Routines::Module& m) { return m.entries.count(t) != 0; });
        }
        if (landed) out.push_back(c);
    }
    return out;
}

std::string listing(const std::vector<CallSite>& sites) {
    std::string out;
    for (const CallSite& c : sites)
        out += "  " + c.file + ":" + std::to_string(c.line) + ": " + c.code + " [" + c.written + " -> " +
               hex(sh2_fold(c.target)) + "]\n";
    return out;
}

DoublesAgainstLists against_lists(const std::map<std::string, std::string>& doubled,
                                  const std::set<std::string>& doubles, const std::set<std::string>& aliases) {
    DoublesAgainstLists out;
    for (const auto& [key, line] : doubled)
        if (!doubles.count(key) && !aliases.count(key)) out.added += line + "\n";
    for (const std::string& key : doubles)
        if (!doubled.count(key)) out.merged += key + "\n";
    for (const std::string& key : aliases)
        if (!doubled.count(key)) out.stale += key + "\n";
    return out;
}

}  // namespace call_targets
