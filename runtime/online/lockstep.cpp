/*
 * Keeps a gapless run of pad frames for each member of a session and works out which pads every
 * vblank runs with. This machine's pads enter through local and leave in pads_message, and those
 * of the others arrive through hear_pads. pads fills in frames that have not arrived by repeating
 * the last one, ran remembers what was used, and first_wrong finds where a guess proved false.
 * When a member drops out, lose, hear_lost and settle combine the members' reports into one final
 * run. State hashes are compared separately to detect machines that have drifted apart.
 */
#include "runtime/online/lockstep.h"

#include <algorithm>
#include <limits>

namespace {

constexpr size_t kOwnHashes = 16;
constexpr u64 kNone = std::numeric_limits<u64>::max();

} // namespace

Lockstep::Lockstep(const LockstepStart& start, i32 local_index)
    : members_(start.members), local_(local_index), delay_(start.delay), ahead_(start.ahead),
      start_(start.start), latest_(start.start) {
    records_.resize(members_.size());
    for (size_t i = 0; i < members_.size(); i++) {
        Member& r = records_[i];
        r.base = start_;
        r.acked = start_;
        // Input read at vblank v is stored for v + delay, so the first frames have no input and
        // are filled with zeros. With start 100 and delay 3, frames 100 to 102 are zero and the
        // first real one is 103.
        r.frames.assign(size_t(std::max(delay_, 0)), PadFrame(size_t(members_[i].pads), 0));
    }
}

i32 Lockstep::member_of(const std::string& name) const {
    for (size_t i = 0; i < members_.size(); i++)
        if (members_[i].name == name) return i32(i);
    return -1;
}

// One past the last frame held: base 100 with 3 frames gives 103. It is also the next frame that
// can be appended.
u64 Lockstep::through(i32 m) const {
    const Member& r = records_[size_t(m)];
    return r.base + r.frames.size();
}

void Lockstep::local(u64 vblank, const u16* pads) {
    latest_ = std::max(latest_, vblank);
    u64 target = vblank + u64(std::max(delay_, 0));
    // A frame already stored may have been sent, so a repeated vblank must not change it.
    if (target < through(local_)) return;
    Member& r = records_[size_t(local_)];
    PadFrame frame(pads, pads + members_[size_t(local_)].pads);
    // Skipped vblanks are filled by holding the last frame, because a frame's place in the run is
    // its number minus base.
    while (through(local_) < target)
        r.frames.push_back(r.frames.empty() ? frame : r.frames.back());
    r.frames.push_back(std::move(frame));
}

// Only the next frame in order is taken; duplicates and frames beyond a gap are dropped.
void Lockstep::store(i32 m, u64 frame, const PadFrame& pads) {
    if (frame == through(m)) records_[size_t(m)].frames.push_back(pads);
}

const PadFrame* Lockstep::input(i32 m, u64 frame) const {
    const Member& r = records_[size_t(m)];
    if (frame < r.base || frame >= through(m)) return nullptr;
    return &r.frames[size_t(frame - r.base)];
}

bool Lockstep::owned(i32 port) const {
    for (const LockstepMember& m : members_)
        if (m.first <= port && port < m.first + m.pads) return true;
    return false;
}

std::vector<u8> Lockstep::pads_message(i32 to) const {
    const Member& own = records_[size_t(local_)];
    const Member& them = records_[size_t(to)];
    u64 end_held = through(local_);
    // Sending starts at the first frame the receiver has not acknowledged, so a later message
    // repairs a lost one. If 105 is acknowledged and frames up to 109 are held, 105 to 109 go out,
    // subject to the limit.
    u64 first = std::clamp(std::max(them.acked, own.base), own.base, end_held);
    u64 end = std::min(first + kPadsFramesLimit, end_held);
    Writer w(LockstepKind::pads);
    w.u32le(through(to));
    w.u32le(latest_);
    // How far the receiver is ahead as seen from here, limited to what 16 bits can carry; lead()
    // on the other side uses it.
    i64 lead = them.heard ? i64(them.peer_vblank) - i64(latest_) : 0;
    w.u16le(u32(i16(std::clamp<i64>(lead, -32768, 32767))));
    w.u32le(first);
    w.byte(u32(end - first));
    w.byte(u32(members_[size_t(local_)].pads));
    for (u64 f = first; f < end; f++)
        for (u16 word : own.frames[size_t(f - own.base)])
            w.u16le(word);
    return std::move(w.bytes());
}

