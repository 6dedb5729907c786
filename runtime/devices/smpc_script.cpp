// Input scripts: "VBLANK:BUTTONS" entries joined by ",", BUTTONS an optional
// "N." player prefix (1-12) and button names joined by "+"; "@FILE" reads the
// script from a file. A step sets the pad's whole word from its VBlank on.
// "--record-input" writes host changes and applied steps in the same syntax.
#include "runtime/devices/smpc_script.h"

#include <algorithm>
#include <cstdio>

#include "runtime/core/config.h"
#include "runtime/core/files/files.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/devices/smpc.h"

// Turns script text into pad steps sorted by VBlank, plays them into one button word per pad, and
// writes pad changes back out as script text. The functions share the SmpcScript below: parsing
// fills its steps, smpc_steer and smpc_press insert more, and advance_script moves position over
// the steps that are due and stores their buttons in word. Steps from position on must stay
// sorted, since both the search in insert_step and the early stop in advance_script rely on it.
// Played steps and the pad words given to smpc_record_sync both reach the recording through
// record_host.
SmpcScript g_smpc_script;

// The masks do not overlap, so a pad word is the OR of its buttons. record_host writes names in
// table order: 0x0C00 becomes START+A.
const PadButton kButtons[13] = {{"RIGHT", 0x8000}, {"LEFT", 0x4000}, {"DOWN", 0x2000}, {"UP", 0x1000},
                                {"START", 0x0800}, {"A", 0x0400},    {"C", 0x0200},    {"B", 0x0100},
                                {"R", 0x0080},     {"X", 0x0040},    {"Y", 0x0020},    {"Z", 0x0010},
                                {"L", 0x0008}};

namespace {

// Every VBlank of a six-hour run with a button change is far less than this.
constexpr size_t kMaxScriptBytes = 64 << 20;

// The path is kept beside the open file so that record_host notices when the setting names another
// one.
struct Recording {
    std::FILE* file = nullptr;
    std::string path;
};
Recording g_record;

// Keeps empty pieces: "A,,B" gives three, and an empty text gives one empty piece, so the result
// has at least one element.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// Inserts after the last pending step that is not later, so that a step runs
// after those already scheduled for its VBlank.
void insert_step(const PadStep& step) {
    auto& steps = g_smpc_script.steps;
    // Steps already played are left out of the search, so a step whose VBlank has passed still
    // lands among the pending ones. With 100 and 200 pending, a new 100 goes between them.
    auto from = steps.begin() + std::ptrdiff_t(std::min<u64>(g_smpc_script.position, steps.size()));
    auto at = std::upper_bound(from, steps.end(), step.vblank,
                               [](u64 v, const PadStep& s) { return v < s.vblank; });
    steps.insert(at, step);
    g_smpc_script.scripted[step.pad] = true;
}

bool online_game() { return g_cfg.sync >= 0; }

}  // namespace

// Overwrites step even when it then fails, so a caller may use it only after true. "2.START+A"
// gives pad 1 and buttons 0x0C00; without a prefix the pad is 0.
bool parse_press(u64 vblank, std::string text, PadStep& step, std::string& error) {
    step = {vblank, 0, 0};
    size_t dot = text.find('.');
    if (dot != std::string::npos) {
        std::string prefix = text.substr(0, dot);
        long value = 0;
        // The bound on value ends the loop before a long run of digits could overflow; such a
        // value fails the range check below just as 13 does. An empty prefix stays 0 and is
        // refused too.
        for (size_t i = 0; i < prefix.size() && prefix[i] >= '0' && prefix[i] <= '9' && value < 1000; i++)
            value = value * 10 + (prefix[i] - '0');
        if (value < 1 || value > 12) {
            error = "no pad " + prefix;
            return false;
        }
        step.pad = i32(value - 1);
        text = text.substr(dot + 1);
    }
    for (const std::string& piece : split(text, '+')) {
        // An empty button list is valid and means that nothing is held, which is how record_host
        // writes a release.
        if (piece.empty()) continue;
        const PadButton* b = std::find_if(std::begin(kButtons), std::end(kButtons),
                                          [&](const PadButton& k) { return piece == k.name; });
        if (b == std::end(kButtons)) {
            error = "no button " + piece;
            return false;
        }
        step.buttons = u16(step.buttons | b->mask);
    }
    return true;
}

