#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

// Splash window: the picture with the version line for three seconds, then the main window.
// It has no buttons; clicks and keys do nothing and it cannot be closed early.
class frmBegruessung : public QWidget
{
    Q_OBJECT

public:
    // showMainWindow creates (once), loads and shows the main window.
    explicit frmBegruessung(std::function<void()> showMainWindow);

    QTimer* timer() const { return m_timer; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Timer1_Timer();

    std::function<void()> m_showMainWindow;
    QLabel* m_picture;
    QLabel* m_version;
    QTimer* m_timer;
    bool m_unloading = false;
};
