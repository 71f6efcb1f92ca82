#include "FloorChild.h"

#include "ChildRuns.h"
#include "FloorWindow.h"
#include "PaintProbe.h"
#include "Typing.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <cstdlib>
#include <cstring>

namespace FloorChild {
namespace {

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The program's style, so that both paint the same scroll bar and frame.
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QString path = QString::fromLocal8Bit(argv[3]);
    const QSize size(std::atoi(argv[4]), std::atoi(argv[5]));
    QFont font;
    if (!font.fromString(QString::fromLocal8Bit(argv[6])))
        return 1;

    FloorWindow floor(size, font);
    const double importMs = floor.import(path);
    if (importMs < 0)
        return 1;
    floor.expectPaint();
    floor.edit()->setFocus();
    typeChar(floor.edit(), QLatin1Char('a'));
    if (!floor.waitForPaint())
        return 1;
    settle();

    ChildRuns::report("lines", floor.edit()->document()->blockCount());
    ChildRuns::report("import_ms", importMs);
    ChildRuns::report("peak_kib", ChildRuns::statusKib("VmHWM"));
    ChildRuns::report("rss_kib", ChildRuns::statusKib("VmRSS"));
    return 0;
}

} // namespace

int runIfChild(int argc, char** argv)
{
    if (argc < 7 || std::strcmp(argv[1], "--child") != 0 || std::strcmp(argv[2], "floor") != 0)
        return -1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return run(argc, argv);
}

QStringList arguments(const QString& path, const QSize& size, const QFont& font)
{
    return {QStringLiteral("floor"), path, QString::number(size.width()), QString::number(size.height()),
            font.toString()};
}

} // namespace FloorChild
