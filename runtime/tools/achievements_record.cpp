// The achievements record: a small JSON reader for exactly what the record
// needs, and the writer of its canonical form.
#include <cctype>
#include <cstdio>

#include "runtime/core/text.h"
#include "runtime/tools/achievements.h"

namespace achievements_record {

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Encodes one value as UTF-8. The caller passes four hex digits, at most 0xFFFF, so three bytes
// suffice: 0xE9 gives C3 A9 and 0x20AC gives E2 82 AC.
void append_utf8(std::string& out, u32 v) {
    if (v < 0x80) {
        out += char(v);
    } else if (v < 0x800) {
        out += char(0xC0 | v >> 6);
        out += char(0x80 | (v & 0x3F));
    } else {
        out += char(0xE0 | v >> 12);
        out += char(0x80 | (v >> 6 & 0x3F));
        out += char(0x80 | (v & 0x3F));
    }
}

// A cursor that moves forward through the text. It keeps pointers into the caller's string, which
// must outlive it and stay unchanged. A failed string() or skip() does not move back, so the
// caller must give up the whole parse.
class JsonReader {
  public:
    explicit JsonReader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

    void spaces() {
        while (p_ < end_ && is_space(*p_))
            p_++;
    }
    bool at_end() {
        spaces();
        return p_ == end_;
    }
    // Consumes the character only when it matches, so callers can use it to test for an optional
    // comma or closing bracket. Leading spaces are consumed either way.
    bool take(char c) {
        spaces();
        if (p_ < end_ && *p_ == c) {
            p_++;
            return true;
        }
        return false;
    }
    bool string(std::string& out) {
        out.clear();
        if (!take('"')) return false;
        while (p_ < end_) {
            char c = *p_++;
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape.
            if (p_ == end_) return false;
            char e = *p_++;
            switch (e) {
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                // Checked before the digits are looked at, so p_[i] stays inside the text.
                if (end_ - p_ < 4) return false;
                u32 v = 0;
                for (int i = 0; i < 4; i++) {
                    int d = hex_digit(p_[i]);
                    if (d < 0) return false;
                    // Each digit shifts the value by four bits: "00e9" goes 0, 0, 0xE, 0xE9.
                    v = v << 4 | u32(d);
                }
                p_ += 4;
                append_utf8(out, v);
                break;
            }
            default:
                // Quote, backslash and slash stand for themselves; an unknown escape is also taken
                // as its plain character.
                out += e;
                break;
            }
        }
        // The text ended before the closing quote.
        return false;
    }
    // Passes over one value of any kind.
    bool skip(int depth = 0) {
        if (depth > 256) return false; // a record is shallow; this bounds the recursion
        spaces();
        if (p_ == end_) return false;
        std::string ignored;
        if (*p_ == '"') return string(ignored);
        if (take('{')) {
            // The empty object is handled first because the loop below demands a key; likewise the
            // empty array.
            if (take('}')) return true;
            do {
                if (!string(ignored) || !take(':') || !skip(depth + 1)) return false;
            } while (take(','));
            return take('}');
        }
        if (take('[')) {
            if (take(']')) return true;
            do {
                if (!skip(depth + 1)) return false;
            } while (take(','));
            return take(']');
        }
        // Numbers, true, false and null are passed over as a run of such characters, without
        // checking their spelling. An empty run means no value stands here, as in "[1,]", and
        // fails.
        const char* start = p_;
        while (p_ < end_ && (std::isalnum(u8(*p_)) || *p_ == '+' || *p_ == '-' || *p_ == '.'))
            p_++;
        return p_ > start;
    }

  private:
    const char* p_;
    const char* end_;
};

bool read_unlocked(JsonReader& in, std::map<std::string, std::string>& unlocked) {
    if (!in.take('{')) return false;
    if (in.take('}')) return true;
    do {
        std::string id, time;
        if (!in.string(id) || !in.take(':') || !in.string(time)) return false;
        // A repeated id keeps the last time read. Pairs go straight into the caller's map, so a
        // later failure leaves the earlier ones there.
        unlocked[id] = time;
    } while (in.take(','));
    return in.take('}');
}

} // namespace

std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // count as control bytes. As u8 they pass through unchanged.
        if (u8(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u8(c)));
            out += buf;
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}

// Keys may come in any order, and those other than "format" and "unlocked" are skipped. unlocked
// is not cleared first and may be partly filled when the result is false, so the caller must clear
// it.
bool parse(const std::string& text, std::map<std::string, std::string>& unlocked) {
    JsonReader in(text);
    std::string format;
    bool have_format = false;
    if (!in.take('{')) return false;
    if (!in.take('}')) {
        do {
            std::string key;
            if (!in.string(key) || !in.take(':')) return false;
            if (key == "format") {
                if (!in.string(format)) return false;
                have_format = true;
            } else if (key == "unlocked") {
                if (!read_unlocked(in, unlocked)) return false;
            } else if (!in.skip()) {
                return false;
            }
        } while (in.take(','));
        if (!in.take('}')) return false;
    }
    // The format is judged only at the end, since its key may follow the others.
    return in.at_end() && have_format && format == kFormat;
}

// The same input must give the same text, because achievements_start() compares it with the file
// to decide whether to write. The map helps by listing ids in sorted order.
std::string text(const SH2Achievement* table, int count, const std::string& product,
                 const std::string& version, const std::string& title,
                 const std::map<std::string, std::string>& unlocked) {
    std::string out = "{\n  \"format\": " + json_string(kFormat) + ",\n";
    out += "  \"game\": {\"product\": " + json_string(product) + ", \"version\": " + json_string(version) +
           ", \"title\": " + json_string(title) + "},\n";
    out += "  \"achievements\": [\n";
    for (int i = 0; i < count; i++) {
        const SH2Achievement& a = table[i];
        // The comma depends on the position: with two entries, i = 0 gets one and i = 1 does not,
        // as JSON allows no trailing comma.
        out += "    {\"id\": " + json_string(a.id) + ", \"title\": " + json_string(a.title) +
               ", \"description\": " + json_string(a.description) +
               ", \"points\": " + std::to_string(a.points) + "}" + (i + 1 < count ? ",\n" : "\n");
    }
    out += "  ],\n";
    if (unlocked.empty()) {
        out += "  \"unlocked\": {}\n";
    } else {
        out += "  \"unlocked\": {\n";
        size_t n = 0;
        // Writes every pair in the map, including ids the table no longer has, so unlocks survive
        // a change of table. n counts the pairs written, and the last gets no comma.
        for (const auto& [id, time] : unlocked)
            out +=
                "    " + json_string(id) + ": " + json_string(time) + (++n < unlocked.size() ? ",\n" : "\n");
        out += "  }\n";
    }
    return out + "}\n";
}

} // namespace achievements_record
