#include "BenchWindow.h"

#include "PaintProbe.h"
#include "Typing.h"
#include "Workload.h"
#include "editor/WordListBox.h"
#include "print/QtPrinter.h"

#include <QPrinter>
#include <QPushButton>
#include <chrono>

namespace {

std::unique_ptr<BenchWindow> g_shared;

std::unique_ptr<MainWindowFixture> makeFixture(Printer& printer)
{
    MainWindowFixture::Options options;
    options.report = abortOnFault;
    options.printer = &printer;
    return std::make_unique<MainWindowFixture>(options);
}

} // namespace

BenchWindow::BenchWindow()
    : m_qtPrinter(std::make_unique<QtPrinter>(m_printSystem)), m_fixture(makeFixture(*m_qtPrinter)),
      state(m_fixture->state), dlg(m_fixture->dlg), messages(m_fixture->messages)
{
    dlg.printDialog = [this] {
        QPrinter& printer = m_qtPrinter->newJob();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Workload::tempPath(QStringLiteral("window.pdf")));
    };
    m_boxPaint = new PaintProbe(box()->viewport());
    m_fixture->window.show();
    m_fixture->window.activateWindow();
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
    return m_fixture->box();
}

QPushButton* BenchWindow::button(const char* name) const
{
    return m_fixture->button(name);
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

std::optional<BenchWindow::KeyTimes> BenchWindow::typeLetterAndErase(int caret)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    expectBoxPaint();
    typeChar(box(), QLatin1Char('a'));
    const bool typed = waitForBoxPaint() && state.rememberedCaret == caret + 1;
    const Clock::time_point between = Clock::now();
    expectBoxPaint();
    typeKeys(box(), QStringLiteral("\b"));
    const bool erased = waitForBoxPaint() && state.rememberedCaret == caret;
    const Clock::time_point end = Clock::now();
    if (!typed || !erased)
        return std::nullopt;
    return KeyTimes{std::chrono::duration<double, std::milli>(between - start).count(),
                    std::chrono::duration<double, std::milli>(end - between).count()};
}
