#include "MainWindowFixture.h"
#include "TemporaryHome.h"
#include "TestFiles.h"
#include "Typing.h"
#include "app/QtMessageBoxes.h"
#include "core/EditorState.h"
#include "core/FileKinds.h"
#include "editor/RecordCount.h"
#include "files/KwlCodec.h"
#include "help/HelpLauncher.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void asItOpens();
    void geometry_data();
    void geometry();
    void texts_data();
    void texts();
    void menus_data();
    void menus();
    void tabOrder_data();
    void tabOrder();
    void dimensionLine_data();
    void dimensionLine();
    void enlargingMovesNothing();
    void documentsFolder();

    void buttonFaces();
    void notesFrame();
    void textColoursUnderAnyPalette_data();
    void textColoursUnderAnyPalette();
    void iconAtEverySize();
    void fonts();
    void countLabelFits_data();
    void countLabelFits();

    void saveOnlyWhileChanged_data();
    void saveOnlyWhileChanged();
    void printButtonNeedsText_data();
    void printButtonNeedsText();
    void printMenuAlwaysPrints();
    void importMarkerBeforeDialog_data();
    void importMarkerBeforeDialog();
    void focusAfterButtons_data();
    void focusAfterButtons();
    void menuCommandsLeaveFocus();
    void saveButtonsPutCaretBack_data();
    void saveButtonsPutCaretBack();
    void documentCommandsReachTheWindow();
    void importThroughTheWindow();

    void helpTopics_data();
    void helpTopics();
    void consumedF1NeverReachesTheBox();
    void plainF1WithoutShortcut();
    void f1ThatNoShortcutTakes_data();
    void f1ThatNoShortcutTakes();
    void helpKeysElsewhere_data();
    void helpKeysElsewhere();
};

void TestMainWindow::asItOpens()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    QCOMPARE(f.window.windowTitle(), DocumentState::kStartCaption);
    QVERIFY(f.box()->list().isEmpty());
    QCOMPARE(f.focus(), f.box());
    QCOMPARE(f.countLabel(), RecordCount::label(0));
    QVERIFY(!f.button("cmdExport")->isEnabled());
    QVERIFY(!f.action("mnuExport")->isEnabled());
    for (const char* name :
         {"cmdNeu", "cmdOeffnen", "cmdSpeichern", "cmdSpUnter", "cmdImport", "cmdExport", "cmdDrucken", "cmdBeenden"})
        QCOMPARE(f.button(name)->palette().color(QPalette::Button), QColor(247, 185, 66));
    auto* frame = f.window.findChild<QGroupBox*>(QStringLiteral("fraHinweise"));
    QCOMPARE(frame->palette().color(QPalette::Window), QColor(251, 254, 137));
    QCOMPARE(f.window.centralWidget()->size(), QSize(800, 600));
    QVERIFY(!f.window.windowIcon().isNull());
    // Centred on the screen with its frame (the offscreen platform draws a 2 px one). Its screen is 800 px
    // wide, narrower than the framed window, which it keeps on the screen: so across, the frame may stand 2 px off.
    const QPoint offCentre = f.window.frameGeometry().center() - f.window.screen()->availableGeometry().center();
    QVERIFY2(qAbs(offCentre.y()) <= 1 && qAbs(offCentre.x()) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

    // The shared state starts zeroed.
    QVERIFY(f.state.document.path().isEmpty());
    QVERIFY(f.state.document.title().isEmpty());
    QCOMPARE(f.state.recordCount, 0);
    QVERIFY(!f.state.document.isModified());
    QCOMPARE(f.state.lastKey, 0);
    QCOMPARE(f.state.rememberedCaret, 0);
}

void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("txtVorgaben") << "txtVorgaben" << QRect(64, 120, 289, 441);
    // The count runs on to the right, up to the notes frame, from where it always stood.
    QTest::newRow("lblAnzahl") << "lblAnzahl" << QRect(392, 112, 176, 25);
    QTest::newRow("fraHinweise") << "fraHinweise" << QRect(576, 112, 185, 449);
    QTest::newRow("Label10") << "Label10" << QRect(16, 5, 281, 25);
    QTest::newRow("Label11") << "Label11" << QRect(456, 5, 225, 33);
    QTest::newRow("Label1") << "Label1" << QRect(104, 104, 225, 17);
    QTest::newRow("Label2 in the frame") << "Label2" << QRect(8, 16, 169, 41);
    QTest::newRow("Label9 in the frame") << "Label9" << QRect(8, 400, 169, 49);
    QTest::newRow("cmdNeu") << "cmdNeu" << QRect(392, 144, 129, 41);
    QTest::newRow("cmdSpUnter") << "cmdSpUnter" << QRect(392, 296, 129, 41);
    QTest::newRow("cmdBeenden") << "cmdBeenden" << QRect(392, 520, 129, 41);
    QTest::newRow("Line1 shaft") << "Line1" << QRect(64, 112, 17, 1);
    QTest::newRow("Line5 arrow head") << "Line5" << QRect(344, 112, 9, 9);
}

