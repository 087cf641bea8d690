/*
 * Moves text files to and from cp1250 bytes, unpacks the scrambled envelope, and reads the server
 * profile. The profile goes from load_server_settings through read_text_file to
 * server_settings_of, without passing the envelope code; server_address then splits a scheme off a
 * host. No state is kept between calls.
 */
#include "common/transfer/envelope.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "common/transfer/transfer_state.h"
#include "common/transfer/transfer_steps.h"

#include <QFileInfo>
#include <QStringList>

namespace transfer {

namespace {

// Key material of the envelope, the same in every program of the suite.
constexpr int key_byte = 0x6B;
constexpr int block_start = 0xC5;

// A damaged envelope: the caller gets "" and a trace line tells why.
QByteArray damaged(const TransferPolicy& policy, const char* why)
{
    trace(policy, QString::fromUtf8(why));
    return {};
}

// Unscrambled, the body is payload, one checksum byte, "~", the payload length in digits, "#".
// Payload "AB" gives "AB", 0x83, "~2#": the tilde is at 3, so the length must be 2, and 0x41 +
// 0x42 = 0x83.
QByteArray unpack(const QByteArray& stored, const TransferPolicy& policy)
{
    if (!stored.startsWith("SSD"))
        return stored;
    const QByteArray body = scramble(stored.mid(3));
    if (!body.endsWith('#'))
        return damaged(policy, "Nie ma #");
    const qsizetype hash = body.size() - 1;
    // Searched from the end, because the payload or the checksum byte may itself be a "~", while
    // the digits hold none.
    const qsizetype tilde = body.lastIndexOf('~', hash - 1);
    const QByteArray digits = tilde < 0 ? QByteArray() : body.mid(tilde + 1, hash - tilde - 1);
    bool numeric = !digits.isEmpty();
    for (char c : digits)
        numeric = numeric && c >= '0' && c <= '9';
    // The length digits count the payload: everything before the checksum.
    if (tilde < 1 || !numeric || digits.toLongLong() != tilde - 1)
        return damaged(policy, "błedna długosć");
    const qsizetype n = tilde - 1;
    unsigned sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += static_cast<unsigned char>(body[i]);
    // Only the low eight bits of the sum are stored, so the comparison is modulo 256.
    if ((sum & 0xFF) != static_cast<unsigned char>(body[n]))
        return damaged(policy, "błedna suma kontrolna");
    return body.left(n);
}

// A profile line without its line end, its opening "~" and its closing "#".
QString cleaned(QString line)
{
    // Line ends go first: a "\r" left after the "#" would hide it from the endsWith test.
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    if (line.startsWith(QLatin1Char('~')))
        line.remove(0, 1);
    if (line.endsWith(QLatin1Char('#')))
        line.chop(1);
    return line;
}

}  // namespace

// XOR with a key that depends only on the position, so a second pass restores the bytes and the
// length never changes.
QByteArray scramble(const QByteArray& body)
{
    QByteArray out(body);
    for (qsizetype i = 0; i < out.size(); ++i) {
        // The block value drops by one every 256 characters; below zero it wraps.
        const int block = (block_start - int(i / 256)) & 0xFF;
        const int key = int(i % 256) ^ block ^ key_byte;
        out[i] = char(static_cast<unsigned char>(out[i]) ^ key);
    }
    return out;
}

QString read_text_file(const QString& path)
{
    return text::from_cp1250(io::read_file(io::resolve_path(path)));
}

bool write_text_file(const QString& path, const QString& text)
{
    return io::write_file(io::resolve_path(path), text::to_cp1250(text));
}

QString unpack_envelope(const QString& text, const TransferPolicy& policy)
{
    // The key and checksum work on single bytes, hence the trip through cp1250 and back.
    return text::from_cp1250(unpack(text::to_cp1250(text), policy));
}

void load_server_settings(QString& host, QString& login, QString& password)
{
    server_settings_of(read_text_file(io::program_folder() + QStringLiteral("\\serwer.log")), host, login, password);
}

ServerAddress server_address(const QString& address)
{
    static const struct {
        const char* scheme;
        LinkSecurity security;
    } schemes[] = {{"ftpes://", LinkSecurity::explicit_tls}, {"ftps://", LinkSecurity::implicit_tls}};
    for (const auto& s : schemes) {
        const QLatin1String scheme(s.scheme);
        if (address.startsWith(scheme, Qt::CaseInsensitive))
            return {s.security, address.mid(scheme.size())};
    }
    // Without either scheme the address is returned whole, port included.
    return {LinkSecurity::plain, address};
}

QString trusted_certificates_file()
{
    const QString path = io::resolve_path(io::program_folder() + QStringLiteral("\\serwer.pem"));
    // Tests only that the file exists, not that it holds usable certificates.
    return QFileInfo::exists(path) ? path : QString();
}

void server_settings_of(const QString& content, QString& host, QString& login, QString& password)
{
    const QStringList lines = content.split(QLatin1Char('\n'));
    // Line k (from 1); a file with fewer lines repeats its last line.
    auto line = [&](int k) { return cleaned(lines.at(qMin(k, int(lines.size())) - 1)); };

    bool ok = !content.isEmpty() && line(1) == QLatin1String("serwer");
    if (ok) {
        // A second line with no leading number also counts as 0 and passes.
        ok = text::leading_number(line(2)) == 0;
        host = line(3);
        login = line(4);
        password = line(5);
        ok = ok && text::leading_number(line(6)) == 1;
    }
    if (!ok) {
        host.clear();
        login.clear();
        password.clear();
    }
}

}  // namespace transfer
