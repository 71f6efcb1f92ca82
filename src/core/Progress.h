#pragma once

#include <QString>

// Long work (printing a long list, a large import) reports how far it has got through this seam and learns from it
// whether the teacher pressed "Abbrechen". The real one shows a progress dialog only when the work lasts longer
// than about half a second; tests script a cancel at a chosen step.
class Progress
{
public:
    virtual ~Progress() = default;

    // Starts a piece of work of `total` steps; `label` says what runs ("Die Wortliste wird gedruckt ...").
    virtual void begin(const QString& label, qint64 total) = 0;

    // `done` of the total steps are done. False once the teacher has cancelled: the work then stops and undoes
    // what it started.
    virtual bool advance(qint64 done) = 0;

    // The work has ended, finished or cancelled; the dialog goes before any message is shown.
    virtual void end() = 0;
};

// For work that runs where nobody watches (tools, benchmarks): never cancels.
class NoProgress : public Progress
{
public:
    void begin(const QString&, qint64) override {}
    bool advance(qint64) override { return true; }
    void end() override {}
};

// Begins a piece of work and ends it however the scope is left, so the dialog never outlives the work.
class ProgressScope
{
public:
    ProgressScope(Progress& progress, const QString& label, qint64 total) : m_progress(progress)
    {
        m_progress.begin(label, total);
    }
    ~ProgressScope() { m_progress.end(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    Progress& m_progress;
};
