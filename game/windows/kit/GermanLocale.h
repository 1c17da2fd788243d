#pragma once
class QApplication;

namespace tesselino {

// German texts for Qt's own dialogs (file and colour dialogs, standard
// buttons) from Qt's translations, and the program's default font: a face
// metrically equal to the one the windows were laid out with.
void InstallGermanLocale(QApplication& application);

}  // namespace tesselino