void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    MainWindowFixture f;
    QWidget* w = f.window.findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), rect);
}

void TestMainWindow::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label12") << "Label12"
                             << "Für alle Klassen";
    QTest::newRow("Label1") << "Label1"
                            << "maximale Länge pro Datensatz = 20 Zeichen";
    QTest::newRow("Label2") << "Label2"
                            << "Jede Zeile ist ein Datensatz. Mit [Enter] wird ein neuer Datensatz in Form einer neuen "
                               "Zeile erzeugt. ";
    QTest::newRow("Label3") << "Label3"
                            << "Ein Datensatz hat maximal 20 Zeichen.";
    QTest::newRow("Label7")
        << "Label7"
        << "Das Programm überprüft zwar auch die Leerstellen und lässt eine Doppeleingabe nicht zu. "
           "Durch importierte Textdateien können sich jedoch Fehler einschleichen.";
    QTest::newRow("Label9") << "Label9"
                            << "Die kwl-Dateien können nur mit dem Lehrer- oder Schülermodul des Lautrinos geöffnet "
                               "werden.";
    QTest::newRow("cmdNeu") << "cmdNeu"
                            << "neue Datei";
    QTest::newRow("cmdOeffnen") << "cmdOeffnen"
                                << "Datei öffnen...";
    QTest::newRow("cmdSpUnter") << "cmdSpUnter"
                                << "Datei speichern unter...";
    QTest::newRow("cmdImport") << "cmdImport"
                               << "Import aus txt-Datei";
    QTest::newRow("cmdExport") << "cmdExport"
                               << "Export als txt-Datei";
    QTest::newRow("cmdDrucken") << "cmdDrucken"
                                << "Datei drucken";
    QTest::newRow("cmdBeenden") << "cmdBeenden"
                                << "Programm beenden";
}

void TestMainWindow::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    MainWindowFixture f;
    QObject* o = f.window.findChild<QObject*>(name);
    QVERIFY2(o, qPrintable(name));
    QCOMPARE(o->property("text").toString(), text);
}

void TestMainWindow::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("Datei") << "mnuDatei"
                           << QStringList{"mnuNeu:&Neu",
                                          "mnuOeffnen:Ö&ffnen",
                                          "mnuL1:-",
                                          "mnuSpeichern:&Speichern",
                                          "mnuSpeichernUnter:Speichern &unter...",
                                          "mnuL2:-",
                                          "mnuImport:txt-Import",
                                          "mnuExport:txt-Export",
                                          "mnuL3:-",
                                          "mnuDruck:&Drucken...",
                                          "mnuL4:-",
                                          "mnuBeenden:&Beenden"};
    QTest::newRow("Hilfe") << "mnuHilfe"
                           << QStringList{"mnuHilfethemen:Hilfethemen:F1", "mnuProginfos:Programminformationen"};
}

void TestMainWindow::menus()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    MainWindowFixture f;

    const QList<QAction*> bar = f.window.menuBar()->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("&Datei"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&Hilfe"));

    auto* m = f.window.findChild<QMenu*>(menu);
    QVERIFY(m);
    QStringList actual;
    for (QAction* a : m->actions()) {
        QString entry = a->objectName() + u':' + (a->isSeparator() ? QStringLiteral("-") : a->text());
        if (!a->shortcut().isEmpty())
            entry += u':' + a->shortcut().toString();
        actual << entry;
    }
    QCOMPARE(actual, entries);
}

void TestMainWindow::tabOrder_data()
{
    QTest::addColumn<bool>("withList");
    QTest::addColumn<QStringList>("order");

    const QStringList base{"cmdNeu",     "cmdSpeichern", "cmdSpUnter", "cmdOeffnen",
                           "cmdDrucken", "cmdBeenden",   "cmdImport"};
    QTest::newRow("export disabled") << false << (base + QStringList{"txtVorgaben"});
    QTest::newRow("export enabled") << true << (base + QStringList{"cmdExport", "txtVorgaben"});
}

