#pragma once

#include <QTextBrowser>
#include <optional>

class HelpContent;

// A text browser that takes every page, style sheet and picture from the help content and nothing from
// disk or network.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(const HelpContent& content, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    const HelpContent& m_content;
    // While a new page is set: the text a reader had before it.
    std::optional<QString> m_readerTextBefore;
};
