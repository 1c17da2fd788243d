/*
 * Keeps one process-wide help environment. SetHelpEnvironment fills it in, supplying defaults for
 * the opener check (looking for xdg-open on the path) and for the opener itself. Each topic is
 * then routed either to the program's own help window or to the desktop opener. Failures are
 * reported as plain message boxes through the environment's dialogs, when these are set.
 */
#include "game/windows/kit/ShowHelpTopic.h"

#include "game/windows/kit/HelpWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStandardPaths>

namespace tesselino {

namespace {

HelpEnvironment& Environment()
{
    static HelpEnvironment environment;
    return environment;
}

bool DesktopOpenerAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

void Report(const std::string& text)
{
    if (Environment().dialogs)
        Environment().dialogs->showMessage("", text, MessageIcon::None, MessageButtons::Ok, DialogAnswer::Ok);
}

}  // namespace

void SetHelpEnvironment(HelpEnvironment environment)
{
    // Before any call here both functions are empty, and ShowHelpTopic then reports the opener as
    // missing.
    if (!environment.openerAvailable)
        environment.openerAvailable = DesktopOpenerAvailable;
    if (!environment.open)
        environment.open = ShellOpen;
    Environment() = std::move(environment);
}

std::string HelpPagePath(const std::string& programFolder, const std::string& topic)
{
    return programFolder + "help/" + topic + ".html";
}

HelpWindow& ClassicHelpWindow()
{
    static QPointer<HelpWindow> window;
    if (!window) {
        // A separate window that goes with its owner, so it never outlives the application.
        window = new HelpWindow(Environment().owner);
        // Without an owner nothing else deletes the window, so a post routine deletes it when the
        // application shuts down. QPointer becomes null if the window is deleted earlier, and the
        // next call makes a new one.
        if (!Environment().owner)
            qAddPostRoutine([] { delete window.data(); });
    }
    return *window;
}

void ShowHelpTopic(const std::string& topic)
{
    HelpEnvironment& env = Environment();
    const std::string page = HelpPagePath(env.programFolder, topic);
    // Without a format function the browser path is taken.
    const std::string format = env.helpFormat ? env.helpFormat() : std::string("chm");

    if (format == "hlp") {
        ClassicHelpWindow().showPage(QString::fromStdString(page));
        return;
    }
    if (!env.openerAvailable || !env.openerAvailable()) {
        Report("Die Komponente, die die Anzeige der Html-Hilfe steuert,\n"
               "konnte auf Ihrem System nicht gefunden werden.\n"
               "Verwenden Sie stattdessen die konventionelle Windows-Hilfe für dieses "
               "Morvan-Software-Programm (*.hlp)");
        return;
    }
    // The opener runs but cannot show the page: no browser answers for it.
    if (!env.open || !env.open(page))
        Report("Funktion HtmlHelp() konnte nicht gefunden werden.");
}

}  // namespace tesselino