void TestMainWindow::tabOrder()
{
    QFETCH(bool, withList);
    QFETCH(QStringList, order);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    if (withList)
        typeKeys(f.box(), QStringLiteral("Ast"));

    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(f.focus(), Qt::Key_Tab);
        visited << f.focus()->objectName();
    }
    QCOMPARE(visited, order);
}

void TestMainWindow::dimensionLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("Line1, left shaft") << "Line1" << QPoint(64, 112) << QPoint(80, 112);
    QTest::newRow("Line2, left head, upper stroke") << "Line2" << QPoint(72, 104) << QPoint(64, 112);
    QTest::newRow("Line3, left head, lower stroke") << "Line3" << QPoint(72, 120) << QPoint(64, 112);
    QTest::newRow("Line6, right shaft") << "Line6" << QPoint(336, 112) << QPoint(352, 112);
    QTest::newRow("Line4, right head, upper stroke") << "Line4" << QPoint(344, 104) << QPoint(352, 112);
    QTest::newRow("Line5, right head, lower stroke") << "Line5" << QPoint(344, 120) << QPoint(352, 112);
}

// Each line of the dimension line is drawn from its one end to the other: black at both ends and, for a stroke of an
// arrow head, nothing in the two other corners of its rectangle, so the heads point outwards.
void TestMainWindow::dimensionLine()
{
    QFETCH(QString, name);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    MainWindowFixture f;
    QWidget* line = f.window.findChild<QWidget*>(name);
    QVERIFY2(line, qPrintable(name));
    QCOMPARE(line->geometry(), QRect(QPoint(qMin(from.x(), to.x()), qMin(from.y(), to.y())),
                                     QPoint(qMax(from.x(), to.x()), qMax(from.y(), to.y()))));

    const QImage image = line->grab().toImage();
    auto inked = [&](QPoint p) { return image.pixelColor(p - line->pos()) == QColor(Qt::black); };
    QVERIFY(inked(from));
    QVERIFY(inked(to));
    if (from.y() != to.y()) {
        QVERIFY(!inked(QPoint(from.x(), to.y())));
        QVERIFY(!inked(QPoint(to.x(), from.y())));
    }
}

void TestMainWindow::enlargingMovesNothing()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    const QRect box = f.box()->geometry();
    f.window.resize(f.window.width() + 200, f.window.height() + 100);
    QTRY_COMPARE(f.window.centralWidget()->width(), 1000);
    QCOMPARE(f.box()->geometry(), box);
    const QImage shot = f.window.centralWidget()->grab().toImage();
    QCOMPARE(shot.pixelColor(950, 650), QColor(255, 255, 192));
}

// The dialogs start in the documents folder, looked up when the window loads.
void TestMainWindow::documentsFolder()
{
    TemporaryHome home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    MainWindowFixture f;
    QCOMPARE(f.dlg.initialFolder, home.filePath(QStringLiteral("Documents")));
}

namespace {

// The darkest pixel of an image, by the sum of its components.
QColor darkest(const QImage& image)
{
    QColor best(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < best.red() + best.green() + best.blue())
                best = c;
        }
    return best;
}

// The share of an image's pixels in exactly this colour.
double share(const QImage& image, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
    return double(n) / (image.width() * image.height());
}

} // namespace

void TestMainWindow::buttonFaces()
{
    const QColor amber(247, 185, 66);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    QPushButton* neu = f.button("cmdNeu");
    const QRect inside = neu->rect().adjusted(1, 1, -1, -1);

    // Flat: the face is the colour itself, apart from the caption, inside a thin dark border.
    for (const char* name :
         {"cmdNeu", "cmdOeffnen", "cmdSpeichern", "cmdSpUnter", "cmdImport", "cmdExport", "cmdDrucken", "cmdBeenden"}) {
        const QImage face = f.button(name)->grab().toImage();
        QVERIFY2(share(face.copy(inside), amber) > 0.8, name);
        QVERIFY2(qGray(face.pixel(0, 20)) < 100, name);
    }
    // Disabled, the caption greys and the face stays; enabled, the caption is black.
    const QColor caption = darkest(neu->grab().toImage().copy(inside));
    QVERIFY2(caption.red() + caption.green() + caption.blue() < 60, qPrintable(caption.name()));
    const QColor greyed = darkest(f.button("cmdExport")->grab().toImage().copy(inside));
    QVERIFY2(greyed.red() > 90 && greyed.red() < 170, qPrintable(greyed.name()));

    // Pressed, the face darkens, flat still.
    QTest::mousePress(neu, Qt::LeftButton);
    const QImage pressed = neu->grab().toImage().copy(inside.adjusted(1, 1, 0, 0));
    const QColor pressedFace = pressed.pixelColor(1, 1);
    QVERIFY(pressedFace.value() < amber.value());
    QVERIFY(share(pressed, pressedFace) > 0.8);
    QTest::mouseRelease(neu, Qt::LeftButton);

    // The keyboard focus shows as a dotted line inside the border, gone again with the focus.
    auto dotsOnFocusLine = [&] {
        const QImage face = neu->grab().toImage();
        int dots = 0;
        for (int x = 4; x < face.width() - 4; ++x)
            dots += face.pixelColor(x, 3) == QColor(Qt::black);
        return dots;
    };
    f.box()->setFocus();
    QCOMPARE(dotsOnFocusLine(), 0);
    QTest::keyClick(f.box(), Qt::Key_Tab);
    QCOMPARE(f.focus(), neu);
    QVERIFY(dotsOnFocusLine() > 20);
}

namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor& c)
{
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A desktop palette with this window and text colour in every role that carries them.
QPalette desktopPalette(const QColor& window, const QColor& text)
{
    QPalette p(window);
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        p.setColor(role, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        p.setColor(role, text);
    return p;
}

} // namespace

void TestMainWindow::textColoursUnderAnyPalette_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addRow("light") << desktopPalette(QColor(239, 239, 239), Qt::black);
    QTest::addRow("dark") << desktopPalette(QColor(0x42, 0x42, 0x45), Qt::white);
    QTest::addRow("high contrast") << desktopPalette(Qt::black, Qt::yellow);
    QTest::addRow("high contrast light") << desktopPalette(Qt::white, Qt::black);
}

// Every text on a background the window fixes keeps a contrast of at least 4.5:1, whatever the desktop's palette;
// the look under a dark palette on the screen is checked by the real-window run "dark".
void TestMainWindow::textColoursUnderAnyPalette()
{
    QFETCH(QPalette, desktop);
    const QPalette before = QApplication::palette();
    QApplication::setPalette(desktop);
    struct Restore
    {
        QPalette palette;
        ~Restore() { QApplication::setPalette(palette); }
    } restore{before};

    MainWindowFixture f;
    QVERIFY(f.showActive());
    const QColor back(255, 255, 192);
    auto check = [](QWidget* w, const QColor& text, const QColor& background) {
        QVERIFY2(contrast(text, background) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3").arg(w->objectName(), text.name(), background.name())));
    };
    for (const char* name : {"lblAnzahl", "Label1"}) {
        auto* label = f.window.findChild<QWidget*>(QString::fromLatin1(name));
        check(label, label->palette().color(QPalette::WindowText), back);
    }
    auto* frame = f.window.findChild<QGroupBox*>(QStringLiteral("fraHinweise"));
    check(frame, frame->palette().color(QPalette::WindowText), frame->palette().color(QPalette::Window));
    for (QWidget* note : frame->findChildren<QLabel*>())
        check(note, note->palette().color(QPalette::WindowText), frame->palette().color(QPalette::Window));
    for (const char* name : {"cmdNeu", "cmdSpeichern", "cmdBeenden"}) {
        QPushButton* button = f.button(name);
        check(button, button->palette().color(QPalette::ButtonText), button->palette().color(QPalette::Button));
    }
    // The box: black on white, so the light record-check marks stay under readable text too.
    check(f.box(), f.box()->palette().color(QPalette::Text), f.box()->palette().color(QPalette::Base));
    for (const QColor& mark : {QColor(255, 208, 208), QColor(208, 226, 255)})
        QVERIFY(contrast(f.box()->palette().color(QPalette::Text), mark) >= 4.5);
    // The grey labels keep their grey.
    for (const char* name : {"Label10", "Label11", "Label12"})
        QCOMPARE(f.window.findChild<QWidget*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText),
                 QColor(128, 128, 128));
}

// Docks and task switchers take the size they draw from the window's icon.
void TestMainWindow::iconAtEverySize()
{
    MainWindowFixture f;
    QList<QSize> sizes = f.window.windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    const QList<QSize> expected{QSize(16, 16), QSize(32, 32),   QSize(48, 48),
                                QSize(64, 64), QSize(128, 128), QSize(256, 256)};
    QCOMPARE(sizes, expected);
}

