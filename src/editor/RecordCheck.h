#pragma once

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringView>

// Finds what spoils a record for the students: too long, stray spaces, empty, characters they cannot type.
// A record is taken as the box shows one line of it: inside a line every list byte is exactly one
// character (a lone CR or LF is its mark), so positions and lengths are the list's, and the marks can be
// placed in the box without converting back and forth.
namespace RecordCheck {

inline constexpr int kMaxLength = 20;

enum Problem {
    Empty = 0x01,
    OnlySpaces = 0x02,
    TooLong = 0x04,
    LeadingSpace = 0x08,
    TrailingSpace = 0x10,
    DoubleSpace = 0x20,
    Foreign = 0x40,
    // Found across the list, never by check().
    Duplicate = 0x80,
};
Q_DECLARE_FLAGS(Problems, Problem)

// A stretch of the record that shows one problem. An empty record has no stretch to mark.
struct Mark
{
    int start = 0;
    int length = 0;
    Problem problem = Empty;

    bool operator==(const Mark& other) const
    {
        return start == other.start && length == other.length && problem == other.problem;
    }
};

struct Result
{
    Problems problems;
    QList<Mark> marks;
};

Result check(QStringView record);

// One German sentence per problem, one per line. occurrences is how often the record stands in the list;
// it is used for Duplicate only.
QString describe(QStringView record, Problems problems, int occurrences = 1);

} // namespace RecordCheck

Q_DECLARE_OPERATORS_FOR_FLAGS(RecordCheck::Problems)
