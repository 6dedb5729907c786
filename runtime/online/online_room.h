// What the player needs to know about the online room of a modem game played
// over the session: its code, the members, which member is at the far end of
// the modem line, what went wrong, and whether another match is on offer. One
// room for the whole run, fed every session event in order.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "runtime/online/session.h"

// A text from the room (a name, a reason) as it may be shown or logged: control
// characters removed.
std::string online_text(const std::string& text);

struct OnlineCard {
    std::string text; // empty: no card
    bool takes_start = false;
};

class OnlineRoom {
  public:
    enum Heard : i32 { nothing = 0, reachable = 1, lost = 2 };

    i32 hear(const SessionEvent& event);
    std::string name(const std::string& peer) const;
    // Counts a program start; true when it offered another match.
    bool program_started(u64 vblank);
    // (the VBlank of the offer, taken)
    std::pair<u64, bool> take_offer();
    OnlineCard card() const;

    const std::string& peer() const { return peer_; }
    void set_played() { played_ = true; }

  private:
    std::string peer_;
    std::string room_;
    std::string problem_;
    std::string left_;
    std::map<std::string, std::string> members_;
    bool played_ = false;
    bool offered_ = false;
    u64 offered_vblank_ = 0;
    i32 starts_ = 0;
};

// The two parts of --steer-again PROGRAM:SCRIPT, both empty without a ':'.
std::pair<std::string, std::string> steer_again();
// The next match's script: the one of --steer-again-saved SAVE:SCRIPT when the
// backup memory holds SAVE (held tells), else script.
std::string online_again_script(const std::string& script, const std::string& saved,
                                const std::function<bool(const std::string&)>& held);
// The VBlank the next match's steps count from: the offer's, unless that puts
// the first step in the past.
u64 online_again_from(u64 offered, u64 first, u64 now);
