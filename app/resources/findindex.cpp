#include "findindex.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <deque>

namespace vs::find {
namespace {

bool isApostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }

// How many typos a query word of this length may hold and still match.
int typosAllowed(qsizetype length) { return length >= 8 ? 2 : length >= 4 ? 1 : 0; }

// Edits (insert, delete, replace, swap two neighbours) from one word to the other, or more than
// `bound` as soon as that is certain.
int editsWithin(const QString &a, const QString &b, int bound) {
    const qsizetype n = a.size(), m = b.size();
    if (std::abs(n - m) > bound)
        return bound + 1;
    std::vector<int> before(size_t(m + 1)), previous(size_t(m + 1)), current(size_t(m + 1));
    for (qsizetype j = 0; j <= m; ++j)
        previous[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        current[0] = int(i);
        int rowBest = current[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int v = std::min(
                {previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, previous[size_t(j - 1)] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, before[size_t(j - 2)] + 1);
            current[size_t(j)] = v;
            rowBest = std::min(rowBest, v);
        }
        if (rowBest > bound)
            return bound + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return previous[size_t(m)];
}

int weightOf(Grade g) {
    switch (g) {
    case Grade::Exact:
        return 30;
    case Grade::Prefix:
        return 20;
    case Grade::Typo:
        return 8;
    case Grade::None:
        break;
    }
    return 0;
}

// A match in the name of what a text describes outranks any mention of it in prose.
constexpr int NameBonus = 40;
// An early mention ranks a little above a late one.
constexpr int EarlyBonus = 8;

} // namespace

QString Index::fold(QStringView word) {
    // Most words are plain ASCII, which neither decomposes nor folds further than to lower case.
    if (std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return word.toString().toLower();
    QString decomposed = word.toString().normalized(QString::NormalizationForm_KD);
    decomposed.removeIf([](QChar c) {
        const QChar::Category k = c.category();
        return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
    });
    return decomposed.toCaseFolded();
}

std::vector<TextWord> wordsOf(QStringView original) {
    // Control characters and halves of a broken surrogate pair part words, as a blank would; the text
    // keeps its length, so that every word keeps its place.
    QString cleaned = original.toString();
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        const QChar c = cleaned[i];
        const bool pair = i + 1 < cleaned.size() && c.isHighSurrogate() && cleaned[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        else if (c.isSurrogate() || c.category() == QChar::Other_Control)
            cleaned[i] = QLatin1Char(' ');
    }
    const QStringView text(cleaned);
    std::vector<TextWord> words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text.data(), int(text.size()));
    qsizetype start =
        finder.isAtBoundary() && (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) ? 0 : -1;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        const QTextBoundaryFinder::BoundaryReasons reasons = finder.boundaryReasons();
        if (start >= 0 && (reasons & QTextBoundaryFinder::EndOfItem)) {
            const QStringView word = text.mid(start, at - start);
            if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); }))
                words.push_back({int(start), int(at - start), Index::fold(word)});
            start = -1;
        }
        if (reasons & QTextBoundaryFinder::StartOfItem)
            start = at;
    }
    return words;
}

Grade gradeOf(const QString &queryWord, const QString &word) {
    if (word.startsWith(queryWord))
        return word.size() == queryWord.size() || isApostrophe(word[queryWord.size()]) ? Grade::Exact
                                                                                       : Grade::Prefix;
    const int bound = typosAllowed(queryWord.size());
    if (bound > 0 && editsWithin(queryWord, word, bound) <= bound)
        return Grade::Typo;
    return Grade::None;
}

Query Query::parse(QStringView text) {
    Query q;
    text = text.left(MaxCharacters);
    // Between quotes a phrase, outside them single words; an unclosed quote runs to the end.
    qsizetype from = 0;
    bool quoted = false;
    while (from <= text.size() && int(q.terms.size()) < MaxTerms) {
        qsizetype quote = text.indexOf(QLatin1Char('"'), from);
        if (quote < 0)
            quote = text.size();
        const std::vector<TextWord> words = wordsOf(text.mid(from, quote - from));
        if (quoted && !words.empty()) {
            Term phrase;
            for (const TextWord &w : words)
                phrase.words.push_back(w.folded.left(MaxWordLength));
            q.terms.push_back(std::move(phrase));
        } else {
            for (const TextWord &w : words) {
                if (int(q.terms.size()) == MaxTerms)
                    break;
                q.terms.push_back({{w.folded.left(MaxWordLength)}});
            }
        }
        from = quote + 1;
        quoted = !quoted;
    }
    return q;
}

int Index::wordNumber(const QString &folded) {
    auto it = m_numbers.constFind(folded);
    if (it != m_numbers.constEnd())
        return *it;
    const int n = int(m_vocabulary.size());
    m_vocabulary.push_back(folded);
    m_numbers.insert(folded, n);
    return n;
}

int Index::add(Document document) {
    Entry e{std::move(document), {}};
    for (TextWord &w : wordsOf(e.document.text))
        e.words.push_back({wordNumber(w.folded), w.start, w.length});
    e.words.shrink_to_fit();
    e.document.text.squeeze();
    m_documents.push_back(std::move(e));
    return int(m_documents.size()) - 1;
}

std::vector<Grade> Index::grades(const QString &queryWord) const {
    std::vector<Grade> g(m_vocabulary.size());
    for (size_t i = 0; i < m_vocabulary.size(); ++i)
        g[i] = gradeOf(queryWord, m_vocabulary[i]);
    return g;
}

