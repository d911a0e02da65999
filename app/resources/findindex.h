#pragma once
// One search over every text the program shows. Words are found as Qt finds them (Unicode word
// boundaries) and compared without case or accents; every word of a query must match in the same
// text, at the start of a word, quoted words as a phrase, a small typo allowed at a lower rank.

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

namespace vs::find {

struct Document {
    QString text;       // as the program shows it
    int nameLength = 0; // the leading part of the text that names a house, world, unit or building
};

// A stretch of a document's text, in characters.
struct Span {
    int start = 0;
    int length = 0;
    bool operator==(const Span &) const = default;
};

enum class Grade : unsigned char { None, Typo, Prefix, Exact };

struct Result {
    int document = -1;
    int score = 0;
    std::vector<Span> hits; // every match in the document, in text order
};

// What a query asks for, as the search reads it.
struct Query {
    struct Term {
        std::vector<QString> words; // folded; more than one is a phrase
    };
    std::vector<Term> terms;
    // The longest query read: past these, a pasted text is cut, so a keystroke costs the same
    // whatever lies in the field.
    static constexpr int MaxCharacters = 1000;
    static constexpr int MaxTerms = 16;
    static constexpr int MaxWordLength = 64;
    static Query parse(QStringView text);
    bool isEmpty() const { return terms.empty(); }
};

class Index {
public:
    // Returns the document's number, its place in the order documents were added.
    int add(Document document);
    int size() const { return int(m_documents.size()); }
    const Document &document(int i) const { return m_documents.at(size_t(i)).document; }
    // Best first; equal scores in the order the documents were added.
    std::vector<Result> search(const Query &query) const;
    std::vector<Result> search(QStringView query) const { return search(Query::parse(query)); }
    // What the index holds in memory, texts included.
    size_t bytes() const;

    // The form words are compared in: compatibility decomposition, without combining marks, case folded.
    static QString fold(QStringView word);

private:
    struct Word {
        int vocabulary; // the folded word's number
        int start;
        int length;
    };
    struct Entry {
        Document document;
        std::vector<Word> words;
    };
    int wordNumber(const QString &folded);
    std::vector<Grade> grades(const QString &queryWord) const;

    std::vector<QString> m_vocabulary;
    QHash<QString, int> m_numbers;
    std::vector<Entry> m_documents;
};

// Each word of a text: where it lies, and its folded form.
struct TextWord {
    int start;
    int length;
    QString folded;
};
std::vector<TextWord> wordsOf(QStringView text);

// How a query word matches a word of the text.
Grade gradeOf(const QString &queryWord, const QString &word);

// A few lines' worth of a document around its first hit, on one line, with the hits moved into it.
struct Snippet {
    QString text;
    std::vector<Span> hits;
};
Snippet snippetOf(const QString &text, const std::vector<Span> &hits, int around = 60);

} // namespace vs::find