void TestMainWindow::notesFrame()
{
    const QColor notes(251, 254, 137);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    auto* frame = f.window.findChild<QGroupBox*>(QStringLiteral("fraHinweise"));
    QCOMPARE(frame->title(), QStringLiteral("wichtige Hinweise"));
    QWidget* first = frame->findChild<QWidget*>(QStringLiteral("Label2"));
    const QImage image = frame->grab().toImage();

    // One flat colour: the top corners beside the caption, inside the border, and between the notes.
    for (const QPoint p : {QPoint(0, 0), QPoint(184, 0), QPoint(3, 12), QPoint(181, 12), QPoint(3, 444),
                           QPoint(181, 444), QPoint(90, 62)})
        QVERIFY2(image.pixelColor(p) == notes, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));

    // The caption and the border's top edge end above the first note: the row just above it is clear, the
    // rows higher up hold them. No row of the note itself is a line.
    const QImage above = image.copy(first->x(), 0, first->width(), first->y());
    QVERIFY(share(above.copy(0, above.height() - 1, above.width(), 1), notes) == 1.0);
    QVERIFY(share(above, notes) < 0.9);
    const QImage note = image.copy(first->geometry());
    QVERIFY(share(note, notes) < 0.97); // the note's text is there
    for (int y = 0; y < note.height(); ++y) {
        int run = 0;
        for (int x = 0; x < note.width(); ++x) {
            run = note.pixelColor(x, y) == notes ? 0 : run + 1;
            QVERIFY2(run < 60, qPrintable(QStringLiteral("a line in row %1 of the first note").arg(y)));
        }
    }
}

void TestMainWindow::fonts()
{
    MainWindowFixture f;
    // The menu bar keeps the desktop's menu font; the window's controls use the small one.
    QMenuBar* bar = f.window.menuBar();
    QCOMPARE(bar->font(), QApplication::font(bar));
    for (const char* name : {"Label1", "Label2", "cmdNeu", "fraHinweise"}) {
        const QFont font = f.window.findChild<QWidget*>(QLatin1String(name))->font();
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QCOMPARE(font.pointSizeF(), 7.5);
    }
    QVERIFY(bar->font().pointSizeF() != 7.5);
}

void TestMainWindow::countLabelFits_data()
{
    QTest::addColumn<int>("records");
    QTest::newRow("9") << 9;
    QTest::newRow("1,000") << 1000;
    QTest::newRow("99,999") << 99999;
}

void TestMainWindow::countLabelFits()
{
    QFETCH(int, records);
    MainWindowFixture f;
    QByteArray list;
    for (int i = 1; i < records; ++i)
        list += "a\r\n";
    list += 'a';
    f.box()->setList(list);
    const QString expected = RecordCount::label(records);
    QCOMPARE(f.countLabel(), expected);

    auto* label = f.window.findChild<QLabel*>(QStringLiteral("lblAnzahl"));
    const QFontMetrics fm(label->font());
    QVERIFY(!label->wordWrap());
    QVERIFY2(fm.horizontalAdvance(expected) <= label->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px wide").arg(fm.horizontalAdvance(expected))));
    QVERIFY(fm.height() <= label->contentsRect().height());
    // Nothing else stands where the text runs.
    auto* frame = f.window.findChild<QWidget*>(QStringLiteral("fraHinweise"));
    QVERIFY(label->geometry().right() < frame->geometry().left());
}

void TestMainWindow::saveOnlyWhileChanged_data()
{
    QTest::addColumn<bool>("viaMenu");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("dialogs");

    QTest::newRow("button, unchanged") << false << false << 0;
    QTest::newRow("button, changed") << false << true << 1;
    QTest::newRow("menu, unchanged") << true << false << 0;
    QTest::newRow("menu, changed") << true << true << 1;
}

void TestMainWindow::saveOnlyWhileChanged()
{
    QFETCH(bool, viaMenu);
    QFETCH(bool, changed);
    QFETCH(int, dialogs);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.state.document.setModified(changed);
    if (dialogs)
        f.dlg.cancel();
    if (viaMenu)
        f.trigger("mnuSpeichern");
    else
        f.click("cmdSpeichern");
    QCOMPARE(f.dlg.shown.size(), dialogs);
    if (dialogs)
        QCOMPARE(f.dlg.shown[0].title, FileKinds::wordList().saveTitle);
    QCOMPARE(f.messages.questions.size(), 0);
}

void TestMainWindow::printButtonNeedsText_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("dialogs");

    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("only spaces") << QByteArray("  ") << 1;
    QTest::newRow("only a line break") << QByteArray("\r\n") << 1;
}

void TestMainWindow::printButtonNeedsText()
{
    QFETCH(QByteArray, list);
    QFETCH(int, dialogs);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.box()->setList(list);
    f.state.rememberedCaret = list.size();
    if (dialogs)
        f.dlg.cancel();
    f.click("cmdDrucken");
    QCOMPARE(f.dlg.shown.size(), dialogs);
    QCOMPARE(f.focus(), f.box());
    QCOMPARE(f.box()->caretPosition(), int(list.size()));
}

