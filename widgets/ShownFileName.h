#pragma once
// A file name as a list shows it: control characters (a line break, a tab)
// written as \n, \t or \xNN, so every name stays on one row and two names
// differing only in such characters still look different.
#include <QString>

namespace tesselino {

QString ShownFileName(const QString& name);

}  // namespace tesselino
