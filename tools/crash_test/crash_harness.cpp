// crash_harness: kills the sale driver with SIGKILL at random moments, many
// times, against one fiscal printer simulator of its own (a process of its own
// too, so that what the printer printed outlives every kill), and checks the
// till's files after each kill and again after the next start:
//  - every journal (.par, .fis, .rap, .lgw) parses whole, with no half record;
//  - no sale is recorded twice in any journal;
//  - every sale the driver finished before the kill is recorded;
//  - after the next start a sale is in every journal of a receipt or in none,
//    and the journals hold exactly the receipts the printer printed (and the
//    sales of runs that found no printer port, which print nothing);
//  - nothing is left pending after a next start that found the printer;
//  - the files the till rewrites (init.inf, ustawienia.dat) are whole, and
//    Kuchnia.zam, which a start deletes, is there whole or not at all.
// Each run of the driver starts and sells twenty receipts; it is killed at a
// moment drawn evenly over the time such a run takes (measured first), so that
// kills fall in the start, amid sales and between them. Runs that end before
// their moment are checked too but not counted as kills.
// A run killed while its serial port takes its lock file (QSerialPort's
// LCK.._tmp_kasa-printer-..., named after the simulator's link, which every run
// opens, since one simulator serves them all) can leave the file empty; so can
// a run killed while it removes the stale lock of the run before, which it does
// under a second lock, "<lock>.rmlock". A lock that names a process no longer
// running is stale and taken over at once, but an empty one only after half a
// minute: until then the next starts find no printer and sell without printing.
// The harness removes what a killed run left of its port's locks, as one who
// starts a killed till again by hand would, and counts the empty ones;
// --keep-port-locks leaves them, to show what follows.
//   crash_harness [--kills N] [--seed S] [--keep] [--keep-port-locks]
//                 [--driver PATH] [--printer PATH]
// Prints the counts and every finding; exits 1 when there was a finding.
#include "kasa/startup/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

QByteArray read_all(const QString& path, bool* exists = nullptr)
{
    QFile f(path);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (exists)
        *exists = opened;
    return opened ? f.readAll() : QByteArray();
}

// Reads a journal as a run of whole records of one pattern; the sale of each
// record is its first "Sprzedaz N". False when any part of the file is not a
// whole record.
bool parse_records(const QByteArray& bytes, const QRegularExpression& record, QList<qint64>& sales)
{
    static const QRegularExpression sale(QStringLiteral("Sprzedaz (\\d+)"));
    const QString text = QString::fromLatin1(bytes);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QRegularExpressionMatch m =
            record.match(text, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch() || m.capturedLength() == 0)
            return false;
        const QRegularExpressionMatch s = sale.match(m.captured());
        if (s.hasMatch())
            sales << s.captured(1).toLongLong();
        pos = m.capturedEnd();
    }
    return true;
}

const QRegularExpression par_record(QStringLiteral(
    "\\r\\n~-?\\d{3,}=\\d\\d:\\d\\d:\\d\\d\\r\\n(?:\\*[^\\r\\n]*\\r\\n)*\\*end=\\r\\n(?:'n\\r\\n#-?[0-9.]+#\\r\\n|\\r\\n)"
    "_[^\\r\\n=]*=-{22}\\r\\n"));
const QRegularExpression fis_record(QStringLiteral(
    "\\r\\n~-?\\d{3,}=\\d\\d:\\d\\d:\\d\\d\\r\\n(?:\\*[^\\r\\n]*\\r\\n)*\\*end=\\r\\n'Do zaplaty#-?[0-9.]+#\\r\\n"
    "'Wplata#-?[0-9.]+#\\r\\n_[^\\r\\n=]*=\\d\\d:\\d\\d:\\d\\d-{22}\\r\\n"));
const QRegularExpression rap_record(QStringLiteral(
    "(?:\\r\\n)?~\\d\\d:\\d\\d:\\d\\d= *\\d+\\[[^\\]\\r\\n]*\\]<[^>\\r\\n]*>\\([^)\\r\\n]*\\)\\{[^}\\r\\n]*\\}'[A-G]#\\r\\n"));
