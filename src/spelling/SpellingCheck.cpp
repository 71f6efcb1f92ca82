#include "spelling/SpellingCheck.h"

#include "core/RecordAlphabet.h"
#include "spelling/BlockedWords.h"
#include "spelling/CompoundWords.h"
#include "spelling/GermanDictionary.h"
#include "spelling/SoundKey.h"
#include "spelling/SoundSpelling.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

bool onlyRecordCharacters(QStringView text)
{
    return std::all_of(text.begin(), text.end(), RecordAlphabet::contains);
}

// Calls `visit` with the start and the text of every word of a record; words are separated by spaces.
template <typename Visit> void forEachWord(const QString& record, Visit visit)
{
    const int n = int(record.size());
    for (int i = 0; i < n;) {
        if (record[i] == u' ') {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && record[j] != u' ')
            ++j;
        visit(i, QStringView(record).sliced(i, j - i));
        i = j;
    }
}

QString capitalised(const QString& word)
{
    QString s = word;
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// The candidates tried for one word at most: each costs a lookup, a compound's several.
constexpr int kMostLookups = 2500;

// What a candidate costs besides the confusions undone (SoundSpelling's scale, 10 for the commonest one).
constexpr int kCapitalCost = 5;       // a noun written small
constexpr int kNotANounCost = 5;      // a word with a capital that is no noun
constexpr int kCompoundCost = 5;      // known only as a compound, after a word of the same confusions
constexpr int kMostCompoundCost = 29; // one common confusion

// Words further from the misspelling than this are left to the dictionary's own suggestions, which weigh more
// than the sounds.
constexpr int kMostCost = 40;

// What a candidate from the sound index costs: kSoundAlikeCost and kSoundAlikeStep per step of soundDistance (one
// step is one likely confusion); no more steps than kMostSoundAlikeSteps.
constexpr int kSoundAlikeCost = 20;
constexpr int kSoundAlikeStep = 5;
constexpr int kMostSoundAlikeSteps = 3;
// A candidate of the confusion table that sounds different from what the child wrote (Schneemahn, Schneemahnen).
constexpr int kOtherSoundCost = 10;
// Repairing one part of a compound: parts of this many letters, the known one of kShortestKnownPart, words up to
// kLongestWordForPartRepair letters, at most kMostPartCandidates made per part.
constexpr int kShortestPartForRepair = 3;
constexpr int kShortestKnownPart = 4;
constexpr int kLongestWordForPartRepair = 30;
constexpr int kMostPartCandidates = 60;
// The lookups all repairs of parts of one word may take together: they run for every cut of a long word.
constexpr int kMostPartLookups = 300;

// Pairs of letters that stand for one sound or sounds children confuse: a step to swap them.
bool soundsAlike(QChar a, QChar b)
{
    static const char16_t* const kPairs[] = {u"eä", u"aä", u"oö", u"uü", u"iü", u"fv", u"vw", u"dt",
                                             u"bp", u"gk", u"kc", u"sß", u"zs", u"xk", u"ie", u"ay"};
    for (const char16_t* p : kPairs) {
        if ((a == p[0] && b == p[1]) || (a == p[1] && b == p[0]))
            return true;
    }
    return false;
}

// A weighted edit distance between two words in small letters, in steps: one step to swap letters that sound
// alike, or to put in or leave out an h, an e after i, or a letter beside the same one (a doubled consonant);
// three steps for any other letter swapped, put in or left out.
int soundDistance(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    auto indel = [](const QString& s, qsizetype i) {
        const QChar c = s[i];
        const bool doubled = (i > 0 && s[i - 1] == c) || (i + 1 < s.size() && s[i + 1] == c);
        return c == u'h' || doubled || (c == u'e' && i > 0 && s[i - 1] == u'i') ? 1 : 3;
    };
    std::vector<int> row(size_t(m + 1)), next(size_t(m + 1));
    row[0] = 0;
    for (qsizetype j = 1; j <= m; ++j)
        row[size_t(j)] = row[size_t(j - 1)] + indel(b, j - 1);
    for (qsizetype i = 1; i <= n; ++i) {
        next[0] = row[0] + indel(a, i - 1);
        for (qsizetype j = 1; j <= m; ++j) {
            const QChar x = a[i - 1];
            const QChar y = b[j - 1];
            const int swap = x == y ? 0 : soundsAlike(x, y) ? 1 : 3;
            next[size_t(j)] = std::min(
                {row[size_t(j - 1)] + swap, row[size_t(j)] + indel(a, i - 1), next[size_t(j - 1)] + indel(b, j - 1)});
        }
        std::swap(row, next);
    }
    return row[size_t(m)];
}

// Candidates without repeats, each at the lowest cost it was made at.
class CandidateList
{
public:
    void add(const QString& word, int cost)
    {
        const auto found = m_at.constFind(word);
        if (found == m_at.cend()) {
            m_at.insert(word, m_list.size());
            m_list.append(SoundSpelling::Candidate{word, cost});
        } else if (m_list[found.value()].cost > cost) {
            m_list[found.value()].cost = cost;
        }
    }
    QList<SoundSpelling::Candidate> sorted()
    {
        std::stable_sort(m_list.begin(), m_list.end(), [](const auto& x, const auto& y) { return x.cost < y.cost; });
        return m_list;
    }

private:
    QList<SoundSpelling::Candidate> m_list;
    QHash<QString, qsizetype> m_at;
};

// The confusion table's candidates for a word in small letters, those of another sound than the word's at a
// higher cost, and the dictionary's listed words that sound like it.
void addCandidates(const GermanDictionary& dictionary, const QString& small, int most, int offset, CandidateList& out)
{
    const QString key = SoundKey::of(small);
    for (const SoundSpelling::Candidate& c : SoundSpelling::candidates(small, most))
        out.add(c.word, offset + c.cost + (SoundKey::of(c.word) != key ? kOtherSoundCost : 0));
    for (const QString& listed : dictionary.soundAlikes(small)) {
        const QString w = listed.toLower();
        if (w == small)
            continue;
        const int steps = soundDistance(small, w);
        if (steps <= kMostSoundAlikeSteps)
            out.add(w, offset + kSoundAlikeCost + kSoundAlikeStep * steps);
    }
}

bool knowsPart(const GermanDictionary& dictionary, const QString& small)
{
    QString noun = small;
    noun[0] = noun[0].toUpper();
    return dictionary.knows(noun) || dictionary.knows(small);
}

// Compounds are misspelled in one part mostly (Schnee|mahn, Buta|brot): where the word splits into a known part
// of four letters or more and a rest the dictionary does not know, the rest's candidates joined to the known part.
void addPartCandidates(const GermanDictionary& dictionary, const QString& small, CandidateList& out)
{
    const int n = int(small.size());
    if (n < 2 * kShortestPartForRepair + 1 || n > kLongestWordForPartRepair)
        return;
    int lookups = 0;
    for (int cut = kShortestPartForRepair; cut <= n - kShortestPartForRepair && lookups < kMostPartLookups; ++cut) {
        const QString head = small.left(cut);
        const QString tail = small.mid(cut);
        const bool headKnown = head.size() >= kShortestKnownPart && knowsPart(dictionary, head);
        const bool tailKnown = tail.size() >= kShortestKnownPart && knowsPart(dictionary, tail);
        if (headKnown == tailKnown)
            continue;
        CandidateList parts;
        addCandidates(dictionary, headKnown ? tail : head, kMostPartCandidates, 0, parts);
        for (const SoundSpelling::Candidate& c : parts.sorted()) {
            if (c.cost > kMostCost || lookups >= kMostPartLookups)
                break;
            ++lookups;
            if (!knowsPart(dictionary, c.word))
                continue;
            // Only what the dictionary knows whole: splitting each joined word as a compound would cost seconds.
            const QString joined = headKnown ? head + c.word : c.word + tail;
            if (knowsPart(dictionary, joined))
                out.add(joined, c.cost);
        }
    }
}

// All candidates for a word in small letters, cheapest first.
QList<SoundSpelling::Candidate> candidatesFor(const GermanDictionary& dictionary, const QString& small)
{
    CandidateList out;
    addCandidates(dictionary, small, SoundSpelling::kMostCandidates, 0, out);
    addPartCandidates(dictionary, small, out);
    return out.sorted();
}

// Letters a listed word may be longer or shorter than a long word to fill its menu, and the steps of
// soundDistance it may be away (three letters of any kind, or more that sound alike).
constexpr int kMostLengthDifference = 3;
constexpr int kMostNearSteps = 9;
// The longest part of a compound looked up when finding a long word's corrections part by part.
constexpr int kLongestPart = 24;

// Whether the dictionary file lists a piece of a word as it is written, beginning a word or written small.
bool listedPiece(const GermanDictionary& dictionary, const QString& piece)
{
    return dictionary.lists(piece) || dictionary.lists(capitalised(piece)) || dictionary.lists(piece.toLower());
}

// Whether a piece of a word is a listed word, perhaps followed by a linking letter or two.
bool listedPart(const GermanDictionary& dictionary, const QString& piece)
{
    if (listedPiece(dictionary, piece))
        return true;
    for (const QString& link : CompoundWords::links()) {
        if (!link.isEmpty() && piece.size() - link.size() >= CompoundWords::kShortestPart && piece.endsWith(link) &&
            listedPiece(dictionary, piece.chopped(link.size())))
            return true;
    }
    return false;
}

// Whether putting `letter` in at `at` doubles a consonant after two vowels (Wein|nachts): a long vowel or a
// diphthong is followed by one consonant.
bool doublesAfterTwoVowels(const QString& word, int at, QChar letter)
{
    static const QString kVowels = QStringLiteral("aeiouäöüy");
    int first = -1; // where the doubled pair would begin
    if (at > 0 && word[at - 1] == letter)
        first = at - 1;
    else if (at < word.size() && word[at].toLower() == letter)
        first = at;
    return first >= 2 && !kVowels.contains(letter) && kVowels.contains(word[first - 1].toLower()) &&
           kVowels.contains(word[first - 2].toLower());
}

// Whether two letters lie side by side in a row of the German keyboard: the commonest slip of the fingers.
bool besideOnTheKeyboard(QChar a, QChar b)
{
    static const QString kRows[] = {QStringLiteral("qwertzuiopü"), QStringLiteral("asdfghjklöä"),
                                    QStringLiteral("yxcvbnm")};
    const QChar x = a.toLower();
    const QChar y = b.toLower();
    for (const QString& row : kRows) {
        const qsizetype i = row.indexOf(x);
        const qsizetype j = row.indexOf(y);
        if (i >= 0 && j >= 0 && std::abs(i - j) == 1)
            return true;
    }
    return false;
}

// One letter left out, put in, swapped or changed: the letters from `at` to `to` replaced by `by`.
struct Edit
{
    int at;
    int to;
    QString by;
};

// The words one letter away from a long word (left out, put in, swapped or changed) that may be offered
// (SpellingCheck::isWord), nearest by soundDistance first, at most `most`. Such a word is listed whole, or joins
// listed words; the parts left as the word has them split its beginning and its end as they are, so a letter is
// changed only in a piece between where the beginning splits into listed words and where the end does, and only
// where that piece changed is a listed word is the whole looked up. nuspell's own check of every edit of a long
// word would take seconds.
QStringList wordsOneLetterAway(const GermanDictionary& dictionary, const QString& word, int most)
{
    const int n = int(word.size());
    const QStringList links = CompoundWords::links();
    // begins[i]: the word up to i splits into listed words, each with its link; ends[j]: the word from j on does.
    std::vector<char> begins(size_t(n + 1), 0);
    std::vector<char> ends(size_t(n + 1), 0);
    begins[0] = 1;
    for (int from = 0; from < n; ++from) {
        if (!begins[size_t(from)])
            continue;
        for (int to = from + CompoundWords::kShortestPart; to < n && to - from <= kLongestPart; ++to) {
            if (!listedPiece(dictionary, word.mid(from, to - from)))
                continue;
            for (const QString& link : links) {
                if (to + link.size() < n && QStringView(word).sliced(to).startsWith(link))
                    begins[size_t(to + link.size())] = 1;
            }
        }
    }
    ends[size_t(n)] = 1;
    for (int to = n; to > 0; --to) {
        if (!ends[size_t(to)])
            continue;
        for (int from = to - CompoundWords::kShortestPart; from > 0 && to - from <= kLongestPart; --from) {
            if (!listedPiece(dictionary, word.mid(from, to - from)))
                continue;
            for (const QString& link : links) {
                if (from - link.size() > 0 && QStringView(word).sliced(0, from).endsWith(link))
                    ends[size_t(from - link.size())] = 1;
            }
        }
    }
    static const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüß");
    std::vector<Edit> edits;
    for (int i = 0; i <= n; ++i) {
        if (i < n)
            edits.push_back(Edit{i, i + 1, QString()});
        if (i + 1 < n)
            edits.push_back(Edit{i, i + 2, QString(word[i + 1]) + word[i]});
        for (const QChar c : kLetters) {
            if (!doublesAfterTwoVowels(word, i, c))
                edits.push_back(Edit{i, i, QString(c)});
            if (i < n && word[i] != c && i > 0)
                edits.push_back(Edit{i, i + 1, QString(c)});
        }
    }
    QSet<QString> tried;
    const QString small = word.toLower();
    // Steps of soundDistance, whether the letter changed is no key beside the one typed, the word.
    std::vector<std::tuple<int, bool, QString>> near;
    for (const Edit& e : edits) {
        const QString edited = word.left(e.at) + e.by + word.mid(e.to);
        if (edited == word || tried.contains(edited))
            continue;
        tried.insert(edited);
        bool inAPart = dictionary.lists(edited);
        for (int from = e.at; from >= 0 && !inAPart; --from) {
            if (!begins[size_t(from)])
                continue;
            for (int to = e.to; to <= n && !inAPart; ++to) {
                const QString piece = word.mid(from, e.at - from) + e.by + word.mid(e.to, to - e.to);
                if (piece.size() > kLongestPart)
                    break;
                inAPart = ends[size_t(to)] && listedPart(dictionary, piece);
            }
        }
        if (inAPart) {
            const bool slip = e.to == e.at + 1 && e.by.size() == 1 && besideOnTheKeyboard(word[e.at], e.by[0]);
            near.emplace_back(soundDistance(small, edited.toLower()), !slip, edited);
        }
    }
    // Only the nearest are offered: a letter that sounds alike (a doubled one, an h) before any other letter,
    // which joins listed words as readily (Weihnachts, Weibnachts). Among equally near ones a slip to the key
    // beside comes first (Haltestekle: Haltestelle), then the text decides, so they come in the same order in
    // every run. Whether one is a word takes milliseconds for a long one: only as many as the menu needs are asked.
    std::sort(near.begin(), near.end());
    QStringList out;
    int nearest = INT_MAX;
    for (const auto& [steps, noSlip, edited] : near) {
        if (out.size() == most || steps > nearest)
            break;
        if (!BlockedWords::blocked(edited) && SpellingCheck::isWord(dictionary, edited)) {
            out << edited;
            nearest = steps;
        }
    }
    return out;
}

// In place of nuspell's search for a long word: the words one letter away, then the listed words of about its
// length and its first letter, nearest to it by soundDistance first.
QStringList nearestListed(const GermanDictionary& dictionary, const QString& word)
{
    const QString small = word.toLower();
    const int n = int(word.size());
    std::vector<std::pair<int, QString>> near;
    for (const QString& w : dictionary.listedLike(word[0], n - kMostLengthDifference, n + kMostLengthDifference)) {
        const int steps = soundDistance(small, w.toLower());
        if (steps <= kMostNearSteps)
            near.emplace_back(steps, w);
    }
    // What nuspell's search finds first, and compounds no file lists (Weinachtsgeschenkpapier).
    for (const QString& e : wordsOneLetterAway(dictionary, word, SpellingCheck::kMaxSuggestions))
        near.emplace_back(soundDistance(small, e.toLower()) - kMostNearSteps - 1, e);
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& entry : near) {
        // A word and its small form are one suggestion; the nearer one stays.
        if (!out.contains(entry.second, Qt::CaseInsensitive))
            out << entry.second;
    }
    return out;
}

