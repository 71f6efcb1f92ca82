#pragma once

#include <QString>

// Shows a compiled help file at a topic. An empty topic means the file's default page.
// Topics address pages inside the file with backslashes between folder and page.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    virtual void showTopic(const QString& helpFile, const QString& topic) = 0;
};
