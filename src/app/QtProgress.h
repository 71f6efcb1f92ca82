#pragma once

#include "core/Progress.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// A modal progress dialog with "Abbrechen" that appears only when the work lasts longer than about half a second.
// advance() keeps the window painted and lets the cancel button be pressed. While the dialog shows, the pointer is an
// arrow, not the busy cursor of the work behind it: the teacher is offered a button.
class QtProgress : public Progress
{
public:
    explicit QtProgress(QWidget* parent = nullptr) : m_parent(parent) {}
    ~QtProgress() override;
    void setParent(QWidget* parent) { m_parent = parent; }

    void begin(const QString& label, qint64 total) override;
    bool advance(qint64 done) override;
    void end() override;

private:
    QWidget* m_parent;
    QPointer<QProgressDialog> m_dialog;
    qint64 m_total = 0;
    bool m_arrow = false; // an arrow pushed over the busy cursor while the dialog shows
};
