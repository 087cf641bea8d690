// Damaged versions of a sound file, for the readers' bad-input tests: the file cut
// short at many places, empty, garbage, an over-long line, huge and negative
// numbers in place of its digits, and every mark of the formats repeated.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace probe {

struct DamagedFile {
    QString what;
    QByteArray bytes;
};

inline QList<DamagedFile> damaged_files(const QByteArray& sound)
{
    QList<DamagedFile> out;
    // Every cut of a short file; for a longer one about 150 cuts spread over it,
    // the first and last bytes included.
    const qsizetype n = sound.size();
    const qsizetype step = n <= 150 ? 1 : n / 150;
    for (qsizetype cut = 0; cut < n; cut += step)
        out << DamagedFile{QStringLiteral("cut at %1").arg(cut), sound.left(cut)};
    if (n > 1)
        out << DamagedFile{QStringLiteral("last byte missing"), sound.left(n - 1)};

    // A fixed pseudo-random sequence, so that a failure repeats.
    quint32 seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return char((seed >> 16) & 0xFF);
    };
    QByteArray garbage;
    for (int i = 0; i < 4000; ++i)
        garbage += next();
    out << DamagedFile{QStringLiteral("garbage"), garbage};
    QByteArray flipped = sound;
    for (qsizetype i = 0; i < flipped.size(); i += 7)
        flipped[i] = char(~quint8(flipped[i]));
    out << DamagedFile{QStringLiteral("every seventh byte inverted"), flipped};
    out << DamagedFile{QStringLiteral("NUL bytes"), QByteArray(3000, '\0')};
    out << DamagedFile{QStringLiteral("marks only"), QByteArray("~=#[]<>(){}'*_|@/+-:.,\r\n").repeated(300)};

    // One line of 200,000 characters in front of the file, and one of digits.
    out << DamagedFile{QStringLiteral("long line"), QByteArray(200000, 'x') + "\r\n" + sound};
    out << DamagedFile{QStringLiteral("long number"), "~" + QByteArray(5000, '9') + "=" + sound};

    // Every run of digits made huge, then made negative.
    QByteArray huge, negative;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = sound[i];
        const bool digit = c >= '0' && c <= '9';
        const bool starts = digit && (i == 0 || sound[i - 1] < '0' || sound[i - 1] > '9');
        if (starts) {
            huge += "99999999999999999999";
            negative += '-';
        }
        huge += c;
        negative += c;
    }
    out << DamagedFile{QStringLiteral("huge numbers"), huge};
    out << DamagedFile{QStringLiteral("negative numbers"), negative};
    out << DamagedFile{QStringLiteral("line ends removed"), QByteArray(sound).replace("\r\n", "")};
    out << DamagedFile{QStringLiteral("LF only"), QByteArray(sound).replace("\r\n", "\n")};
    out << DamagedFile{QStringLiteral("twice"), sound + sound};
    return out;
}

}  // namespace probe
