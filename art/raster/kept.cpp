/*
 * One process-wide map holds finished things by name as untyped shared pointers, each beside the
 * type it was stored with. Each call takes the lock for itself only, so Get runs its make function
 * unlocked, and that function may ask for other kept things.
 */
#include "art/raster/kept.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/core/log.h"

namespace art {
namespace {

struct Store {
  std::mutex lock;
  std::map<std::string, std::pair<std::type_index, std::shared_ptr<const void>>, std::less<>> things;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

std::shared_ptr<const void> Kept::Find(std::string_view name, std::type_index type) {
  Store& s = TheStore();
  std::lock_guard guard(s.lock);
  auto it = s.things.find(name);
  if (it == s.things.end()) return nullptr;
  // Get casts the untyped pointer without a check of its own, so a mismatch must come back as
  // null. Get then makes the thing anew and Put replaces the entry.
  if (it->second.first != type) {
    engine::LogError("Art: '" + std::string(name) + "' is kept as another kind of thing");
    return nullptr;
  }
  return it->second.second;
}

void Kept::Put(std::string_view name, std::type_index type, std::shared_ptr<const void> thing) {
  Store& s = TheStore();
  std::lock_guard guard(s.lock);
  s.things.insert_or_assign(std::string(name), std::make_pair(type, std::move(thing)));
}

bool Kept::Has(std::string_view name) {
  Store& s = TheStore();
  std::lock_guard guard(s.lock);
  return s.things.find(name) != s.things.end();
}

void Kept::Forget() {
  Store& s = TheStore();
  std::lock_guard guard(s.lock);
  // Drops only the map's references; things still held elsewhere live on.
  s.things.clear();
}

}  // namespace art
