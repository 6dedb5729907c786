/*
 * Turns a compressed file of reference tests into Case records. The file is inflated whole into a
 * string, then a recursive-descent reader walks it once with a single cursor, moving from the
 * outer array to a test, its CPU states and its bus transactions. Malformed input throws inside
 * the reader, and load_cases turns that into a message and a false return. Directory listing is
 * separate and only supplies file names.
 */
#include "tests/devices/m68k/testdata.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <stdexcept>
#include <zlib.h>

namespace m68k_test {
namespace {

// Succeeds only if the last gzread returned 0, the end of the data; a negative count means an
// error. Bytes read before an error stay in out.
bool read_gzip(const std::string& path, std::string& out) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return false;
    // The buffer size has to be set before the first read to take effect.
    gzbuffer(f, 1 << 16);
    char buf[1 << 16];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0)
        out.append(buf, (size_t)n);
    bool ok = n == 0;
    gzclose(f);
    return ok;
}

// A reader for the subset of JSON these files use: objects, arrays, strings
// without escapes beyond \" and \\, and integers.
struct Reader {
    const char* p;
    const char* end;

    [[noreturn]] void fail(const char* what) {
        throw std::runtime_error(std::string("JSON: ") + what + " at byte " + std::to_string(p - start));
    }
    // Declared after p and end, which fixes the order of the initialisers in load_cases. It stays
    // put so that fail() can report an offset.
    const char* start;

