/*
 * Tests the Result and Problem error type and its helpers. Number and Positive are small fallible
 * steps, and Sum chains them with TRY while counting how far it got. Each case therefore shows
 * both which failure comes out and that the later steps never ran. Further tests cover how
 * WithContext builds messages and what it keeps, what SystemFail makes of an errno, and the texts
 * SystemErrorPhrase gives.
 */
#include "platform/Problem.h"
#include "platform/SystemErrorPhrase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace tesselino;

namespace {

Result<int> Number(int n)
{
    // The failure carries EDOM as its system error, so the tests can see an errno pass through TRY
    // and WithContext.
    if (n < 0)
        return Fail("negative number " + std::to_string(n), Problem::Kind::InvalidInput, EDOM);
    return n;
}

Result<void> Positive(int n)
{
    if (n <= 0)
        return Fail("not positive", Problem::Kind::InvalidInput);
    // Empty braces give the success state of Result<void>.
    return {};
}

// Each step passes the first failure on untouched; later steps do not run.
Result<int> Sum(int a, int b, int& stepsRun)
{
    // TRY yields the value on success and otherwise returns the failure from Sum at once.
    const int x = TRY(Number(a));
    ++stepsRun;
    TRY(Positive(x));
    ++stepsRun;
    // Only a failure of the second Number gets the "second" prefix.
    const int y = TRY(WithContext(Number(b), "second"));
    ++stepsRun;
    return x + y;
}

// A value that cannot be copied leaves TRY by moving.
Result<std::unique_ptr<int>> Boxed(int n)
{
    // TRY has to move the unique_ptr out of the temporary Result, because unique_ptr cannot be
    // copied.
    auto box = TRY(Result<std::unique_ptr<int>>(std::make_unique<int>(n)));
    ++*box;
    return box;
}

}  // namespace

TEST(Problem, TryGivesTheValueOrPassesTheFailureOnWhole)
{
    struct Case {
        int a, b;
        bool ok;
        const char* message;
        Problem::Kind kind;
        int systemError;
        int stepsRun;
    };
    // stepsRun counts the increments before the failure: -1 fails before any, 0 fails in Positive
    // after one, and -4 fails in the third call after two. The success row's message, kind and
    // error are never read.
    const Case cases[] = {
        {2, 3, true, "", Problem::Kind::Failed, 0, 3},
        {-1, 3, false, "negative number -1", Problem::Kind::InvalidInput, EDOM, 0},
        {0, 3, false, "not positive", Problem::Kind::InvalidInput, 0, 1},
        {2, -4, false, "second: negative number -4", Problem::Kind::InvalidInput, EDOM, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        int steps = 0;
        const Result<int> sum = Sum(c.a, c.b, steps);
        EXPECT_EQ(steps, c.stepsRun);
        ASSERT_EQ(sum.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*sum, c.a + c.b);
            continue;
        }
        EXPECT_EQ(sum.error().message, c.message);
        EXPECT_EQ(sum.error().kind, c.kind);
        EXPECT_EQ(sum.error().systemError, c.systemError);
    }
    const auto box = Boxed(41);
    // On failure the Problem is streamed into the assertion message.
    ASSERT_TRUE(box.has_value()) << box.error();
    EXPECT_EQ(**box, 42);
}

TEST(Problem, WithContextPutsContextInFrontAndKeepsKindAndErrno)
{
    const Problem inner{"disk full", Problem::Kind::Failed, ENOSPC};
    // Each WithContext puts "context: " in front, so the outermost context comes first.
    const Problem outer = WithContext(WithContext(inner, "saving \"a.ppl\""), "kept game");
    EXPECT_EQ(outer.message, "kept game: saving \"a.ppl\": disk full");
    EXPECT_EQ(outer.kind, Problem::Kind::Failed);
    EXPECT_EQ(outer.systemError, ENOSPC);

    // A successful Result passes through WithContext unchanged.
    const Result<int> fine = WithContext(Number(5), "unused");
    ASSERT_TRUE(fine.has_value());
    EXPECT_EQ(*fine, 5);
}

TEST(Problem, SystemFailNamesTheErrnoAndDerivesTheKind)
{
    struct Case {
        int error;
        Problem::Kind kind;
    };
    // EACCES and EROFS both give AccessDenied, while ENOSPC has no kind of its own and gives
    // Failed.
    for (const Case& c : {Case{ENOENT, Problem::Kind::NotFound}, Case{EACCES, Problem::Kind::AccessDenied},
                          Case{EROFS, Problem::Kind::AccessDenied}, Case{EFBIG, Problem::Kind::TooLarge},
                          Case{ENOSPC, Problem::Kind::Failed}}) {
        const Problem p = SystemFail("cannot open \"x\"", c.error).error();
        // The message is the given text, then ": ", then the C library's strerror text.
        EXPECT_EQ(p.message, std::string("cannot open \"x\": ") + std::strerror(c.error));
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.systemError, c.error);
    }
    // SystemErrorPhrase has its own fixed texts, one for 0 and another that names the number of an
    // unknown code.
    EXPECT_EQ(SystemErrorPhrase(ENOSPC), "Auf dem Datenträger ist kein Platz mehr frei");
    EXPECT_EQ(SystemErrorPhrase(0), "Unbekannter Fehler");
    EXPECT_EQ(SystemErrorPhrase(9999), "Unbekannter Systemfehler (Nummer 9999)");
}
