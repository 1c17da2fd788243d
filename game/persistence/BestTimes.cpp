/*
 * Keeps the best-times list in memory and as a line-based text file. The first line is a fixed
 * header. Each further line holds six tab-separated fields: eight hex digits of motif checksum,
 * piece count, milliseconds, an ISO-shaped date, and the escaped player and motif names. Parse
 * feeds every line through Add, so the loaded list is re-sorted and trimmed exactly as if each
 * time had just been added. Format writes the list back in its stored order.
 */
#include "game/persistence/BestTimes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <tuple>

namespace tesselino {

namespace {

// Must match the whole first line exactly, version number included.
constexpr std::string_view kHeader = "Tesselino-Bestzeiten 1";

// Backslash, tab and line breaks are escaped so a name can never split a field or a line.
std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

Result<std::string> Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash must be followed by one of the four escape letters that Escape produces;
        // anything else is rejected.
        if (++i == text.size())
            return Fail("a name ends in a lone backslash", Problem::Kind::InvalidInput);
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return Fail("a name holds an unknown escape", Problem::Kind::InvalidInput);
        }
    }
    return out;
}

template <typename T>
bool ParseNumber(std::string_view text, T& value, int base = 10)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole field must be consumed, so "12x" or an empty field fails; from_chars also rejects
    // a leading '+' or whitespace.
    return error == std::errc() && end == text.data() + text.size();
}

bool IsIsoDate(std::string_view d)
{
    // Checks only the shape dddd-dd-dd, not whether month or day exist.
    if (d.size() != 10 || d[4] != '-' || d[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (d[i] < '0' || d[i] > '9')
            return false;
    return true;
}

Result<BestTime> ParseLine(std::string_view line, int number)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    const std::string where = "line " + std::to_string(number) + " of the best times";
    // Splitting on every tab yields one more field than there are tabs, so exactly five tabs are
    // required; an escaped name cannot add any.
    if (fields.size() != 6)
        return Fail(where + " has " + std::to_string(fields.size()) + " fields, not 6", Problem::Kind::InvalidInput);
    BestTime t;
    // Exactly eight hex digits; from_chars accepts either letter case, while Format writes upper
    // case.
    if (fields[0].size() != 8 || !ParseNumber(fields[0], t.MotifChecksum, 16))
        return Fail(where + " has no checksum", Problem::Kind::InvalidInput);
    if (!ParseNumber(fields[1], t.PieceCount) || t.PieceCount < 1)
        return Fail(where + " has no piece count", Problem::Kind::InvalidInput);
    if (!ParseNumber(fields[2], t.PlayMs) || t.PlayMs < 0)
        return Fail(where + " has no time", Problem::Kind::InvalidInput);
    if (!IsIsoDate(fields[3]))
        return Fail(where + " has no date", Problem::Kind::InvalidInput);
    t.Date = std::string(fields[3]);
    t.Player = TRY(WithContext(Unescape(fields[4]), where));
    t.MotifName = TRY(WithContext(Unescape(fields[5]), where));
    return t;
}

// The list's order: by motif name, then checksum and piece count; within
// one puzzle the fastest first, and of equal times the one there first.
bool SamePuzzle(const BestTime& a, const BestTime& b)
{
    return a.MotifChecksum == b.MotifChecksum && a.PieceCount == b.PieceCount;
}

}  // namespace

Result<BestTimes> BestTimes::Parse(std::string_view text)
{
    BestTimes out;
    int number = 0;
    bool header = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!header) {
            if (line != kHeader)
                return Fail(std::string("the best times file does not begin with \"") + std::string(kHeader) + "\"",
                            Problem::Kind::InvalidInput);
            header = true;
            continue;
        }
        if (line.empty())
            continue;
        // The first bad record fails the whole parse; times already added are discarded with out.
        out.Add(TRY(ParseLine(line, number)));
    }
    // Reached only for empty text; a text whose first line differs from the header already failed
    // above.
    if (!header)
        return Fail("the best times file is empty", Problem::Kind::InvalidInput);
    return out;
}

std::string BestTimes::Format() const
{
    std::string out = std::string(kHeader) + "\n";
    for (const BestTime& t : times_) {
        char head[48];
        std::snprintf(head, sizeof head, "%08X\t%d\t%d\t", static_cast<unsigned>(t.MotifChecksum), t.PieceCount,
                      static_cast<int>(t.PlayMs));
        out += head + t.Date + "\t" + Escape(t.Player) + "\t" + Escape(t.MotifName) + "\n";
    }
    return out;
}

int BestTimes::Add(const BestTime& time)
{
    // The puzzle's own run of times, wherever it lies in the list.
    auto first = std::find_if(times_.begin(), times_.end(), [&](const BestTime& t) { return SamePuzzle(t, time); });
    // A puzzle not yet listed goes before the first entry whose name, checksum and piece count
    // compare greater, keeping the list sorted, and always ranks 1.
    if (first == times_.end()) {
        const auto key = [](const BestTime& t) { return std::tie(t.MotifName, t.MotifChecksum, t.PieceCount); };
        auto at = std::find_if(times_.begin(), times_.end(), [&](const BestTime& t) { return key(time) < key(t); });
        times_.insert(at, time);
        return 1;
    }
    auto last = std::find_if(first, times_.end(), [&](const BestTime& t) { return !SamePuzzle(t, time); });
    // The strict comparison places a new time after equal ones. For example, in a run of 40, 50,
    // 50, a new 50 lands after both 50s, at place 4.
    auto at = std::find_if(first, last, [&](const BestTime& t) { return time.PlayMs < t.PlayMs; });
    const int place = static_cast<int>(at - first) + 1;
    // A time that would rank beyond kKeptPerPuzzle is not stored, and 0 tells the caller so.
    if (place > kKeptPerPuzzle)
        return 0;
    times_.insert(at, time);
    ++last;
    if (last - first > kKeptPerPuzzle)
        times_.erase(first + kKeptPerPuzzle, last);
    return place;
}

std::vector<BestTime> BestTimes::Of(std::uint32_t motifChecksum, int pieceCount) const
{
    // Entries come in list order, so within the puzzle the fastest is first.
    std::vector<BestTime> out;
    for (const BestTime& t : times_)
        if (t.MotifChecksum == motifChecksum && t.PieceCount == pieceCount)
            out.push_back(t);
    return out;
}

std::string GermanDate(std::string_view isoDate)
{
    if (!IsIsoDate(isoDate))
        return std::string(isoDate);
    // Turns dddd-dd-dd into dd.mm.dddd; text of any other shape is returned unchanged.
    return std::string(isoDate.substr(8, 2)) + "." + std::string(isoDate.substr(5, 2)) + "." +
           std::string(isoDate.substr(0, 4));
}

}  // namespace tesselino