void TestMainWindow::printMenuAlwaysPrints()
{
    MainWindowFixture f;
    f.dlg.confirm();
    f.trigger("mnuDruck");
    QCOMPARE(f.dlg.shown.size(), 1);
    QCOMPARE(f.dlg.shown[0].kind, FakeDialogComponent::Kind::Printer);
    QCOMPARE(f.printer.endDocs, 1);
}

void TestMainWindow::importMarkerBeforeDialog_data()
{
    QTest::addColumn<bool>("viaMenu");
    QTest::newRow("button") << false;
    QTest::newRow("menu") << true;
}

void TestMainWindow::importMarkerBeforeDialog()
{
    QFETCH(bool, viaMenu);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    f.dlg.cancel();
    if (viaMenu)
        f.trigger("mnuImport");
    else
        f.click("cmdImport");
    QCOMPARE(f.dlg.shown.size(), 1);
    QCOMPARE(f.dlg.shown[0].title, FileKinds::text().openTitle);
    QCOMPARE(f.state.lastKey, 100);
    QVERIFY(!f.state.document.isModified());
    // The marker lifts the rule against a leading space.
    f.box()->setFocus();
    typeKeys(f.box(), QStringLiteral(" "));
    QCOMPARE(f.box()->list(), QByteArray(" "));
}

void TestMainWindow::focusAfterButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("dialog");   // a dialog comes, cancelled
    QTest::addColumn<bool>("question"); // a question comes, answered No
    QTest::addColumn<bool>("focusInBox");

    QTest::newRow("neue Datei") << "cmdNeu" << false << false << true;
    QTest::newRow("Datei öffnen") << "cmdOeffnen" << true << false << true;
    QTest::newRow("speichern unter") << "cmdSpUnter" << true << false << true;
    QTest::newRow("Import") << "cmdImport" << true << false << false;
    QTest::newRow("Export") << "cmdExport" << true << false << false;
    QTest::newRow("Programm beenden, declined") << "cmdBeenden" << false << true << false;
}

void TestMainWindow::focusAfterButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, dialog);
    QFETCH(bool, question);
    QFETCH(bool, focusInBox);
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast"));
    f.state.document.setModified(false);
    if (dialog)
        f.dlg.cancel();
    if (question)
        f.messages.answerNo();
    f.click(button.toLatin1().constData());
    QCOMPARE(f.focus(), focusInBox ? static_cast<QWidget*>(f.box()) : f.button(button.toLatin1().constData()));
    QCOMPARE(f.programEnds, 0);
}

void TestMainWindow::menuCommandsLeaveFocus()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast"));
    f.state.document.setModified(false);
    // "Neu" last: it empties the list, and "txt-Export" needs one.
    for (const char* name : {"mnuOeffnen", "mnuSpeichernUnter", "mnuImport", "mnuExport", "mnuDruck", "mnuNeu"}) {
        if (qstrcmp(name, "mnuNeu") != 0)
            f.dlg.cancel();
        f.box()->setFocus();
        f.trigger(name);
        QVERIFY2(f.focus() == f.box(), name);
    }
}

void TestMainWindow::saveButtonsPutCaretBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirm");

    QTest::newRow("Datei speichern") << "cmdSpeichern" << true;
    QTest::newRow("Datei speichern unter...") << "cmdSpUnter" << true;
    QTest::newRow("Datei speichern unter..., cancelled") << "cmdSpUnter" << false;
}

// The save buttons give the focus back to the box with the caret where the last change left it, and the window's
// caption follows the file saved.
void TestMainWindow::saveButtonsPutCaretBack()
{
    QFETCH(QString, button);
    QFETCH(bool, confirm);
    QTemporaryDir dir;
    MainWindowFixture f;
    QVERIFY(f.showActive());
    typeKeys(f.box(), QStringLiteral("Ast\rBäume<<"));
    QCOMPARE(f.state.rememberedCaret, 10);
    QCOMPARE(f.box()->caretPosition(), 8);
    if (confirm)
        f.dlg.confirm(dir.filePath(QStringLiteral("liste.kwl")));
    else
        f.dlg.cancel();

    f.click(button.toLatin1().constData());

    QCOMPARE(f.focus(), f.box());
    QCOMPARE(f.box()->caretPosition(), 10);
    QCOMPARE(f.window.windowTitle(),
             confirm ? DocumentState::kFileCaptionPrefix + QStringLiteral("liste.kwl") : DocumentState::kStartCaption);
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("liste.kwl"))), confirm);
}

