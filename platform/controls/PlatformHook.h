#pragma once

// What the platform asks of the program it runs: how to show an exception a
// handler threw, whether windows get maximised, how to see a window through
// to the screen. Each question is one hook of this shape: the program
// installs its answer when it starts (the application does); until then,
// and after it removes it, the hook's own fallback answers, so controls and
// windows work in a test that installs nothing.

#include <functional>
#include <utility>

template <typename Signature> class TPlatformHook;

template <typename Result, typename... Args> class TPlatformHook<Result(Args...)> final {
public:
    using TAnswer = std::function<Result(Args...)>;

    explicit TPlatformHook(TAnswer fallback)
        : FFallback(std::move(fallback))
    {
    }
    TPlatformHook(const TPlatformHook&) = delete;
    TPlatformHook& operator=(const TPlatformHook&) = delete;

    // An empty answer removes the installed one.
    void Install(TAnswer answer) { FAnswer = std::move(answer); }

    Result operator()(Args... args) const
    {
        return FAnswer ? FAnswer(std::forward<Args>(args)...) : FFallback(std::forward<Args>(args)...);
    }

private:
    TAnswer FFallback;
    TAnswer FAnswer;
};
