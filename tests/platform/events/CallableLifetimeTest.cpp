// ctest-label: newcomer
// A handler may drop everything that holds it while it runs (a tap that leaves the screen destroys the
// screen, its scroller and their callbacks): the callable being called lives until its call returns.
// Each case records, from inside the call and after the drop, whether what the callable captured is
// still alive.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/events/Callback.hpp"
#include "platform/events/EventDispatcher.hpp"
#include "platform/events/Listener.hpp"

namespace {

// What a callable captures; the test keeps a weak view of it.
struct Capture {
    std::shared_ptr<int> token = std::make_shared<int>(1);
    std::weak_ptr<int> seen() const { return token; }
};

TEST(CallableLifetime, ACallbackThatClearsItsHolderFinishesOnItsOwnCopy) {
    struct Holder {
        platform::Callback<void(int)> onDone;
    };
    auto holder = std::make_unique<Holder>();
    Capture c;
    const auto watch = c.seen();
    std::optional<bool> aliveAfterDrop;
    int got = 0;
    holder->onDone = [token = std::move(c.token), &holder, &aliveAfterDrop, &got, watch](int v) {
        holder.reset();  // the owner of the callback goes during the call
        aliveAfterDrop = !watch.expired();
        got = v + *token;
    };
    holder->onDone(41);
    EXPECT_EQ(holder, nullptr);
    ASSERT_TRUE(aliveAfterDrop.has_value());
    EXPECT_TRUE(*aliveAfterDrop);
    EXPECT_EQ(got, 42);
    EXPECT_TRUE(watch.expired()) << "the callable goes once its call has returned";
}

TEST(CallableLifetime, ACallbackReplacedDuringItsCallRunsOnAndTheNewOneIsCalledNextTime) {
    platform::Callback<void()> cb;
    int first = 0, second = 0;
    Capture c;
    const auto watch = c.seen();
    std::optional<bool> aliveAfterReplace;
    cb = [token = std::move(c.token), &cb, &first, &second, &aliveAfterReplace, watch] {
        cb = [&second] { ++second; };
        aliveAfterReplace = !watch.expired();
        first += *token;
    };
    cb();
    cb();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(aliveAfterReplace.value_or(false));
    cb = nullptr;
    EXPECT_FALSE(cb);
    EXPECT_THROW(cb(), std::bad_function_call);
    EXPECT_FALSE(platform::Callback<void()>(std::function<void()>()))
        << "an empty function makes an empty callback";
}

TEST(CallableLifetime, AListenerWhoseOwnerDropsItsOnlyHandleDuringTheDispatchLivesToTheEnd) {
    auto target = std::make_shared<platform::EventDispatcher>();
    Capture c;
    const auto watch = c.seen();
    std::optional<bool> aliveAfterDrop;
    auto handle = std::make_unique<platform::Listener>();
    *handle = platform::makeListener(
        [token = std::move(c.token), &handle, target, &aliveAfterDrop, watch](platform::Event&) {
            target->removeEventListener("tap", *handle);
            handle.reset();  // the last handle outside the dispatch
            aliveAfterDrop = !watch.expired() && *token == 1;
        });
    target->addEventListener("tap", *handle);
    target->dispatchEvent(platform::Event("tap"));
    EXPECT_TRUE(aliveAfterDrop.value_or(false));
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(target->hasEventListener("tap"));
}

}  // namespace