// What the document commands change reaches the window: the caption, the count label, the export commands.
void TestMainWindow::documentCommandsReachTheWindow()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tiere.kwl"));
    QVERIFY(TestFiles::write(file, KwlCodec::encode("Hund\r\nKatze\r\n")));
    MainWindowFixture f;
    QVERIFY(f.showActive());

    f.dlg.confirm(file);
    f.click("cmdOeffnen");
    QCOMPARE(f.window.windowTitle(), DocumentState::kFileCaptionPrefix + QStringLiteral("tiere.kwl"));
    QCOMPARE(f.countLabel(), RecordCount::label(3));
    QVERIFY(f.button("cmdExport")->isEnabled());

    f.click("cmdNeu");
    QCOMPARE(f.window.windowTitle(), DocumentState::kNewListCaption);
    QCOMPARE(f.countLabel(), RecordCount::label(1));
    QVERIFY(!f.button("cmdExport")->isEnabled());
    QVERIFY(!f.action("mnuExport")->isEnabled());
}

// A large import through the button: the list arrives in the box, the count and the caret memory follow it, and the
// focus stays on the button.
void TestMainWindow::importThroughTheWindow()
{
    QTemporaryDir dir;
    QByteArray text;
    for (int i = 0; i < 100000; ++i)
        text += "Wort" + QByteArray::number(i) + "\r\n";
    QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("gross.txt")), text));
    MainWindowFixture f;
    QVERIFY(f.showActive());

    f.dlg.confirm(dir.filePath(QStringLiteral("gross.txt")));
    f.click("cmdImport");

    QCOMPARE(f.box()->list(), text.chopped(2));
    QCOMPARE(f.countLabel(), RecordCount::label(100000));
    QCOMPARE(f.state.recordCount, 100000);
    QCOMPARE(f.state.rememberedCaret, 0);
    QVERIFY(f.button("cmdExport")->isEnabled());
    QVERIFY(f.state.document.isModified());
    QCOMPARE(f.state.lastKey, 100);
    QCOMPARE(f.window.windowTitle(), DocumentState::kStartCaption);
    QCOMPARE(f.focus(), f.button("cmdImport"));
}

void TestMainWindow::helpTopics_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("topic");

    QTest::newRow("Hilfethemen") << "mnuHilfethemen"
                                 << "willkommen.htm";
    QTest::newRow("Programminformationen") << "mnuProginfos"
                                           << "_Programminformationen\\programmablauf.htm";
    QTest::newRow("F1") << "F1"
                        << "willkommen.htm";
    QTest::newRow("Shift+F1") << "Shift+F1"
                              << "_Programminformationen\\uebungsablauf.htm";
    QTest::newRow("Ctrl+F1") << "Ctrl+F1"
                             << "_Programminformationen\\uebungsablauf.htm";
    QTest::newRow("Alt+F1") << "Alt+F1"
                            << "_Programminformationen\\uebungsablauf.htm";
}

void TestMainWindow::helpTopics()
{
    QFETCH(QString, trigger);
    QFETCH(QString, topic);
    MainWindowFixture f;
    QVERIFY(f.showActive());

    if (trigger.startsWith(QLatin1String("mnu"))) {
        f.trigger(trigger.toLatin1().constData());
    } else {
        const QKeySequence seq(trigger);
        const QKeyCombination combo = seq[0];
        // From the box and from a button: the window sees the key whichever control has the focus.
        QTest::keyClick(f.box(), combo.key(), combo.keyboardModifiers());
        QCOMPARE(f.help.topics, QStringList{topic});
        f.button("cmdNeu")->setFocus();
        QTest::keyClick(f.button("cmdNeu"), combo.key(), combo.keyboardModifiers());
        QCOMPARE(f.help.topics, (QStringList{topic, topic}));
        f.help.topics.removeLast();
        f.help.files.removeLast();
    }
    QCOMPARE(f.help.topics, QStringList{topic});
    QCOMPARE(f.help.files, QStringList{HelpLauncher::helpFilePath()});
    QVERIFY(HelpLauncher::helpFilePath().endsWith(QLatin1String("/VELMO_Hilfe.chm")));
}

class KeyRecorder : public QObject
{
public:
    int f1Presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1)
            ++f1Presses;
        return false;
    }
};

