#include "tools/fiscal_printer_sim/printer_sim.h"

#include "tools/sim_pty/pty_link.h"
#include "tools/sim_pty/pty_pair.h"

#include "common/text/codec.h"
#include "tools/fiscal_printer_sim/sim_framing.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

namespace sim {

namespace {

constexpr char dle = 16;
constexpr char enq = 5;
constexpr char can = 24;

// Line time of n bytes at 9600 baud, 10 bits a byte, counted exactly from the
// start of a busy period so that rounding does not add up.
std::chrono::nanoseconds line_time(qint64 bytes)
{
    return std::chrono::nanoseconds(bytes * 10 * 1'000'000'000LL / 9600);
}

// Sleeps until an absolute moment of the steady clock (CLOCK_MONOTONIC), so that
// a late wake-up is not carried into the next moment.
void sleep_until(std::chrono::steady_clock::time_point when)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
    timespec t{};
    t.tv_sec = time_t(ns / 1'000'000'000);
    t.tv_nsec = long(ns % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

// Bytes after which the printer may act: the end of a frame, a status request.
bool may_end_something(char c)
{
    return c == etx_byte || c == '\\' || c == dle || c == enq || c == can;
}

}  // namespace

FiscalPrinterSim::FiscalPrinterSim() = default;

FiscalPrinterSim::~FiscalPrinterSim()
{
    stop();
}

bool FiscalPrinterSim::start()
{
    {
        // A fresh printer: empty store, no faults, the computer's time.
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = PrinterState();
        fault_ = Fault::none;
        ready_ = true;
        stx_error_ = 0;
        refuse_next_ = 0;
        quiet_from_frame_ = 0;
        clock_offset_ms_ = 0;
    }
    if (!open_pty())
        return false;
    stopping_ = false;
    if (!thread_.joinable())
        thread_ = std::thread([this] { run(); });
    return true;
}

bool FiscalPrinterSim::reopen()
{
    hang_up();
    return open_pty();
}

bool FiscalPrinterSim::open_pty()
{
    const PtyPair pty = open_pty_pair("printer");
    if (!pty.is_open())
        return false;
    std::lock_guard<std::mutex> lock(mutex_);
    pty_ = pty;
    ++generation_;
    in_ = In::idle;
    frame_.clear();
    return true;
}

void FiscalPrinterSim::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable())
        thread_.join();
    hang_up();
}

void FiscalPrinterSim::hang_up()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!pty_.is_open())
            return;
        close_pty_pair(pty_);
    }
    // The kernel hangs the line up a moment after the close; wait until the
    // device is gone, so that the till's next write surely fails.
    const QByteArray path = device_path().toLocal8Bit();
    for (int n = 0; n < 500; ++n) {
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            break;
        const bool hung_up = ::write(fd, "", 0) < 0;
        ::close(fd);
        if (hung_up)
            break;
        usleep(2000);
    }
    unlink_device(QString::fromLocal8Bit(path));
}

QString FiscalPrinterSim::device_path() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return pty_.device;
}

void FiscalPrinterSim::set_paper(std::function<void(const QString&)> paper)
{
    std::lock_guard<std::mutex> lock(mutex_);
    paper_ = std::move(paper);
}

void FiscalPrinterSim::print(const QString& printout)
{
    if (paper_)
        printouts_ << printout;
}

void FiscalPrinterSim::hand_paper()
{
    QStringList printouts;
    std::function<void(const QString&)> paper;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        printouts.swap(printouts_);
        paper = paper_;
    }
    for (const QString& p : printouts)
        paper(p);
}

void FiscalPrinterSim::set_fault(Fault fault)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
}

void FiscalPrinterSim::set_ready(bool ready)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ready_ = ready;
}

void FiscalPrinterSim::set_paced(bool paced)
{
    std::lock_guard<std::mutex> lock(mutex_);
    paced_ = paced;
}

void FiscalPrinterSim::set_stx_error(int code)
{
    std::lock_guard<std::mutex> lock(mutex_);
    stx_error_ = code;
}

void FiscalPrinterSim::queue_device_states(const QList<QByteArray>& states)
{
    std::lock_guard<std::mutex> lock(mutex_);
    device_states_ = states;
}

void FiscalPrinterSim::go_quiet_from_frame(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    quiet_from_frame_ = count;
}

bool FiscalPrinterSim::quiet() const
{
    return quiet_from_frame_ > 0 && state_.frames.size() >= quiet_from_frame_;
}

void FiscalPrinterSim::refuse_next(int count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refuse_next_ = count;
}

