#pragma once

#include "ScriptFaults.h"
#include "core/DialogComponent.h"

#include <QList>
#include <QString>
#include <functional>

// Scripted DialogComponent: answers each shown dialog from a queue and records what was shown. A dialog with no answer
// queued is a fault (and cancelled); so is an answer still queued when the fake goes.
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

    explicit FakeDialogComponent(FaultReporter report = failRunningTest);
    ~FakeDialogComponent() override;

    // Queue the answer to the next dialog: confirm with a path (file dialogs) or cancel.
    void confirm(const QString& path = QString());
    void cancel();
    // Queue Return on the name the dialog proposes, and "Ja" if it asks before replacing the file: the hurried
    // answer. With no name proposed, Return would not close the dialog: a fault.
    void acceptProposed();
    int pendingAnswers() const { return int(m_answers.size()); }

    bool showOpen() override;
    bool showSave() override;
    bool showPrinter() override;

    QList<Shown> shown;

    // Runs when the print dialog is shown, before it answers: what Qt's dialog does to the printer of the
    // new print command (for printing through the real printer layer).
    std::function<void()> printDialog;
    // Runs when any dialog is shown, before it answers (to note what the program looked like then).
    std::function<void()> whenShown;

private:
    bool answer(Kind kind);

    struct Answer
    {
        bool confirmed;
        QString path;
        bool proposed = false;
    };
    QList<Answer> m_answers;
    FaultReporter m_report;
};