void TestMainWindow::consumedF1NeverReachesTheBox()
{
    MainWindowFixture f;
    QVERIFY(f.showActive());
    KeyRecorder recorder;
    f.box()->installEventFilter(&recorder);
    typeKeys(f.box(), QStringLiteral("Ast"));
    QTest::keyClick(f.box(), Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(f.box(), Qt::Key_F1, Qt::ControlModifier);
    QCOMPARE(recorder.f1Presses, 0);
    QCOMPARE(f.help.topics.size(), 2);
    QCOMPARE(f.box()->list(), QByteArray("Ast"));
    QCOMPARE(f.state.lastKey, int('t'));
}

void TestMainWindow::plainF1WithoutShortcut()
{
    // A window that is not active matches no shortcut; F1 still means "Hilfethemen", once.
    MainWindowFixture f;
    f.window.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(f.box(), &press);
    QCOMPARE(f.help.topics, QStringList{QStringLiteral("willkommen.htm")});
}

void TestMainWindow::f1ThatNoShortcutTakes_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("topic");

    const QString exerciseTopic = HelpLauncher::kExerciseFlowTopic;
    QTest::newRow("Shift+F1, window not active") << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << exerciseTopic;
    QTest::newRow("Ctrl+Alt+F1, window not active")
        << false << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << exerciseTopic;
    QTest::newRow("Meta+F1") << true << Qt::KeyboardModifiers(Qt::MetaModifier) << HelpLauncher::kWelcomeTopic;
    QTest::newRow("Meta+Shift+F1") << true << Qt::KeyboardModifiers(Qt::MetaModifier | Qt::ShiftModifier)
                                   << exerciseTopic;
}

// F1 that no shortcut could take, because the window is not active or a further modifier is held, still opens one
// topic, the one its Shift, Ctrl and Alt choose, and types nothing.
void TestMainWindow::f1ThatNoShortcutTakes()
{
    QFETCH(bool, active);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, topic);
    MainWindowFixture f;
    if (active) {
        QVERIFY(f.showActive());
        typeKeys(f.box(), QStringLiteral("Ast"));
        QTest::keyClick(f.box(), Qt::Key_F1, modifiers);
    } else {
        f.window.show();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, modifiers);
        QCoreApplication::sendEvent(f.box(), &press);
    }
    QCOMPARE(f.help.topics, QStringList{topic});
    QCOMPARE(f.box()->list(), QByteArray(active ? "Ast" : ""));
}

void TestMainWindow::helpKeysElsewhere_data()
{
    QTest::addColumn<bool>("question"); // a question over the window, else another window of the program
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const std::pair<const char*, Qt::KeyboardModifiers> keys[] = {
        {"F1", Qt::NoModifier},
        {"Shift+F1", Qt::ShiftModifier},
        {"Ctrl+F1", Qt::ControlModifier},
        {"Alt+F1", Qt::AltModifier},
    };
    for (const bool question : {true, false})
        for (const auto& [key, modifiers] : keys)
            QTest::addRow("%s in %s", key, question ? "a question" : "another window") << question << modifiers;
}

// The window claims the help keys for itself only. While a question over it waits for its answer, a help key opens
// nothing and the question's own keys still work: Escape dismisses it. Typed into another window of the program, a
// help key opens nothing either, and that window goes on taking keys.
void TestMainWindow::helpKeysElsewhere()
{
    QFETCH(bool, question);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    MainWindowFixture f;
    QVERIFY(f.showActive());

    if (question) {
        QtMessageBoxes boxes(&f.window);
        bool pressed = false;
        // The keys go to the question's button as soon as it has the focus.
        const QMetaObject::Connection focus =
            connect(qApp, &QApplication::focusChanged, this, [&](QWidget*, QWidget* now) {
                if (pressed || !now || !qobject_cast<QMessageBox*>(now->window()))
                    return;
                pressed = true;
                QTimer::singleShot(0, now, [now, modifiers] {
                    QTest::keyClick(now, Qt::Key_F1, modifiers);
                    QTest::keyClick(now, Qt::Key_Escape);
                });
            });
        // A question still open ten seconds later is ended, so the test never blocks.
        QTimer::singleShot(10000, this, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Yes);
        });
        const MessageBoxes::Answer answer = boxes.question(QStringLiteral("Weiter?"), MessageBoxes::Answer::Cancel);
        disconnect(focus);
        QVERIFY(pressed);
        QCOMPARE(answer, MessageBoxes::Answer::Cancel);
    } else {
        QLineEdit other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClick(&other, Qt::Key_F1, modifiers);
        QTest::keyClick(&other, Qt::Key_A);
        QCOMPARE(other.text(), QStringLiteral("a"));
    }
    QCOMPARE(f.help.topics, QStringList());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
