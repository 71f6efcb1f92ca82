#include "files/FileError.h"

#include "core/Messages.h"

namespace {

// The line below the command's message for each failure that has its own reason to give.
struct Reason
{
    FileError::What what;
    const QString& text;
};
const Reason kReasons[] = {
    {FileError::What::KwlFileTooLarge, Messages::kOpenTooLarge},
    {FileError::What::TextFileTooLarge, Messages::kImportTooLarge},
    {FileError::What::ListTooLong, Messages::kListTooLong},
    {FileError::What::LineTooLong, Messages::kImportLineTooLong},
    {FileError::What::KwlTooLong, Messages::kSaveTooLong},
    {FileError::What::Unstorable, Messages::kSaveUnstorable},
};

} // namespace

QString FileError::message(const QString& failedCommand) const
{
    // A write the system refused gives the system's words, where it has any; an unreadable file has nothing more
    // to say than the message itself.
    QString why = what == What::WriteFailed ? systemReason : QString();
    for (const Reason& reason : kReasons) {
        if (reason.what == what)
            why = reason.text;
    }
    return why.isEmpty() ? failedCommand : failedCommand + u'\n' + why;
}