    void ws() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t'))
            p++;
    }
    // Skips whitespace but leaves the character itself unread, so callers that find an empty
    // container step over its bracket themselves.
    bool peek(char c) {
        ws();
        return p < end && *p == c;
    }
    void expect(char c) {
        ws();
        if (p >= end || *p != c) fail("unexpected character");
        p++;
    }
    // After an element: true if another follows (a comma was eaten), false at the closing bracket.
    bool next(char close) {
        ws();
        if (p < end && *p == ',') {
            p++;
            return true;
        }
        expect(close);
        return false;
    }
    // A backslash is dropped and the character after it kept as it is, so an escaped quote doesn't
    // end the string. Unterminated text runs to the end and fails in the closing expect.
    std::string string() {
        expect('"');
        std::string s;
        while (p < end && *p != '"') {
            if (*p == '\\' && p + 1 < end) p++;
            s += *p++;
        }
        expect('"');
        return s;
    }
    int64_t number() {
        ws();
        bool neg = p < end && *p == '-';
        if (neg) p++;
        if (p >= end || *p < '0' || *p > '9') fail("number expected");
        // 64 bits hold the full unsigned 32-bit range, such as 4294967295, before callers narrow
        // it.
        int64_t v = 0;
        while (p < end && *p >= '0' && *p <= '9')
            v = v * 10 + (*p++ - '0');
        return neg ? -v : v;
    }
    void skip() {
        ws();
        if (p >= end) fail("value expected");
        if (*p == '"') {
            string();
        } else if (*p == '[' || *p == '{') {
            char close = *p == '[' ? ']' : '}';
            p++;
            // next() is only valid after an element, so an empty container has to be handled
            // before the loop.
            if (peek(close)) {
                p++;
                return;
            }
            do {
                if (close == '}') {
                    string();
                    expect(':');
                }
                skip();
            } while (next(close));
        } else if (*p == '-' || (*p >= '0' && *p <= '9')) {
            number();
        } else {
            while (p < end && std::isalpha((unsigned char)*p))
                p++; // true, false, null
        }
    }

    void state(CpuState& s) {
        expect('{');
        if (peek('}')) {
            p++;
            return;
        }
        do {
            std::string key = string();
            expect(':');
            if (key.size() == 2 && (key[0] == 'd' || key[0] == 'a') && key[1] >= '0' && key[1] <= '7') {
                int i = key[1] - '0';
                // Read before the register is chosen, so the cursor moves on even for "a7", whose
                // value is dropped because the array ends at a6.
                uint32_t v = (uint32_t)number();
                if (key[0] == 'd')
                    s.d[i] = v;
                else if (i < 7)
                    s.a[i] = v;
            } else if (key == "usp") {
                s.usp = (uint32_t)number();
            } else if (key == "ssp") {
                s.ssp = (uint32_t)number();
            } else if (key == "sr") {
                s.sr = (uint32_t)number();
            } else if (key == "pc") {
                s.pc = (uint32_t)number();
            } else if (key == "prefetch") {
                expect('[');
                s.prefetch[0] = (uint32_t)number();
                expect(',');
                s.prefetch[1] = (uint32_t)number();
                expect(']');
            } else if (key == "ram") {
                expect('[');
                if (peek(']')) {
                    p++;
                } else {
                    do {
                        expect('[');
                        uint32_t a = (uint32_t)number();
                        expect(',');
                        uint32_t b = (uint32_t)number();
                        expect(']');
                        s.ram.emplace_back(a, (uint8_t)b);
                    } while (next(']'));
                }
            } else {
                skip();
            }
        } while (next('}'));
    }

    // Transactions: notes whether the vector of the address error (0x00C) is fetched.
    bool transactions() {
        // Looks for two reads in a row, at 12 and then 14: the two word halves of the long vector
        // at 0x00C.
        bool fetched_vector3 = false;
        uint32_t prev_addr = ~0u;
        bool prev_read = false;
        expect('[');
        if (peek(']')) {
            p++;
            return false;
        }
        do {
            expect('[');
            std::string kind = string();
            bool read = kind == "r";
            uint32_t addr = ~0u;
            int field = 1;
            // The kind was field 0, so the first comma leads to field 1. Field 3 is taken as the
            // address when it isn't a string, and the rest are skipped.
            while (next(']')) {
                ws();
                if (field == 3 && *p != '"')
                    addr = (uint32_t)number();
                else
                    skip();
                field++;
            }
            if (read && addr == 14 && prev_read && prev_addr == 12) fetched_vector3 = true;
            // Updated for every transaction, so any entry between the two reads breaks the match.
            prev_read = read;
            prev_addr = addr;
        } while (next(']'));
        return fetched_vector3;
    }

    void test(Case& c) {
        expect('{');
        // Keys may come in any order, but at least one is needed: an empty object fails in
        // string().
        do {
            std::string key = string();
            expect(':');
            if (key == "name")
                c.name = string();
            else if (key == "initial")
                state(c.initial);
            else if (key == "final")
                state(c.final);
            else if (key == "length")
                c.length = (int)number();
            else if (key == "transactions")
                c.address_error = transactions();
            else
                skip();
        } while (next('}'));
    }
};

} // namespace

// Appends to out without clearing it. After a parse error, the cases already read and the partly
// filled last one remain there.
bool load_cases(const std::string& path, std::vector<Case>& out, std::string& error) {
    std::string text;
    if (!read_gzip(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    // The reader only borrows the text, which must stay alive and unchanged while parsing.
    Reader r{text.data(), text.data() + text.size(), text.data()};
    try {
        r.expect('[');
        if (r.peek(']')) return true;
        do {
            out.emplace_back();
            r.test(out.back());
        } while (r.next(']'));
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
        return false;
    }
    // Reached once the outer array closes; whatever follows it is not looked at.
    return true;
}

// Returns bare names without the directory. A directory that can't be opened gives an empty list,
// just like one with no matches.
std::vector<std::string> list_case_files(const std::string& dir) {
    std::vector<std::string> files;
    DIR* d = opendir(dir.c_str());
    if (!d) return files;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // The suffix is 8 characters long, so the name must have at least one more in front of it.
        if (n.size() > 8 && n.compare(n.size() - 8, 8, ".json.gz") == 0) files.push_back(n);
    }
    closedir(d);
    // readdir promises no order, so sorting keeps the list the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace m68k_test
