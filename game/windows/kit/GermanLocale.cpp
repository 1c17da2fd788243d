/*
 * Sets the default German locale, installs Qt's German base translations when they are found, and
 * sets the application-wide font.
 */
#include "game/windows/kit/GermanLocale.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tesselino {

void InstallGermanLocale(QApplication& application)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The translator is parented to the application, so it lives as long as the translation stays
    // installed.
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;  // the program still works, with Qt's English texts

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    QApplication::setFont(font);
}

}  // namespace tesselino
