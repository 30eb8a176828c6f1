// A nested message pass on the handler stack: the object whose handler pumps (Outer) sits
// below the pass; a loop opened inside it, right on it or by the handler of another object
// (Inner), belongs to what runs above the pass only. Outer going leaves that loop alone, and
// the pass then ends Outer's code with the silent abort for Outer's place, unless Outer had
// gone before the pass began. A modal loop's own pass belongs to nobody: the loop's opener going
// ends the loop, not the pass.
#include "platform/classes/Component.h"
#include "platform/classes/HandlerRun.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

// Named, so that in a unity build its helpers do not meet those of other files.
namespace handlerpass {

using platform::detail::EControlFreed;
using platform::detail::THandlerLoop;
using platform::detail::THandlerPass;
using platform::detail::THandlerScope;
using platform::detail::THandlerStack;
using platform::detail::TScopeKind;

// A loop that counts how often it is told to end.
struct TCountedLoop : THandlerLoop {
    int ended = 0;
    void EndLoop() override { ++ended; }
};

// Leave's abort, when it throws one: its place, else None.
std::size_t AbortOf(const THandlerPass& Pass) {
    try {
        Pass.Leave();
    } catch (const EControlFreed& abort) {
        return abort.At();
    }
    return THandlerStack::None;
}

TEST(HandlerPass, ALoopInsideAPassIsNotThePumpingHandlersAndThePassEndsThatHandler) {
    enum class TWho { Outer, Inner };
    struct Case {
        const char* name;
        TScopeKind outerKind;
        // Whether a handler of Inner runs inside the pass, below the loop.
        bool innerHandler;
        TWho goes;
        bool goneBeforePass;
        bool loopEnds;
        bool passEndsOuter;
    };
    const Case cases[] = {
        {"Outer goes under Inner's question", TScopeKind::Handler, true, TWho::Outer, false, false, true},
        {"Inner goes under its own question", TScopeKind::Handler, true, TWho::Inner, false, true, false},
        {"Outer goes under a loop opened right on the pass", TScopeKind::Handler, false, TWho::Outer, false,
         false, true},
        {"Outer had gone before the pass", TScopeKind::Handler, true, TWho::Outer, true, false, false},
        {"Outer only passed input on, and goes", TScopeKind::Passing, true, TWho::Outer, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t depth = THandlerStack::Depth();
        auto* outer = new TComponent(nullptr);
        auto* inner = new TComponent(nullptr);
        {
            const THandlerScope below(outer, c.outerKind);
            if (c.goneBeforePass) FreeObject(outer);
            const THandlerPass pass;
            {
                std::optional<THandlerScope> asking;
                if (c.innerHandler) asking.emplace(inner, TScopeKind::Handler);
                TCountedLoop loop;
                const std::size_t at = THandlerStack::PushLoop(&loop);
                if (!c.goneBeforePass) FreeObject(c.goes == TWho::Outer ? outer : inner);
                EXPECT_EQ(loop.ended > 0, c.loopEnds);
                THandlerStack::PopTo(at);
            }
            EXPECT_EQ(AbortOf(pass), c.passEndsOuter ? below.At() : THandlerStack::None);
        }
        EXPECT_EQ(THandlerStack::Depth(), depth);
        if (c.goes == TWho::Inner) FreeObject(outer);
        if (c.goes == TWho::Outer) FreeObject(inner);
    }
}

TEST(HandlerPass, AModalLoopsOwnPassBelongsToNobody) {
    auto* opener = new TComponent(nullptr);
    {
        const THandlerScope below(opener, TScopeKind::Handler);
        TCountedLoop loop;
        const std::size_t at = THandlerStack::PushLoop(&loop);
        {
            const THandlerPass pass;
            EXPECT_FALSE(THandlerStack::LoopHasOwner(THandlerStack::Depth() - 1));
            FreeObject(opener);
            EXPECT_EQ(loop.ended, 1);
            EXPECT_EQ(AbortOf(pass), THandlerStack::None);
        }
        THandlerStack::PopTo(at);
    }
}

} // namespace handlerpass
