// Draws the program's pictures and writes its shapes file into the folder
// given on the command line.
#include "AboutPictures.h"
#include "AppIcon.h"
#include "CatMotif.h"
#include "ShippedCurves.h"
#include "Textures.h"
#include "ToolbarIcons.h"
#include "WaitAnimation.h"
#include "game/engine/ShapesFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// Picks JPEG at quality 90 for names ending in ".jpg" and BMP at the default quality for all
// others. On success it prints the name and the image's size to stdout. On failure it prints the
// path to stderr and returns false.
bool save(const QImage& image, const QString& folder, const QString& name)
{
    const QString path = folder + QLatin1Char('/') + name;
    const bool jpeg = name.endsWith(QLatin1String(".jpg"));
    // 24-bit files: no alpha channel in a bitmap.
    const QImage out = image.convertToFormat(QImage::Format_RGB888);
    if (!out.save(path, jpeg ? "JPEG" : "BMP", jpeg ? 90 : -1)) {
        std::fprintf(stderr, "assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    // Prints the size of the image as it was passed in; the format conversion keeps the
    // dimensions.
    std::printf("%s %dx%d\n", qPrintable(name), image.width(), image.height());
    return true;
}

// The application icon as SVG and as PNG at the sizes of the icon theme.
bool saveIcons(const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "assets: cannot create %s\n", qPrintable(folder));
        return false;
    }
    QFile svg(folder + QStringLiteral("/tesselino.svg"));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(appIconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "assets: cannot write %s\n", qPrintable(svg.fileName()));
        return false;
    }
    std::printf("icons/tesselino.svg\n");
    // Each size is drawn separately rather than scaled from one picture. The first PNG that cannot
    // be written returns at once, so the larger sizes after it are not attempted.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString name = QStringLiteral("tesselino-%1.png").arg(size);
        if (!drawAppIcon(size).save(folder + QLatin1Char('/') + name, "PNG")) {
            std::fprintf(stderr, "assets: cannot write %s\n", qPrintable(name));
            return false;
        }
        std::printf("icons/%s %dx%d\n", qPrintable(name), size, size);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // This must be set before QGuiApplication is constructed, because the platform plugin is
    // chosen then. "offscreen" lets the tool paint without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The argument count is checked only after the application object exists, because
    // QGuiApplication takes argc by reference and removes the Qt options it recognises.
    if (argc != 2) {
        std::fprintf(stderr, "usage: assets OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "assets: cannot create %s\n", argv[1]);
        return 1;
    }
    // Failures are collected with &= instead of returning early, so every file is still attempted
    // after one fails. The exit code is 1 if any of them failed.
    bool ok = save(drawCatMotif(), folder, QStringLiteral("katze.jpg"));
    ok &= save(drawFeltTexture(), folder, QStringLiteral("textur1.jpg"));
    // The stone, the progress animation, the toolbar and about box pictures
    // also for displays of scale 2 (name@2x).
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        ok &= save(drawStoneTexture(scale), folder, QStringLiteral("stein3") + suffix + QStringLiteral(".bmp"));
        ok &= save(drawWaitAnimation(scale), folder, QStringLiteral("warten") + suffix + QStringLiteral(".bmp"));
        for (const ToolbarIcon& icon : toolbarIcons(scale)) {
            ok &= save(icon.active, folder, icon.name + suffix + QStringLiteral(".bmp"));
            ok &= save(icon.inactive, folder, icon.name + QStringLiteral("_inaktiv") + suffix + QStringLiteral(".bmp"));
        }
        ok &= save(drawAboutPicture(scale), folder, QStringLiteral("ueber1") + suffix + QStringLiteral(".jpg"));
        ok &= save(drawAboutBadge(scale), folder, QStringLiteral("ueber2") + suffix + QStringLiteral(".jpg"));
    }
    // saveIcons creates the icons subfolder itself and stops at its first failure.
    ok &= saveIcons(folder + QStringLiteral("/icons"));
    const std::string shapes = (folder + QStringLiteral("/puzzleteile.puz")).toStdString();
    // The shapes file is written last. Its error message goes to stderr, and ok becomes false
    // without stopping the earlier output.
    if (auto written = tesselino::WriteShapesFile(shippedCurves(), shapes); !written) {
        std::fprintf(stderr, "assets: %s\n", written.error().message.c_str());
        ok = false;
    } else {
        std::printf("puzzleteile.puz %d curves\n", shippedCurves().CurveCount());
    }
    return ok ? 0 : 1;
}
