#pragma once

#include "platform/events/Event.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace platform {

// A listener is a handle with identity: create it once, keep it, and the same handle can be added,
// found and removed again. Its callable cannot be replaced in place: a dispatch that calls it holds the
// handle, so the callable lives until the call returns, whatever the call does.
using ListenerFn = std::function<void(Event&)>;
using Listener = std::shared_ptr<const ListenerFn>;

namespace detail {

template <class E>
E& eventAs(Event& e) {
    if constexpr (std::is_same_v<E, Event>) {
        return e;
    } else {
        E* typed = dynamic_cast<E*>(&e);
        if (!typed) {
            throw std::invalid_argument("listener expects another event class for \"" + e.type() + "\"");
        }
        return *typed;
    }
}

}  // namespace detail

// A listener from any callable taking Event&.
template <class F>
Listener makeListener(F&& fn) {
    return std::make_shared<ListenerFn>(std::forward<F>(fn));
}

// A listener from a callable taking a typed event (E&); an event of another class reaching it is
// reported as an error of that listener.
template <class E, class F>
Listener makeListenerFor(F&& fn) {
    return std::make_shared<ListenerFn>(
        [f = std::forward<F>(fn)](Event& e) mutable { f(detail::eventAs<E>(e)); });
}

// Binds a member function to an object without keeping the object alive: once the object is gone
// the listener does nothing. The method may take Event&, a typed event E& or nothing.
template <class T, class U, class E>
Listener bindListener(const std::weak_ptr<T>& object, void (U::*method)(E&)) {
    static_assert(std::is_base_of_v<U, T>, "method must belong to the object's class");
    static_assert(std::is_base_of_v<Event, E>, "method must take an event");
    return std::make_shared<ListenerFn>([object, method](Event& e) {
        if (auto self = object.lock()) ((*self).*method)(detail::eventAs<E>(e));
    });
}

template <class T, class U>
Listener bindListener(const std::weak_ptr<T>& object, void (U::*method)()) {
    static_assert(std::is_base_of_v<U, T>, "method must belong to the object's class");
    return std::make_shared<ListenerFn>([object, method](Event&) {
        if (auto self = object.lock()) ((*self).*method)();
    });
}

template <class T, class U, class E>
Listener bindListener(const std::shared_ptr<T>& object, void (U::*method)(E&)) {
    return bindListener(std::weak_ptr<T>(object), method);
}

template <class T, class U>
Listener bindListener(const std::shared_ptr<T>& object, void (U::*method)()) {
    return bindListener(std::weak_ptr<T>(object), method);
}

// For use inside a member function of an enable_shared_from_this class:
// bindListener(this, &Foo::onX) binds through weak_from_this().
template <class T, class U, class E>
Listener bindListener(T* object, void (U::*method)(E&)) {
    auto weak = object->weak_from_this();
    using Base = typename decltype(weak)::element_type;
    std::weak_ptr<T> typed = std::static_pointer_cast<T>(std::shared_ptr<Base>(weak));
    return bindListener(typed, method);
}

template <class T, class U>
Listener bindListener(T* object, void (U::*method)()) {
    auto weak = object->weak_from_this();
    using Base = typename decltype(weak)::element_type;
    std::weak_ptr<T> typed = std::static_pointer_cast<T>(std::shared_ptr<Base>(weak));
    return bindListener(typed, method);
}

}  // namespace platform
