#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace art {

/// What the art kit made in this run, by name: each thing is made on its first
/// request and kept. Forget drops it all, for tests and benchmarks that start
/// over as a new run would.
class Kept {
 public:
  Kept() = delete;

  template <class T>
  static std::shared_ptr<const T> Get(std::string_view name, const std::function<T()>& make) {
    if (auto found = Find(name, typeid(T))) return std::static_pointer_cast<const T>(found);
    auto made = std::make_shared<const T>(make());
    Put(name, typeid(T), made);
    return made;
  }
  /// Whether something is kept under the name.
  static bool Has(std::string_view name);
  static void Forget();

 private:
  static std::shared_ptr<const void> Find(std::string_view name, std::type_index type);
  static void Put(std::string_view name, std::type_index type, std::shared_ptr<const void> thing);
};

}  // namespace art
