// Texts of the main window that follow a state, in the interface language,
// from the language tables.
#include "translations/interface_texts.h"


#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

namespace translations {

QString MemoStateLabelIn(const QString& shown, Language languageId)
{
    for (const Language from : Languages)
        for (const char* state : {"memos.state.locked", "memos.state.free"})
            if (shown == Message(state, from))
                return Message(state, languageId);
    return Message("sLabel9.start", languageId);
}

const TargetOrientationTexts& TargetOrientations(Language languageId)
{
    // The lists' items, one per line in the tables, kept for the program's
    // life so that the texts' pointers stay valid.
    struct Orientations {
        QList<QByteArray> items, values;
        TargetOrientationTexts texts{};
    };
    static std::array<Orientations, LanguageCount> all;
    Orientations& o = all[std::size_t(LanguageIndex(languageId))];
    if (o.items.isEmpty()) {
        o.items = QByteArray(FindText(languageId, "ComboBox9", TextProperty::Items)).split('\n');
        o.values = QByteArray(FindText(languageId, "Label218.orientations")).split('\n');
        for (int i = 0; i < 3; ++i) {
            o.texts.items[i] = i < o.items.size() ? o.items[i].constData() : "";
            o.texts.values[i] = i < o.values.size() ? o.values[i].constData() : "";
        }
    }
    return o.texts;
}

QString FileLinePlaceholder(Language languageId)
{
    return Message("status.file_placeholder", languageId);
}

namespace {

// The white space around a file line's words: space, tab, line feed,
// vertical tab, form feed, carriage return.
bool isLineSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

qsizetype skipLineSpace(QStringView text, qsizetype from)
{
    while (from < text.size() && isLineSpace(text[from]))
        ++from;
    return from;
}

// The length of the file-line prefix `shown` begins with: a file word of
// one of the languages, as the commands that name a file write them or the
// placeholder does, then "->", with any white space before, around and
// after; -1 when `shown` is no file line.
qsizetype fileLinePrefixLength(QStringView shown)
{
    static const char* const words[] = {"Fichier", "File", "Schedario", "Akte", "Kartei", "El archivo", "Archivo"};
    const qsizetype start = skipLineSpace(shown, 0);
    for (const char* word : words) {
        const QLatin1StringView fileWord(word);
        if (!shown.mid(start).startsWith(fileWord))
            continue;
        const qsizetype arrow = skipLineSpace(shown, start + fileWord.size());
        if (shown.mid(arrow).startsWith(u"->"))
            return skipLineSpace(shown, arrow + 2);
    }
    return -1;
}

} // namespace

QString FileLineIn(const QString& shown, Language languageId)
{
    const qsizetype prefix = fileLinePrefixLength(shown);
    if (prefix < 0)
        return shown;
    const QString rest = shown.mid(prefix).trimmed();
    if (rest.isEmpty() || rest == QLatin1String("..."))
        return FileLinePlaceholder(languageId);
    return Message("projects.file_line", languageId) + rest;
}

QString HourCaption(Language languageId)
{
    return Message("status.hour", languageId);
}

} // namespace translations
