/*
 * Gives each live Object a slot and that slot's current generation, so a handle can tell whether
 * its target still exists without touching it.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct HandleTable {
  std::vector<uint32_t> generations;
  std::vector<uint32_t> freeSlots;
};

HandleTable& Table() {
  // Never destroyed: objects owned by statics may outlive every other static.
  static HandleTable* table = new HandleTable;
  return *table;
}

}  // namespace

Object::Object() {
  auto& t = Table();
  if (!t.freeSlots.empty()) {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.generations.size());
    t.generations.push_back(1);
  }
  generation_ = t.generations[slot_];
}

Object::~Object() {
  auto& t = Table();
  // Bumped before the slot is freed: the next owner of a slot first used at generation 1 gets 2,
  // and handles holding 1 stay dead.
  ++t.generations[slot_];
  t.freeSlots.push_back(slot_);
}

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
  auto& t = Table();
  return slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace engine
