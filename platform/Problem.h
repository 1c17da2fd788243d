#pragma once
// The one way a fallible call reports failure: Result<T> is a std::expected
// whose error is a Problem. The type itself is [[nodiscard]], so dropping a
// result is a compiler warning (an error in our builds), never an accident.
//
// A Problem's message is English and names what broke ("saved game ends
// before its field records"). It is for wrapping into a German sentence or
// for the command-line tools; it never reaches a message box bare.
#include <cerrno>
#include <expected>
#include <ostream>
#include <string>
#include <utility>

namespace tesselino {

struct Problem {
    // Only the kinds some caller tells apart; everything else is Failed.
    enum class Kind { Failed, InvalidInput, NotFound, AccessDenied, TooLarge, Unsupported };

    std::string message;
    Kind kind = Kind::Failed;
    int systemError = 0;  // errno when the system refused, else 0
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

// A problem passed on with what the caller was doing in front of its message;
// kind and errno stay.
inline std::unexpected<Problem> Fail(const std::string& context, Problem problem)
{
    problem.message = context + problem.message;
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

}  // namespace tesselino
