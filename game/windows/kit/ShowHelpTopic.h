#pragma once
// Opens the help at a topic: the page help/<topic>.html beside the program,
// in the desktop's browser, or with the help format "hlp" in the program's
// own help window.
#include "game/engine/UserDialogs.h"
#include "platform/ShellOpen.h"

#include <functional>
#include <string>

class QWidget;

namespace tesselino {

class HelpWindow;

struct HelpEnvironment {
    std::function<std::string()> helpFormat;  // the "hilfesystem" value in use
    std::string programFolder;                // with a trailing '/'
    UserDialogs* dialogs = nullptr;
    QWidget* owner = nullptr;  // the help window closes with it
    // Whether the desktop opener can be started at all, and the opener itself.
    std::function<bool()> openerAvailable;
    std::function<Result<void>(const std::string&)> open;
};

// Set once at start by the main window; tests set their own.
void SetHelpEnvironment(HelpEnvironment environment);

// The topics: "hauptue", "neuspiel", "spiele", "optio", "kantened".
void ShowHelpTopic(const std::string& topic);

// The page of a topic, beside the program.
std::string HelpPagePath(const std::string& programFolder, const std::string& topic);

// The program's own help window, made on first use.
HelpWindow& ClassicHelpWindow();

}  // namespace tesselino