bool Lockstep::hear_pads(i32 from, const std::vector<u8>& bytes) {
    if (from == local_ || bytes.empty() || bytes[0] != LockstepKind::pads) return false;
    Reader r(bytes);
    u64 ack = r.u32le();
    u64 vblank = r.u32le();
    i32 lead = i16(r.u16le());
    u64 first = r.u32le();
    size_t count = r.byte();
    u32 pads = r.byte();
    // The whole message is checked before any member state changes, so a malformed one leaves no
    // trace.
    if (!r.good() || pads != u32(members_[size_t(from)].pads) || count > kPadsFramesLimit) return false;
    std::vector<PadFrame> frames = read_frames(r, count, pads);
    if (frames.size() != count || r.left() != 0) return false;
    Member& m = records_[size_t(from)];
    // What it acknowledges cannot pass what this machine has stored of its own.
    m.acked = std::max(m.acked, std::min(ack, through(local_)));
    // Messages can arrive out of order, and an older one must not turn the peer's clock back.
    if (!m.heard || vblank >= m.peer_vblank) {
        m.heard = true;
        m.peer_vblank = vblank;
        m.lead = lead;
    }
    // Once a member is lost, this machine has already reported how far its frames reach, so later
    // ones are not added.
    if (m.lost || m.gone) return true;
    for (size_t i = 0; i < frames.size(); i++) {
        u64 f = first + i;
        // through grows with each append. If it is 105 and the message holds 103 to 107, the first
        // two are skipped and 105 to 107 are added; a gap ends the loop.
        if (f < through(from)) continue;
        if (f > through(from)) break;
        m.frames.push_back(std::move(frames[i]));
    }
    return true;
}

bool Lockstep::gone_at(i32 m, u64 vblank) const {
    const Member& r = records_[size_t(m)];
    return r.gone && r.gone_from <= vblank;
}

// The first vblank for which some remaining member's input is still missing; everything before it
// is final.
u64 Lockstep::confirmed() const {
    u64 least = kNone;
    for (size_t i = 0; i < records_.size(); i++)
        if (!records_[i].gone) least = std::min(least, through(i32(i)));
    return least;
}

std::vector<i32> Lockstep::waiting_on(u64 vblank) const {
    std::vector<i32> out;
    for (size_t i = 0; i < records_.size(); i++)
        if (through(i32(i)) <= vblank && !gone_at(i32(i), vblank)) out.push_back(i32(i));
    return out;
}

// Members that have left by this vblank give zeros. A stored frame is used as it is, and past the
// end of the run the last frame is held as a guess.
void Lockstep::pads(u64 vblank, PadSet& out) const {
    out.fill(0);
    for (size_t i = 0; i < records_.size(); i++) {
        if (gone_at(i32(i), vblank)) continue;
        const Member& r = records_[i];
        const PadFrame* f = nullptr;
        if (r.base <= vblank && vblank < through(i32(i)))
            f = &r.frames[size_t(vblank - r.base)];
        else if (vblank >= through(i32(i)) && !r.frames.empty())
            f = &r.frames.back();
        if (!f) continue;
        for (size_t p = 0; p < f->size() && members_[i].first + i32(p) < kLockstepPorts; p++)
            out[size_t(members_[i].first) + p] = (*f)[p];
    }
}

std::vector<u8> Lockstep::lose(i32 m) {
    Member& r = records_[size_t(m)];
    if (m == local_ || r.lost || r.gone) return {};
    r.lost = true;
    r.waiting.clear();
    // Only members still present can report, so those are the ones to wait for.
    for (size_t k = 0; k < records_.size(); k++)
        if (i32(k) != m && i32(k) != local_ && !records_[k].lost && !records_[k].gone)
            r.waiting.push_back(i32(k));
    // The member now lost will send no more reports, so other unfinished losses stop waiting for
    // it and may complete here.
    for (size_t k = 0; k < records_.size(); k++) {
        if (i32(k) == m || !records_[k].lost) continue;
        std::erase(records_[k].waiting, m);
        settle(i32(k));
    }
    u64 t = through(m);
    // Only the latest frames fit in a report. The test before the subtraction keeps the unsigned
    // value from wrapping when t is small.
    u64 first = std::max(r.base, t >= kLostFramesLimit ? t - kLostFramesLimit : 0);
    r.final = std::max(r.final, t);
    Writer w(LockstepKind::lost);
    w.byte(u32(m));
    w.u32le(t);
    w.u32le(first);
    w.byte(u32(t - first));
    for (u64 f = first; f < t; f++)
        for (u16 word : r.frames[size_t(f - r.base)])
            w.u16le(word);
    settle(m);
    return std::move(w.bytes());
}

// Completes a lost member once no report is outstanding. If 105 is the next frame and the furthest
// report reached 108, frames 105 to 107 come from the reports, or are zeros where none has them,
// and the member is gone from 108.
void Lockstep::settle(i32 m) {
    Member& r = records_[size_t(m)];
    if (!r.lost || !r.waiting.empty()) return;
    while (through(m) < r.final) {
        u64 f = through(m);
        auto it =
            std::find_if(r.reports.begin(), r.reports.end(), [f](const auto& e) { return e.first == f; });
        r.frames.push_back(it != r.reports.end() ? it->second
                                                 : PadFrame(size_t(members_[size_t(m)].pads), 0));
    }
    r.gone_from = r.final;
    r.gone = true;
    r.lost = false;
    r.reports.clear();
}