QDateTime FiscalPrinterSim::now_locked() const
{
    return QDateTime::currentDateTime().addMSecs(clock_offset_ms_);
}

QDateTime FiscalPrinterSim::clock() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return now_locked();
}

void FiscalPrinterSim::set_clock(const QDateTime& moment)
{
    std::lock_guard<std::mutex> lock(mutex_);
    clock_offset_ms_ = QDateTime::currentDateTime().msecsTo(moment);
}

void FiscalPrinterSim::set_cash(qint64 grosze)
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_.cash = grosze;
}

void FiscalPrinterSim::set_letter_totals(const std::array<qint64, 7>& grosze)
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_.letter_totals = grosze;
}

void FiscalPrinterSim::add_record(const DayRecord& record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    int i = 0;
    while (i < state_.records.size() && state_.records[i].when <= record.when)
        ++i;
    state_.records.insert(i, record);
}

PrinterState FiscalPrinterSim::state() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

bool FiscalPrinterSim::wait_for(const std::function<bool(const PrinterState&)>& predicate, int timeout_ms) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] { return predicate(state_); });
}

bool FiscalPrinterSim::wait_for_frames(int count, int timeout_ms) const
{
    return wait_for([count](const PrinterState& s) { return s.frames.size() >= count; }, timeout_ms);
}

std::chrono::steady_clock::time_point FiscalPrinterSim::LineSchedule::queue_byte(
    std::chrono::steady_clock::time_point now)
{
    if (bytes == 0 || now >= start + line_time(bytes)) {
        // The line had gone idle: this byte starts a new busy period.
        start = now;
        bytes = 0;
    }
    ++bytes;
    return start + line_time(bytes);
}

void FiscalPrinterSim::run()
{
    // The paced line sleeps until absolute moments; keep the kernel from
    // waking this thread late on purpose (the default slack is 50 us).
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    for (;;) {
        int fd;
        quint64 generation;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_)
                return;
            fd = pty_.master;
            generation = generation_;
        }
        if (fd < 0) {
            usleep(10000);
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, 20);
        if (r <= 0 || !(p.revents & POLLIN)) {
            if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
                usleep(10000);
            continue;
        }
        // A hang-up during the poll may have given the number to another device.
        if (!still_open(fd, generation))
            continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            usleep(10000);
            continue;
        }
        bool paced;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            paced = paced_;
        }
        // The bytes were queued on the line by the time they were read; each is
        // taken when its last bit would have arrived. Only before a byte that
        // may end a frame (and at the end of the burst) does the thread wait,
        // until that byte's absolute arrival, so no sleep's lateness adds up.
        const auto read_at = std::chrono::steady_clock::now();
        for (ssize_t i = 0; i < n; ++i) {
            if (paced) {
                const auto arrival = to_printer_.queue_byte(read_at);
                if (i == n - 1 || may_end_something(buf[i]))
                    sleep_until(arrival);
            }
            take_byte(quint8(buf[i]));
        }
    }
}

void FiscalPrinterSim::take_byte(quint8 b)
{
    const char c = char(b);
    // The status bytes are answered at any moment, amid a frame too (a till
    // stopped halfway through a frame leaves the printer in it).
    if (c == dle || c == enq || c == can) {
        std::unique_lock<std::mutex> lock(mutex_);
        // CAN clears the printer's input; an open receipt stays open.
        state_.control_bytes += c;
        const Fault fault = fault_;
        const bool ready = ready_;
        const bool accepted = state_.last_accepted;
        const bool gone_quiet = quiet();
        changed_.notify_all();
        lock.unlock();
        if (c == can || gone_quiet || fault == Fault::silent || fault == Fault::cut_frame)
            return;
        char status = c == dle ? char(0x70 | (ready ? 4 : 0)) : char(0x60 | (accepted ? 4 : 0));
        if (fault == Fault::garbage)
            status = 'x';
        send_raw(QByteArray(1, status));
        return;
    }
    switch (in_) {
    case In::idle:
        if (c == esc_byte) {
            in_ = In::esc;
        } else if (c == stx_byte) {
            in_ = In::stx;
            frame_ = QByteArray(1, c);
        }
        return;
    case In::esc:
        if (c == 'P') {
            in_ = In::escp;
            frame_ = QByteArray() + esc_byte + 'P';
        } else {
            in_ = c == esc_byte ? In::esc : In::idle;
        }
        return;
    case In::escp:
        frame_ += c;
        if (c == esc_byte)
            in_ = In::escp_esc;
        return;
    case In::escp_esc:
        frame_ += c;
        if (c == '\\') {
            in_ = In::idle;
            handle_escp(frame_);
        } else if (c == 'P') {
            // "ESC P" begins a frame: the one cut off before it is dropped.
            in_ = In::escp;
            frame_ = QByteArray() + esc_byte + 'P';
        } else {
            in_ = c == esc_byte ? In::escp_esc : In::escp;
        }
        return;
    case In::stx:
        if (c == stx_byte) {
            // STX begins a frame: the one cut off before it is dropped.
            frame_ = QByteArray(1, c);
            return;
        }
        frame_ += c;
        if (c == etx_byte) {
            in_ = In::idle;
            handle_stx(frame_);
        }
        return;
    }
}

