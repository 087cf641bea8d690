// Run by hand, not a test: the end of the day's upload of a till folder (the
// folder's copy and its paste to the server on one session, as "WYŚLIJ" sends the
// till folder) to pyftpdlib on loopback, over plain FTP and over FTP with TLS
// required ("ftpes://": AUTH TLS before the login, every data connection
// protected), the same files to a server of each kind, turn about. Prints the
// median time of each, the ratio TLS / plain (the goal is 1.5 or less), and the
// control connections each upload opened (the goal is one: the data connections
// reuse the control connection's TLS session).
#include "common/io/folders.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/kopiowanie.h"
#include "common/transfer/transfer_state.h"
#include "tests/support/ftp_server.h"
#include "tests/support/temp_folders.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int runs = 7;
const QString till_folder = QStringLiteral("Bistro/Kasa1");

QByteArray bytes_of(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray b(size, '\0');
    for (char& c : b)
        c = char(' ' + random.bounded(95));
    return b;
}

// A till folder after a month's business: each day's order and fiscal journals
// and takings report, the till's own files and the pictures the end of the day
// draws; the number of files.
int lay_out_till_folder(const QString& program)
{
    const QString till = program + QLatin1Char('/') + till_folder + QLatin1Char('/');
    quint32 seed = 1;
    for (int day = 1; day <= 30; ++day) {
        const QString date = QDate(2026, 11, 12).addDays(day).toString(QStringLiteral("yyyy.MM.dd"));
        probe::write_bytes(till + QStringLiteral("Zamowienia/") + date + QStringLiteral(".par"), bytes_of(24000, ++seed));
        probe::write_bytes(till + QStringLiteral("Zamowienia/") + date + QStringLiteral(".fis"), bytes_of(9000, ++seed));
        probe::write_bytes(till + QStringLiteral("Raporty/Kas ") + date + QStringLiteral(".rap"), bytes_of(3000, ++seed));
    }
    const struct {
        const char* name;
        int size;
    } files[] = {{"produkty.baz", 60000}, {"menu.baz", 12000},   {"pracownicy.baz", 2000}, {"ustawienia.dat", 4000},
                 {"wydawka.Bmp", 180000}, {"Rozwoj.bmp", 240000}, {"PKP.jpg", 60000},      {"kasa.pkp", 3000}};
    for (const auto& f : files)
        probe::write_bytes(till + QLatin1String(f.name), bytes_of(f.size, ++seed));
    return 30 * 3 + int(std::size(files));
}

// One side of the comparison: a server, and a program folder of its own with the
// server's profile and the till folder.
struct Side {
    const char* name;
    std::unique_ptr<probe::FtpServer> server;
    QTemporaryDir program;
    std::vector<double> seconds;
    std::vector<int> connections;
};

// The upload of the till folder on one session, as the end of the day sends it;
// its seconds, or a negative number when a step failed.
double upload(Side& side)
{
    io::set_program_folder(side.program.path());
    const qsizetype opened_before = side.server->log_until("FTP session opened", 0).count("FTP session opened");
    QElapsedTimer timer;
    timer.start();
    transfer::TransferState state;
    transfer::FtpSession ftp(state);
    ftp.open();
    QString folder = till_folder;
    transfer::kopiowanie(transfer::CopyMode::disk_copy, folder, state);
    folder = till_folder;
    transfer::kopiowanie(transfer::CopyMode::server_paste, folder, state, &ftp);
    ftp.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    side.connections.push_back(
        int(side.server->log_until("FTP session opened", int(opened_before) + 1).count("FTP session opened")
            - opened_before));
    return ftp.error_count() == 0 ? seconds : -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    probe::TempFolders folders;
    Side sides[] = {{"plain FTP", std::make_unique<probe::FtpServer>(), {}, {}, {}},
                    {"FTP over TLS", std::make_unique<probe::FtpServer>(QStringLiteral("kasa"), QStringLiteral("haslo"),
                                                                        probe::FtpServer::Links::as_links,
                                                                        probe::FtpServer::Users::one,
                                                                        probe::FtpServer::Tls::explicit_required),
                     {}, {}, {}}};
    int files = 0;
    for (Side& side : sides) {
        if (!side.server->running()) {
            std::fprintf(stderr, "The %s server did not start.\n", side.name);
            return 1;
        }
        side.server->write_profile(side.program.path());
        if (side.server->address() != side.server->host())
            probe::write_bytes(side.program.path() + QStringLiteral("/serwer.pem"),
                               probe::read_bytes(side.server->certificate()));
        files = lay_out_till_folder(side.program.path());
        // The first upload makes the folders; it is not counted.
        if (upload(side) < 0) {
            std::fprintf(stderr, "The upload over %s failed.\n", side.name);
            return 1;
        }
        side.connections.clear();
    }
    for (int run = 0; run < runs; ++run)
        for (Side& side : sides) {
            const double s = upload(side);
            if (s < 0) {
                std::fprintf(stderr, "The upload over %s failed.\n", side.name);
                return 1;
            }
            side.seconds.push_back(s);
        }
    std::printf("The end of the day's upload of a till folder (%d files), median of %d runs:\n", files, runs);
    for (const Side& side : sides)
        std::printf("  %-13s %7.3f s, %d control connection(s) per upload at most\n", side.name, median(side.seconds),
                    *std::max_element(side.connections.begin(), side.connections.end()));
    std::printf("TLS / plain: %.2f (goal 1.5 or less)\n", median(sides[1].seconds) / median(sides[0].seconds));
    return 0;
}