// Whether one of the dictionary's own suggestions may be offered: every word of it a word (SpellingCheck::isWord),
// none vulgar.
bool isOfferable(const GermanDictionary& dictionary, const QString& suggestion)
{
    const QStringList words = suggestion.split(u' ', Qt::SkipEmptyParts);
    // A word split in two keeps two words (zu Hause), not a letter and the rest (h aus).
    return !words.isEmpty() && std::all_of(words.begin(), words.end(), [&](const QString& w) {
        return (words.size() == 1 || w.size() >= 2) && !BlockedWords::blocked(w) &&
               SpellingCheck::isWord(dictionary, w);
    });
}

} // namespace

SpellingCheck::SpellingCheck(std::shared_ptr<const GermanDictionary> dictionary, Lookup lookup)
    : m_dictionary(std::move(dictionary)), m_lookup(std::move(lookup))
{
}

SpellingCheck::~SpellingCheck() = default;

QList<SpellingCheck::Word> SpellingCheck::unknownWords(const QString& record)
{
    if (const QList<Word>* known = m_lines.object(record))
        return *known;
    auto words = std::make_unique<QList<Word>>();
    forEachWord(record, [&](int at, QStringView word) {
        if (onlyRecordCharacters(word) && !knows(word))
            words->append(Word{at, int(word.size())});
    });
    const QList<Word> result = *words;
    m_lines.insert(record, words.release());
    return result;
}

