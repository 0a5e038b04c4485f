// The program's sources hold no text of one language beside its siblings in
// the others: every text the user reads in a language comes from the
// language tables (translations/) by its key. A scan of the sources (not
// the tests) looks for the forms such texts took: a language number
// compared to choose a text, a table indexed by the language, an array of
// five texts, a "Message de Couturaline" title, a French-or-English ternary,
// and the bridges that picked a text by language.

#include "support/test_support.h"
#include "translations/source_scan.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>


namespace {

using qztest::lineOf;
using qztest::programSources;
using qztest::withoutComments;

// A literal that a user reads: three letters in a row, and not a key of the
// tables ("canvas.fill_title", "SpeedButton20.recall"), nor a file or an
// object name (one with a digit, an underscore, a colon or a slash).
bool isText(const QString& literal)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
    static const QRegularExpression key(QStringLiteral("^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)+$"));
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_:/.]*[0-9_:/][A-Za-z0-9_:/.]*$"));
    return word.match(literal).hasMatch() && !key.match(literal).hasMatch() && !name.match(literal).hasMatch();
}

bool holdsText(const QString& code)
{
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    for (const QRegularExpressionMatch& m : literal.globalMatch(code))
        if (isText(m.captured(1)))
            return true;
    return false;
}

// The code from `at` to the end of the statement that follows (the next
// semicolon outside a literal).
QString statementFrom(const QString& code, qsizetype at)
{
    bool inString = false;
    for (qsizetype i = at; i < code.size(); ++i) {
        const QChar c = code[i];
        if (inString && c == u'\\') {
            ++i;
            continue;
        }
        if (c == u'"')
            inString = !inString;
        else if (!inString && c == u';')
            return code.mid(at, i - at + 1);
    }
    return code.mid(at);
}