// The flag is true when the report names this machine itself as lost. The bytes are this machine's
// own report, filled when the message was the first news of the loss. The smallest message is 11
// bytes: kind, member, two 32-bit frame numbers and a count.
std::pair<bool, std::vector<u8>> Lockstep::hear_lost(i32 from, const std::vector<u8>& bytes) {
    if (bytes.size() < 11 || bytes[0] != LockstepKind::lost) return {false, {}};
    Reader r(bytes);
    u32 a = r.byte();
    if (a >= members_.size()) return {false, {}};
    if (i32(a) == local_) return {true, {}};
    u64 t = r.u32le();
    u64 first = r.u32le();
    size_t count = r.byte();
    std::vector<PadFrame> frames = read_frames(r, count, size_t(members_[a].pads));
    if (frames.size() != count || !r.good() || r.left() != 0 || count > kLostFramesLimit) return {false, {}};
    // A report carries the member's last frames up to its through, and no member
    // can hold frames further ahead than this machine's pads let the lost one
    // run: anything else would make the completion fill without end.
    if (first + count != t || t > through(local_) + u64(std::max(delay_, 0)) + u64(std::max(ahead_, 0)) + 1)
        return {false, {}};
    Member& lost = records_[a];
    std::vector<u8> passed;
    if (lost.gone) return {false, {}};
    if (!lost.lost) passed = lose(i32(a));
    // This machine's own report may have completed the member already.
    if (lost.lost && std::find(lost.waiting.begin(), lost.waiting.end(), from) != lost.waiting.end()) {
        std::erase(lost.waiting, from);
        lost.final = std::max(lost.final, t);
        for (size_t i = 0; i < frames.size(); i++)
            lost.reports.emplace_back(first + i, std::move(frames[i]));
        settle(i32(a));
    }
    return {false, std::move(passed)};
}

void Lockstep::record_mismatch(u64 vblank, i32 member) {
    // Hashes can arrive in any order, so the earliest differing vblank is the one kept.
    if (mismatch_ && vblank >= mismatch_vblank_) return;
    mismatch_ = true;
    mismatch_vblank_ = vblank;
    mismatch_member_ = member;
}

std::vector<u8> Lockstep::hash_message(u64 vblank, u64 hash) {
    own_hashes_.emplace_back(vblank, hash);
    if (own_hashes_.size() > kOwnHashes) own_hashes_.pop_front();
    // The other side's hash may have come first, so both this function and hear_hash compare with
    // what is stored.
    for (const Heard& h : heard_hashes_)
        if (h.vblank == vblank && h.hash != hash) record_mismatch(vblank, h.member);
    Writer w(LockstepKind::hash);
    w.u32le(vblank);
    w.u64le(hash);
    return std::move(w.bytes());
}

void Lockstep::hear_hash(i32 from, const std::vector<u8>& bytes) {
    if (bytes.size() != 13) return;
    Reader r(bytes);
    u64 vblank = r.u32le();
    u64 hash = r.u64le();
    for (const auto& [v, h] : own_hashes_)
        if (v == vblank && h != hash) record_mismatch(vblank, from);
    heard_hashes_.push_back({from, vblank, hash});
    if (heard_hashes_.size() > kOwnHashes * members_.size()) heard_hashes_.pop_front();
}

void Lockstep::ran(u64 vblank, const PadSet& pads) {
    // History stays gapless. With vblanks 100 to 104 held, running 102 again drops 102 to 104
    // before adding it, while a jump to 106 starts afresh.
    if (history_.empty() || vblank < ran_from_ || vblank > ran_from_ + history_.size()) {
        history_.clear();
        ran_from_ = vblank;
    }
    if (vblank < ran_from_ + history_.size()) history_.resize(size_t(vblank - ran_from_));
    history_.push_back(pads);
}

std::pair<u64, bool> Lockstep::first_wrong() {
    bool found = false;
    u64 wrong = 0;
    PadSet now;
    for (size_t i = 0; i < history_.size(); i++) {
        pads(ran_from_ + i, now);
        if (now != history_[i]) {
            found = true;
            wrong = ran_from_ + i;
            break;
        }
    }
    // Entries before both the first wrong vblank and the confirmed point can no longer change and
    // are dropped. The wrong one stays until ran replaces it, and the last entry is always kept.
    u64 limit = std::min(found ? wrong : kNone, confirmed());
    while (history_.size() >= 2 && ran_from_ < limit) {
        history_.pop_front();
        ran_from_++;
    }
    return {wrong, found};
}

i32 Lockstep::lead() const {
    i64 best = 0;
    for (size_t i = 0; i < records_.size(); i++) {
        const Member& r = records_[i];
        if (i32(i) == local_ || !r.heard || r.gone) continue;
        // Averaging both views cancels equal travel time. If this machine is at 204, the peer at
        // 200 and messages take 3 vblanks, this side sees 7 and the peer sees 1, which gives 4.
        // Starting from 0 means being behind is never reported as negative.
        best = std::max(best, (i64(latest_) - i64(r.peer_vblank) + r.lead) / 2);
    }
    return i32(best);
}

void Lockstep::forget_before(u64 frame) {
    for (Member& r : records_)
        while (r.base < frame && r.frames.size() >= 2) {
            r.frames.pop_front();
            r.base++;
        }
}
