/*
 * Answers each request byte that arrives on the master side of a pty pair with a frame built from
 * the weight and tare in state_. start opens the pair and launches run on a thread of its own; run
 * polls for bytes and calls answer, which rereads the control file, builds the frame, applies the
 * fault and writes it. Other threads change settings and read the state meanwhile, so mutex_
 * guards what is shared, and it is released while the thread polls, reads and writes. Settings
 * belong after start, which resets them all but the control file.
 */
#include "tools/scale_sim/scale_sim.h"

#include "tools/sim_pty/pty_link.h"
#include "tools/sim_pty/pty_pair.h"

#include <QFile>
#include <QRandomGenerator>

#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr char request = 0x05;
constexpr char cr = '\r';
constexpr char lf = '\n';
// Present in both status bytes, with the flags added by OR: 0x42 for a tare, 0x44 for a negative
// weight. It also keeps a status byte from ever equalling CR or LF.
constexpr char status_base = 0x40;
constexpr char tare_set = 0x02;  // status byte 1
constexpr char negative = 0x04;  // status byte 2

// grams as "ddd.ddd" kilograms (or "dd.ddd" for the tare): the whole digits and
// three decimals, cut to the field on the left.
QByteArray kilograms(int grams, int whole_digits)
{
    // The sign is dropped here; for the weight, scale_reply puts it into the second status byte.
    // 1250 grams with three whole digits gives "001.250".
    const int g = std::abs(grams);
    QByteArray whole = QByteArray::number(g / 1000).rightJustified(whole_digits, '0');
    // rightJustified does not shorten, so a number too long for the field is cut here: 123456
    // grams with two whole digits gives "23.456".
    whole = whole.right(whole_digits);
    return whole + '.' + QByteArray::number(g % 1000).rightJustified(3, '0');
}

}  // namespace

QByteArray scale_reply(int weight, int tare, int tare_flag, bool tare_field)
{
    QByteArray f;
    // A negative tare_flag follows the tare. Of the other values only 1 sets the flag, so 2 sends
    // it cleared just as 0 does.
    const bool flag = tare_flag < 0 ? tare != 0 : tare_flag == 1;
    f += char(status_base | (flag ? tare_set : 0));
    f += char(status_base | (weight < 0 ? negative : 0));
    f += cr;
    f += kilograms(weight, 3) + cr;
    if (tare_field)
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
    // A std::thread destroyed while still joinable ends the program, so the thread has to be
    // joined first.
    stop();
}

// Not to be called while the thread runs, because assigning over a joinable std::thread ends the
// program. After stop it may be called again.
bool ScaleSim::start()
{
    const PtyPair pty = open_pty_pair("scale");
    if (!pty.is_open())
        return false;
    {
        // All of this is set before the thread exists, so run finds a valid descriptor and a
        // cleared stopping_ on its first round.
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = ScaleState();
        fault_ = ScaleFault::none;
        tare_flag_ = -1;
        tare_field_ = true;
        pty_ = pty;
        stopping_ = false;
    }
    thread_ = std::thread([this] { run(); });
    return true;
}

// The order matters. The join happens without the lock, since run needs mutex_ to see stopping_,
// and the pair is closed only after the thread has ended, so that it never polls or reads a closed
// descriptor. A second call finds nothing left to join or close.
void ScaleSim::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable())
        thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    close_pty_pair(pty_);
    unlink_device(pty_.device);
}

QString ScaleSim::device_path() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pty_.device;
}

// Takes effect with the next answer, unless a control file supplies the weight, which then
// replaces this one. The setters do not wake wait_for.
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

void ScaleSim::set_tare_flag(int flag)
{
    std::lock_guard<std::mutex> lock(mutex_);
    tare_flag_ = flag;
}

void ScaleSim::set_tare_field(bool sent)
{
    std::lock_guard<std::mutex> lock(mutex_);
    tare_field_ = sent;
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

// The predicate runs with mutex_ held, so it must not call state or a setter, which would
// deadlock. It is checked at once, after each answer, and a last time when the time is up.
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
            fd = pty_.master;
        }
        pollfd p{fd, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stopping_ check when the line is quiet, so
        // stop does not wait long.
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
        // One read can bring several requests, and each gets its own answer; other bytes are
        // ignored.
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == request)
                answer();
        }
    }
}

// Leaves the weight and tare alone when no file is set, it cannot be opened or its first word is
// no whole number. Otherwise both are replaced: "400 120" sets 400 and 120, while "400" alone sets
// the tare back to 0.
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

// requests is counted before the write and answers after it, so a caller waiting on answers knows
// the writing is over. A silent reply raises only requests, but still wakes the waiters.
void ScaleSim::answer()
{
    read_control_file();
    QByteArray out;
    int fd;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++state_.requests;
        fd = pty_.master;
        out = scale_reply(state_.weight, state_.tare, tare_flag_, tare_field_);
        switch (fault_) {
        case ScaleFault::none:
            break;
        case ScaleFault::silent:
            out.clear();
            break;
        // The loop stops one byte short of the end, which leaves the LF in place. The codes drawn
        // run from 33 to 122.
        case ScaleFault::garbage:
            // Printable noise: no CR, so no status part can be valid, and no
            // XON or XOFF byte for the line's flow control to swallow.
            for (int i = 0; i < out.size() - 1; ++i)
                out[i] = char('!' + QRandomGenerator::global()->bounded(90));
            break;
        // A full frame of 37 bytes becomes 18, ending just before the CR of the tare field.
        case ScaleFault::cut_frame:
            out.truncate(out.size() / 2);
            break;
        }
    }
    qsizetype done = 0;
    // A write may take only part of the bytes, so it goes on from where the last one ended; an
    // error gives up the rest.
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