namespace {

// Line ends and tabs written as escapes, so that a refusal stays one line.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// An entry as a refusal shows it: without the spaces and line ends around
// it, which a script file puts between entries.
std::string shown(const std::string& entry) {
    const size_t first = entry.find_first_not_of(" \t\r\n");
    // Without this, an entry of blanks alone would pass npos to substr as its start, which throws.
    if (first == std::string::npos) return {};
    return escaped(entry.substr(first, entry.find_last_not_of(" \t\r\n") - first + 1));
}

// The script's steps, or the refusal's text without the option's name in
// front (each caller names its own option).
std::string read_script(const std::string& given, std::vector<PadStep>& steps) {
    std::string text = given;
    if (!text.empty() && text[0] == '@') {
        std::string path = text.substr(1);
        FileRead file = file_read(path, kMaxScriptBytes);
        if (file.status == FileRead::missing) return "cannot read " + path + ": no such file";
        if (file.status != FileRead::loaded)
            return "cannot read " + path + (file.why.empty() ? "" : ": ") + file.why;
        text = std::move(file.bytes);
        // A recording ends in a comma and a text file often in a line end; left in place, they
        // would make a last entry without a colon.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ','))
            text.pop_back();
    }
    if (text.empty()) return {};
    std::vector<std::string> entries = split(text, ',');
    // One trailing comma closes the last entry.
    if (entries.size() > 1 && entries.back().empty()) entries.pop_back();
    for (const std::string& entry : entries) {
        size_t colon = entry.find(':');
        if (colon == std::string::npos) return shown(entry) + " is not VBLANK:BUTTONS";
        std::string number = entry.substr(0, colon);
        // Blanks and line ends may stand before the number, so a file can put each entry on its
        // own line.
        size_t i = 0;
        while (i < number.size() && (number[i] == ' ' || (number[i] >= '\t' && number[i] <= '\r'))) i++;
        if (i == number.size() || number[i] < '0' || number[i] > '9')
            return shown(entry) + " has no VBlank number";
        u64 vblank = 0;
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; i++) {
            u64 digit = u64(number[i] - '0');
            // Tested before the multiplication, which could wrap. At 1844674407370955161 a further
            // digit 5 still fits the 64 bits, and a 6 is refused.
            if (vblank > (~u64(0) - digit) / 10) return shown(entry) + " has a VBlank number too large";
            vblank = vblank * 10 + digit;
        }
        PadStep step;
        std::string error;
        if (!parse_press(vblank, entry.substr(colon + 1), step, error)) return escaped(error);
        steps.push_back(step);
    }
    // The sort is stable, so entries for one VBlank keep their written order and the last one for
    // a pad decides its word: "100:A,100:B" leaves B held.
    std::stable_sort(steps.begin(), steps.end(), [](const PadStep& a, const PadStep& b) { return a.vblank < b.vblank; });
    return {};
}

} // namespace

// Reports a refusal through sat_fatal under the option's name; smpc_script_problem runs the same
// parse and returns the text instead.
std::vector<PadStep> smpc_parse_script(const std::string& given) {
    std::vector<PadStep> steps;
    std::string problem = read_script(given, steps);
    if (!problem.empty()) sat_fatal("--input: %s", problem.c_str());
    return steps;
}

std::string smpc_script_problem(const std::string& text) {
    std::vector<PadStep> steps;
    return read_script(text, steps);
}

// Replaces the whole step list, where smpc_steer and smpc_press add to it. Each pad the script
// names is marked before its first step plays.
void smpc_input_script(const std::string& text) {
    g_smpc_script.steps = smpc_parse_script(text);
    for (const PadStep& s : g_smpc_script.steps) g_smpc_script.scripted[s.pad] = true;
}

// The steps' VBlanks are relative to offset: a step at 30 with offset 1000 is scheduled for 1030.
// The caller's list stays unchanged.
void smpc_steer(const std::vector<PadStep>& steps, u64 offset) {
    for (PadStep s : steps) {
        s.vblank += offset;
        insert_step(s);
    }
}

