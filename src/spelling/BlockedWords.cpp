#include "spelling/BlockedWords.h"

#include <QString>

namespace {

// The project's own list, written small with ss for ß. "word" blocks the word alone, "word*" every word that
// begins with it, "*word" every word that ends with it. Beginnings and endings only where no harmless word
// shares them: "arsch*" but not "*arsch" (Marsch, Barsch), "mongo" but not "mongo*" (Mongolei).
const char16_t* const kBlocked[] = {
    // Vulgar words for the body, sex and excrement.
    u"arsch*",
    u"*arschloch",
    u"verarsch*",
    u"scheiss*",
    u"*scheisse",
    u"*scheisser",
    u"beschiss*",
    u"schiss",
    u"schisser",
    u"kack*",
    u"*kacke",
    u"piss*",
    u"*pisse",
    u"verpiss*",
    u"angepisst",
    u"kotz*",
    u"*kotze",
    u"fick*",
    u"*ficken",
    u"*ficker",
    u"gefickt",
    u"fotze*",
    u"*fotze",
    u"möse",
    u"mösen",
    u"muschi",
    u"muschis",
    u"pimmel*",
    u"*pimmel",
    u"schwanzlutscher",
    u"titte*",
    u"*titten",
    u"wichs*",
    u"*wichser",
    u"wix*",
    u"bums*",
    u"gebumst",
    u"geil*",
    u"porno*",
    u"sex",
    u"sexy",
    u"nutte*",
    u"*nutte",
    u"*nutten",
    u"hure*",
    u"*hure",
    u"*huren",
    u"hurensohn*",
    u"schlampe",
    u"schlampen",
    u"flittchen",
    u"fresse",
    u"hackfresse",
    u"furz*",
    u"*furz",
    u"rotze",
    u"fuck*",
    u"shit",
    u"bitch*",
    // Insults.
    u"bastard*",
    u"*bastard",
    u"missgeburt*",
    u"idiot",
    u"idioten",
    u"vollidiot*",
    u"trottel*",
    u"*trottel",
    u"depp",
    u"deppen",
    u"blödmann*",
    u"penner",
    u"spast*",
    u"spacko*",
    u"mongo",
    u"mongos",
    u"schwachkopf*",
    u"drecksau",
    u"dreckschwein",
    u"sau*hund",
    u"mistkerl*",
    u"miststück*",
    u"schwuchtel*",
    u"tunte",
    u"tunten",
    // Slurs against people for their origin or faith.
    u"neger*",
    u"*neger",
    u"nigger*",
    u"kanake*",
    u"kanacke*",
    u"zigeuner*",
    u"*zigeuner",
    u"schlitzauge*",
    u"judensau",
    u"polacke*",
    u"itaker*",
    u"kümmeltürke*",
    u"nazi",
    u"nazis",
    u"krüppel*",
    u"*krüppel",
};

QString folded(QStringView word)
{
    QString s = word.toString().toLower();
    s.replace(u'ß', QLatin1String("ss"));
    return s;
}

bool matches(const QString& word, QStringView entry)
{
    const bool start = entry.startsWith(u'*');
    const bool end = entry.endsWith(u'*');
    const QStringView core = entry.sliced(start ? 1 : 0, entry.size() - (start ? 1 : 0) - (end ? 1 : 0));
    const qsizetype star = core.indexOf(u'*'); // "sau*hund": one beginning and one ending
    if (star >= 0)
        return word.startsWith(core.first(star)) && word.endsWith(core.sliced(star + 1)) &&
               word.size() >= core.size() - 1;
    if (start && end)
        return word.contains(core);
    if (start)
        return word.endsWith(core);
    if (end)
        return word.startsWith(core);
    return word == core;
}

} // namespace

bool BlockedWords::blocked(QStringView word)
{
    const QString w = folded(word);
    for (const char16_t* entry : kBlocked) {
        if (matches(w, QStringView(entry)))
            return true;
    }
    return false;
}
