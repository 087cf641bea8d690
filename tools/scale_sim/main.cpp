// scale_sim: a counter scale on a pseudo-terminal. Prints the device path on the
// first line and answers until it is stopped (Ctrl+C, SIGTERM).
//   --weight GRAMS   the weight it reports (default 250)
//   --tare GRAMS     the tare set on the scale (default 0: none)
//   --control FILE   reads the weight (and the tare) from FILE before every
//                    answer: "400" or "400 120"; change the file to change them
//   --tare-flag 0|1  the tare flag sent whatever the tare (default: set with a tare)
//   --no-tare-field  frames without their tare field
//   --silent --garbage --cut-frame   misbehave on every answer
#include "tools/scale_sim/scale_sim.h"
#include "tools/sim_pty/stop_signal.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    sim::ScaleSim scale;
    if (!scale.start()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    scale.set_weight(250);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == QLatin1String("--weight") && has_value)
            scale.set_weight(args[++i].toInt());
        else if (a == QLatin1String("--tare") && has_value)
            scale.set_tare(args[++i].toInt());
        else if (a == QLatin1String("--control") && has_value)
            scale.set_control_file(args[++i]);
        else if (a == QLatin1String("--tare-flag") && has_value)
            scale.set_tare_flag(args[++i].toInt());
        else if (a == QLatin1String("--no-tare-field"))
            scale.set_tare_field(false);
        else if (a == QLatin1String("--silent"))
            scale.set_fault(sim::ScaleFault::silent);
        else if (a == QLatin1String("--garbage"))
            scale.set_fault(sim::ScaleFault::garbage);
        else if (a == QLatin1String("--cut-frame"))
            scale.set_fault(sim::ScaleFault::cut_frame);
        else {
            std::fprintf(stderr, "unknown option %s\n", qPrintable(a));
            return 2;
        }
    }
    std::printf("%s\n", qPrintable(scale.device_path()));
    std::fflush(stdout);
    sim::wait_for_stop_signal();
    std::fprintf(stderr, "readings %d\n", scale.state().requests);
    scale.stop();
    return 0;
}