// Schedules the press for the current VBlank instead of setting the word, so it runs in
// advance_script after the steps already pending for that VBlank.
bool smpc_press(const std::string& text, std::string& error) {
    PadStep step;
    if (!parse_press(sat_vblanks(), text, step, error)) return false;
    insert_step(step);
    return true;
}

// Plays all steps that are due, in order, so a late call catches up and the last step for a pad
// wins.
void advance_script() {
    SmpcScript& sc = g_smpc_script;
    u64 now = sat_vblanks();
    u64 resume = g_cfg.resume;
    while (sc.position < sc.steps.size()) {
        const PadStep s = sc.steps[sc.position];
        if (s.vblank > now) break;
        // Steps from the resume VBlank on stay pending: with resume at 500, a step at 499 plays
        // and one at 500 does not.
        if (resume && s.vblank >= resume) break;
        sc.word[s.pad] = s.buttons;
        if (resume) {
            // The entry holds the script's and the host's buttons together: 0x0400 with a host
            // word of 0x0100 is recorded as 0x0500, A+B.
            if (!online_game()) record_host(s.vblank, s.pad, u16(s.buttons | smpc_host_word(s.pad)));
        } else {
            if (!online_game() && g_cfg.input.empty()) record_host(s.vblank, s.pad, s.buttons);
            if (s.pad == 0)
                sat_note("pad: %04X", s.buttons);
            else
                sat_note("pad %d: %04X", s.pad + 1, s.buttons);
        }
        sc.position++;
    }
    // With an input script the hand-over waits for the resume VBlank; without one it comes on the
    // first call. handed_over keeps it from happening twice.
    if (resume && (g_cfg.input.empty() || now >= resume) && !sc.handed_over) {
        sc.handed_over = true;
        sat_note("resumed at VBlank %llu: the controllers have the pads", (unsigned long long)now);
        for (int pad = 0; pad < 12; pad++) {
            // Buttons the script still holds are released, and the release is recorded, or a
            // replay would keep them down.
            if (!sc.word[pad]) continue;
            sc.word[pad] = 0;
            record_host(now, pad, 0);
        }
    }
}

void record_host(u64 vblank, int pad, u16 buttons) {
    const std::string& path = g_cfg.record_input;
    if (path.empty()) return;
    // The file is opened at the first entry and again when the path changes; "wb" empties a file
    // that already exists.
    if (!g_record.file || g_record.path != path) {
        if (g_record.file) std::fclose(g_record.file);
        g_record.file = std::fopen(path.c_str(), "wb");
        g_record.path = path;
        if (!g_record.file) sat_fatal("--record-input: cannot write %s", path.c_str());
    }
    std::string names;
    for (const PadButton& b : kButtons) {
        if (!(buttons & b.mask)) continue;
        if (!names.empty()) names += '+';
        names += b.name;
    }
    // Pad 1 with 0x0900 at VBlank 120 is written as "120:2.START+B,".
    if (pad == 0)
        std::fprintf(g_record.file, "%llu:%s,", (unsigned long long)vblank, names.c_str());
    else
        std::fprintf(g_record.file, "%llu:%d.%s,", (unsigned long long)vblank, pad + 1, names.c_str());
    // Flushed after each entry, so that a run that ends abruptly keeps what it has recorded.
    std::fflush(g_record.file);
}

// Records only words that differ from the last call's. The first call also records plugged pads
// that have not changed, so that the recording names them and a replay marks them as scripted.
void smpc_record_sync(u64 vblank, const u16* pads) {
    SmpcScript& sc = g_smpc_script;
    bool first = !sc.synced;
    sc.synced = true;
    bool (*plugged)(int) = smpc_links().online_plugged;
    for (int i = 0; i < 12; i++) {
        if (pads[i] != sc.last_sync[i]) {
            sc.last_sync[i] = pads[i];
            record_host(vblank, i, pads[i]);
        } else if (first && plugged && plugged(i)) {
            record_host(vblank, i, pads[i]);
        }
    }
}

void smpc_script_rewind() {
    SmpcScript& sc = g_smpc_script;
    u64 now = sat_vblanks();
    // Counts from the front because the loaded VBlank may lie on either side of the old one. With
    // steps at 10, 20 and 30 and now at 20, position becomes 1.
    sc.position = 0;
    while (sc.position < sc.steps.size() && sc.steps[sc.position].vblank < now) sc.position++;
}
