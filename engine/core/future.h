#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace detail {
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
template <class T>
struct ThenFnT {
  using type = std::function<void(const T&)>;
};
template <>
struct ThenFnT<void> {
  using type = std::function<void()>;
};
template <class T>
struct FutureState {
  std::optional<Stored<T>> value;
  std::vector<typename ThenFnT<T>::type> thens;
};
}  // namespace detail

template <class T>
class Promise;

/// The result of an operation that completes later on the main thread. A
/// default-made Future never completes (a service that never answers).
template <class T = void>
class Future {
 public:
  using ThenFn = typename detail::ThenFnT<T>::type;

  Future() = default;
  bool valid() const { return state_ != nullptr; }
  bool IsDone() const { return state_ && state_->value.has_value(); }

  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  const U& Get() const {
    return *state_->value;
  }

  /// Runs fn when the result arrives, or now when it already has.
  void Then(ThenFn fn) const {
    if (!state_) return;
    if (state_->value) {
      Call(fn);
    } else {
      state_->thens.push_back(std::move(fn));
    }
  }

 private:
  friend class Promise<T>;
  explicit Future(std::shared_ptr<detail::FutureState<T>> s) : state_(std::move(s)) {}
  void Call(const ThenFn& fn) const {
    if constexpr (std::is_void_v<T>) {
      fn();
    } else {
      fn(*state_->value);
    }
  }
  std::shared_ptr<detail::FutureState<T>> state_;
};

/// The producing side of a Future. Resolving twice keeps the first result.
template <class T = void>
class Promise {
 public:
  Promise() : state_(std::make_shared<detail::FutureState<T>>()) {}
  Future<T> GetFuture() const { return Future<T>(state_); }
  bool IsResolved() const { return state_->value.has_value(); }

  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  void Resolve(U value) {
    if (state_->value) return;
    state_->value.emplace(std::move(value));
    Flush();
  }
  template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
  void Resolve() {
    if (state_->value) return;
    state_->value.emplace();
    Flush();
  }

 private:
  void Flush() {
    auto thens = std::move(state_->thens);
    state_->thens.clear();
    Future<T> f(state_);
    for (auto& fn : thens) f.Call(fn);
  }
  std::shared_ptr<detail::FutureState<T>> state_;
};

/// A future that is already complete.
template <class T>
Future<T> ResolvedFuture(T value) {
  Promise<T> p;
  p.Resolve(std::move(value));
  return p.GetFuture();
}
inline Future<void> ResolvedFuture() {
  Promise<void> p;
  p.Resolve();
  return p.GetFuture();
}

}  // namespace engine
