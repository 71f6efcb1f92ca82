#pragma once

#include "help/HelpViewer.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class HelpWindow;

// Shows help topics in the program's own help window. The window is made on the first topic and then reused:
// each later topic replaces the page and brings the window to the front.
class ChmHelpViewer final : public HelpViewer
{
public:
    ChmHelpViewer();
    ~ChmHelpViewer() override;
    ChmHelpViewer(const ChmHelpViewer&) = delete;
    ChmHelpViewer& operator=(const ChmHelpViewer&) = delete;

    void showTopic(const QString& helpFile, const QString& topic) override;

    // The window the help comes up centred over whenever it opens; it stays no owner of the help window.
    void setCentreOver(QWidget* window);

    // The help window, or nullptr while no topic has been shown.
    HelpWindow* window() const { return m_window.get(); }

private:
    void centreOverMainWindow();

    std::unique_ptr<HelpWindow> m_window;
    QPointer<QWidget> m_centreOver;
};
