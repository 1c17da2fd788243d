#pragma once
// The forms beside Problem.h for failing on a refusal of the system, adding
// context and passing a failure on:
//
//     return SystemFail("cannot open \"" + path + "\"", errno);
//     const auto bytes = TRY(ReadFileBytes(path));
//     TRY(WithContext(CheckSavedGame(game), path));
#include "platform/Problem.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace tesselino {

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