std::vector<Result> Index::search(const Query &query) const {
    std::vector<Result> results;
    if (query.isEmpty())
        return results;
    // Each distinct query word against every distinct word of the texts, once. The grades stay where
    // they are made: a hash moves its values as it grows, and a long pasted phrase makes it grow.
    std::deque<std::vector<Grade>> made;
    QHash<QString, const std::vector<Grade> *> byWord;
    std::vector<std::vector<const std::vector<Grade> *>> termGrades;
    for (const Query::Term &t : query.terms) {
        termGrades.emplace_back();
        for (const QString &w : t.words) {
            const std::vector<Grade> *&g = byWord[w];
            if (!g)
                g = &made.emplace_back(grades(w));
            termGrades.back().push_back(g);
        }
    }
    for (size_t d = 0; d < m_documents.size(); ++d) {
        const Entry &e = m_documents[d];
        Result r{int(d), 0, {}};
        int firstWord = int(e.words.size());
        bool all = true;
        for (size_t t = 0; t < query.terms.size() && all; ++t) {
            const auto &g = termGrades[t];
            const size_t n = g.size();
            Grade best = Grade::None;
            bool inName = false;
            for (size_t i = 0; i + n <= e.words.size(); ++i) {
                // A phrase's words follow one another exactly, its last one perhaps only begun.
                Grade grade = Grade::Exact;
                for (size_t j = 0; j < n && grade != Grade::None; ++j) {
                    const Grade here = (*g[j])[size_t(e.words[i + j].vocabulary)];
                    if (n > 1 && (here == Grade::Typo || (here == Grade::Prefix && j + 1 < n)))
                        grade = Grade::None;
                    else
                        grade = std::min(grade, here);
                }
                if (grade == Grade::None)
                    continue;
                const Word &first = e.words[i], &last = e.words[i + n - 1];
                r.hits.push_back({first.start, last.start + last.length - first.start});
                firstWord = std::min(firstWord, int(i));
                const bool named = first.start < e.document.nameLength;
                if (grade > best) {
                    best = grade;
                    inName = named;
                } else if (grade == best) {
                    inName = inName || named;
                }
            }
            if (best == Grade::None)
                all = false;
            r.score += weightOf(best) + (inName ? NameBonus : 0);
        }
        if (!all)
            continue;
        r.score += EarlyBonus - std::min(EarlyBonus, firstWord / 8);
        std::sort(r.hits.begin(), r.hits.end(), [](const Span &a, const Span &b) {
            return std::pair(a.start, -a.length) < std::pair(b.start, -b.length);
        });
        // One mark for a stretch that two terms both match.
        std::vector<Span> merged;
        for (const Span &h : r.hits)
            if (!merged.empty() && h.start < merged.back().start + merged.back().length)
                merged.back().length =
                    std::max(merged.back().length, h.start + h.length - merged.back().start);
            else
                merged.push_back(h);
        r.hits = std::move(merged);
        results.push_back(std::move(r));
    }
    std::stable_sort(results.begin(), results.end(),
                     [](const Result &a, const Result &b) { return a.score > b.score; });
    return results;
}

size_t Index::bytes() const {
    auto stringBytes = [](const QString &s) {
        return sizeof(QString) + size_t(s.capacity()) * sizeof(QChar) + 16;
    };
    size_t total = sizeof(*this);
    for (const QString &w : m_vocabulary)
        total += stringBytes(w);
    // A hash node holds a copy of the key (sharing its text) and the number, with its bucket.
    total += size_t(m_numbers.size()) * (sizeof(QString) + sizeof(int) + 2 * sizeof(void *));
    for (const Entry &e : m_documents)
        total += sizeof(Entry) + stringBytes(e.document.text) + e.words.capacity() * sizeof(Word);
    return total;
}

Snippet snippetOf(const QString &text, const std::vector<Span> &hits, int around) {
    const int first = hits.empty() ? 0 : hits.front().start;
    qsizetype begin = std::max(0, first - around / 2);
    qsizetype end = std::min<qsizetype>(text.size(), first + around * 3 / 2);
    // Whole words at both ends.
    if (begin > 0) {
        const qsizetype space = text.indexOf(QRegularExpression(QStringLiteral("\\s")), begin);
        if (space >= 0 && space < first)
            begin = space + 1;
    }
    if (end < text.size()) {
        const qsizetype space = text.lastIndexOf(QRegularExpression(QStringLiteral("\\s")), end);
        if (space > first)
            end = space;
    }
    Snippet s;
    // Each run of white space, line breaks included, becomes one blank; hits move with the text.
    std::vector<int> at(size_t(text.size() + 1), 0);
    if (begin > 0)
        s.text += QChar(0x2026);
    bool blank = false;
    for (qsizetype i = begin; i < end; ++i) {
        at[size_t(i)] = int(s.text.size());
        const QChar c = text[i];
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            if (!blank && !s.text.isEmpty())
                s.text += QLatin1Char(' ');
            blank = true;
            continue;
        }
        blank = false;
        s.text += c;
    }
    at[size_t(end)] = int(s.text.size());
    if (end < text.size())
        s.text += QChar(0x2026);
    for (const Span &h : hits) {
        const qsizetype from = std::max<qsizetype>(h.start, begin),
                        to = std::min<qsizetype>(h.start + h.length, end);
        if (from < to)
            s.hits.push_back({at[size_t(from)], at[size_t(to)] - at[size_t(from)]});
    }
    return s;
}

} // namespace vs::find
