#include "spelling/SoundKey.h"

namespace {

bool oneOf(QChar c, QStringView letters)
{
    return !c.isNull() && letters.contains(c);
}

bool isVowel(QChar c)
{
    return oneOf(c, u"aeiouyäöü");
}

// The word as a child hears it, in small letters.
QString heard(QStringView word)
{
    QString s = word.toString().toLower();
    s.replace(QLatin1String("qu"), QLatin1String("kw"));
    s.replace(QLatin1String("pf"), QLatin1String("f"));
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // An r after a vowel (and its lengthening h) that ends a syllable is heard as a vowel: Winter, Winta;
        // Verkehr, Ferkeer. Not before a vowel (Beere, Erika).
        if (s[i] == u'r' && i > 0) {
            const QChar before = s[i - 1] == u'h' && i > 1 ? s[i - 2] : s[i - 1];
            const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
            if (isVowel(before) && (next.isNull() || !isVowel(next)))
                continue;
        }
        out += s[i];
    }
    return out;
}

QChar code(const QString& s, qsizetype i)
{
    const QChar c = s[i];
    const QChar before = i > 0 ? s[i - 1] : QChar();
    const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
    if (isVowel(c) || c == u'j')
        return u'0';
    switch (c.unicode()) {
    case u'h':
        return QChar();
    case u'b':
        return u'1';
    case u'p':
        return next == u'h' ? u'3' : u'1';
    case u'd':
    case u't':
        return oneOf(next, u"csz") ? u'8' : u'2';
    case u'f':
    case u'v':
    case u'w':
        return u'3';
    case u'g':
    case u'k':
    case u'q':
        return u'4';
    case u'c':
        if (i == 0)
            return oneOf(next, u"ahkloqrux") ? u'4' : u'8';
        return oneOf(next, u"ahkoqux") && !oneOf(before, u"sz") ? u'4' : u'8';
    case u'l':
        return u'5';
    case u'm':
    case u'n':
        return u'6';
    case u'r':
        return u'7';
    case u's':
    case u'z':
    case u'ß':
        return u'8';
    default:
        return QChar(); // x is two sounds, handled by the caller; anything else has none
    }
}

} // namespace

QString SoundKey::of(QStringView word)
{
    const QString s = heard(word);
    QString codes;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'x') {
            if (i == 0 || !oneOf(s[i - 1], u"ckq"))
                codes += u'4';
            codes += u'8';
            continue;
        }
        const QChar c = code(s, i);
        if (!c.isNull())
            codes += c;
    }
    // The same sound twice in a row is one; vowels count only at the start.
    QString key;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        if (i > 0 && codes[i] == codes[i - 1])
            continue;
        if (codes[i] == u'0' && i > 0)
            continue;
        key += codes[i];
    }
    return key;
}
