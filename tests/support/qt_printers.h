#pragma once
// Readable failure messages: Google Test prints a QString or QByteArray
// that differs as its text instead of a list of code units, a tool code
// as its number instead of its byte in hexadecimal, an interface
// language by its name and a file's failure by what it holds.

#include "canvas/tool_codes.h"
#include "platform/file_failure.h"
#include "translations/language.h"

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"';
    for (const char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '\\' && c != '"') {
            *os << c;
        } else {
            static const char hex[] = "0123456789abcdef";
            *os << "\\x" << hex[u >> 4] << hex[u & 15];
        }
    }
    *os << "\" (" << bytes.size() << " bytes)";
}

namespace tool {
inline void PrintTo(Code code, std::ostream* os)
{
    *os << "tool code " << static_cast<int>(toByte(code));
}
} // namespace tool

// An interface language by its name, in failure messages and traces.
namespace translations {
inline std::ostream& operator<<(std::ostream& os, Language language)
{
    static const char* const names[] = {"French", "English", "Italian", "German", "Spanish"};
    const int index = static_cast<int>(language);
    if (index >= 0 && index < LanguageCount)
        return os << names[index];
    return os << "language " << index;
}
} // namespace translations

// A file's failure: its kind and step by number, its file, its numbers and
// the system's words.
namespace platform {
inline std::ostream& operator<<(std::ostream& os, const FileFailure& failure)
{
    os << "failure " << static_cast<int>(failure.kind) << " (step " << static_cast<int>(failure.action) << ") of \""
       << failure.path.toStdString() << '"';
    if (failure.first || failure.second)
        os << ", " << failure.first << ' ' << failure.second;
    if (failure.errorNumber)
        os << ", error " << failure.errorNumber;
    if (!failure.systemText.isEmpty())
        os << ", \"" << failure.systemText.toStdString() << '"';
    return os;
}
inline void PrintTo(const FileFailure& failure, std::ostream* os)
{
    *os << failure;
}
} // namespace platform
