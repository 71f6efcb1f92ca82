/*
 * Tests the program's start: the splash window's layout and timer, the callback that the timer
 * fires exactly once before the splash deletes itself, and Program building the hidden main window
 * while the splash is up. Further checks are that clicks, keys and close() leave the splash alone,
 * that the German standard texts load, and that the desktop entry name and icon sizes are set.
 * Most tests make their own SplashWindow with a counting lambda as the show callback. They find
 * the timer and labels by object name and find the windows among the top-level widgets.
 */
#include "app/GermanUi.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SplashWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void splashAsItOpens();
    void timerShowsMainWindowOnce();
    void mainWindowBuiltWhileSplashShows();
    void clicksAndKeysDoNothing();
    void germanStandardTexts();
    void desktopKnowsTheProgram();
};

void TestStartup::splashAsItOpens()
{
    // The constructor takes the callback that the timer calls; an empty one means nothing else is
    // shown if the timer fires.
    auto* splash = new SplashWindow([] {});
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));

    auto* version = splash->findChild<QLabel*>(QStringLiteral("lblVersion"));
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("Version 3.0"));
    QCOMPARE(version->parentWidget()->objectName(), QStringLiteral("Picture1"));
    // The geometry is relative to Picture1, the label's parent, not to the splash.
    QCOMPARE(version->geometry(), QRect(8, 224, 153, 25));
    QCOMPARE(version->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    QVERIFY(version->font().bold());
    QCOMPARE(version->font().pointSize(), 12);

    auto* picture = splash->findChild<QLabel*>(QStringLiteral("Picture1"));
    QCOMPARE(picture->geometry(), QRect(0, 0, 484, 264));
    QVERIFY(picture->pixmap().size() == QSize(480, 260));
    // The client area of 482 x 262 inside a fixed dialog frame of 3 px, which the window draws itself.
    QCOMPARE(picture->parentWidget(), splash->findChild<QWidget*>(QStringLiteral("frmBegruessungClient")));
    QCOMPARE(splash->findChild<QWidget*>(QStringLiteral("frmBegruessungClient"))->geometry(), QRect(3, 3, 482, 262));
    // The 482 x 262 client plus the 3 px frame on each side gives 488 x 268.
    QCOMPARE(splash->size(), QSize(488, 268));
    QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash->windowType(), Qt::SplashScreen);

    QTimer* timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    // The splash is meant to stay for 3000 ms, and the timer must already run once the window is
    // exposed.
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(timer->isActive());
    // Deleting the splash before the timer fires means the empty callback never runs.
    delete splash;
}

void TestStartup::timerShowsMainWindowOnce()
{
    int shown = 0;
    bool splashVisibleWhenShown = false;
    // A QPointer, so that both the lambda and the later checks see null once the splash deletes
    // itself; a raw pointer would dangle.
    QPointer<SplashWindow> splash;
    splash = new SplashWindow([&] {
        ++shown;
        // This records that the splash was still visible when the callback ran, so the main window
        // is shown before the splash goes.
        splashVisibleWhenShown = splash && splash->isVisible();
    });
    splash->show();
    // On a running timer, setInterval restarts it, so the callback comes after about 20 ms instead
    // of 3 s.
    splash->findChild<QTimer*>(QStringLiteral("Timer1"))->setInterval(20);

    QTRY_COMPARE(shown, 1);
    QVERIFY(splashVisibleWhenShown);
    // After its callback the splash must delete itself, which nulls the QPointer.
    QTRY_VERIFY(splash.isNull());
    // 100 ms is five intervals, so a timer left running would have called again by now.
    QTest::qWait(100);
    QCOMPARE(shown, 1);
}

namespace {

// Returns the first top-level MainWindow, or nullptr while none exists yet.
MainWindow* findMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<MainWindow*>(w))
            return main;
    return nullptr;
}

SplashWindow* findSplash()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<SplashWindow*>(w))
            return splash;
    return nullptr;
}

} // namespace

void TestStartup::mainWindowBuiltWhileSplashShows()
{
    // The program's own start: once the splash is on the screen the main window is built and loaded, hidden;
    // the timer only shows it.
    Program program;
    program.start();
    QPointer<SplashWindow> splash = findSplash();
    QVERIFY(splash);
    // start() puts up the splash at once, but the main window is only made later from the event
    // loop.
    QVERIFY(!findMainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QTRY_VERIFY(findMainWindow());
    MainWindow* main = findMainWindow();
    QVERIFY(!main->isVisible());
    QVERIFY(splash->isVisible());
    QVERIFY(splash->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(main->testAttribute(Qt::WA_WState_Created)); // its native window is made already
    QCOMPARE(&program.mainWindow(), main);
    // Its load step has run: the buttons carry their colour before the window is first shown.
    QCOMPARE(main->findChild<QPushButton*>(QStringLiteral("cmdNeu"))->palette().color(QPalette::Button),
             QColor(247, 185, 66));

    // start(0) restarts the timer to fire on the next event-loop pass, so the test does not wait
    // the full 3 s.
    splash->findChild<QTimer*>(QStringLiteral("Timer1"))->start(0);
    QTRY_VERIFY(splash.isNull());
    QVERIFY(main->isVisible());
    // Showing uses the window that was built hidden; no second MainWindow appears.
    QCOMPARE(findMainWindow(), main);
    QCOMPARE(main->windowTitle(), DocumentState::kStartCaption);
}

void TestStartup::clicksAndKeysDoNothing()
{
    int shown = 0;
    QPointer<SplashWindow> splash = new SplashWindow([&] { ++shown; });
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    // Each of these ways of dismissing a window, close() included, must leave the splash visible,
    // its timer running and the callback unrun.
    QTest::mouseClick(splash, Qt::LeftButton);
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("lblVersion")), Qt::LeftButton);
    QTest::keyClick(splash, Qt::Key_Escape);
    QTest::keyClick(splash, Qt::Key_Return);
    QTest::keyClick(splash, Qt::Key_F4, Qt::AltModifier);
    splash->close();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QVERIFY(splash->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(shown, 0);
    delete splash;
}

void TestStartup::germanStandardTexts()
{
    // The result says whether the translations loaded; the checks then read Qt's own button texts
    // from the QPlatformTheme context.
    QVERIFY(installGermanTranslations());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
}

// The desktop matches the windows to the entry de.velmo.lautrino.eingabemodul.desktop (on Wayland by this name
// alone) and takes the icon at the size it draws. Last, as it sets up the whole application.
void TestStartup::desktopKnowsTheProgram()
{
    // This sets the application's desktop file name and window icon, which is why it runs last.
    Program::prepareApplication();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("de.velmo.lautrino.eingabemodul"));
    QList<int> sizes;
    for (QSize size : QApplication::windowIcon().availableSizes())
        sizes.append(size.width());
    // Sorted so that the comparison does not depend on the order in which the icon reports its
    // sizes; only widths are compared.
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 32, 48, 64, 128, 256}));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
