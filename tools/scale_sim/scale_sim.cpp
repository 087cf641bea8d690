#include "tools/scale_sim/scale_sim.h"

#include "tools/sim_pty/pty_link.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr char request = 0x05;
constexpr char cr = '\r';
constexpr char lf = '\n';
constexpr char status_base = 0x40;
constexpr char tare_set = 0x02;  // status byte 1
constexpr char negative = 0x04;  // status byte 2

// grams as "ddd.ddd" kilograms (or "dd.ddd" for the tare): the whole digits and
// three decimals, cut to the field on the left.
QByteArray kilograms(int grams, int whole_digits)
{
    const int g = std::abs(grams);
    QByteArray whole = QByteArray::number(g / 1000).rightJustified(whole_digits, '0');
    whole = whole.right(whole_digits);
    return whole + '.' + QByteArray::number(g % 1000).rightJustified(3, '0');
}

}  // namespace

QByteArray scale_reply(int weight, int tare)
{
    QByteArray f;
    f += char(status_base | (tare != 0 ? tare_set : 0));
    f += char(status_base | (weight < 0 ? negative : 0));
    f += cr;
    f += kilograms(weight, 3) + cr;
    f += '4' + kilograms(tare, 2) + cr;
    f += "U000.00";
    f += cr;
    f += "T0000.00";
    f += cr;
    f += lf;
    return f;
}

ScaleSim::ScaleSim() = default;

ScaleSim::~ScaleSim()
{
    stop();
}

bool ScaleSim::start()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return false;
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        return false;
    }
    const QString device = QString::fromLocal8Bit(ptsname(master));
    // Held open in raw mode, so that nothing is echoed before the till sets the
    // line up, and the pty lives while the till opens and closes it for each reading.
    const int slave = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (slave >= 0) {
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = ScaleState();
        fault_ = ScaleFault::none;
        master_ = master;
        slave_ = slave;
        device_ = link_device(device, "scale");
        stopping_ = false;
    }
    thread_ = std::thread([this] { run(); });
    return true;
}

void ScaleSim::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable())
        thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    master_ = slave_ = -1;
    unlink_device(device_);
}

QString ScaleSim::device_path() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return device_;
}

void ScaleSim::set_weight(int grams)
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_.weight = grams;
}

void ScaleSim::set_tare(int grams)
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_.tare = grams;
}

void ScaleSim::set_fault(ScaleFault fault)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
}

void ScaleSim::set_control_file(const QString& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    control_file_ = path;
}

ScaleState ScaleSim::state() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

bool ScaleSim::wait_for(const std::function<bool(const ScaleState&)>& predicate, int timeout_ms) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return predicate(state_); });
}

void ScaleSim::run()
{
    for (;;) {
        int fd;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return;
            fd = master_;
        }
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, 20);
        if (r <= 0 || !(p.revents & POLLIN)) {
            if (r > 0)
                usleep(10000);  // no till on the line
            continue;
        }
        char buf[64];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            usleep(10000);
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == request)
                answer();
        }
    }
}

void ScaleSim::read_control_file()
{
    QString path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        path = control_file_;
    }
    if (path.isEmpty())
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> words = f.readLine().simplified().split(' ');
    bool ok = false;
    const int weight = words.value(0).toInt(&ok);
    if (!ok)
        return;
    const int tare = words.size() > 1 ? words[1].toInt() : 0;
    std::lock_guard<std::mutex> lock(mutex_);
    state_.weight = weight;
    state_.tare = tare;
}

void ScaleSim::answer()
{
    read_control_file();
    QByteArray out;
    int fd;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++state_.requests;
        fd = master_;
        out = scale_reply(state_.weight, state_.tare);
        switch (fault_) {
        case ScaleFault::none:
            break;
        case ScaleFault::silent:
            out.clear();
            break;
        case ScaleFault::garbage:
            // Printable noise: no CR, so no status part can be valid, and no
            // XON or XOFF byte for the line's flow control to swallow.
            for (int i = 0; i < out.size() - 1; ++i)
                out[i] = char('!' + QRandomGenerator::global()->bounded(90));
            break;
        case ScaleFault::cut_frame:
            out.truncate(out.size() / 2);
            break;
        }
    }
    qsizetype done = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(fd, out.constData() + done, size_t(out.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!out.isEmpty())
            ++state_.answers;
    }
    changed_.notify_all();
}

}  // namespace sim
