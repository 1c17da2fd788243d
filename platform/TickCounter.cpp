/*
 * Gives the millisecond tick from steady_clock, or from a replaceable source kept in one
 * function-local static that setSource assigns.
 */
#include "platform/TickCounter.h"

#include <chrono>

namespace tesselino {

namespace {

TickCounter::Source& CurrentSource()
{
    static TickCounter::Source source;
    return source;
}

}  // namespace

std::uint32_t TickCounter::now()
{
    if (const Source& source = CurrentSource())
        return source();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits of the count, which is where the wrap comes from.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void TickCounter::setSource(Source source)
{
    CurrentSource() = std::move(source);
}

}  // namespace tesselino
