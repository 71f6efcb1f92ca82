#include "BenchWindow.h"

#include "PaintProbe.h"
#include "Workload.h"
#include "app/frmEingaben.h"
#include "editor/WordListBox.h"
#include "print/QtPrinter.h"

#include <QPrinter>
#include <QPushButton>

namespace {
std::unique_ptr<BenchWindow> g_shared;
}

BenchWindow::BenchWindow()
{
    m_qtPrinter = std::make_unique<QtPrinter>(m_printSystem);
    dlg.printDialog = [this] {
        QPrinter& printer = m_qtPrinter->newJob();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Workload::tempPath(QStringLiteral("window.pdf")));
    };
    m_window = std::make_unique<frmEingaben>(state, dlg, messages, *m_qtPrinter, help);
    m_window->setEndProgram([] {});
    m_boxPaint = new PaintProbe(box()->viewport());
    m_window->show();
    m_window->activateWindow();
    m_boxPaint->wait();
    settle();
}

BenchWindow::~BenchWindow() = default;

BenchWindow& BenchWindow::shared()
{
    if (!g_shared)
        g_shared = std::make_unique<BenchWindow>();
    return *g_shared;
}

void BenchWindow::release()
{
    g_shared.reset();
}

WordListBox* BenchWindow::box() const
{
    return m_window->txtVorgaben();
}

QPushButton* BenchWindow::button(const char* name) const
{
    return m_window->findChild<QPushButton*>(QLatin1String(name));
}

void BenchWindow::holdList(const QByteArray& list)
{
    if (m_holding && m_held == list)
        return;
    expectBoxPaint();
    box()->setList(list);
    waitForBoxPaint();
    settle();
    m_held = list;
    m_holding = true;
}

void BenchWindow::clearList()
{
    box()->setList(QByteArray());
    settle();
    m_held.clear();
    m_holding = false;
}

void BenchWindow::expectBoxPaint()
{
    m_boxPaint->reset();
}

bool BenchWindow::waitForBoxPaint()
{
    return m_boxPaint->wait();
}
