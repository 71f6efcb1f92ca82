// A small window that drags files away as a file manager does: pressing the mouse button in it starts a drag of
// the files named on the command line (as URLs, and their URLs as text too). For the real-window drop tests.
// Usage: drag_source <file>...
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget
{
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("Ziehquelle"));
        setGeometry(20, 20, 160, 120);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::darkGreen);
        setPalette(pal);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        QStringList lines;
        for (const QUrl& url : m_urls)
            lines.append(url.toString());
        data->setText(lines.join(u'\n'));
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QList<QUrl> m_urls;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i)
        urls.append(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
    DragSource source(urls);
    source.show();
    return app.exec();
}
