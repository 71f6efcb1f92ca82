#pragma once

#include "core/DialogComponent.h"

#include <QList>
#include <QString>

// Scripted dlgPfad: answers each shown dialog from a queue and records what was shown.
class FakeDialogComponent : public DialogComponent
{
public:
    enum class Kind { Open, Save, Printer };

    struct Shown
    {
        Kind kind;
        QString filter;
        int flags;
        QString title;
        QString fileNameBefore;
        QString initDir;
    };

    // Queue the answer to the next dialog: confirm with a path (file dialogs) or cancel.
    void confirm(const QString& path = QString());
    void cancel();

    bool ShowOpen() override;
    bool ShowSave() override;
    bool ShowPrinter() override;

    QList<Shown> shown;
    int unexpected = 0; // dialogs shown with no answer queued (answered with cancel)

private:
    bool answer(Kind kind);

    struct Answer
    {
        bool confirmed;
        QString path;
    };
    QList<Answer> m_answers;
};
