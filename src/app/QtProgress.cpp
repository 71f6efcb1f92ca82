#include "app/QtProgress.h"

#include <QGuiApplication>
#include <QProgressDialog>
#include <algorithm>

namespace {

// QProgressDialog counts in int; long work is reported in permille.
constexpr int kScale = 1000;

} // namespace

QtProgress::~QtProgress()
{
    end();
}

void QtProgress::begin(const QString& label, qint64 total)
{
    end();
    m_total = total > 0 ? total : 1;
    m_dialog = new QProgressDialog(label, QStringLiteral("Abbrechen"), 0, kScale, m_parent);
    m_dialog->setObjectName(QStringLiteral("dlgFortschritt"));
    m_dialog->setWindowTitle(QStringLiteral("VELMO-Lautrino"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(500);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

bool QtProgress::advance(qint64 done)
{
    if (!m_dialog)
        return true;
    // setValue() processes events for a modal dialog, so the cancel button is seen here.
    m_dialog->setValue(int(std::clamp<qint64>(done * kScale / m_total, 0, kScale)));
    if (m_dialog->isVisible() && !m_arrow) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        m_arrow = true;
    }
    return !m_dialog->wasCanceled();
}

void QtProgress::end()
{
    if (m_arrow) {
        QGuiApplication::restoreOverrideCursor();
        m_arrow = false;
    }
    delete m_dialog.data();
}
