#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature>
class Callback;

// A callback member whose callable lives until its call returns, whatever the call does: a handler that
// clears or replaces the callback, or destroys the object holding it (a tap that leaves the screen), only
// drops the holder's reference, and the running call keeps its own. Copies share the callable.
//
//   platform::Callback<void()> onPlay;
//   onPlay = [w] { ... };     // or nullptr
//   if (onPlay) onPlay();
template <class R, class... Args>
class Callback<R(Args...)> {
  public:
    using Function = std::function<R(Args...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Callback(F&& fn) {  // NOLINT(google-explicit-constructor)
        Function f(std::forward<F>(fn));
        if (f) fn_ = std::make_shared<const Function>(std::move(f));
    }

    explicit operator bool() const noexcept { return fn_ != nullptr; }

    // Throws std::bad_function_call when empty.
    R operator()(Args... args) const {
        const std::shared_ptr<const Function> keep = fn_;
        if (!keep) throw std::bad_function_call();
        return (*keep)(std::forward<Args>(args)...);
    }

  private:
    std::shared_ptr<const Function> fn_;
};

}  // namespace platform
