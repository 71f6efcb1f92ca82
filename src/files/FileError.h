#pragma once

#include <QString>

// Why a file command failed: made where the failure happens, carried up unchanged, and worded by the command.
struct FileError
{
    enum class What {
        None,
        Cancelled,        // the teacher stopped the command: nothing to report
        Unreadable,       // the file could not be opened or read, is no regular file, or holds no word list
        WriteFailed,      // the system refused the write; systemReason holds its words
        KwlFileTooLarge,  // a word-list file larger than the longest list, refused unread
        TextFileTooLarge, // a text file larger than an import reads, refused unread
        ListTooLong,      // the import would make the list longer than its bound
        LineTooLong,      // the import would bring a line longer than a word-list file holds
        KwlTooLong,       // the list has more characters than a word-list file holds
        Unstorable,       // the list holds a character a word-list file cannot hold
    };

    What what = What::None;
    // The system's own words, in German, for WriteFailed; empty when there are none (no file was named).
    QString systemReason;

    bool failed() const { return what != What::None; }

    // The teacher's message: what the command could not do, and below it, on a line of its own, why, where there is
    // something to say.
    QString message(const QString& failedCommand) const;
};
