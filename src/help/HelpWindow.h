#pragma once

#include "help/HelpContent.h"

#include <QMainWindow>

class HelpBrowser;

// The help window: pages of the help file with back, forward and a way home. It has no owner window and
// never blocks the main window.
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    static inline const QString kTitle = QStringLiteral("VELMO-Lautrino – Hilfe");

    HelpWindow();
    ~HelpWindow() override;

    void showTopic(const QString& helpFile, const QString& topic);

    HelpBrowser* browser() const { return m_browser; }

private:
    void showUrl(const QUrl& url);
    void followLink(const QUrl& link);
    void showLinkTarget(const QUrl& link);
    void updateTitle();

    HelpContent m_content;
    HelpBrowser* m_browser = nullptr;
};
