#include "help/HelpBrowser.h"

#include "help/HelpBrowserAccessible.h"
#include "help/HelpContent.h"

#include <QAccessible>
#include <utility>

HelpBrowser::HelpBrowser(const HelpContent& content, QWidget* parent) : QTextBrowser(parent), m_content(content)
{
    setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed by the window, which keeps them inside the help file.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // The pages bring their own light background; the text, and the list bullets drawn in the text colour, must
    // stay dark on it under a dark desktop palette.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(0xff, 0xff, 0xf4));
    pal.setColor(QPalette::Text, QColor(0x20, 0x20, 0x20));
    setPalette(pal);

    // Tab goes from link to link and Enter follows the one reached.
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    HelpBrowserAccessible::install();
    // A reader announces the new page by its title and the link Tab reached by the description.
    connect(this, &QTextBrowser::sourceChanged, this, [this] {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    });
    // Every way to a page (a link, back, forward, reload) asks for it and then sets it as the new text.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (const std::optional<QString> before = std::exchange(m_readerTextBefore, std::nullopt))
            HelpBrowserAccessible::reportPageChange(this, *before);
    });
    connect(this, &QTextBrowser::highlighted, this, [this] {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    });
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // Like Qt's own loader, take a relative name as relative to the page shown.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (type == QTextDocument::HtmlResource)
        m_readerTextBefore = HelpBrowserAccessible::quietPageChange(this);
    return m_content.resource(type, url);
}
