#pragma once
// The one way a fallible call reports failure: Result<T> is a std::expected
// whose error is a Problem. The type itself is [[nodiscard]], so dropping a
// result is a compiler warning (an error in our builds), never an accident.
//
// A Problem's message is English and names what broke ("saved game ends
// before its field records"). It is for wrapping into a German sentence or
// for the command-line tools; it never reaches a message box bare.
//
// Failing, failing on a refusal of the system, adding context and passing a
// failure on:
//
//     return Fail("saved game has version 3, not 2", Problem::Kind::InvalidInput);
//     return SystemFail("cannot open \"" + path + "\"", errno);
//     const auto bytes = TRY(ReadFileBytes(path));
//     TRY(WithContext(CheckSavedGame(game), path));
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <expected>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace tesselino {

struct Problem {
    // Only the kinds some caller tells apart; everything else is Failed.
    // Incomplete: the input ends before its data does (a cut-off file).
    // TooLargeToHold: a reader that must hold the whole decoded input would
    // need more memory than we allow it.
    enum class Kind { Failed, InvalidInput, NotFound, AccessDenied, TooLarge, Unsupported, Incomplete, TooLargeToHold };

    std::string message;
    Kind kind = Kind::Failed;
    int systemError = 0;       // errno when the system refused, else 0
    std::int64_t offset = -1;  // the byte of the input where it went wrong, when known
};

// Prints the message, for the command-line tools and test failures.
inline std::ostream& operator<<(std::ostream& out, const Problem& problem)
{
    return out << problem.message;
}

template <typename T = void>
class [[nodiscard]] Result : public std::expected<T, Problem> {
public:
    using Base = std::expected<T, Problem>;
    using Base::Base;
    Result(const Base& other) : Base(other) {}
    Result(Base&& other) : Base(std::move(other)) {}
};

inline std::unexpected<Problem> Fail(std::string message, Problem::Kind kind = Problem::Kind::Failed,
                                     int systemError = 0)
{
    return std::unexpected(Problem{std::move(message), kind, systemError});
}

inline std::unexpected<Problem> Fail(Problem problem)
{
    return std::unexpected(std::move(problem));
}

// The kind of a refusal of the system, from its errno value.
inline Problem::Kind SystemErrorKind(int error)
{
    switch (error) {
    case ENOENT: return Problem::Kind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return Problem::Kind::AccessDenied;
    case EFBIG: return Problem::Kind::TooLarge;
    default: return Problem::Kind::Failed;
    }
}

// The system refused: "what: <the errno's text>", the kind from the errno
// and the errno kept (SystemErrorPhrase gives it to the player in German).
inline std::unexpected<Problem> SystemFail(const std::string& what, int error)
{
    return Fail(what + ": " + std::strerror(error), SystemErrorKind(error), error);
}

// The same problem with what the caller was doing in front of its message
// ("context: message"); kind and errno stay. The one way to add context.
inline Problem WithContext(Problem problem, std::string_view context)
{
    problem.message.insert(0, std::string(context) + ": ");
    return problem;
}

// A failed result gets the context as above; a value passes unchanged.
template <typename T>
Result<T> WithContext(Result<T> result, std::string_view context)
{
    if (!result)
        result.error() = WithContext(std::move(result.error()), context);
    return result;
}

}  // namespace tesselino

// Passes a failure on in one line: `auto bytes = TRY(ReadFileBytes(path));`
// gives the value, or returns the failure unchanged from the enclosing
// function, which returns some Result. A void result needs no name: `TRY(f());`.
#define TRY(...)                                                                                                       \
    __extension__({                                                                                                    \
        auto&& tryResult_ = (__VA_ARGS__);                                                                             \
        if (!tryResult_)                                                                                               \
            return ::tesselino::Fail(std::move(tryResult_).error());                                                   \
        *std::move(tryResult_);                                                                                        \
    })
