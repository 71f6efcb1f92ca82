#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

MainWindowFixture::MainWindowFixture() : MainWindowFixture(Options()) {}

MainWindowFixture::MainWindowFixture(const Options& options)
    : dlg(options.report), messages(options.report),
      window(state, dlg, messages, progress, options.printer ? *options.printer : printer, help),
      m_report(options.report)
{
    if (!options.realProgramEnd)
        window.setEndProgram([this] { ++programEnds; });
}

bool MainWindowFixture::showActive()
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QPushButton* MainWindowFixture::button(const char* name) const
{
    auto* b = window.findChild<QPushButton*>(QLatin1String(name));
    if (!b)
        m_report(QStringLiteral("no button %1").arg(QLatin1String(name)));
    return b;
}

QAction* MainWindowFixture::action(const char* name) const
{
    auto* a = window.findChild<QAction*>(QLatin1String(name));
    if (!a)
        m_report(QStringLiteral("no menu entry %1").arg(QLatin1String(name)));
    return a;
}

void MainWindowFixture::click(const char* name) const
{
    QPushButton* b = button(name);
    if (!b)
        return;
    if (!b->isEnabled()) {
        m_report(QStringLiteral("the button %1 is disabled").arg(QLatin1String(name)));
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

void MainWindowFixture::trigger(const char* name) const
{
    QAction* a = action(name);
    if (!a)
        return;
    if (!a->isEnabled()) {
        m_report(QStringLiteral("the menu entry %1 is disabled").arg(QLatin1String(name)));
        return;
    }
    a->trigger();
}

QString MainWindowFixture::countLabel() const
{
    return window.findChild<QLabel*>(QStringLiteral("lblAnzahl"))->text();
}

QWidget* MainWindowFixture::focus() const
{
    return QApplication::focusWidget();
}
