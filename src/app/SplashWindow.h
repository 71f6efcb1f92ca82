#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// Splash window: the picture with the version line for three seconds, then the main window.
// It has no buttons; clicks and keys do nothing and it cannot be closed early.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    // The width of the fixed dialog frame the window draws around its client area.
    static constexpr int kFrameWidth = 3;

    // showMainWindow creates (once), loads and shows the main window. prepareMainWindow, when given, runs
    // once the splash is on the screen, so the main window can be built hidden while the splash shows.
    explicit SplashWindow(std::function<void()> showMainWindow, std::function<void()> prepareMainWindow = {});

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void initialise();
    void splashTimeElapsed();

    std::function<void()> m_showMainWindow;
    std::function<void()> m_prepareMainWindow;
    QWidget* m_client;
    QLabel* m_picture;
    QLabel* m_version;
    QTimer* m_timer;
    bool m_unloading = false;
};
