#include "platform/ui/PointerHandler.h"

#include <unordered_set>

namespace engine::ui {

namespace {
std::unordered_set<const PointerHandler*>& Alive() {
    // Never destroyed, so that handlers going at exit can still sign off.
    static auto* alive = new std::unordered_set<const PointerHandler*>();
    return *alive;
}
}  // namespace

PointerHandler::PointerHandler() { Alive().insert(this); }

PointerHandler::~PointerHandler() { Alive().erase(this); }

bool PointerHandler::IsAlive(const PointerHandler* handler) { return handler && Alive().contains(handler); }

}  // namespace engine::ui
