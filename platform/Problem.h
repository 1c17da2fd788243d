#pragma once
// The one way a fallible call reports failure: Result<T> is a std::expected
// whose error is a Problem. The type itself is [[nodiscard]], so dropping a
// result is a compiler warning (an error in our builds), never an accident.
//
// A Problem's message is English and names what broke ("saved game ends
// before its field records"). It is for wrapping into a German sentence or
// for the command-line tools; it never reaches a message box bare.
#include <expected>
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

template <typename T = void>
class [[nodiscard]] Result : public std::expected<T, Problem> {
public:
    using Base = std::expected<T, Problem>;
    using Base::Base;
    Result(const Base& other) : Base(other) {}
    Result(Base&& other) : Base(std::move(other)) {}
};

inline std::unexpected<Problem> Fail(std::string message,
                                     Problem::Kind kind = Problem::Kind::Failed,
                                     int systemError = 0) {
    return std::unexpected(Problem{std::move(message), kind, systemError});
}

inline std::unexpected<Problem> Fail(Problem problem) {
    return std::unexpected(std::move(problem));
}

}  // namespace tesselino
