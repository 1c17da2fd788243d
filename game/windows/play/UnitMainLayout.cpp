// The main window's controls, menus and status bar.
#include "game/play/SurfaceTexts.h"
#include "game/windows/kit/PaintBox.h"
#include "game/windows/kit/ProgramPictures.h"
#include "game/windows/play/StoreRowsHandle.h"
#include "game/windows/play/UnitMain.h"
#include "widgets/KitFont.h"
#include "widgets/TFloat.h"
#include "widgets/TLabel90.h"
#include "widgets/TTexturpanel.h"
#include "widgets/TmvPanel.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tesselino {

void TformMain::buildLayout()
{
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Label901_ = new TLabel90(central);
    Label901_->setObjectName(QStringLiteral("Label901"));
    Label901_->setCaption(QStringLiteral(" Tesselino"));
    Label901_->setCaptionFont(kitFont(32));
    Label901_->setFontColor(QColor(192, 192, 192));
    Label901_->setBgColor(QColor(128, 128, 128));
    Label901_->setStil(TLabel90::Bottom);
    Label901_->setAniniation(true);
    row->addWidget(Label901_);

    auto* mvPanel2 = new TmvPanel(central);
    mvPanel2->setObjectName(QStringLiteral("mvPanel2"));
    // Stretch factor 1 gives mvPanel2 all the width the caption label does not take.
    row->addWidget(mvPanel2, 1);
    auto* column = new QVBoxLayout(mvPanel2);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Texturpanel1_ = new TTexturpanel(mvPanel2);
    Texturpanel1_->setObjectName(QStringLiteral("Texturpanel1"));
    // The toolbar buttons are placed at y 1 in this fixed 41-pixel strip, and alignToolbarButtons
    // measures against its width.
    Texturpanel1_->setFixedHeight(41);
    SetStonePictures(*Texturpanel1_);
    Texturpanel1_->setRand(false);
    Texturpanel1_->setRanddicke(1);
    Texturpanel1_->setRandFarbe(Qt::black);
    column->addWidget(Texturpanel1_);
    // Must run after Texturpanel1_ exists: every button and bevel is created as its child, and
    // toolbarButton later finds the buttons among its children by object name.
    buildToolbar();
    Texturpanel1_->installEventFilter(this);

    teilePaintBox_ = new PaintBox(mvPanel2);
    teilePaintBox_->setObjectName(QStringLiteral("teilePaintBox"));
    // Only the starting height: apply() sets a new fixed height whenever a surface response
    // carries a store height that differs from the current one.
    teilePaintBox_->setFixedHeight(100);
    column->addWidget(teilePaintBox_);

    repositoryScrollbar_ = new QScrollBar(Qt::Horizontal, mvPanel2);
    repositoryScrollbar_->setObjectName(QStringLiteral("repositoryScrollbar"));
    repositoryScrollbar_->setFixedHeight(16);
    repositoryScrollbar_->setFocusPolicy(Qt::NoFocus);
    // The range stays 0..0 until showStore sets the maximum from the surface's StoreScrollMax.
    repositoryScrollbar_->setRange(0, 0);
    column->addWidget(repositoryScrollbar_);

    storeRowsHandle_ = new StoreRowsHandle(mvPanel2);
    storeRowsHandle_->setObjectName(QStringLiteral("storeRowsHandle"));
    storeRowsHandle_->setToolTip(QString::fromUtf8(kStoreRowsHandleTip));
    // Each drag position of the grip goes to dragStoreRows, which turns it into a whole number of
    // store rows.
    storeRowsHandle_->onDrag = [this](int y) { dragStoreRows(y); };
    column->addWidget(storeRowsHandle_);
    mvPanel2->installEventFilter(this);

    auto* mvPanel1 = new TmvPanel(mvPanel2);
    mvPanel1->setObjectName(QStringLiteral("mvPanel1"));
    // Stretch 1 lets the field area take whatever height the fixed-height toolbar, strip, scroll
    // bar and grip leave; maxStoreHeight computes the store's share from that same parent height
    // minus those fixed parts.
    column->addWidget(mvPanel1, 1);
    auto* grid = new QGridLayout(mvPanel1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    feldPaintBox_ = new PaintBox(mvPanel1);
    feldPaintBox_->setObjectName(QStringLiteral("feldPaintBox"));
    grid->addWidget(feldPaintBox_, 0, 0);

    xscrollTeileY_ = new QScrollBar(Qt::Vertical, mvPanel1);
    xscrollTeileY_->setObjectName(QStringLiteral("xscrollTeileY"));
    xscrollTeileY_->setFixedWidth(16);
    // This 0..10000 range holds only until setFieldScrollRanges replaces it with the surface's
    // minimum and maximum scroll positions.
    xscrollTeileY_->setRange(0, 10000);
    grid->addWidget(xscrollTeileY_, 0, 1);

    auto* Panel4 = new QWidget(mvPanel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFixedHeight(16);
    auto* bottom = new QHBoxLayout(Panel4);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    xscrollTeileX_ = new QScrollBar(Qt::Horizontal, Panel4);
    xscrollTeileX_->setObjectName(QStringLiteral("xscrollTeileX"));
    xscrollTeileX_->setRange(0, 10000);
    xscrollTeileX_->setFixedHeight(16);
    bottom->addWidget(xscrollTeileX_, 1);
    auto* Panel5 = new QWidget(Panel4);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    // A 16 by 16 corner block matching the vertical bar's fixed width of 16, so the horizontal bar
    // ends exactly where the vertical bar begins.
    Panel5->setFixedSize(16, 16);
    Panel5->setAutoFillBackground(true);
    bottom->addWidget(Panel5);
    // Row 1 spans both columns, so the horizontal bar and the corner block sit under the field and
    // under the vertical bar.
    grid->addWidget(Panel4, 1, 0, 1, 2);

    setCentralWidget(central);
}

// The toolbar is table-driven: each entry yields one button with its caption, active and inactive
// pictures, a fixed left offset and the same click handler its menu item uses. Entries with left 0
// that are later moved are the two aligned to the right edge.
void TformMain::buildToolbar()
{
    struct Button {
        const char* name;
        const char* caption;
        int left;
        ProgramPictureName active;
        ProgramPictureName inactive;
        void (TformMain::*handler)();
    };
    // Float5 and Float2 are placed against the right edge at every resize.
    const Button buttons[] = {
        {"Float1", "Neues Spiel", 0, ProgramPictureName::ToolNew, ProgramPictureName::ToolNewInactive,
         &TformMain::NeuesSpiel1Click},
        {"Float3", "Spiel laden", 88, ProgramPictureName::ToolLoad, ProgramPictureName::ToolLoadInactive,
         &TformMain::Spielstandladen1Click},
        {"Float4", "Spiel speichern", 160, ProgramPictureName::ToolSave, ProgramPictureName::ToolSaveInactive,
         &TformMain::Spielstandspeichern1Click},
        {"Float7", "Kanten-Designer", 264, ProgramPictureName::ToolDesigner, ProgramPictureName::ToolDesignerInactive,
         &TformMain::PuzzleteilDesigner1Click},
        {"Float6", "Optionen", 360, ProgramPictureName::ToolOptions, ProgramPictureName::ToolOptionsInactive,
         &TformMain::Optionen1Click},
        {"Float5", "Hilfe", 0, ProgramPictureName::ToolHelp, ProgramPictureName::ToolHelpInactive,
         &TformMain::Hilfethemen1Click},
        {"Float2", "Beenden", 0, ProgramPictureName::ToolExit, ProgramPictureName::ToolExitInactive,
         &TformMain::Beenden1Click},
    };
    for (const Button& b : buttons) {
        // Parenting to Texturpanel1_ is what lets toolbarButton find the button by its object
        // name.
        auto* f = new TFloat(Texturpanel1_);
        f->setObjectName(QString::fromLatin1(b.name));
        f->setTexturpanel(Texturpanel1_);
        f->setCaptionFont(kitFont(8));
        SetToolPictures(*f, b.active, b.inactive);
        f->setCaption1(QString::fromUtf8(b.caption));
        f->setRand(false);
        f->move(b.left, 1);
        // The member-function pointer from the table is connected directly, so a button click runs
        // exactly the handler of the matching menu command.
        connect(f, &TFloat::clicked, this, b.handler);
    }
    // Two sunken vertical lines as separators: x 80 lies between the new-game button at 0 and the
    // load button at 88, x 256 between the save button at 160 and the designer button at 264.
    for (int x : {80, 256}) {
        auto* bevel = new QFrame(Texturpanel1_);
        bevel->setObjectName(x == 80 ? QStringLiteral("Bevel1") : QStringLiteral("Bevel2"));
        bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        bevel->setGeometry(x, 8, 2, 25);
    }
}

// findChild searches the panel's children recursively by object name and gives null when no button
// has that name.
TFloat* TformMain::toolbarButton(const QString& name) const
{
    return Texturpanel1_->findChild<TFloat*>(name);
}

// Places the exit button 5 pixels from the panel's right edge and the help button directly to its
// left; for example a panel 800 wide with buttons 60 and 50 wide puts exit at x 735 and help at x
// 685. Both buttons are looked up by name, so buildToolbar must have run first.
void TformMain::alignToolbarButtons()
{
    TFloat* exit = toolbarButton(QStringLiteral("Float2"));
    TFloat* help = toolbarButton(QStringLiteral("Float5"));
    exit->move(Texturpanel1_->width() - exit->width() - 5, exit->y());
    help->move(exit->x() - help->width(), help->y());
}

void TformMain::buildMenus()
{
    // Adds one action with an object name, an optional shortcut (empty by default) and a
    // connection to the handler, and returns the action so callers can make it checkable or give
    // it further shortcuts.
    auto add = [this](QMenu* menu, const char* name, const QString& text, void (TformMain::*handler)(),
                      QKeySequence shortcut = {}) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    add(datei, "NeuesSpiel1", QStringLiteral("&Neues Spiel..."), &TformMain::NeuesSpiel1Click,
        QKeySequence(Qt::CTRL | Qt::Key_N));
    add(datei, "LaufendesSpielabbrechen1", QStringLiteral("Laufendes Spiel a&bbrechen"),
        &TformMain::LaufendesSpielabbrechen1Click);
    datei->addSeparator();
    add(datei, "Spielstandladen1", QStringLiteral("Spielstand laden..."), &TformMain::Spielstandladen1Click,
        QKeySequence(Qt::CTRL | Qt::Key_O));
    add(datei, "Spielstandspeichern1", QStringLiteral("Spielstand speichern..."), &TformMain::Spielstandspeichern1Click,
        QKeySequence(Qt::CTRL | Qt::Key_S));
    datei->addSeparator();
    add(datei, "FertigesPuzzleexportieren1", QStringLiteral("Fertiges Puzzle e&xportieren..."),
        &TformMain::FertigesPuzzleexportieren1Click);
    datei->addSeparator();
    add(datei, "Beenden1", QStringLiteral("&Beenden"), &TformMain::Beenden1Click);

    QMenu* ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    QAction* motiv = add(ansicht, "Motivfenster1", QStringLiteral("Motivfenster einblenden"),
                         &TformMain::Motivfenster1Click, QKeySequence(Qt::Key_F5));
    motiv->setCheckable(true);
    ansicht->addSeparator();
    QAction* zoomIn = add(ansicht, "Vergroessern1", QString::fromUtf8(kMenuZoomIn), &TformMain::Vergroessern1Click,
                          QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // Ctrl and the "=" key too, where "+" needs Shift; the plain keys as well.
    zoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::Key_Plus)});
    // setShortcuts replaces the list, so the first entry, the same one given to add, stays the
    // primary shortcut the menu displays.
    add(ansicht, "Verkleinern1", QString::fromUtf8(kMenuZoomOut), &TformMain::Verkleinern1Click,
        QKeySequence(Qt::CTRL | Qt::Key_Minus))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::Key_Minus)});
    add(ansicht, "Originalgroesse1", QString::fromUtf8(kMenuZoomActual), &TformMain::Originalgroesse1Click,
        QKeySequence(Qt::CTRL | Qt::Key_0))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_0), QKeySequence(Qt::Key_0)});
    add(ansicht, "GanzesSpielfeld1", QString::fromUtf8(kMenuZoomFit), &TformMain::GanzesSpielfeld1Click,
        QKeySequence(Qt::Key_F));
    ansicht->addSeparator();
    add(ansicht, "NurRandteile1", QString::fromUtf8(kMenuEdgePiecesOnly), &TformMain::NurRandteile1Click)
        ->setCheckable(true);
    // This submenu is rebuilt each time it opens by fillStoreRowsMenu, since the rows it can offer
    // depend on the current window and slot sizes.
    storeRowsMenu_ = ansicht->addMenu(QString::fromUtf8(kMenuStoreRows));
    storeRowsMenu_->setObjectName(QStringLiteral("Lagerzeilen1"));
    connect(storeRowsMenu_, &QMenu::aboutToShow, this, &TformMain::fillStoreRowsMenu);
    add(ansicht, "LagerMitzoomen1", QString::fromUtf8(kMenuStoreZoomed), &TformMain::LagerMitzoomen1Click)
        ->setCheckable(true);
    add(ansicht, "LoseTeile1", QString::fromUtf8(kMenuOutlineLoosePieces), &TformMain::LoseTeile1Click)
        ->setCheckable(true);
    ansicht->addSeparator();
    add(ansicht, "AlleEinzelteilezurckinsLAger1", QStringLiteral("Alle Einzelteile zurück ins Lager"),
        &TformMain::AlleEinzelteilezurckinsLAger1Click);

    QMenu* extras = menuBar()->addMenu(QStringLiteral("E&xtras"));
    add(extras, "PuzzleteilDesigner1", QStringLiteral("&Kanten-Designer"), &TformMain::PuzzleteilDesigner1Click);
    add(extras, "Bestzeiten1", QStringLiteral("&Bestzeiten..."), &TformMain::Bestzeiten1Click);
    extras->addSeparator();
    add(extras, "Optionen1", QStringLiteral("&Optionen..."), &TformMain::Optionen1Click);

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    add(hilfe, "Hilfethemen1", QStringLiteral("&Hilfethemen..."), &TformMain::Hilfethemen1Click,
        QKeySequence(Qt::Key_F1));
    hilfe->addSeparator();
    add(hilfe, "ber1", QStringLiteral("Ü&ber..."), &TformMain::ber1Click);

    // The context menu is not in the menu bar; apply() pops it up at the position a surface
    // response names and enables its single-piece item as that response says.
    PopupMenu1_ = new QMenu(this);
    PopupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    add(PopupMenu1_, "DiesesTeilzurckinsLager1", QString::fromUtf8(kPopupReturnThisPiece),
        &TformMain::DiesesTeilzurckinsLager1Click);
    add(PopupMenu1_, "AlleEinzelteilezurckinsLager2", QString::fromUtf8(kPopupReturnSinglePieces),
        &TformMain::AlleEinzelteilezurckinsLager2Click);
}

