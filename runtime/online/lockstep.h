// The bookkeeping of one lockstep game: every member's pad frames as far as
// they are known, this machine's own pads stored a few frames ahead, what ran
// at each VBlank (to find a wrong guess), the state hashes, and the completion
// of a member that dropped out from what the others held of it. It keeps no
// clock and sends nothing: every message it makes goes back to the caller.
// A frame number is the VBlank at which that frame's pads are used.
#pragma once
#include <array>
#include <deque>
#include <utility>
#include <vector>

#include "runtime/online/lockstep_message.h"

using PadSet = std::array<u16, kLockstepPorts>;

class Lockstep {
  public:
    struct Member {
        u64 base = 0;
        std::deque<PadFrame> frames;
        u64 acked = 0;
        u64 gone_from = 0;
        bool gone = false;
        bool lost = false;
        std::vector<i32> waiting;
        u64 final = 0;
        std::vector<std::pair<u64, PadFrame>> reports;
        bool heard = false;
        u64 peer_vblank = 0;
        i32 lead = 0;
    };

    Lockstep(const LockstepStart& start, i32 local_index);

    i32 member_of(const std::string& name) const;
    void local(u64 vblank, const u16* pads);
    u64 through(i32 member) const;
    void store(i32 member, u64 frame, const PadFrame& pads);
    std::vector<u8> pads_message(i32 to) const;
    bool hear_pads(i32 from, const std::vector<u8>& bytes);
    u64 confirmed() const;
    bool ready(u64 vblank) const { return vblank < confirmed(); }
    std::vector<i32> waiting_on(u64 vblank) const;
    void pads(u64 vblank, PadSet& out) const;
    const PadFrame* input(i32 member, u64 frame) const;
    bool owned(i32 port) const;
    std::vector<u8> lose(i32 member);
    void settle(i32 member);
    // (this machine was declared lost, a loss report to pass on or empty)
    std::pair<bool, std::vector<u8>> hear_lost(i32 from, const std::vector<u8>& bytes);
    std::vector<u8> hash_message(u64 vblank, u64 hash);
    void hear_hash(i32 from, const std::vector<u8>& bytes);
    void ran(u64 vblank, const PadSet& pads);
    // (the earliest VBlank that ran on words now known to differ, found)
    std::pair<u64, bool> first_wrong();
    i32 lead() const;
    void forget_before(u64 frame);

    const std::vector<LockstepMember>& members() const { return members_; }
    const Member& record(i32 m) const { return records_[size_t(m)]; }
    i32 local_index() const { return local_; }
    i32 delay() const { return delay_; }
    i32 ahead() const { return ahead_; }
    bool mismatch() const { return mismatch_; }
    u64 mismatch_vblank() const { return mismatch_vblank_; }
    i32 mismatch_member() const { return mismatch_member_; }

  private:
    void record_mismatch(u64 vblank, i32 member);
    bool gone_at(i32 m, u64 vblank) const;

    std::vector<LockstepMember> members_;
    std::vector<Member> records_;
    i32 local_;
    i32 delay_;
    i32 ahead_;
    u64 start_;
    u64 latest_;
    u64 ran_from_ = 0;
    std::deque<PadSet> history_;
    std::deque<std::pair<u64, u64>> own_hashes_;
    struct Heard {
        i32 member;
        u64 vblank;
        u64 hash;
    };
    std::deque<Heard> heard_hashes_;
    bool mismatch_ = false;
    u64 mismatch_vblank_ = 0;
    i32 mismatch_member_ = -1;
};
