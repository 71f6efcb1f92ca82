#include "spelling/SoundSpelling.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

enum class Where {
    Anywhere,
    Start,      // at the word's start
    End,        // at the word's end
    AfterVowel, // right after a vowel (or h): a consonant doubled after a short vowel
    Syllable,   // at the end, or before a consonant: where d, g and b sound like t, k and p
};

// One confusion, undone: the child wrote `written` where the word has `meant`.
struct Confusion
{
    const char16_t* written;
    const char16_t* meant;
    int cost;
    Where where;
};

// The classes of sound-spelling mistakes in German primary-school spelling didactics. Costs: 10 very common,
// 20 common (a missing doubled consonant, the most frequent of all, cheapest among them), 30 occasional,
// 40 rare; the steps between tell apart confusions that compete for the same letters (Zimer: Zimmer before
// Ziemer, Sone: Sonne before Sohne, Mor: Moor before Mohr).
const Confusion kConfusions[] = {
    // The sounds a child hears and writes as heard.
    {u"schp", u"sp", 10, Where::Anywhere},
    {u"scht", u"st", 10, Where::Anywhere},
    {u"kw", u"qu", 10, Where::Anywhere},
    {u"a", u"er", 10, Where::End},
    {u"ea", u"er", 15, Where::End},     // the r after a vowel heard as a: Mauea
    {u"a", u"er", 25, Where::Syllable}, // the -er of a compound's first part: Winta|jacke
    {u"ich", u"ig", 15, Where::Syllable},
    {u"ks", u"chs", 10, Where::Anywhere},
    {u"ich", u"ig", 10, Where::End},
    {u"t", u"d", 10, Where::Syllable},
    {u"k", u"g", 10, Where::Syllable},
    {u"p", u"b", 10, Where::Syllable},
    {u"i", u"ie", 22, Where::Anywhere},
    // The letters that mark a short or a long vowel.
    {u"t", u"tt", 20, Where::AfterVowel},
    {u"m", u"mm", 20, Where::AfterVowel},
    {u"n", u"nn", 20, Where::AfterVowel},
    {u"l", u"ll", 20, Where::AfterVowel},
    {u"s", u"ss", 20, Where::AfterVowel},
    {u"f", u"ff", 20, Where::AfterVowel},
    {u"p", u"pp", 20, Where::AfterVowel},
    {u"r", u"rr", 20, Where::AfterVowel},
    {u"b", u"bb", 20, Where::AfterVowel},
    {u"g", u"gg", 20, Where::AfterVowel},
    {u"d", u"dd", 20, Where::AfterVowel},
    {u"k", u"ck", 20, Where::AfterVowel},
    {u"z", u"tz", 20, Where::AfterVowel},
    // Three of a kind where two words meet (Schiff|fahrt), and before the reform of 1996 only two.
    {u"ff", u"fff", 20, Where::Anywhere},
    {u"ll", u"lll", 20, Where::Anywhere},
    {u"tt", u"ttt", 20, Where::Anywhere},
    {u"mm", u"mmm", 20, Where::Anywhere},
    {u"nn", u"nnn", 20, Where::Anywhere},
    {u"ss", u"sss", 20, Where::Anywhere},
    {u"a", u"ah", 30, Where::Anywhere},
    {u"e", u"eh", 30, Where::Anywhere},
    {u"o", u"oh", 30, Where::Anywhere},
    {u"u", u"uh", 30, Where::Anywhere},
    {u"ä", u"äh", 30, Where::Anywhere},
    {u"ö", u"öh", 30, Where::Anywhere},
    {u"ü", u"üh", 30, Where::Anywhere},
    {u"a", u"aa", 22, Where::Anywhere},
    {u"e", u"ee", 30, Where::Anywhere},
    {u"o", u"oo", 22, Where::Anywhere},
    // Letters that sound alike.
    {u"e", u"ä", 20, Where::Anywhere},
    {u"a", u"ä", 20, Where::Anywhere}, // the dots left out
    {u"o", u"ö", 30, Where::Anywhere},
    {u"u", u"ü", 30, Where::Anywhere},
    {u"au", u"äu", 20, Where::Anywhere},
    {u"eu", u"äu", 20, Where::Anywhere},
    {u"oi", u"eu", 20, Where::Anywhere},
    {u"s", u"ß", 20, Where::Anywhere},
    {u"ss", u"ß", 20, Where::Anywhere},
    {u"ß", u"ss", 20, Where::Anywhere},
    {u"f", u"v", 20, Where::Anywhere},
    {u"f", u"pf", 20, Where::Start},
    {u"ks", u"x", 20, Where::Anywhere},
    {u"x", u"chs", 20, Where::Anywhere},
    {u"ks", u"cks", 20, Where::Anywhere},
    {u"ck", u"g", 30, Where::AfterVowel},
    {u"l", u"el", 20, Where::End},
    {u"n", u"en", 20, Where::End},
    {u"r", u"er", 20, Where::End},
    {u"ie", u"i", 30, Where::Anywhere},
    {u"d", u"t", 30, Where::Syllable},
    {u"g", u"k", 30, Where::Syllable},
    {u"b", u"p", 30, Where::Syllable},
    {u"ä", u"e", 30, Where::Anywhere},
    {u"äu", u"eu", 30, Where::Anywhere},
    {u"ai", u"ei", 30, Where::Anywhere},
    {u"ei", u"ai", 30, Where::Anywhere},
    {u"ß", u"s", 30, Where::Anywhere},
    {u"v", u"f", 30, Where::Anywhere},
    {u"w", u"v", 30, Where::Anywhere},
    {u"f", u"ph", 40, Where::Anywhere},
    {u"chs", u"x", 30, Where::Anywhere},
    {u"ts", u"tz", 30, Where::Anywhere},
    {u"ts", u"z", 30, Where::Anywhere},
    {u"f", u"pf", 30, Where::Anywhere},
    // Marks put where the word has none: doubled letters and h too many.
    {u"tt", u"t", 30, Where::Anywhere},
    {u"mm", u"m", 30, Where::Anywhere},
    {u"nn", u"n", 30, Where::Anywhere},
    {u"ll", u"l", 30, Where::Anywhere},
    {u"ss", u"s", 30, Where::Anywhere},
    {u"ff", u"f", 30, Where::Anywhere},
    {u"pp", u"p", 30, Where::Anywhere},
    {u"rr", u"r", 30, Where::Anywhere},
    {u"ck", u"k", 30, Where::Anywhere},
    {u"tz", u"z", 30, Where::Anywhere},
    {u"ah", u"a", 30, Where::Anywhere},
    {u"eh", u"e", 30, Where::Anywhere},
    {u"oh", u"o", 30, Where::Anywhere},
    {u"uh", u"u", 30, Where::Anywhere},
    {u"d", u"t", 30, Where::Anywhere},
    {u"t", u"d", 30, Where::Anywhere},
    {u"g", u"k", 30, Where::Anywhere},
    {u"k", u"g", 30, Where::Anywhere},
    {u"b", u"p", 30, Where::Anywhere},
    {u"p", u"b", 30, Where::Anywhere},
    // Rarer: dialect and letters seldom met.
    {u"i", u"ü", 40, Where::Anywhere},
    {u"e", u"ö", 40, Where::Anywhere},
    {u"ü", u"i", 40, Where::Anywhere},
    {u"ö", u"e", 40, Where::Anywhere},
    {u"ch", u"sch", 40, Where::Anywhere},
    {u"sch", u"ch", 40, Where::Anywhere},
    {u"ng", u"nk", 40, Where::Anywhere},
    {u"nk", u"ng", 40, Where::Anywhere},
    {u"ph", u"f", 40, Where::Anywhere},
    {u"ei", u"ie", 40, Where::Anywhere},
    {u"ie", u"ei", 40, Where::Anywhere},
};