// Four text panels get their design widths and are then widened up front to fit the longest texts
// they can show, so they do not jump while a game runs; the zoom panel follows with a plain fixed
// width and is index 4 for statusText.
void TformMain::buildStatusBar()
{
    static constexpr int kWidths[4] = {100, 100, 150, 100};
    // The longest texts of a game of 20000 pieces and 99 hours.
    const QString longest[4] = {
        QStringLiteral("20000") + QString::fromUtf8(kStoreCountSuffix),
        QStringLiteral("20000") + QString::fromUtf8(kFieldCountSuffix),
        QString::fromUtf8(kFinishedText),
        QString::fromUtf8(kClockPrefix) + QStringLiteral("99 Stunden 59 Minuten"),
    };
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = new QLabel(statusBar());
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        panel->setIndent(2);
        // Stored before fitStatusPanel is called, because fitStatusPanel reads the panel back from
        // StatusPanels_.
        StatusPanels_[i] = panel;
        // Setting the design width first makes it the floor, since fitStatusPanel only ever
        // widens.
        panel->setFixedWidth(kWidths[i]);
        fitStatusPanel(i, longest[i]);
        statusBar()->addWidget(panel);
    }
    zoomPanel_ = new QLabel(statusBar());
    zoomPanel_->setObjectName(QStringLiteral("ZoomPanel"));
    zoomPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    zoomPanel_->setIndent(2);
    zoomPanel_->setFixedWidth(80);
    statusBar()->addWidget(zoomPanel_);
}

// A panel grows to the width its text needs in the font it is drawn with,
// never below its design width.
void TformMain::fitStatusPanel(int panel, const QString& text)
{
    // The extra width covers frame and indent on both sides plus 2; with frame width 1 and indent
    // 2 that is 2 + 4 + 2 = 8, so a text 120 wide needs 128 and a 100-wide panel is fixed at 128.
    // A panel never shrinks back.
    QLabel* label = StatusPanels_[panel];
    const int frame = label->frameWidth() * 2 + label->indent() * 2 + 2;
    const int needed = QFontMetrics(label->font()).horizontalAdvance(text) + frame;
    if (needed > label->width())
        label->setFixedWidth(needed);
}

// Widening comes before setting the text, so a longer text is never shown clipped.
void TformMain::setStatusText(int panel, const QString& text)
{
    fitStatusPanel(panel, text);
    StatusPanels_[panel]->setText(text);
}

// Index 4 is the zoom panel, 0 to 3 the text panels; any other index gives an empty string rather
// than touching the array.
QString TformMain::statusText(int panel) const
{
    if (panel == 4)
        return zoomPanel_->text();
    return panel >= 0 && panel < 4 ? StatusPanels_[panel]->text() : QString();
}

}  // namespace tesselino
