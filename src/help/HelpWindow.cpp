#include "help/HelpWindow.h"

#include "help/HelpBrowser.h"
#include "help/HelpPaths.h"

#include <QAction>
#include <QKeySequence>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// A way through the pages seen, back or forward: a button with its shortcut, enabled while the browser can go
// that way.
struct Step
{
    QStyle::StandardPixmap icon;
    const char* name;
    QString text;
    QString toolTip;
    QKeySequence::StandardKey key;
    void (QTextBrowser::*go)();
    void (QTextBrowser::*available)(bool);
};

} // namespace

HelpWindow::HelpWindow() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(kTitle);
    // An open help window alone must not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 640);

    m_browser = new HelpBrowser(m_content, this);
    setCentralWidget(m_browser);

    auto* toolBar = addToolBar(QStringLiteral("Navigation"));
    toolBar->setObjectName(QStringLiteral("helpToolBar"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    const Step steps[] = {
        {QStyle::SP_ArrowBack, "actionBack", QStringLiteral("Zurück"),
         QStringLiteral("Zurück zur vorigen Seite (Alt+Pfeil links)"), QKeySequence::Back, &QTextBrowser::backward,
         &QTextBrowser::backwardAvailable},
        {QStyle::SP_ArrowForward, "actionForward", QStringLiteral("Vor"),
         QStringLiteral("Vor zur nächsten Seite (Alt+Pfeil rechts)"), QKeySequence::Forward, &QTextBrowser::forward,
         &QTextBrowser::forwardAvailable},
    };
    for (const Step& step : steps) {
        QAction* action = toolBar->addAction(style()->standardIcon(step.icon), step.text);
        action->setObjectName(QLatin1String(step.name));
        action->setToolTip(step.toolTip);
        action->setShortcut(step.key);
        action->setEnabled(false);
        connect(action, &QAction::triggered, m_browser, step.go);
        connect(m_browser, step.available, action, &QAction::setEnabled);
    }

    auto* home = toolBar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Startseite"));
    home->setObjectName(QStringLiteral("actionHome"));
    home->setToolTip(QStringLiteral("Zur Startseite der Hilfe"));
    connect(home, &QAction::triggered, this, [this] { showUrl(m_content.startUrl()); });

    auto* close = new QAction(QStringLiteral("Schließen"), this);
    close->setObjectName(QStringLiteral("actionClose"));
    close->setShortcut(Qt::Key_Escape);
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);

    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::highlighted, this, &HelpWindow::showLinkTarget);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    statusBar();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::showTopic(const QString& helpFile, const QString& topic)
{
    m_content.open(helpFile);
    showUrl(m_content.urlForTopic(topic));
}

void HelpWindow::showUrl(const QUrl& url)
{
    // The browser skips loading when the page is already shown, but the file behind it may have changed.
    const bool samePage = url.matches(m_browser->source(), QUrl::RemoveFragment);
    m_browser->setSource(url, QTextDocument::HtmlResource);
    if (samePage)
        m_browser->reload();
    updateTitle();
}

void HelpWindow::followLink(const QUrl& link)
{
    const QUrl target = m_browser->source().resolved(link);
    if (HelpPaths::isInside(target)) {
        m_browser->setSource(target, QTextDocument::HtmlResource);
        return;
    }
    statusBar()->showMessage(
        QStringLiteral("Verweise nach außerhalb der Hilfe werden hier nicht geöffnet: %1").arg(link.toDisplayString()));
}

void HelpWindow::showLinkTarget(const QUrl& link)
{
    if (link.isEmpty()) {
        statusBar()->clearMessage();
        return;
    }
    const QUrl target = m_browser->source().resolved(link);
    statusBar()->showMessage(HelpPaths::isInside(target) ? HelpPaths::pathOf(target).mid(1) : link.toDisplayString());
}

void HelpWindow::updateTitle()
{
    const QString page = m_browser->documentTitle();
    setWindowTitle(page.isEmpty() ? kTitle : kTitle + QStringLiteral(" – ") + page);
}