void FiscalPrinterSim::handle_escp(const QByteArray& frame)
{
    const std::optional<QByteArray> body = escp_body(frame);
    std::unique_lock<std::mutex> lock(mutex_);
    state_.frames.append(frame);
    QByteArray reply;
    if (quiet()) {
        // Lost the moment this frame arrived.
    } else if (body) {
        reply = run_escp_command(*body);
    } else {
        ++state_.refused;
        state_.last_accepted = false;
    }
    const QByteArray memory = memory_to_save();
    changed_.notify_all();
    lock.unlock();
    save_memory(memory);
    hand_paper();
    if (!reply.isEmpty())
        send_escp_reply(reply);
}

void FiscalPrinterSim::handle_stx(const QByteArray& frame)
{
    const std::optional<QByteArray> body = stx_body(frame);
    std::unique_lock<std::mutex> lock(mutex_);
    state_.frames.append(frame);
    QByteArray reply;
    bool escp_reply = false;
    if (quiet()) {
        // Lost the moment this frame arrived.
    } else if (body) {
        reply = run_stx_command(*body, escp_reply);
    } else {
        ++state_.refused;
        state_.last_accepted = false;
    }
    const QByteArray memory = memory_to_save();
    changed_.notify_all();
    lock.unlock();
    save_memory(memory);
    hand_paper();
    if (reply.isEmpty())
        return;
    if (escp_reply)
        send_escp_reply(reply);
    else
        send_stx_reply(reply);
}


void FiscalPrinterSim::send_escp_reply(const QByteArray& reply)
{
    QByteArray content = reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fault_ == Fault::oversized)
            content += QByteArray(400, 'x');
    }
    send_reply(escp_frame(content), 2 + int(content.size()), 2);
}

void FiscalPrinterSim::send_stx_reply(const QByteArray& reply)
{
    QByteArray body = reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (fault_ == Fault::oversized)
            body += QByteArray(400, 'x') + '\t';
    }
    send_reply(stx_frame(body), 2 + int(body.size()), 4);
}

void FiscalPrinterSim::send_reply(const QByteArray& bytes, int checksum_at, int checksum_len)
{
    Fault fault;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fault = fault_;
    }
    QByteArray out = bytes;
    switch (fault) {
    case Fault::none:
        break;
    case Fault::silent:
        return;
    case Fault::garbage:
        for (char& c : out)
            c = char('!' + QRandomGenerator::global()->bounded(90));
        break;
    case Fault::wrong_checksum:
        for (int i = checksum_at; i < checksum_at + checksum_len && i < out.size(); ++i)
            out[i] = out[i] == '0' ? '1' : '0';
        break;
    case Fault::cut_frame:
        out.truncate(out.size() / 2);
        break;
    case Fault::oversized:
        break;  // made by the senders, with a right checksum
    case Fault::noise_first:
        out.prepend("\x1b" "x?#;\r\n");
        break;
    }
    send_raw(out);
}

bool FiscalPrinterSim::still_open(int fd, quint64 generation) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return fd >= 0 && pty_.master == fd && generation_ == generation;
}

void FiscalPrinterSim::send_raw(const QByteArray& bytes)
{
    int fd;
    quint64 generation;
    bool paced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fd = pty_.master;
        generation = generation_;
        paced = paced_;
    }
    if (fd < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_.reply_bytes += bytes.size();
    }
    if (!paced) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
        return;
    }
    // Each byte is handed to the till when its last bit would have left the
    // line, on an absolute schedule from the start of the reply.
    const auto now = std::chrono::steady_clock::now();
    for (char c : bytes) {
        sleep_until(to_till_.queue_byte(now));
        // The device may have been hung up while this reply was on the line.
        if (!still_open(fd, generation) || ::write(fd, &c, 1) != 1)
            return;
    }
}

}  // namespace sim
