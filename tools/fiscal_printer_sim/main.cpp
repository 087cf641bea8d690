// fiscal_printer_sim: a fiscal printer on a pseudo-terminal. Prints the device
// path on the first line and answers until it is stopped (Ctrl+C, SIGTERM);
// after that line it prints its paper: each receipt as paper would show it,
// each drawer opening and each report.
//   --silent --garbage --wrong-checksum --cut-frame   misbehave on every reply
//   --not-ready                                        DLE reports not ready
//   --paced                                            9600 baud, 10 bits a byte
//   --cash GROSZE                                      cash held at start
//   --paper FILE                                       the paper also into FILE
//   --state FILE                                       its memory (the day, the
//                                                      records) kept in FILE
#include "tools/fiscal_printer_sim/printer_sim.h"
#include "tools/sim_pty/stop_signal.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    sim::FiscalPrinterSim printer;
    if (!printer.start()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    const QStringList args = app.arguments();
    QFile paper_file;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--silent"))
            printer.set_fault(sim::Fault::silent);
        else if (a == QLatin1String("--garbage"))
            printer.set_fault(sim::Fault::garbage);
        else if (a == QLatin1String("--wrong-checksum"))
            printer.set_fault(sim::Fault::wrong_checksum);
        else if (a == QLatin1String("--cut-frame"))
            printer.set_fault(sim::Fault::cut_frame);
        else if (a == QLatin1String("--not-ready"))
            printer.set_ready(false);
        else if (a == QLatin1String("--paced"))
            printer.set_paced(true);
        else if (a == QLatin1String("--cash") && i + 1 < args.size())
            printer.set_cash(args[++i].toLongLong());
        else if (a == QLatin1String("--paper") && i + 1 < args.size())
            paper_file.setFileName(args[++i]);
        else if (a == QLatin1String("--state") && i + 1 < args.size()) {
            const QString memory = args[++i];
            if (!printer.keep_memory_in(memory)) {
                std::fprintf(stderr, "cannot read the printer's memory from %s\n", qPrintable(memory));
                return 2;
            }
        }
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(a));
            return 2;
        }
    }
    if (!paper_file.fileName().isEmpty() && !paper_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(paper_file.fileName()));
        return 2;
    }
    std::printf("%s\n", qPrintable(printer.device_path()));
    std::fflush(stdout);
    // The paper, on the terminal (and in the file), a printout as soon as it is out.
    printer.set_paper([&paper_file](const QString& printout) {
        const QByteArray text = printout.toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fflush(stdout);
        if (paper_file.isOpen()) {
            paper_file.write(text);
            paper_file.flush();
        }
    });
    sim::wait_for_stop_signal();
    const sim::PrinterState s = printer.state();
    std::fprintf(stderr, "receipts %lld, cash %s\n", static_cast<long long>(s.receipts.size()),
                 sim::amount_text(s.cash).constData());
    printer.stop();
    return 0;
}
