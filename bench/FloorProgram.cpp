#include "FloorProgram.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace FloorProgram {
namespace {

QLabel* label(QWidget* parent, const QRect& geometry, const char* text, double points = 7.5, bool bold = false)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(geometry);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    l->setFont(font);
    return l;
}

} // namespace

QWidget* makeSplash()
{
    auto* splash = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setFixedSize(488, 268);
    auto* picture = new QLabel(splash);
    picture->setGeometry(3, 3, 482, 262);
    picture->setPixmap(QPixmap(QStringLiteral(":/velmo/splash.jpg")));
    label(picture, QRect(8, 224, 153, 25), "Version 3.0", 12, true);
    return splash;
}

MainWindow::MainWindow()
{
    auto* surface = new QLabel(this);
    surface->setPixmap(QPixmap(QStringLiteral(":/velmo/background.jpg")));
    surface->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(surface);

    label(surface, QRect(16, 5, 281, 25), "VELMO-Lautrino", 14.25, true);
    label(surface, QRect(456, 5, 225, 33), "Richtig schreiben üben", 14.25, true);
    label(surface, QRect(16, 64, 225, 25), "Für alle Klassen", 14.25, true);
    label(surface, QRect(104, 104, 225, 17), "maximale Länge pro Datensatz = 20 Zeichen");
    label(surface, QRect(392, 112, 176, 25), "0 Datensätze", 12, true);

    m_box = new QPlainTextEdit(surface);
    m_box->setGeometry(64, 120, 289, 441);
    QFont boxFont(QStringLiteral("Courier New"));
    boxFont.setPointSize(18);
    m_box->setFont(boxFont);

    auto* notes = new QGroupBox(QStringLiteral("wichtige Hinweise"), surface);
    notes->setGeometry(576, 112, 185, 449);
    const char* const noteTexts[] = {
        "Jede Zeile ist ein Datensatz. Mit [Enter] wird ein neuer Datensatz in Form einer neuen Zeile erzeugt. ",
        "Ein Datensatz hat maximal 20 Zeichen.",
        "Die Reihenfolge ist unerheblich, da die Datensätze nach dem Zufallsprinzip abgefragt werden.",
        "Besonderes Augenmerk gilt den Leerstellen, da diese wie Buchstaben abgefragt werden.",
        "Eine Leerstelle am Ende eines Datensatzes würde also ebenso abgefragt.",
        "Das Programm überprüft zwar auch die Leerstellen und lässt eine Doppeleingabe nicht zu. Durch importierte "
        "Textdateien können sich jedoch Fehler einschleichen.",
        "Leerzeilen am Ende müssen ebenfalls vermieden werden.",
        "Die kwl-Dateien können nur mit dem Lehrer- oder Schülermodul des Lautrinos geöffnet werden."};
    int top = 16;
    for (const char* text : noteTexts) {
        label(notes, QRect(8, top, 169, 49), text);
        top += 54;
    }

    const char* const buttons[] = {
        "neue Datei",           "Datei öffnen...",      "Datei speichern", "Datei speichern unter...",
        "Import aus txt-Datei", "Export als txt-Datei", "Datei drucken",   "Programm beenden"};
    const int tops[] = {144, 192, 248, 296, 352, 400, 456, 520};
    for (int i = 0; i < 8; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(buttons[i]), surface);
        button->setGeometry(392, tops[i], 129, 41);
    }
    // The dimension line above the box.
    auto* line = new QFrame(surface);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(64, 108, 289, 8);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    for (const char* entry : {"&Neu", "Ö&ffnen", "-", "&Speichern", "Speichern &unter...", "-", "txt-Import",
                              "txt-Export", "-", "&Drucken...", "-", "&Beenden"}) {
        if (entry[0] == '-')
            file->addSeparator();
        else
            file->addAction(QString::fromUtf8(entry));
    }
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->addAction(QStringLiteral("Hilfethemen"));
    help->addAction(QStringLiteral("Programminformationen"));
    resize(800, 600 + menuBar()->sizeHint().height());
    m_box->setFocus();
}

} // namespace FloorProgram
