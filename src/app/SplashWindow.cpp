#include "app/SplashWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <qdrawutil.h>
#include <utility>

namespace {
constexpr int kSplashInterval = 3000;
const QColor kFaceColor(240, 240, 240);
} // namespace

SplashWindow::SplashWindow(std::function<void()> showMainWindow, std::function<void()> prepareMainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_showMainWindow(std::move(showMainWindow)),
      m_prepareMainWindow(std::move(prepareMainWindow))
{
    setObjectName(QStringLiteral("frmBegruessung"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame is drawn in a fixed light grey with its light and dark edges, whatever the desktop's colours.
    setPalette(QPalette(kFaceColor));
    // No window manager frames a splash, so the window draws its fixed dialog frame itself, around the
    // client area.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmBegruessungClient"));
    m_client->setGeometry(kFrameWidth, kFrameWidth, 482, 262);
    setFixedSize(m_client->width() + 2 * kFrameWidth, m_client->height() + 2 * kFrameWidth);

    // The picture box is as large as picture plus its 2 px sunken border, so its right and bottom edges
    // lie outside the client area.
    m_picture = new QLabel(m_client);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setGeometry(0, 0, 484, 264);
    m_picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picture->setLineWidth(2);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setPixmap(QPixmap(QStringLiteral(":/velmo/splash.jpg")));

    m_version = new QLabel(m_picture);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setGeometry(8, 224, 153, 25);
    m_version->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(true);
    m_version->setFont(font);
    QPalette pal = m_version->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
    m_version->setPalette(pal);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(kSplashInterval);
    connect(m_timer, &QTimer::timeout, this, &SplashWindow::splashTimeElapsed);
    m_timer->start();

    initialise();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::initialise()
{
    m_version->setText(QStringLiteral("Version " VELMO_VERSION));
}

void SplashWindow::splashTimeElapsed()
{
    // The main window is shown before the splash goes, so one of the two is always open.
    m_showMainWindow();
    m_timer->stop();
    m_unloading = true;
    close();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    qDrawWinPanel(&painter, rect(), pal, false);
    if (m_prepareMainWindow) {
        // Run after this paint has reached the screen, so building the main window never delays the splash.
        QTimer::singleShot(0, this, std::exchange(m_prepareMainWindow, nullptr));
    }
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}
