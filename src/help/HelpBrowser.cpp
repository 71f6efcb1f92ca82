#include "help/HelpBrowser.h"

#include "help/HelpContent.h"

HelpBrowser::HelpBrowser(const HelpContent& content, QWidget* parent) : QTextBrowser(parent), m_content(content)
{
    setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed by the window, which keeps them inside the help file.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // Like Qt's own loader, take a relative name as relative to the page shown.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    return m_content.resource(type, url);
}