bool isVowel(QChar c)
{
    return QStringView(u"aeiouäöüy").contains(c);
}

bool fits(QStringView word, qsizetype at, qsizetype length, Where where)
{
    const qsizetype after = at + length;
    switch (where) {
    case Where::Anywhere:
        return true;
    case Where::Start:
        return at == 0;
    case Where::End:
        return after == word.size();
    case Where::AfterVowel:
        // Not doubled where it is doubled already, nor at the start.
        // A lengthening h counts as the vowel it marks: Fahr|rad.
        // Never after two vowels (ei, au, eu, ie, aa): they are long, and a long vowel is followed by one consonant.
        return at > 0 && (isVowel(word[at - 1]) || word[at - 1] == u'h') &&
               !(at > 1 && isVowel(word[at - 1]) && isVowel(word[at - 2])) &&
               (after == word.size() || word[after] != word[at]);
    case Where::Syllable:
        return after == word.size() || !isVowel(word[after]);
    }
    return false;
}

// Every word one confusion away from `word`, at `cost` more than `word` itself cost, in table order.
template <typename Add> void undoOne(const QString& word, int cost, Add add)
{
    for (const Confusion& c : kConfusions) {
        const QStringView written(c.written);
        for (qsizetype at = word.indexOf(written); at >= 0; at = word.indexOf(written, at + 1)) {
            if (!fits(word, at, written.size(), c.where))
                continue;
            QString made = word;
            made.replace(at, written.size(), QString::fromUtf16(c.meant));
            if (!add(std::move(made), cost + c.cost))
                return;
        }
    }
}

} // namespace

QList<SoundSpelling::Candidate> SoundSpelling::candidates(QStringView word, int most)
{
    QList<Candidate> out;
    QHash<QString, qsizetype> seen; // word -> its place in out, -1 for the word itself
    const QString original = word.toString();
    seen.insert(original, -1);
    auto add = [&](QString made, int cost) {
        const auto it = seen.constFind(made);
        if (it != seen.cend()) {
            if (it.value() >= 0 && out[it.value()].cost > cost)
                out[it.value()].cost = cost;
            return true;
        }
        if (out.size() >= most)
            return false;
        seen.insert(made, out.size());
        out.append(Candidate{std::move(made), cost});
        return true;
    };
    auto byCost = [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; };
    undoOne(original, 0, add);
    // Two confusions in one word: the cheapest single ones are undone once more first, so that the bound cuts
    // off the unlikely pairs.
    std::stable_sort(out.begin(), out.end(), byCost);
    for (qsizetype i = 0; i < out.size(); ++i)
        seen[out[i].word] = i;
    const QList<Candidate> singles = out;
    for (const Candidate& first : singles) {
        if (out.size() >= most)
            break;
        undoOne(first.word, first.cost, add);
    }
    std::stable_sort(out.begin(), out.end(), byCost);
    return out;
}

QList<SoundSpelling::Candidate> SoundSpelling::corrections(QStringView word, int mostCost)
{
    QList<Candidate> out;
    QSet<QString> seen;
    const QString original = word.toString();
    undoOne(original, 0, [&](QString made, int cost) {
        if (cost <= mostCost && made != original && !seen.contains(made)) {
            seen.insert(made);
            out.append(Candidate{std::move(made), cost});
        }
        return true;
    });
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    return out;
}
