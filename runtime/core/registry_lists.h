// The registrations linked into the program now, and taking one off them
// again. A registration made for a while rather than for the program (a
// test's, on its stack) is taken off before it ends, so that no later build
// of the registry walks what is gone.
#pragma once
#include <utility>
#include <vector>

#include "runtime/core/registry.h"

std::vector<ModuleRegistration*> sh2_linked_modules();
std::vector<Routine*> sh2_linked_routines();
void sh2_unlink(const ModuleRegistration& registration);
void sh2_unlink(const Routine& routine);

// Takes the registrations it names off the lists when it ends; made after
// them, it ends before them.
class LinkedForScope {
  public:
    LinkedForScope(std::vector<const ModuleRegistration*> modules, std::vector<const Routine*> routines)
        : modules_(std::move(modules)), routines_(std::move(routines)) {}
    ~LinkedForScope() {
        for (const ModuleRegistration* m : modules_)
            sh2_unlink(*m);
        for (const Routine* r : routines_)
            sh2_unlink(*r);
    }
    LinkedForScope(const LinkedForScope&) = delete;
    LinkedForScope& operator=(const LinkedForScope&) = delete;

  private:
    std::vector<const ModuleRegistration*> modules_;
    std::vector<const Routine*> routines_;
};
