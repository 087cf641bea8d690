/*
 * Keeps two server profiles in the tables of Tool and mirrors them in a text file. Reading fills
 * the tables and copies profile 0 into t.transfer; saving goes the other way, from t.transfer into
 * profile 0, but only after a test connection. Restoring swaps the two. The line order written by
 * server_file_text is the one read_server_text counts on, so the two must change together.
 */
#include "aktualizator/server_profiles.h"

#include "aktualizator/tool.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "common/transfer/envelope.h"
#include "common/transfer/ftp_client.h"

#include <QStringList>

namespace aktualizator {

namespace {

const QString file_name = QStringLiteral("serwer.log");

QString path(const Tool& t)
{
    return t.program_folder + QLatin1Char('/') + file_name;
}

QString mark(const QString& value)
{
    return QLatin1Char('~') + value + QLatin1Char('#');
}

void make_profile_current(Tool& t)
{
    t.transfer.ftp_host = t.profile_servers[0];
    t.transfer.ftp_user = t.profile_logins[0];
    t.transfer.ftp_password = t.profile_passwords[0];
}

}  // namespace

QString server_file_text(const Tool& t)
{
    // The lines come out as 1 the heading, 2 the number 0, 3 to 5 profile 0, 6 the number 1, 7 to
    // 9 profile 1, 10 the closing 2.
    QStringList lines{mark(QStringLiteral("serwer"))};
    for (int p = 0; p < 2; ++p) {
        lines << mark(QString::number(p)) << mark(t.profile_servers[p]) << mark(t.profile_logins[p])
              << mark(t.profile_passwords[p]);
    }
    lines << mark(QStringLiteral("2"));
    return lines.join(QString::fromLatin1(text::crlf));
}

void read_server_text(Tool& t, const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting at LF leaves the CR on the line, so it is removed along with the field marks.
    for (QString& line : lines) {
        for (const char c : {'#', '~', '\r', '\n'})
            line.remove(QLatin1Char(c));
    }
    // Counts lines from 1; a line past the end reads as empty, so a short file needs no check of
    // its own.
    const auto line = [&](int k) { return k <= lines.size() ? lines[k - 1] : QString(); };
    // The heading and the three numbers must all stand in their places. Otherwise both profiles
    // and the current values are emptied, never partly filled.
    const bool sound = !text.isEmpty() && line(1) == QLatin1String("serwer") && text::leading_number(line(2)) == 0
                       && text::leading_number(line(6)) == 1 && text::leading_number(line(10)) == 2;
    for (int p = 0; p < 2; ++p) {
        t.profile_servers[p] = sound ? line(3 + 4 * p) : QString();
        t.profile_logins[p] = sound ? line(4 + 4 * p) : QString();
        t.profile_passwords[p] = sound ? line(5 + 4 * p) : QString();
    }
    make_profile_current(t);
}

bool connection_test(Tool& t, const QString& host, const QString& user, const QString& password)
{
    transfer::FtpClient client;
    // A failed init skips the login; closing and releasing below run in either case.
    bool ok = client.init(t.transfer.connect_timeout_ms, t.transfer.response_timeout_ms) == 0
              && client.login(host, user, password) == 0;
    client.close_connection();
    // release() stands to the left of && so that it runs even when ok is already false. Its own
    // failure fails the test too.
    ok = client.release() == 0 && ok;
    if (!ok)
        ++t.ftp_error_count;
    return ok;
}

void write_server_settings(Tool& t)
{
    if (!transfer::write_text_file(path(t), server_file_text(t)))
        io::say_not_saved(file_name);
}

void read_server_settings(Tool& t)
{
    read_server_text(t, transfer::read_text_file(path(t)));
}

void restore_previous_server(Tool& t)
{
    // A pure exchange: a second call brings back the first order.
    std::swap(t.profile_servers[0], t.profile_servers[1]);
    std::swap(t.profile_logins[0], t.profile_logins[1]);
    std::swap(t.profile_passwords[0], t.profile_passwords[1]);
    io::notices().output_line(t.profile_servers[0] + QStringLiteral("   ") + t.profile_servers[1]);
    make_profile_current(t);
    // Every connection loads profile 0 from the file: the restored profile holds
    // only once it is written.
    write_server_settings(t);
}

void save_current_server(Tool& t)
{
    const transfer::TransferState& s = t.transfer;
    // Unchanged values end here, without a connection, a message or a write.
    if (s.ftp_host == t.profile_servers[0] && s.ftp_user == t.profile_logins[0]
        && s.ftp_password == t.profile_passwords[0])
        return;
    // Cleared first, so the count afterwards speaks of this test alone: 0 or 1.
    t.ftp_error_count = 0;
    if (!connection_test(t, s.ftp_host, s.ftp_user, s.ftp_password)) {
        // The tables and the file keep the old profiles, while t.transfer keeps the values that
        // failed.
        io::notices().message(QString::fromUtf8("Brak połączenia"));
        return;
    }
    // Profile 0 must move to 1 before it is overwritten; in the other order both would hold the
    // new values. The former profile 1 is dropped.
    t.profile_servers[1] = t.profile_servers[0];
    t.profile_logins[1] = t.profile_logins[0];
    t.profile_passwords[1] = t.profile_passwords[0];
    t.profile_servers[0] = s.ftp_host;
    t.profile_logins[0] = s.ftp_user;
    t.profile_passwords[0] = s.ftp_password;
    write_server_settings(t);
}

}  // namespace aktualizator