const QRegularExpression lgw_record(QStringLiteral("~[^\\r\\n=]*=\\d\\d:\\d\\d:\\d\\d\\([^)\\r\\n]*\\)\\r\\n"));

struct Journals {
    QList<qint64> par, fis, rap;
    QStringList torn;
};

Journals read_journals(const QString& till_folder)
{
    Journals j;
    const struct {
        const char* folder;
        const char* pattern;
        const QRegularExpression* record;
        QList<qint64>* sales;
    } kinds[] = {
        {"Zamowienia", "*.par", &par_record, &j.par},
        {"Zamowienia", "*.fis", &fis_record, &j.fis},
        {"Zamowienia", "*.lgw", &lgw_record, nullptr},
        {"Raporty", "*.rap", &rap_record, &j.rap},
    };
    for (const auto& k : kinds) {
        const QDir dir(till_folder + QLatin1Char('/') + QLatin1String(k.folder));
        for (const QFileInfo& f : dir.entryInfoList({QString::fromLatin1(k.pattern)}, QDir::Files)) {
            QList<qint64> sales;
            if (!parse_records(read_all(f.filePath()), *k.record, sales))
                j.torn << f.fileName();
            if (k.sales)
                *k.sales += sales;
        }
    }
    return j;
}

QSet<qint64> twice(const QList<qint64>& sales)
{
    QSet<qint64> seen, more;
    for (qint64 s : sales)
        (seen.contains(s) ? more : seen).insert(s);
    return more;
}

QString names(const QSet<qint64>& sales)
{
    QStringList out;
    for (qint64 s : sales)
        out << QString::number(s);
    out.sort();
    return out.mid(0, 10).join(QLatin1Char(','));
}

// The lock file QSerialPort takes for a device: "LCK.." and the device's path
// below /dev, or its whole path (a simulator's link in the temporary folder),
// with "/" as "_", in the first of its lock folders that can be written.
QStringList port_lock_files(const QString& device)
{
    QString name = device.startsWith(QLatin1String("/dev/")) ? device.mid(5) : device;
    name = QStringLiteral("LCK..") + name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QStringList files;
    QStringList folders;
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"})
        folders << QString::fromLatin1(folder);
    folders << QDir::tempPath();
    // A process that finds the lock stale takes "<lock>.rmlock" while it removes it.
    for (const QString& folder : folders)
        files << folder + QLatin1Char('/') + name << folder + QLatin1Char('/') + name + QStringLiteral(".rmlock");
    return files;
}

// Removes the lock files of a serial device that a killed process left: empty
// ones (killed between making one and writing its number in it), or those that
// name the process. Returns how many of them were empty.
int remove_port_locks(const QString& device, qint64 pid)
{
    int removed = 0;
    for (const QString& path : port_lock_files(device)) {
        bool exists = false;
        const QByteArray content = read_all(path, &exists);
        if (!exists)
            continue;
        const bool empty = content.trimmed().isEmpty();
        if ((empty || content.split('\n').value(0).trimmed().toLongLong() == pid) && QFile::remove(path) && empty)
            ++removed;
    }
    return removed;
}

struct Run {
    bool killed = false;
    qint64 pid = 0;
    qint64 ms = 0;
    QList<qint64> started, sold, failed;
    QStringList messages;
    bool ready = false;
    bool fiscal = false;
    QByteArray printer;
};

Run read_run(const QByteArray& out)
{
    Run r;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("start "))
            r.started << line.mid(6).toLongLong();
        else if (line.startsWith("sold "))
            r.sold << line.mid(5).toLongLong();
        else if (line.startsWith("failed "))
            r.failed << line.mid(7).toLongLong();
        else if (line.startsWith("message "))
            r.messages << QString::fromUtf8(line.mid(8));
        else if (line.startsWith("ready")) {
            r.ready = true;
            r.fiscal = line == "ready fiscal";
        }
        else if (line.startsWith("printer "))
            r.printer = line.mid(8);
    }
    return r;
}

struct Options {
    int kills = 1000;
    quint32 seed = QRandomGenerator::global()->generate();
    bool keep = false;
    bool keep_port_locks = false;
    QString driver;
    QString printer_program;
};