// "line: what" for each text of one language beside its siblings in `source`.
QStringList languageTextFindings(const QString& source)
{
    const QString code = withoutComments(source);
    QStringList found;
    const auto add = [&](qsizetype at, const char* what) {
        found << QStringLiteral("%1: %2").arg(lineOf(code, at)).arg(QLatin1String(what));
    };
    // A language compared to choose a text: the statement holds a text.
    static const QRegularExpression compared(QStringLiteral(
        "\\b(?:LanguageId|languageId|language|languageIndex\\(\\))\\s*(?:==|!=|<=|>=|<|>)\\s*(?:\\d|windows::|French|"
        "English|Italian|German|Spanish)"));
    for (const QRegularExpressionMatch& m : compared.globalMatch(code))
        if (holdsText(statementFrom(code, m.capturedStart())))
            add(m.capturedStart(), "a language compared to choose a text");
    // A French-or-English choice.
    static const QRegularExpression ternary(QStringLiteral("\\b(?:french|english|French|English)\\s*\\?"));
    for (const QRegularExpressionMatch& m : ternary.globalMatch(code))
        if (holdsText(statementFrom(code, m.capturedStart())))
            add(m.capturedStart(), "a text chosen by a French-or-English test");
    // A table indexed by the language.
    static const QRegularExpression indexed(QStringLiteral(
        "\\[[^\\]\\[;]*(?:\\b(?:LanguageId|languageId|language|lang)\\b|\\blanguageIndex\\(\\))[^\\]\\[;]*\\]"
        // (a lambda's captures, which a parameter list or a body follows, index nothing)
        "(?!\\s*(?:\\(|\\{|mutable\\b))"));
    for (const QRegularExpressionMatch& m : indexed.globalMatch(code))
        add(m.capturedStart(), "a table indexed by the language");
    // An array of a text per language.
    static const QRegularExpression fiveTexts(
        QStringLiteral("\\[\\s*(?:5|LanguageCount|translations::LanguageCount)\\s*\\](?:\\s*\\[[^\\]]*\\])?\\s*=\\s*\\{"));
    for (const QRegularExpressionMatch& m : fiveTexts.globalMatch(code))
        if (holdsText(statementFrom(code, m.capturedStart())))
            add(m.capturedStart(), "an array of a text per language");
    // A box title in one language.
    static const QRegularExpression title(QStringLiteral(
        "\"[^\"\\n]*\\b(?:message|messaggio|mitteilung|mensaje|nachricht|meldung|messahe|information|informazione|"
        "informaci\\x{f3}n|informationen|notizia)\\s+(?:de|of|from|di|da|von)\\s+(?:couturaline|canvasmaker)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (const QRegularExpressionMatch& m : title.globalMatch(code))
        add(m.capturedStart(), "a box title in one language");
    // The bridges that picked a text by language.
    static const QRegularExpression bridge(QStringLiteral(
        "\\b(?:LanguageBox|showLanguageBox|showFrenchOrEnglishBox|frenchOrEnglish|WindowText)\\s*[({]|"
        "\\bpick\\s*\\(\\s*\""));
    for (const QRegularExpressionMatch& m : bridge.globalMatch(code))
        add(m.capturedStart(), "a text picked by language");
    return found;
}


} // namespace

TEST(SourceTexts, TheScanFindsEachFormOfATextPerLanguage)
{
    const struct {
        const char* code;
        bool found;
    } cases[] = {
        {"x = Shell.LanguageId == 0 ? QStringLiteral(\"Fermer\") : QStringLiteral(\"Close\");", true},
        {"if (Shell.LanguageId != 0)\n    platform::messageBox(QStringLiteral(\"Done !\"), t, MB_OK);", true},
        {"if (languageId == windows::French)\n    text = QStringLiteral(\"Bonjour\");", true},
        {"box(french ? \"Oui\" : \"Yes\");", true},
        {"label->setText(QString::fromUtf8(Words[Shell.LanguageId]));", true},
        {"Label10->setText(QString::fromLatin1(FaceWords[languageIndex()]));", true},
        {"const char* const Titles[5] = {\"Titre\", \"Title\", \"Titolo\", \"Titel\", \"T\\u00edtulo\"};", true},
        {"const QString t = QStringLiteral(\" Message de Couturaline \");", true},
        {"platform::messageBox(text, \"Mitteilung von COUTURALINE\", MB_OK);", true},
        {"canvas::showLanguageBox(boxes);", true},
        {"const QString s = volume_text::pick(\"Oui\", \"Yes\");", true},
        // What the tables give, and a language that chooses no text.
        {"translations::ShowKeyedBox(\"canvas.zone_not_closed\");", false},
        {"label->setText(translations::Message(\"status.greeting\") + name);", false},
        {"EraseWholeDrawing(Shell.LanguageId == 1);", false},
        {"record.ChooserKind = Shell.LanguageId;", false},
        {"// Shell.LanguageId == 0 ? \"Fermer\" : \"Close\"\nint k = 1;", false},
        {"const int widths[5] = {170, 70, 170, 260, 0};", false},
        {"Label5->setText(QString::fromUtf8(\"Version 2024  (Compet)\"));", false},
        {"const auto text = [language](const char* key) { return Message(key, language); };", false},
        {"whenFormWired(FormId::sPanel83, [this, language = Shell.LanguageId] { show(); });", false},
        {"const int frame = pick(generator);", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!languageTextFindings(QString::fromUtf8(c.code)).isEmpty(), c.found) << c.code;
}

// Every text of the program's sources comes from the tables.
TEST(SourceTexts, NoSourceHoldsATextOfOneLanguageBesideItsSiblings)
{
    const QStringList files = programSources();
    ASSERT_GT(files.size(), 200);
    for (const QString& file : files) {
        const QStringList findings =
            languageTextFindings(QString::fromUtf8(qztest::readFile(qztest::sourceDir() + QLatin1Char('/') + file)));
        for (const QString& finding : findings)
            ADD_FAILURE() << file.toStdString() << ':' << finding.toStdString();
    }
}
