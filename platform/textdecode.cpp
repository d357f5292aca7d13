#include "platform/profile.h"

#include <QStringDecoder>

namespace platform {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it
// leaves undefined map to the C1 controls of the same value, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *dst++ = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

} // namespace

// A file edited by hand in two editors may hold UTF-8 lines beside legacy
// ones, so each line is decoded on its own. No UTF-8 sequence contains a CR
// or LF byte, so splitting the bytes there never cuts a character.
QString decodeText(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    // The mark is no Windows-1252 text either: a file marked as UTF-8 but
    // edited in a legacy editor is read without it.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder whole(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = whole.decode(view);
    if (!whole.hasError())
        return text;

    text.clear();
    text.reserve(view.size());
    qsizetype start = 0;
    while (start < view.size()) {
        qsizetype end = start;
        while (end < view.size() && view[end] != '\n' && view[end] != '\r')
            ++end;
        const QByteArrayView line = view.sliced(start, end - start);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(line);
        text += utf8.hasError() ? fromWindows1252(line.toByteArray()) : decoded;
        if (end < view.size())
            text += QLatin1Char(view[end]);
        start = end + 1;
    }
    return text;
}

} // namespace platform
