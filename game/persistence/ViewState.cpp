/*
 * Stores a game's view state as "Name=value" lines in a hidden file beside it. One table of
 * pointers to members, kFields, drives both ViewStateText and ParseViewState, so a field added
 * there is written and read alike. Maximised is handled beside the table as a 0 or 1. The path is
 * derived from the game's path, and the read, write and remove functions all go through
 * ViewStatePath.
 */
#include "game/persistence/ViewState.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <unistd.h>

#include "platform/FileBytes.h"

namespace tesselino {

namespace {

struct Field {
    const char* name;
    // A pointer to an int member, so view.*value reaches the named field of any ViewState.
    int ViewState::*value;
};

constexpr Field kFields[] = {
    {"Fensterbreite", &ViewState::WindowWidth},
    {"Fensterhoehe", &ViewState::WindowHeight},
    {"Zoom", &ViewState::ZoomPercent},
    {"FeldX", &ViewState::FieldX},
    {"FeldY", &ViewState::FieldY},
    {"Lager", &ViewState::StorePosition},
    {"Lagerzeilen", &ViewState::StoreRows},
};
constexpr const char* kMaximised = "Maximiert";

std::optional<int> Number(std::string_view text)
{
    int value = 0;
    // Unlike ParseDecimal in the settings code, there is no '+' handling here: "+5" is no number,
    // while "-5" is.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::string ViewStateText(const ViewState& view)
{
    std::string text;
    for (const Field& f : kFields)
        text += std::string(f.name) + "=" + std::to_string(view.*f.value) + "\n";
    text += std::string(kMaximised) + "=" + (view.Maximised ? "1" : "0") + "\n";
    return text;
}

std::optional<ViewState> ParseViewState(std::string_view text)
{
    ViewState view;
    bool any = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no trailing newline, and text becomes empty after it so the loop
        // ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Strips the '\r' of CRLF line ends, so a file edited elsewhere still parses.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view name = line.substr(0, equals);
        const std::optional<int> value = Number(line.substr(equals + 1));
        if (!value)
            continue;
        // When a name appears twice the later line wins. A line whose value is no number is
        // skipped before any name is compared, so it changes nothing.
        if (name == kMaximised) {
            view.Maximised = *value != 0;
            any = true;
        }
        for (const Field& f : kFields)
            if (name == f.name) {
                view.*f.value = *value;
                any = true;
            }
    }
    // Only a known name with a valid number counts. A file of unrelated or broken lines gives
    // none, not a default ViewState.
    if (!any)
        return std::nullopt;
    return view;
}

std::string ViewStatePath(const std::string& gamePath)
{
    const std::filesystem::path game(gamePath);
    // "/spiele/Katze.ppl" becomes "/spiele/.Katze.ppl.ansicht". The whole file name, extension
    // included, sits between the dot and the suffix.
    return (game.parent_path() / ("." + game.filename().string() + ".ansicht")).string();
}

Result<void> WriteViewState(const std::string& gamePath, const ViewState& view)
{
    const std::string text = ViewStateText(view);
    return WriteFileAtomically(ViewStatePath(gamePath),
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::optional<ViewState> ReadViewState(const std::string& gamePath)
{
    // A view file is a few lines; anything larger is no view file.
    auto bytes = ReadFileBytes(ViewStatePath(gamePath), 4096);
    if (!bytes)
        return std::nullopt;
    return ParseViewState({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
}

Result<void> RemoveViewState(const std::string& gamePath)
{
    const std::string path = ViewStatePath(gamePath);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        // errno is saved before building the message, since the string operations may change it.
        const int error = errno;
        return Fail("cannot remove " + path, SystemErrorKind(error), error);
    }
    return {};
}

}  // namespace tesselino