QList<SpellingCheck::Word> SpellingCheck::rememberedUnknownWords(const QString& record, bool& complete) const
{
    complete = true;
    if (const QList<Word>* known = m_lines.object(record))
        return *known;
    QList<Word> words;
    forEachWord(record, [&](int at, QStringView word) {
        if (!onlyRecordCharacters(word))
            return;
        if (const bool* known = m_words.object(word.toString())) {
            if (!*known)
                words.append(Word{at, int(word.size())});
        } else {
            complete = false;
        }
    });
    return words;
}

bool SpellingCheck::knows(QStringView word)
{
    const QString key = word.toString();
    if (const bool* known = m_words.object(key))
        return *known;
    const bool known = m_lookup(*m_dictionary, word);
    m_words.insert(key, new bool(known));
    return known;
}

QStringList SpellingCheck::suggestions(const QString& word)
{
    if (const QStringList* known = m_suggestions.object(word))
        return *known;
    const QStringList found = find(*m_dictionary, word);
    remember(word, found);
    return found;
}

void SpellingCheck::remember(const QString& word, const QStringList& suggestions)
{
    m_suggestions.insert(word, new QStringList(suggestions));
}

bool SpellingCheck::isKnown(const GermanDictionary& dictionary, QStringView word)
{
    return dictionary.knows(word) || CompoundWords::known(dictionary, word);
}

