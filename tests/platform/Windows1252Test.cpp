/*
 * Tests conversion between Windows-1252 bytes and UTF-8. Every byte maps to one character and
 * back, and the five bytes 1252 leaves undefined pass as the C1 control of the same number. On the
 * way back, anything outside the code page or not valid UTF-8 becomes '?'.
 */
#include "platform/Windows1252.h"

#include <gtest/gtest.h>

using namespace tesselino;

TEST(Windows1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(Windows1252, MapsTheSpecialRangeAndLatin1)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\x80", "€"},
        {"\x81", "\u0081"},
        {"\x8A", "Š"},
        {"\x8D", "\u008D"},
        {"\x8F", "\u008F"},
        {"\x90", "\u0090"},
        {"\x93\x94", "“”"},
        {"\x96\x97", "–—"},
        {"\x99", "™"},
        {"\x9D", "\u009D"},
        {"\x9F", "Ÿ"},
        {"\xA0", "\u00A0"},
        {"Gr\xF6\xDF"
         "e",
         "Größe"},
        {"\xC4\xD6\xDC\xE4\xF6\xFC", "ÄÖÜäöü"},
        {"\xFF", "ÿ"},
    };
    for (const auto& [ansi, utf8] : cases) {
        EXPECT_EQ(Windows1252ToUtf8(ansi), utf8);
        EXPECT_EQ(Utf8ToWindows1252(utf8), ansi);
    }
}

TEST(Windows1252, UnknownCharactersAndBrokenUtf8BecomeQuestionMarks)
{
    // A valid character outside the code page gives one '?', while invalid UTF-8 gives one '?' for
    // each of its bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"日本", "??"},
        {"a😀b", "a?b"},
        {"\u0080", "?"},               // a control that 1252 puts elsewhere
        {"\x80", "?"},                 // lone continuation byte
        {"x\xE2\x82", "x??"},          // cut-off sequence
        {"\xC0\xAF", "??"},            // overlong slash
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xFE", "?"},
    };
    for (const auto& [utf8, ansi] : cases)
        EXPECT_EQ(Utf8ToWindows1252(utf8), ansi) << utf8;
}
