#include "app/QtMessageBoxes.h"

#include "core/Messages.h"

#include <QMessageBox>

bool QtMessageBoxes::question(const QString& text)
{
    return QMessageBox::question(m_parent, Messages::kQuestionTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

void QtMessageBoxes::error(const QString& text)
{
    QMessageBox::critical(m_parent, Messages::kErrorTitle, text, QMessageBox::Ok);
}
