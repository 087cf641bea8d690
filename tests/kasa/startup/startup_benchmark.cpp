// Benchmark: the till's start-up to its login form over the start of a bare Qt
// Widgets program that opens one window (bench_bare_window), both measured in
// this run, each from the start of its process until its window is shown,
// exposed and painted. The till starts in a demo program folder laid out from
// demo/ with its pictures, without a fiscal printer or a scale (every COM port
// names no device), with every wait at zero; its messages are shown as they are.
// The pairs run in turn, A B A B ..., after one warm-up pair; the medians and
// their ratio are printed, one line a figure (goal: the ratio 2.0 or less).
//
//   bench_startup [RUNS]      (10 pairs unless given)
//
// Started as `bench_startup --till FOLDER` it is the till of one run.
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/ui/faces.h"
#include "kasa/order/login_form.h"
#include "kasa/startup/main_program.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/window_shown.h"
#include "tools/demo_pictures/demo_pictures.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void no_devices()
{
    for (int n = 1; n <= 7; ++n)
        qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
}

// The till as its program starts it, waits at zero, up to its login form.
int run_till(int argc, char** argv, const QString& folder)
{
    ui::read_font_configuration_ahead();
    startup::TillApplication app(argc, argv);
    io::set_wait_scale(0);
    io::set_program_folder(folder);
    kasa::reset_till();
    kasa::wire_till_parts();
    ui::use_default_face_from_first_form();
    if (!startup::start_program(QString()))
        return 1;
    return report_when_shown(order::login_form().form);
}

bool copy_tree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target)
                                  : !QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// Seconds from the start of the program until it says its window is shown; a
// negative value when it never does.
double time_to_shown(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    p.start(program, arguments);
    double seconds = -1;
    while (p.waitForReadyRead(30000)) {
        if (p.readAll().contains("shown")) {
            seconds = clock.nsecsElapsed() / 1e9;
            break;
        }
    }
    p.waitForFinished(30000);
    return seconds;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    no_devices();
    if (argc == 3 && QByteArray(argv[1]) == "--till")
        return run_till(argc, argv, QString::fromLocal8Bit(argv[2]));

    // The pictures are drawn with the faces of a GUI application.
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 10;
    QTemporaryDir folder;
    const QString demo_folder = folder.path() + QStringLiteral("/demo");
    if (!folder.isValid() || !copy_tree(QStringLiteral(DEMO_DATA), demo_folder)) {
        std::fprintf(stderr, "the demo folder cannot be laid out\n");
        return 1;
    }
    QFile::remove(demo_folder + QStringLiteral("/README.txt"));
    const demo::Written pictures = demo::write_demo_pictures(demo_folder);
    if (!pictures.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(pictures.error));
        return 1;
    }
    qputenv("KASA_DESKTOP", (demo_folder + QStringLiteral("/Pulpit")).toLocal8Bit());
    QDir().mkpath(demo_folder + QStringLiteral("/Pulpit"));

    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QFileInfo(self).absolutePath() + QStringLiteral("/bench_bare_window");
    std::vector<double> till_times, bare_times;
    for (int run = 0; run <= runs; ++run) {
        const double t = time_to_shown(self, {QStringLiteral("--till"), demo_folder});
        const double b = time_to_shown(bare, {});
        if (t < 0 || b < 0) {
            std::fprintf(stderr, "a program did not show its window\n");
            return 1;
        }
        if (run > 0) {  // the first pair warms up
            till_times.push_back(t);
            bare_times.push_back(b);
        }
    }
    const double till = median(till_times);
    const double window = median(bare_times);
    std::printf("bare window start (median of %d): %.4f s\n", runs, window);
    std::printf("till start to the login form, waits at zero (median of %d): %.4f s\n", runs, till);
    std::printf("ratio of the two: %.2f (goal 2.0)\n", till / window);
    return 0;
}