// The options of the command line; false for an unknown argument.
bool read_options(const QStringList& args, Options& o)
{
    const QString here = QCoreApplication::applicationDirPath();
    o.driver = here + QStringLiteral("/sale_driver");
    o.printer_program = here + QStringLiteral("/../fiscal_printer_sim");
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const QString v = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--kills"))
            o.kills = v.toInt(), ++i;
        else if (a == QLatin1String("--seed"))
            o.seed = v.toUInt(), ++i;
        else if (a == QLatin1String("--driver"))
            o.driver = v, ++i;
        else if (a == QLatin1String("--printer"))
            o.printer_program = v, ++i;
        else if (a == QLatin1String("--keep"))
            o.keep = true;
        else if (a == QLatin1String("--keep-port-locks"))
            o.keep_port_locks = true;
        else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(a));
            return false;
        }
    }
    return true;
}

// Starts the simulator and returns its device ("" when it did not start). It
// prints its device on the first line and then its paper, every receipt, for as
// long as it runs: into a file, which nothing has to keep reading (a pipe left
// unread would stop the printer once full).
QString start_printer(QProcess& printer, const QString& program, const QString& paper)
{
    printer.setStandardOutputFile(paper);
    printer.start(program, {});
    QString device;
    QElapsedTimer waited;
    waited.start();
    while (printer.waitForStarted() && device.isEmpty() && waited.elapsed() < 10000) {
        const QByteArray out = read_all(paper);
        if (out.contains('\n'))
            device = QString::fromLocal8Bit(out.left(out.indexOf('\n'))).trimmed();
        else
            QThread::msleep(10);
    }
    return device;
}

// The runs of the driver against one program folder and one printer, the kills,
// the checks after each, and their counts.
class Harness {
public:
    Harness(const Options& options, const QString& folder, const QString& device)
        : o_(options), program_(folder + QStringLiteral("/program")), desktop_(folder + QStringLiteral("/Pulpit")),
          till_folder_(program_ + QStringLiteral("/Firma/Kasa")), device_(device)
    {
        QDir().mkpath(program_);
        QDir().mkpath(desktop_);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("KASA_COM1"), device);
        for (int n = 2; n <= 7; ++n)
            env_.insert(QStringLiteral("KASA_COM%1").arg(n), QString());
        env_.insert(QStringLiteral("KASA_DESKTOP"), desktop_);
        clock_.start();
    }

    // The time a whole run takes: the middle one of a few runs that are not
    // killed, after the first start (which lays out the folders).
    qint64 measure_run()
    {
        QList<qint64> took;
        for (int n = 0; n < 6; ++n) {
            const Run r = run_driver(next_, sales_per_run, -1);
            take_sales(r);
            if (!r.fiscal)
                unprinted_ += QSet<qint64>(r.started.begin(), r.started.end());
            if (n > 0)
                took << r.ms;
        }
        std::sort(took.begin(), took.end());
        return qMax<qint64>(1, took[took.size() / 2]);
    }

    void kill_runs(QRandomGenerator& random, qint64 run_ms)
    {
        for (int runs = 0; kill_ < o_.kills && runs < 4 * o_.kills; ++runs)
            cut_run(int(random.bounded(int(run_ms * 11 / 10) + 1)));
    }

    // The last run's lock of the port, whose link has gone with the simulator.
    void remove_last_lock() const
    {
        for (const QString& path : port_lock_files(device_))
            QFile::remove(path);
    }

    int report() const;