bool SpellingCheck::isWord(const GermanDictionary& dictionary, const QString& word)
{
    if (dictionary.knows(word))
        return dictionary.lists(word) || !CompoundWords::looksCompound(dictionary, word) ||
               CompoundWords::joinsListedWords(dictionary, word);
    return CompoundWords::known(dictionary, word, kShortestSuggestedPart, true);
}

QStringList SpellingCheck::find(const GermanDictionary& dictionary, const QString& word)
{
    if (word.isEmpty() || word.size() > kLongestWordWithSuggestions)
        return {};
    struct Found
    {
        QString word;
        int cost;
        int rank; // its place among the dictionary's own suggestions
    };
    // The candidates, their parts and their forms meet the same words over and over.
    const GermanDictionary::Memo memo(dictionary);
    const bool capital = word[0].isUpper();
    QList<SoundSpelling::Candidate> made = candidatesFor(dictionary, word.toLower());
    made.prepend(SoundSpelling::Candidate{word.toLower(), 0}); // the letters right, the capital not
    QList<Found> found;
    QSet<QString> have;
    int cutoff = INT_MAX;
    int lookups = 0;
    auto consider = [&](const QString& form, int cost) {
        if (form == word || have.contains(form) || !onlyRecordCharacters(form) || BlockedWords::blocked(form))
            return;
        ++lookups;
        if (dictionary.knows(form)) {
            // nuspell joins words by its own compounding as readily as the misspelling's parts (Wein|nachts|mann,
            // Bären|hölle): what the file does not list is a compound, and taken as one only under the stricter rule.
            if (!dictionary.lists(form) && CompoundWords::looksCompound(dictionary, form)) {
                if (!CompoundWords::joinsListedWords(dictionary, form))
                    return;
                cost += kCompoundCost;
            }
            // A word written with a capital is most likely a noun: one the dictionary knows only written
            // small (and so also at a sentence's start) comes after one.
            if (capital && !CompoundWords::isNoun(dictionary, form))
                cost += kNotANounCost;
        } else if (cost <= kMostCompoundCost && CompoundWords::known(dictionary, form, kShortestSuggestedPart, true)) {
            // The dictionary's own words before compounds made up of them (Fahrrad before Fahr|rat). A
            // compound is offered only for one likely confusion and of longer parts: undoing more makes
            // compounds of odd little words (Strass|see) out of most misspellings.
            cost += kCompoundCost;
        } else {
            return;
        }
        have.insert(form);
        found.append(Found{form, cost, INT_MAX});
    };
    for (const SoundSpelling::Candidate& c : made) {
        if (c.cost > cutoff || c.cost > kMostCost || lookups >= kMostLookups)
            break;
        if (capital) {
            consider(capitalised(c.word), c.cost);
        } else {
            consider(c.word, c.cost);
            // A noun written small: the capital costs a little. Any other word is known with a capital too
            // (at a sentence's start), which a list's word never needs.
            const QString noun = capitalised(c.word);
            if (CompoundWords::isNoun(dictionary, noun) ||
                (!dictionary.knows(noun) && CompoundWords::known(dictionary, noun, kShortestSuggestedPart, true)))
                consider(noun, c.cost + kCapitalCost);
        }
        // Enough found: only those as likely as the last one needed are looked for still.
        if (found.size() >= kMaxSuggestions && cutoff == INT_MAX) {
            std::vector<int> costs;
            for (const Found& f : found)
                costs.push_back(f.cost);
            std::nth_element(costs.begin(), costs.begin() + (kMaxSuggestions - 1), costs.end());
            cutoff = costs[kMaxSuggestions - 1];
        }
    }
    // The dictionary's own suggestions take most of the time for a long word (its n-gram search reads the whole
    // word list); they only order equally likely candidates and fill the menu. Five of different costs, the
    // fifth cheaper than any other, fill it in an order they cannot change.
    bool decided = false;
    if (found.size() >= kMaxSuggestions) {
        std::vector<int> costs;
        for (const Found& f : found)
            costs.push_back(f.cost);
        std::sort(costs.begin(), costs.end());
        const auto end = costs.begin() + std::min<qsizetype>(found.size(), kMaxSuggestions + 1);
        decided = std::adjacent_find(costs.begin(), end) == end;
    }
    const QStringList ownOrder = decided                                         ? QStringList()
                                 : word.size() > kLongestWordForDictionarySearch ? nearestListed(dictionary, word)
                                                                                 : dictionary.suggestions(word);
    for (Found& f : found)
        f.rank = int(ownOrder.indexOf(f.word));
    // Among equally likely ones, the dictionary's order decides; those it does not offer come after them.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.cost != b.cost)
            return a.cost < b.cost;
        return unsigned(a.rank) < unsigned(b.rank);
    });
    // The dictionary's own suggestions that sound like the word before those that do not (Wintajacke:
    // Winterjacke before Wackelkontakt), the nearest first.
    QStringList own = ownOrder;
    const QString key = SoundKey::of(word);
    {
        const QString small = word.toLower();
        std::vector<std::pair<int, QString>> ranked;
        for (const QString& s : own)
            ranked.emplace_back((SoundKey::of(s) == key ? 0 : 1000) + soundDistance(small, s.toLower()), s);
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        own.clear();
        for (const auto& r : ranked)
            own << r.second;
    }
    QStringList offered;
    for (const Found& f : found) {
        if (offered.size() == kMaxSuggestions)
            break;
        offered.append(f.word);
    }
    for (const QString& s : own) {
        if (offered.size() == kMaxSuggestions)
            break;
        // Choosing a suggestion passes no input rule, so one a record may not hold is never offered.
        if (s.isEmpty() || !onlyRecordCharacters(s) || offered.contains(s) || !isOfferable(dictionary, s))
            continue;
        offered.append(s);
    }
    return offered;
}

QString SpellingCheck::describe(const QString& word, const QStringList& suggestions)
{
    if (suggestions.isEmpty())
        return describeUnknown(word) + QStringLiteral(" – keine Vorschläge");
    return describeUnknown(word) + QStringLiteral(" – Vorschläge: ") + suggestions.join(QStringLiteral(", "));
}

QString SpellingCheck::describeUnknown(const QString& word)
{
    // A tooltip as wide as a word of thousands of letters would reach far beyond the screen.
    const QString shown = word.size() > kLongestShownWord ? word.left(kLongestShownWord) + u'…' : word;
    return QStringLiteral("Unbekanntes Wort: „%1“").arg(shown);
}
