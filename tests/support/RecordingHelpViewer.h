#pragma once

#include "help/HelpViewer.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Records which help file and topic were asked for.
class RecordingHelpViewer : public HelpViewer
{
public:
    void showTopic(const QString& helpFile, const QString& topic) override
    {
        files.append(helpFile);
        topics.append(topic);
    }

    QStringList files;
    QStringList topics;
};