private:
    static constexpr int sales_per_run = 20;

    Run run_driver(qint64 first, int count, int kill_after_ms) const
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer took;
        took.start();
        p.start(o_.driver, {program_, QString::number(first), QString::number(count)});
        p.waitForStarted();
        const qint64 pid = p.processId();
        bool killed = false;
        if (kill_after_ms >= 0) {
            p.waitForFinished(kill_after_ms);
            if (p.state() != QProcess::NotRunning) {
                p.kill();  // SIGKILL
                killed = true;
            }
        }
        p.waitForFinished(60000);
        Run r = read_run(p.readAllStandardOutput());
        r.killed = killed;
        r.pid = pid;
        r.ms = took.elapsed();
        return r;
    }

    void take_sales(const Run& r)
    {
        for (qint64 s : r.started)
            started_.insert(s);
        for (qint64 s : r.sold)
            sold_.insert(s);
        if (!r.started.isEmpty())
            next_ = r.started.last() + 1;
    }

    void finding(const QString& what)
    {
        findings_ << QStringLiteral("kill %1: %2").arg(kill_).arg(what);
        std::printf("FINDING kill %d: %s\n", kill_, qPrintable(what));
        std::fflush(stdout);
    }

    void check_rewritten(const char* when)
    {
        bool exists = false;
        const QByteArray init = read_all(program_ + QStringLiteral("/init.inf"), &exists);
        if (exists && init != "~Firma=Kasa#\r\n")
            finding(QStringLiteral("init.inf not whole %1").arg(QLatin1String(when)));
        const QByteArray settings = read_all(till_folder_ + QStringLiteral("/ustawienia.dat"), &exists);
        if (exists && !startup::read_settings_bytes(settings).usable)
            finding(QStringLiteral("ustawienia.dat not whole %1").arg(QLatin1String(when)));
        const QByteArray k = read_all(desktop_ + QStringLiteral("/Kuchnia.zam"), &exists);
        if (exists && k != kitchen)
            finding(QStringLiteral("Kuchnia.zam not whole %1").arg(QLatin1String(when)));
    }

    // One run killed at a moment, what it left, and the next start.
    void cut_run(int kill_after_ms);
    // The journals after a next start against what the runs started, sold and
    // printed.
    void check_next_start(const Run& cut, const Run& start);

    inline static const QByteArray kitchen = "~1=Zupa#\r\n~2=Kotlet#\r\n";
    const Options& o_;
    const QString program_, desktop_, till_folder_, device_;
    QProcessEnvironment env_;
    QStringList findings_;
    QSet<qint64> started_, sold_, unprinted_;
    int starts_without_printer_ = 0, locks_removed_ = 0;
    qint64 next_ = 1;
    int kill_ = 0;
    int killed_in_start_ = 0, killed_in_sale_ = 0, killed_between_ = 0, unkilled_ = 0, completed_ = 0, dropped_ = 0,
        failed_ = 0;
    QElapsedTimer clock_;
};

void Harness::cut_run(int kill_after_ms)
{
    QFile::remove(desktop_ + QStringLiteral("/Kuchnia.zam"));
    QFile k(desktop_ + QStringLiteral("/Kuchnia.zam"));
    if (k.open(QIODevice::WriteOnly))
        k.write(kitchen);
    k.close();

    const Run cut = run_driver(next_, sales_per_run, kill_after_ms);
    for (qint64 s : cut.started)
        started_.insert(s);
    if (cut.ready && !cut.fiscal) {
        unprinted_ += QSet<qint64>(cut.started.begin(), cut.started.end());
        ++starts_without_printer_;
    }
    for (qint64 s : cut.sold)
        sold_.insert(s);
    failed_ += int(cut.failed.size());
    if (!cut.killed)
        ++unkilled_;
    else if (!cut.ready)
        ++killed_in_start_;
    else if (cut.started.size() > cut.sold.size() + cut.failed.size())
        ++killed_in_sale_;
    else
        ++killed_between_;
    if (cut.killed)
        ++kill_;
    if (cut.killed && !o_.keep_port_locks)
        locks_removed_ += remove_port_locks(device_, cut.pid);
    if (!cut.started.isEmpty())
        next_ = cut.started.last() + 1;
    // What the kill left, before any start mends it.
    check_rewritten("after the kill");
    const Journals left = read_journals(till_folder_);
    if (!left.torn.isEmpty())
        finding(QStringLiteral("half records after the kill in ") + left.torn.join(QLatin1Char(' ')));

    // The next start, not killed.
    const Run start = run_driver(next_, 0, -1);
    completed_ += int(start.messages.count(QString::fromUtf8("Uzupełniono zapis ostatniej sprzedaży")));
    dropped_ += int(start.messages.count(QString::fromUtf8("Ostatnia sprzedaż nie została wydrukowana")));
    if (!start.ready) {
        finding(QStringLiteral("the next start did not finish: ") + start.messages.join(QLatin1Char('|')));
        return;
    }
    check_rewritten("after the next start");
    check_next_start(cut, start);
}

void Harness::check_next_start(const Run& cut, const Run& start)
{
    const Journals j = read_journals(till_folder_);
    if (!j.torn.isEmpty())
        finding(QStringLiteral("half records in ") + j.torn.join(QLatin1Char(' ')));
    for (const auto& [name, list] : {std::pair{"par", &j.par}, std::pair{"fis", &j.fis}, std::pair{"rap", &j.rap}}) {
        const QSet<qint64> more = twice(*list);
        if (!more.isEmpty())
            finding(QStringLiteral("sales twice in .%1: %2").arg(QLatin1String(name), names(more)));
    }
    const QSet<qint64> par(j.par.begin(), j.par.end()), fis(j.fis.begin(), j.fis.end()),
        rap(j.rap.begin(), j.rap.end());
    if (par != fis || par != rap)
        finding(QStringLiteral("a sale in some journals only: %1").arg(names((par | fis | rap) - (par & fis & rap))));
    if (!(sold_ - par).isEmpty())
        finding(QStringLiteral("finished sales missing: ") + names(sold_ - par));
    if (!(par - started_).isEmpty())
        finding(QStringLiteral("sales never started: ") + names(par - started_));
    if (!start.fiscal) {
        // No port opened: nothing to compare with, and a cut sale waits.
        ++starts_without_printer_;
        return;
    }
    const qint64 printed = (fis - unprinted_).size();
    if (start.printer != QByteArray::number(printed))
        finding(QStringLiteral("the printer printed %1 receipts, the journals hold %2")
                    .arg(QString::fromLatin1(start.printer))
                    .arg(printed));
    if (!QDir(till_folder_).entryList({QStringLiteral("sprzedaz*.tmp")}, QDir::Files).isEmpty())
        finding(QStringLiteral("a sale left pending after the next start"));
    if (cut.killed && kill_ % 100 == 0) {
        std::printf("%d kills, %lld sales recorded, %d findings, %lld s\n", kill_, qint64(fis.size()),
                    int(findings_.size()), clock_.elapsed() / 1000);
        std::fflush(stdout);
    }
}

int Harness::report() const
{
    const Journals j = read_journals(till_folder_);
    std::printf("kills: %d (in the start %d, amid a sale %d, between sales %d); runs that ended first: %d\n", kill_,
                killed_in_start_, killed_in_sale_, killed_between_, unkilled_);
    std::printf("sales started: %lld, finished before a kill: %lld, recorded: %lld, failed at the printer: %d\n",
                qint64(started_.size()), qint64(sold_.size()),
                qint64(QSet<qint64>(j.fis.begin(), j.fis.end()).size()), failed_);
    std::printf("cut sales completed at the next start: %d, dropped as not printed: %d\n", completed_, dropped_);
    std::printf("empty port lock files a killed run left (removed): %d\n", locks_removed_);
    std::printf("starts that found no printer port (its lock held by a killed run): %d, sales not printed so: %lld\n",
                starts_without_printer_, qint64(unprinted_.size()));
    std::printf("findings: %lld\n", qint64(findings_.size()));
    std::printf("time: %lld s\n", clock_.elapsed() / 1000);
    return findings_.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    if (!read_options(app.arguments(), o))
        return 2;
    QRandomGenerator random(o.seed);
    QTemporaryDir dir;
    dir.setAutoRemove(!o.keep);
    std::printf("crash test in %s, seed %u, %d kills\n", qPrintable(dir.path()), o.seed, o.kills);

    QProcess printer;
    const QString device = start_printer(printer, o.printer_program, dir.path() + QStringLiteral("/paper.txt"));
    if (device.isEmpty()) {
        std::fprintf(stderr, "the printer simulator did not start\n");
        return 2;
    }

    Harness harness(o, dir.path(), device);
    const qint64 run_ms = harness.measure_run();
    std::printf("a run of the driver takes %lld ms\n", run_ms);
    harness.kill_runs(random, run_ms);
    printer.terminate();
    printer.waitForFinished(5000);
    harness.remove_last_lock();
    return harness.report();
}
